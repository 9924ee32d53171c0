#ifndef ZENTRAVOX_PASSWD_PASSWDTERMINAL_H
#define ZENTRAVOX_PASSWD_PASSWDTERMINAL_H

#include <string>

#include <termios.h>

class StaffSecret;

// The terminal zentravox-passwd asks on: /dev/tty, the controlling terminal, whatever the
// standard streams are redirected to. Passwords are read a line at a time with echo off; the
// terminal's modes come back after every answer, also when a signal ends the program meanwhile.
class PasswdTerminal {
public:
    PasswdTerminal() = default;
    ~PasswdTerminal();
    PasswdTerminal(const PasswdTerminal&) = delete;
    PasswdTerminal& operator=(const PasswdTerminal&) = delete;

    // False, with errno set, when there is no terminal to ask on.
    bool open();

    enum Answer { Given, TooLong, NoAnswer };
    // Shows prompt, reads one line without echo into secret. TooLong when the line held more
    // than maxStaffPasswordLength bytes (secret is then empty); NoAnswer at the end of input or on
    // a read error.
    Answer askSecret(const char* prompt, StaffSecret& secret);

private:
    bool echoOff();
    void restore();
    Answer readLine(StaffSecret& secret);
    void write(const std::string& text);

    int fd = -1;
    bool modesSaved = false;
    struct termios saved = {};
};

#endif
