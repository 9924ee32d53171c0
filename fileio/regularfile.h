#ifndef ZENTRAVOX_FILEIO_REGULARFILE_H
#define ZENTRAVOX_FILEIO_REGULARFILE_H

// Opens name with flags (O_RDONLY or O_RDWR, perhaps O_NOFOLLOW) for reading or rewriting, but
// only when it is a regular file. The open itself never blocks (a FIFO without a writer would
// hold it forever), and a FIFO, a device such as /dev/zero or a directory is refused after it:
// reading one could block, spin or never end. The descriptor is close-on-exec and blocks again
// as usual. -1 with errno set when the file cannot be opened, EISDIR for a directory and ENODEV
// for any other file that is not a regular one.
int openRegularFile(const char* name, int flags);
// The same for a name in the directory open on dirFd (or AT_FDCWD).
int openRegularFileAt(int dirFd, const char* name, int flags);

#endif
