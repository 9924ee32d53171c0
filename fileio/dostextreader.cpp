#include "fileio/dostextreader.h"

#include "fileio/readretrying.h"
#include "fileio/regularfile.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int carriageReturn = 13;
const int lineFeed = 10;
const int ctrlZ = 26;

// The number of bytes at the start of bytes[0 .. length) before the first CR, LF or Ctrl-Z.
// Three memchr scans are much quicker than one loop over the bytes.
int plainRunLength(const unsigned char* bytes, int length)
{
    int run = length;
    for (int special : {lineFeed, carriageReturn, ctrlZ}) {
        const void* found = std::memchr(bytes, special, size_t(run));
        if (found)
            run = int(static_cast<const unsigned char*>(found) - bytes);
    }
    return run;
}

} // namespace

DosTextReader::~DosTextReader()
{
    close();
}

bool DosTextReader::open(const char* name, long long byteLimit)
{
    close();
    fd = openRegularFile(name, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) == 0)
        openedIdentity = identityOf(info);
    bytesLeft = byteLimit;
    buffer = new unsigned char[bufferSize];
    return true;
}

void DosTextReader::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    openedIdentity = FileIdentity();
    readHash = ContentHash();
    delete[] buffer;
    buffer = nullptr;
    bufferPos = bufferLen = 0;
    atEnd = false;
    readError = false;
    limitReached = false;
    bytesLeft = 0;
}

// Fetches the next block of the file; false at its end, at the byte limit or on a read error,
// after which the reader stays at the end.
bool DosTextReader::refill()
{
    if (fd < 0 || atEnd)
        return false;
    if (bytesLeft <= 0) {
        unsigned char probe;
        limitReached = readRetrying(fd, &probe, 1) > 0;
        atEnd = true;
        return false;
    }
    ssize_t got = readRetrying(fd, buffer, size_t(std::min<long long>(bufferSize, bytesLeft)));
    if (got <= 0) {
        readError = got < 0;
        atEnd = true;
        return false;
    }
    bytesLeft -= got;
    if (hashing)
        readHash.add(buffer, size_t(got));
    bufferPos = 0;
    bufferLen = int(got);
    return true;
}

int DosTextReader::get()
{
    for (;;) {
        if (bufferPos == bufferLen && !refill())
            return EOF;
        int c = buffer[bufferPos++];
        if (c == ctrlZ) {
            atEnd = true;
            bufferPos = bufferLen;
            return EOF;
        }
        if (c != carriageReturn)
            return c;
    }
}

// Reads in runs: the bytes up to the next CR, LF or Ctrl-Z are copied in one go, which keeps a
// catalogue of thousands of lines quick to load.
char* DosTextReader::getLine(char* buf, int size, int* length)
{
    if (length)
        *length = 0;
    if (size < 2) {
        if (size == 1)
            buf[0] = '\0';
        return nullptr;
    }
    const int limit = size - 1;
    int taken = 0;
    while (taken < limit) {
        if (bufferPos == bufferLen && !refill())
            break;
        const int window = std::min(bufferLen - bufferPos, limit - taken);
        const int run = plainRunLength(buffer + bufferPos, window);
        std::memcpy(buf + taken, buffer + bufferPos, size_t(run));
        taken += run;
        bufferPos += run;
        if (run == window)
            continue;
        const int c = buffer[bufferPos++];
        if (c == ctrlZ) {
            atEnd = true;
            bufferPos = bufferLen;
            break;
        }
        if (c == lineFeed) {
            buf[taken++] = char(lineFeed);
            break;
        }
    }
    buf[taken] = '\0';
    if (taken == 0 || readError)
        return nullptr;
    if (length)
        *length = taken;
    return buf;
}
