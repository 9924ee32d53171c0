/*
 * Draws random endings for the name and lets O_EXCL decide whether each is free, so that the test
 * and the creation are one step.
 */
#include "fileio/uniquefile.h"

#include <cerrno>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char suffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const size_t suffixLength = 6;
const int attempts = 100;

} // namespace

int createUniqueFileAt(int dirFd, std::string& name)
{
    if (name.size() < suffixLength ||
        name.compare(name.size() - suffixLength, suffixLength, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    static std::mt19937_64 random{std::random_device{}()};
    // Both bounds are included and sizeof counts the closing null, so 63 - 2 gives the last index,
    // 61.
    std::uniform_int_distribution<size_t> letter(0, sizeof suffixLetters - 2);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        for (size_t i = name.size() - suffixLength; i < name.size(); ++i)
            name[i] = suffixLetters[letter(random)];
        int fd = ::openat(dirFd, name.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        // Only a taken name or a signal leads to another try.
        if (fd >= 0 || (errno != EEXIST && errno != EINTR))
            return fd;
    }
    errno = EEXIST;
    return -1;
}
