#ifndef ZENTRAVOX_STAFF_STAFFMESSAGES_H
#define ZENTRAVOX_STAFF_STAFFMESSAGES_H

#include <string>

struct StaffHashFile;

// What the configuration manager's gate and zentravox-passwd both say about the staff password,
// written once so that the two always agree. Each is a sentence without its full stop: the gate
// adds that the manager stays locked; the tool lowers the first letter and adds what it did not
// change, as its error lines go ("zentravox-passwd: cannot read ...; nothing changed").

// Why launcher.pwd keeps the configuration manager closed: it cannot be read (with the reason
// its errno gives) or holds no valid hash. Empty for a file that is absent or ready.
std::string staffHashFileProblem(const StaffHashFile& file);

// A check that could not be computed (PasswordCheck::Failed).
extern const char* const staffCheckFailed;

#endif
