#ifndef ZENTRAVOX_STAFF_STAFFHASHFILE_H
#define ZENTRAVOX_STAFF_STAFFHASHFILE_H

#include <string>

// launcher.pwd, beside launcher.cfg in the current directory: one line holding the hash string
// of the staff password (see staffpassword.h). Without the file the configuration manager is
// open to everyone, as it always was.
extern const char* const staffHashFileName;

struct StaffHashFile {
    enum Status {
        Absent,     // no file: no password is set
        Ready,      // hash holds a usable hash string
        Unreadable, // the file exists but cannot be read; error holds the errno
        Corrupt     // the file was read but holds no usable hash string
    };
    Status status = Absent;
    std::string hash;
    int error = 0;
};

StaffHashFile readStaffHashFile(const char* name = staffHashFileName);

// Replaces the file at once with one holding hash, readable and writable only by its owner
// whatever the umask. False, with the old file (or none) left as it was, when anything failed;
// errno then tells why.
bool writeStaffHashFile(const std::string& hash, const char* name = staffHashFileName);

// Removes the file. True when it is gone, also when there was none.
bool removeStaffHashFile(const char* name = staffHashFileName);

#endif
