// zentravox-passwd: sets, changes or removes the staff password that locks the launcher's
// configuration manager. It works on launcher.pwd in the current directory, the directory the
// launcher runs in, and asks for every password on the terminal without echo.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "fileio/programtexts.h"
#include "fileio/readablebyothers.h"
#include "passwd/passwdterminal.h"
#include "staff/staffhashfile.h"
#include "staff/staffmessages.h"
#include "staff/staffpassword.h"
#include "staff/staffsecret.h"

namespace {

const char* const passwdProgramName = "zentravox-passwd";

enum ExitStatus { Done = 0, Refused = 1, Usage = 2 };

std::string usageText()
// clang-format off
{
    return std::string("Usage: ") + passwdProgramName + " [--remove]\n"
           "Sets or changes the staff password that locks the launcher's configuration\n"
           "manager, or removes it. Works on " + staffHashFileName + " in the current directory,\n"
           "beside launcher.cfg. A password that is set is asked for before it can be changed\n"
           "or removed.\n"
           "\n"
           "      --remove   remove the password: the configuration manager opens for\n"
           "                 everyone\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Exit status: 0 when done, 1 when refused or failed, 2 for wrong arguments.\n"
           "See zentravox-passwd(1).\n";
}

int refuse(const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", passwdProgramName, why.c_str());
    return Refused;
}

// A sentence shared with the configuration manager's gate, as a clause of an error line.
std::string asClause(std::string sentence)
{
    if (!sentence.empty())
        sentence[0] = char(std::tolower(static_cast<unsigned char>(sentence[0])));
    return sentence;
}

std::string fileProblem(const StaffHashFile& file)
{
    return asClause(staffHashFileProblem(file));
}

// A launcher.pwd that others may read gives its hash away to guessing offline, where no delay
// after wrong passwords slows it down. True when it was so and has been told. A file without a
// valid hash has none to give away.
bool warnedOfOthersReading(const StaffHashFile& file)
{
    mode_t mode = 0;
    if (file.status != StaffHashFile::Ready || !readableByOthers(staffHashFileName, mode))
        return false;
    std::fprintf(stderr,
                 "%s: warning: other users may read %s (mode %04o), and with it guess at the "
                 "staff password offline; make it its owner's alone: chmod 600 %s\n",
                 passwdProgramName, staffHashFileName, unsigned(mode), staffHashFileName);
    return true;
}

// Asks for one password. False, after saying why, for an answer that cannot be used.
bool ask(PasswdTerminal& terminal, const char* prompt, StaffSecret& secret)
{
    switch (terminal.askSecret(prompt, secret)) {
    case PasswdTerminal::Given:
        return true;
    case PasswdTerminal::TooLong:
        refuse("a password has at most " + std::to_string(maxStaffPasswordLength) +
               " bytes; nothing changed");
        return false;
    case PasswdTerminal::NoAnswer:
    default:
        refuse("no answer; nothing changed");
        return false;
    }
}

// The current password, when one is set, must be given before anything changes.
bool currentPasswordGiven(PasswdTerminal& terminal, const StaffHashFile& file)
{
    if (file.status != StaffHashFile::Ready)
        return true;
    StaffSecret current;
    if (!ask(terminal, "Current staff password: ", current))
        return false;
    switch (checkStaffPassword(file.hash, current.c_str(), current.length())) {
    case PasswordCheck::Right:
        return true;
    case PasswordCheck::Wrong:
        refuse("wrong password; nothing changed");
        return false;
    case PasswordCheck::Failed:
    default:
        refuse(asClause(staffCheckFailed) + "; nothing changed");
        return false;
    }
}

// Asks for the new password twice; the hash string of it, or "" after saying why not.
std::string newPasswordHash(PasswdTerminal& terminal)
{
    StaffSecret first, second;
    if (!ask(terminal, "New staff password: ", first) ||
        !ask(terminal, "Repeat the new staff password: ", second))
        return "";
    if (!first.sameAs(second)) {
        refuse("the two passwords differ; nothing changed");
        return "";
    }
    if (first.empty()) {
        refuse("an empty password is not allowed; nothing changed "
               "(to unlock the configuration manager, use --remove)");
        return "";
    }
    if (!first.typeable()) {
        refuse("a password cannot hold control characters such as Tab or Esc; nothing changed");
        return "";
    }
    std::string hash = hashStaffPassword(first.c_str(), first.length());
    if (hash.empty())
        refuse("the password could not be hashed (not enough memory); nothing changed");
    return hash;
}

bool openTerminal(PasswdTerminal& terminal)
{
    if (terminal.open())
        return true;
    refuse(std::string("no terminal to ask for the password on (/dev/tty: ") +
           std::strerror(errno) + ")");
    return false;
}

int setPassword(const StaffHashFile& file, bool readByOthers)
{
    if (file.status == StaffHashFile::Unreadable || file.status == StaffHashFile::Corrupt)
        return refuse(fileProblem(file) + "; remove it with " + passwdProgramName +
                      " --remove first");
    PasswdTerminal terminal;
    if (!openTerminal(terminal) || !currentPasswordGiven(terminal, file))
        return Refused;
    std::string hash = newPasswordHash(terminal);
    if (hash.empty())
        return Refused;
    if (!writeStaffHashFile(hash))
        return refuse(std::string("cannot write ") + staffHashFileName + ": " +
                      std::strerror(errno) + "; nothing changed");
    std::printf(file.status == StaffHashFile::Ready ? "Staff password changed.\n"
                                                    : "Staff password set.\n");
    // The file is written anew, for its owner only (writeStaffHashFile).
    if (readByOthers)
        std::printf("%s is now its owner's alone (mode 0600).\n", staffHashFileName);
    return Done;
}

// A damaged file is removed without a question: no password can be checked against it, and it
// keeps the configuration manager locked for everyone.
int removePassword(const StaffHashFile& file)
{
    if (file.status == StaffHashFile::Absent) {
        std::printf("No staff password is set.\n");
        return Done;
    }
    if (file.status == StaffHashFile::Unreadable)
        return refuse(fileProblem(file) + "; nothing changed");
    if (file.status == StaffHashFile::Ready) {
        PasswdTerminal terminal;
        if (!openTerminal(terminal) || !currentPasswordGiven(terminal, file))
            return Refused;
    }
    if (!removeStaffHashFile())
        return refuse(std::string("cannot remove ") + staffHashFileName + ": " +
                      std::strerror(errno));
    std::printf("Staff password removed: the configuration manager opens for everyone.\n");
    return Done;
}

} // namespace

int main(int argc, char** argv)
{
    bool remove = argc == 2 && std::strcmp(argv[1], "--remove") == 0;
    // clang-format on
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return printProgramHelp(passwdProgramName, usageText().c_str()) ? Done : Refused;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return printProgramVersion(passwdProgramName) ? Done : Refused;
    if (argc > 2 || (argc == 2 && !remove)) {
        std::fputs(usageText().c_str(), stderr);
        return Usage;
    }
    if (!staffCryptoReady())
        return refuse("libsodium could not start");
    StaffHashFile file = readStaffHashFile();
    const bool readByOthers = warnedOfOthersReading(file);
    return remove ? removePassword(file) : setPassword(file, readByOthers);
}
