#ifndef ZENTRAVOX_COMMON_DOSTEXTWRITER_H
#define ZENTRAVOX_COMMON_DOSTEXTWRITER_H

#include <string>
#include <string_view>

// Writes a text file the way MS-DOS text mode does (every '\n' becomes CR LF), and replaces the
// target all at once: the text goes to a temporary file in the target's directory, and only a
// successful commit() renames it over the target. Until then, and whenever anything fails, the
// target keeps exactly the bytes it had (or stays absent); the temporary file is removed on any
// failure and when the writer is destroyed without a commit.
class DosTextWriter {
public:
    DosTextWriter() = default;
    ~DosTextWriter();
    DosTextWriter(const DosTextWriter&) = delete;
    DosTextWriter& operator=(const DosTextWriter&) = delete;

    // Creates the temporary file ".<base name>.XXXXXX" beside the named target. False when it
    // cannot be created (for instance in a directory the process may not write), and when the
    // target exists but may not be written (a read-only file is never replaced).
    bool open(const char* name);

    // Appends text, '\n' written as CR LF. False once anything has failed.
    bool write(std::string_view text);
    bool printf(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Flushes, syncs and closes the temporary file, gives it the mode a newly created file gets
    // (0666 less the umask) and renames it over the target. False, with the target untouched and
    // the temporary file removed, when any of these steps fails or anything failed before.
    bool commit();

    // Gives up: removes the temporary file and leaves the target as it was.
    void discard();

    bool failed() const { return error; }

private:
    static const size_t bufferLimit = 64 * 1024;

    bool flushBuffer();
    bool fail();
    bool finishTemporaryFile();

    int fd = -1;
    bool error = false;
    std::string targetName;
    std::string temporaryName;
    std::string buffer;
};

#endif
