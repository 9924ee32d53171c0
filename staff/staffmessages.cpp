/*
 * Builds the sentences from an already filled StaffHashFile, without touching the file itself.
 */
#include "staff/staffmessages.h"

#include <cstring>

#include "staff/staffhashfile.h"

const char* const staffCheckFailed = "The password could not be checked: not enough memory";

std::string staffHashFileProblem(const StaffHashFile& file)
{
    switch (file.status) {
    case StaffHashFile::Unreadable:
        // Uses the errno kept in the struct, as later calls may have changed the global one.
        return std::string("Cannot read ") + staffHashFileName + ": " + std::strerror(file.error);
    case StaffHashFile::Corrupt:
        return std::string(staffHashFileName) + " is damaged: it holds no valid password hash";
    case StaffHashFile::Absent:
    case StaffHashFile::Ready:
    default: return "";
    }
}
