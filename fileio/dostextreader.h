#ifndef ZENTRAVOX_FILEIO_DOSTEXTREADER_H
#define ZENTRAVOX_FILEIO_DOSTEXTREADER_H

#include <cstdio>

#include "fileio/contenthash.h"
#include "fileio/fileidentity.h"

// Reads a text file the way MS-DOS text mode does: every CR byte (13) is dropped wherever it
// stands, and a Ctrl-Z byte (26) ends the data, so nothing after it is ever returned. Any other
// byte, NUL included, comes through unchanged. Only a regular file is read, and only up to a
// byte limit, so that no file can hold the reader forever. The file is closed by close() or the
// destructor.
class DosTextReader {
public:
    DosTextReader() = default;
    ~DosTextReader();
    DosTextReader(const DosTextReader&) = delete;
    DosTextReader& operator=(const DosTextReader&) = delete;

    // The limit open() takes when the caller names none.
    static const long long defaultByteLimit = 64LL * 1024 * 1024;

    // Opens the named file for reading, closing any file opened before; at most byteLimit bytes
    // of it are read. False, with errno set, when it cannot be opened or is not a regular file
    // (see openRegularFile): a FIFO, a device or a directory counts as unreadable.
    bool open(const char* name, long long byteLimit = defaultByteLimit);
    void close();
    bool isOpen() const { return fd >= 0; }
    // The file that open() opened, as it stood then (unknown while none is open).
    const FileIdentity& identity() const { return openedIdentity; }

    // The next byte of the filtered data as 0..255, or EOF at its end, after a Ctrl-Z, after a
    // read error and when no file is open.
    int get();

    // Like fgets over the filtered data: takes bytes until an LF has been taken (it is stored)
    // or size - 1 bytes have been taken, then appends a NUL. Returns buf, or null when nothing
    // was taken, on a read error, or when size is below 2 (then nothing can be taken). length,
    // when given, receives the number of bytes taken, which strlen cannot tell when the file
    // holds NUL bytes.
    char* getLine(char* buf, int size, int* length = nullptr);

    // A hash of every byte taken from the file so far, CR and all: two readers that read files
    // of the same bytes to their end get the same value. With keepContentHash(false) it stays
    // the hash of no bytes.
    std::uint64_t contentHash() const { return readHash.value(); }

    // Whether reading keeps contentHash (it does by default). A caller that never asks for it
    // turns it off, which spares a pass over every byte read; it holds for every file opened.
    void keepContentHash(bool keep) { hashing = keep; }

    // True once reading the file failed; the data read before the failure stays valid.
    bool failed() const { return readError; }

    // True once the data stopped at the byte limit while the file held more.
    bool truncated() const { return limitReached; }

private:
    static const int bufferSize = 64 * 1024;

    bool refill();

    int fd = -1;
    FileIdentity openedIdentity;
    ContentHash readHash;
    bool hashing = true;
    bool atEnd = false;
    bool readError = false;
    bool limitReached = false;
    long long bytesLeft = 0;
    unsigned char* buffer = nullptr;
    int bufferPos = 0;
    int bufferLen = 0;
};

#endif
