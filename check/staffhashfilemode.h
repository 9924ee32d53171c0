#ifndef ZENTRAVOX_CHECK_STAFFHASHFILEMODE_H
#define ZENTRAVOX_CHECK_STAFFHASHFILEMODE_H

#include <string>

// The warning for a launcher.pwd beside the catalogue catalogueFileName that users other than its
// owner may read: the hash of the staff password can be attacked offline there, at full speed
// and without the launcher's delay after wrong passwords. "" when there is no such file or it is
// its owner's alone.
std::string exposedStaffHashFileWarning(const std::string& catalogueFileName);

#endif
