/*
 * Reads a text file as MS-DOS text mode would, through a block buffer over a raw descriptor.
 * getLine() draws its characters from get(), which drops each CR, ends at the first Ctrl-Z and
 * calls refill() when the buffer runs dry. Once atEnd is set, nothing more is read until open() or
 * close() clears it.
 */
#include "common/dostextreader.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int CR = 13;
const int LF = 10;
const int CTRL_Z = 26;

} // namespace

DosTextReader::~DosTextReader()
{
    close();
}

bool DosTextReader::open(const char* name)
{
    close();
    do
        fd = ::open(name, O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    buffer = new unsigned char[bufferSize];
    return true;
}

void DosTextReader::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    delete[] buffer;
    buffer = nullptr;
    bufferPos = bufferLen = 0;
    atEnd = false;
    readError = false;
}

// Fetches the next block of the file; false at its end or on a read error, after which the
// reader stays at the end.
bool DosTextReader::refill()
{
    if (fd < 0 || atEnd)
        return false;
    ssize_t got;
    do
        got = ::read(fd, buffer, bufferSize);
    while (got < 0 && errno == EINTR);
    if (got <= 0) {
        readError = got < 0;
        atEnd = true;
        return false;
    }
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
        if (c == CTRL_Z) {
            atEnd = true;
            // Emptying the buffer as well sends the next get() to refill(), which atEnd stops, so
            // bytes after Ctrl-Z never surface.
            bufferPos = bufferLen;
            return EOF;
        }
        if (c != CR)
            return c;
    }
}

char* DosTextReader::getLine(char* buf, int size)
{
    if (size < 2) {
        if (size == 1)
            buf[0] = '\0';
        return nullptr;
    }
    int taken = 0;
    // One byte stays free for the terminator: with size 5, "abcdef" and its LF come back as
    // "abcd", then "ef" with the LF.
    while (taken < size - 1) {
        int c = get();
        if (c == EOF)
            break;
        buf[taken++] = char(c);
        if (c == LF)
            break;
    }
    buf[taken] = '\0';
    // A read error voids a partly filled line too.
    if (taken == 0 || readError)
        return nullptr;
    return buf;
}
