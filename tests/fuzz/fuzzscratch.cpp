/*
 * Gives the harnesses real files to read, in one directory that every FuzzScratch of the process
 * shares. The constructor opens the current directory before it enters the shared one, and the
 * destructor returns through that descriptor. Files outlast a FuzzScratch, so putFile truncates
 * what an earlier input left.
 */
#include "fuzzscratch.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string scratchDirectory;

void removeScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchDirectory, ignored);
}

const std::string& scratch()
{
    if (scratchDirectory.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zx-fuzz-XXXXXX";
        // mkdtemp writes the chosen name into its argument, which must therefore be a mutable,
        // NUL-terminated copy.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        check(mkdtemp(name.data()) != nullptr);
        scratchDirectory = name.data();
        std::atexit(removeScratch);
    }
    return scratchDirectory;
}

} // namespace

FuzzScratch::FuzzScratch() : previousDirectory(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    check(previousDirectory >= 0 && chdir(scratch().c_str()) == 0);
}

FuzzScratch::~FuzzScratch()
{
    check(fchdir(previousDirectory) == 0);
    close(previousDirectory);
}

void FuzzScratch::putFile(const char* name, const uint8_t* data, size_t size)
{
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(fd >= 0);
    // write may take fewer bytes than asked, so each pass continues where the last one stopped.
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        check(written > 0);
        data += written;
        size -= size_t(written);
    }
    check(close(fd) == 0);
}

void check(bool rule)
{
    if (!rule)
        std::abort();
}

std::string repeatedBeyond(const std::string& piece, size_t size)
{
    std::string whole;
    // An empty piece would never grow the whole. "abc" with size 6 gives 9 bytes, as 6 is not
    // beyond 6.
    while (!piece.empty() && whole.size() <= size)
        whole += piece;
    return whole;
}

std::string dosFiltered(const std::string& bytes)
{
    std::string data;
    for (char c : bytes) {
        if (c == '\x1a')
            break;
        if (c != '\r')
            data += c;
    }
    return data;
}
