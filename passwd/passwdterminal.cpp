#include "passwd/passwdterminal.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "fileio/writeall.h"
#include "fileio/readretrying.h"
#include "staff/staffsecret.h"

namespace {

// What a signal handler needs to give the terminal its echo back before the program ends.
int signalFd = -1;
struct termios signalModes;

const int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// Puts the modes back, ends the line the prompt is on, and lets the signal end the program as
// it would have (SA_RESETHAND made the default action current again).
void restoreAndRaise(int signalNumber)
{
    if (signalFd >= 0) {
        tcsetattr(signalFd, TCSANOW, &signalModes);
        ssize_t ignored = ::write(signalFd, "\n", 1);
        (void)ignored;
    }
    raise(signalNumber);
}

void catchEndingSignals(bool enable)
{
    struct sigaction action = {};
    action.sa_handler = enable ? restoreAndRaise : SIG_DFL;
    action.sa_flags = enable ? SA_RESETHAND : 0;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : endingSignals)
        sigaction(signalNumber, &action, nullptr);
}

} // namespace

PasswdTerminal::~PasswdTerminal()
{
    restore();
    if (fd >= 0)
        ::close(fd);
}

bool PasswdTerminal::open()
{
    fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    return fd >= 0;
}

PasswdTerminal::Answer PasswdTerminal::askSecret(const char* prompt, StaffSecret& secret)
{
    if (!echoOff())
        return NoAnswer;
    write(prompt);
    Answer answer = readLine(secret);
    restore();
    // The Enter that ended the line was not echoed either.
    write("\n");
    return answer;
}

// Echo off before the prompt shows, and TCSAFLUSH drops anything typed ahead of it, so no
// character of the password is ever echoed. Line editing (erase, kill) stays on.
bool PasswdTerminal::echoOff()
{
    if (fd < 0 || tcgetattr(fd, &saved) != 0)
        return false;
    modesSaved = true;
    signalFd = fd;
    signalModes = saved;
    catchEndingSignals(true);
    struct termios quiet = saved;
    quiet.c_lflag &= tcflag_t(~(ECHO | ECHOE | ECHOK | ECHONL));
    quiet.c_lflag |= ICANON;
    return tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
}

void PasswdTerminal::restore()
{
    if (!modesSaved)
        return;
    tcsetattr(fd, TCSAFLUSH, &saved);
    modesSaved = false;
    catchEndingSignals(false);
    signalFd = -1;
}

// Bytes up to the end of the line (LF, or CR from a terminal that does not translate it); a longer line is read to its end and then refused, so that
// its rest is not taken for the next answer.
PasswdTerminal::Answer PasswdTerminal::readLine(StaffSecret& secret)
{
    char* text = secret.buffer();
    std::size_t length = 0;
    bool tooLong = false;
    for (;;) {
        char byte;
        ssize_t got = readRetrying(fd, &byte, 1);
        if (got < 0 || (got == 0 && length == 0 && !tooLong))
            return NoAnswer;
        if (got == 0 || byte == '\n' || byte == '\r')
            break;
        if (length + 1 < StaffSecret::capacity)
            text[length++] = byte;
        else
            tooLong = true;
    }
    if (tooLong) {
        secret.wipe();
        return TooLong;
    }
    text[length] = '\0';
    return Given;
}

void PasswdTerminal::write(const std::string& text)
{
    writeAll(fd, text.data(), text.size());
}
