#include "common/dostextwriter.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/writeall.h"

namespace {

// "dir/name" gives "dir/.name.XXXXXX", "name" gives ".name.XXXXXX": the temporary file must lie
// in the target's directory, or the final rename could not be atomic.
std::string temporaryTemplateFor(const std::string& target)
{
    std::string::size_type slash = target.rfind('/');
    std::string::size_type baseStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, baseStart) + "." + target.substr(baseStart) + ".XXXXXX";
}

std::string directoryOf(const std::string& target)
{
    std::string::size_type slash = target.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}

// mkstemp creates its file with mode 0600; a replaced file should get what a newly created one
// would. The umask can only be read by setting it, so it is put back at once.
mode_t newFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A rename needs no permission on the file it replaces, but a text-mode open for writing would
// refuse a read-only target; so does this writer, so that protecting a file still protects it.
bool isReadOnlyFile(const char* name)
{
    return ::access(name, F_OK) == 0 && ::access(name, W_OK) != 0;
}

// Makes the rename itself durable. A failure here cannot be undone any more (the target has
// already been replaced), so it is not reported.
void syncDirectory(const std::string& directory)
{
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

} // namespace

DosTextWriter::~DosTextWriter()
{
    discard();
}

bool DosTextWriter::open(const char* name)
{
    discard();
    error = false;
    targetName = name;
    if (isReadOnlyFile(name))
        return fail();
    std::string pattern = temporaryTemplateFor(targetName);
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    fd = mkstemp(path.data());
    if (fd < 0)
        return fail();
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    temporaryName = path.data();
    return true;
}

bool DosTextWriter::write(std::string_view text)
{
    if (error || fd < 0)
        return fail();
    const char* rest = text.data();
    const char* end = rest + text.size();
    while (rest < end) {
        const char* newline = static_cast<const char*>(std::memchr(rest, '\n', size_t(end - rest)));
        const char* pieceEnd = newline ? newline : end;
        buffer.append(rest, size_t(pieceEnd - rest));
        if (newline)
            buffer.append("\r\n", 2);
        rest = newline ? newline + 1 : end;
    }
    if (buffer.size() >= bufferLimit && !flushBuffer())
        return fail();
    return true;
}

bool DosTextWriter::printf(const char* format, ...)
{
    char small[512];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0)
        return fail();
    if (size_t(length) < sizeof small)
        return write(std::string_view(small, size_t(length)));

    std::vector<char> large(size_t(length) + 1);
    va_start(args, format);
    std::vsnprintf(large.data(), large.size(), format, args);
    va_end(args);
    return write(std::string_view(large.data(), size_t(length)));
}

bool DosTextWriter::commit()
{
    if (error || fd < 0)
        return fail();
    if (!finishTemporaryFile())
        return fail();
    if (std::rename(temporaryName.c_str(), targetName.c_str()) != 0)
        return fail();
    temporaryName.clear();
    syncDirectory(directoryOf(targetName));
    return true;
}

void DosTextWriter::discard()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!temporaryName.empty())
        ::unlink(temporaryName.c_str());
    temporaryName.clear();
    buffer.clear();
}

bool DosTextWriter::flushBuffer()
{
    bool ok = writeAll(fd, buffer.data(), buffer.size());
    buffer.clear();
    return ok;
}

// Everything that must succeed before the temporary file may replace the target. The descriptor
// is closed here in every case, and a failed close counts as a failed write.
bool DosTextWriter::finishTemporaryFile()
{
    bool ok = flushBuffer() && ::fsync(fd) == 0 && ::fchmod(fd, newFileMode()) == 0;
    int closed = ::close(fd);
    fd = -1;
    return ok && closed == 0;
}

// Records the failure and drops the temporary file, so the target stays as it was.
bool DosTextWriter::fail()
{
    error = true;
    discard();
    return false;
}
