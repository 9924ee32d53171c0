#include "catalogue/configcomplete.h"

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/configfile.h"
#include "fileio/readretrying.h"
#include "fileio/regularfile.h"

namespace {

const char LF = '\n';
const char CR = '\r';
const char CTRL_Z = 26;

// The most of the file's end that is looked at: a writer stops in its last line.
const off_t tailBytes = 4096;

bool readTail(const char* fileName, char* tail, off_t& length)
{
    int fd = openRegularFile(fileName, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    off_t end = info.st_size < maxConfigFileBytes ? info.st_size : off_t(maxConfigFileBytes);
    off_t start = end > tailBytes ? end - tailBytes : 0;
    length = 0;
    while (ok && start + length < end) {
        ssize_t got =
            preadRetrying(fd, tail + length, size_t(end - start - length), start + length);
        ok = got > 0;
        if (ok)
            length += got;
    }
    ::close(fd);
    return ok;
}

} // namespace

bool configFileLooksComplete(const char* fileName)
{
    char tail[tailBytes];
    off_t length = 0;
    if (!readTail(fileName, tail, length))
        return false;
    // The data ends at a Ctrl-Z; CR bytes are dropped.
    const void* ctrlZ = std::memchr(tail, CTRL_Z, size_t(length));
    off_t dataEnd = ctrlZ ? static_cast<const char*>(ctrlZ) - tail : length;
    while (dataEnd > 0 && tail[dataEnd - 1] == CR)
        --dataEnd;
    return dataEnd > 0 && tail[dataEnd - 1] == LF;
}
