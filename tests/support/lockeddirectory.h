#ifndef ZENTRAVOX_TESTS_SUPPORT_LOCKEDDIRECTORY_H
#define ZENTRAVOX_TESTS_SUPPORT_LOCKEDDIRECTORY_H

#include <string>

// The lock-down of a kiosk: a directory the ordinary user of runAsOrdinaryUser may not write,
// holding files that belong to that user. Run as root, the directory keeps root as its owner with
// mode 0755 and the files go to the ordinary user; run as an ordinary user already, the directory
// gets mode 0555 and the files stay the user's own.

// Gives the file to the ordinary user; fails the test when that is not possible.
void handToOrdinaryUser(const std::string& file);
// Takes the right to create and remove files in dir from the ordinary user.
void lockAgainstOrdinaryUser(const std::string& dir);

// A journal folder for rewrites in place by the ordinary user (see rewritejournal.h): a new
// folder in /tmp (outside the working directory, whose entries tests count), handed to that user
// and named by XDG_STATE_HOME for as long as this lives, then removed. A locked-down launcher.cfg
// is saved only with one.
class OrdinaryUserStateHome {
public:
    OrdinaryUserStateHome();
    ~OrdinaryUserStateHome();
    OrdinaryUserStateHome(const OrdinaryUserStateHome&) = delete;
    OrdinaryUserStateHome& operator=(const OrdinaryUserStateHome&) = delete;

    // The folder the journals go to.
    std::string journals() const { return path + "/zentravox"; }

private:
    std::string path;
    bool hadPrevious = false;
    std::string previous;
};

#endif
