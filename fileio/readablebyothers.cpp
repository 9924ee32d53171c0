/*
 * Answers from one stat call, and sets mode only when the answer is true.
 */
#include "fileio/readablebyothers.h"

#include <sys/stat.h>

bool readableByOthers(const char* path, mode_t& mode)
{
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 044) == 0)
        return false;
    mode = info.st_mode & 07777;
    return true;
}
