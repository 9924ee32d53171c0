#include "platform/tterminaldriver.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include <tvision/tcommands.h>
#include <tvision/tplatform.h>

#include "platform/tclock.h"
#include "platform/tfdwrite.h"
#include "platform/tgpmmouse.h"
#include "platform/tlifecycle.h"
#include "platform/tnocolor.h"
#include "platform/tscreenwriter.h"
#include "platform/tterminalcaps.h"
#include "platform/tterminalinput.h"
#include "platform/tterminalreset.h"
#include "platform/tcursorshown.h"
#include "platform/ttypeahead.h"

// Last: it defines macros with common names (lines, columns, buttons).
#include <term.h>

namespace {

// Written by the SIGWINCH handler so that a resize wakes the poll() in waitEvent.
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t resizePending = 0;
// Set by the continue handler once it has taken the terminal back: all must be drawn again.
volatile std::sig_atomic_t redrawPending = 0;

void wakeTheWait() noexcept
{
    if (wakePipe[1] >= 0) {
        char byte = 'w';
        ssize_t ignored = ::write(wakePipe[1], &byte, 1);
        (void)ignored;
    }
}

void onWindowChange(int)
{
    int savedErrno = errno;
    resizePending = 1;
    wakeTheWait();
    errno = savedErrno;
}

Boolean isUtf8Locale() noexcept
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The character type of the environment's locale says what the terminal takes: UTF-8, or
// otherwise nothing but ASCII and its line-drawing set. Only the character type is taken: the
// other categories stay "C", so that the system's error texts in the program's messages are in
// the language of the rest (and no more locale files are read).
Boolean takeUtf8Locale() noexcept
{
    if (std::setlocale(LC_CTYPE, "") != nullptr)
        return isUtf8Locale();
    // The locale asked for is not installed; its name still tells the terminal's encoding.
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        name = std::getenv(variable);
        if (name != nullptr && *name != '\0')
            break;
    }
    if (name == nullptr)
        return False;
    const char* codeset = std::strchr(name, '.');
    return codeset != nullptr &&
           (strncasecmp(codeset, ".UTF-8", 6) == 0 || strncasecmp(codeset, ".utf8", 5) == 0);
}

void writeAll(const std::string& text) noexcept
{
    tfd::writeAll(STDOUT_FILENO, text.data(), text.size());
}

// Bracketed paste, and the mouse where the terminal has one: presses, releases, motion while a
// button is held, in the SGR encoding where the terminal knows it (X10 otherwise).
Boolean hasMouse(const TTerminalCapabilities& caps) noexcept
{
    return caps.kmous.compare(0, 2, "\x1b[") == 0;
}

std::string modesOn(const TTerminalCapabilities& caps)
{
    return hasMouse(caps) ? "\x1b[?2004h\x1b[?1000h\x1b[?1002h\x1b[?1006h" : "\x1b[?2004h";
}

std::string modesOff(const TTerminalCapabilities& caps)
{
    return hasMouse(caps) ? "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l" : "\x1b[?2004l";
}

Boolean inForeground() noexcept
{
    return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// Holds the job control signals back while a frame is being written, so that the terminal is
// never given back, or taken again, in the middle of an escape sequence (a SIGCONT held back
// still continues the process; only its handler waits).
class StopSignalsHeld {
public:
    StopSignalsHeld() noexcept
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signalNumber : {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT})
            sigaddset(&held, signalNumber);
        sigprocmask(SIG_BLOCK, &held, &saved);
    }
    ~StopSignalsHeld() { sigprocmask(SIG_SETMASK, &saved, nullptr); }
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t saved;
};

class TTerminalDriver : public TPlatformDriver {
public:
    ~TTerminalDriver() override { close(); }

    Boolean open(std::string& error) override;
    void close() noexcept override;
    void suspendForStop() noexcept override;
    void resumeAfterContinue() noexcept override;
    TPoint screenSize() override { return size; }
    Boolean showsColors() override { return ::showsColors(caps); }
    void flush(const TScreenCell* cells, TPoint size, TPoint cursor,
               Boolean cursorVisible) override;
    Boolean waitEvent(TEvent& event, int timeoutMs) override;
    Boolean inputPending() override;

private:
    Boolean describeTerminal(std::string& error);
    void enterRawMode() noexcept;
    void giveBack() noexcept;
    static void installWindowChangeHandler();

    void readAvailableInput();
    void discardTypeAhead();
    void checkResize();
    void takeTerminalSize();
    enum class Woken { byInput, byWakeDescriptor, byNothing };
    Woken waitForInput(int timeoutMs);

    Boolean described = False;
    Boolean opened = False;
    termios savedModes{};
    termios rawModes{};
    Boolean haveSavedModes = False;
    // False while the terminal is given back for a stop (or the process runs in the background
    // after it): nothing is written to it then.
    volatile std::sig_atomic_t held = 0;
    Boolean utf8 = False;
    Boolean inputLost = False;
    // Until the first frame after open() goes out, when asked for (ttypeahead.h).
    Boolean discardingTypeAhead = False;
    Boolean showingCursorAlways = False; // tcursorshown.h
    TTerminalCapabilities caps;
    // Written with one write(2) when the terminal is given back, also from a signal handler.
    std::string leaving;
    // Written with one write(2) when the terminal is taken again after a stop, from a handler.
    std::string retaking;
    TTerminalInput input;
    // The Linux console's mouse, where the terminal is the console and gpm runs.
    TGpmMouse gpm;
    TScreenWriter writer;
    std::string output;
    TPoint size{0, 0};
    TEventQueue pending;         // wiped as events are taken: a pasted password leaves no copy
    std::vector<pollfd> watched; // kept between waits, so that a wait allocates nothing
};

// Once per process: the terminal description, the locale, the modes to give back.
Boolean TTerminalDriver::describeTerminal(std::string& error)
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "This program needs a terminal: standard input and output must not be redirected.";
        return False;
    }
    const char* term = std::getenv("TERM");
    if (!term || !*term) {
        error = "The terminal type is unknown: TERM is not set.";
        return False;
    }
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != 0) {
        error = std::string("The terminal type '") + term + "' is not known on this system.";
        return False;
    }
    caps = TTerminalCapabilities::ofCurrentTerminal();
    if (colorsRefused())
        leaveOutColors(caps);
    if (caps.cup.empty()) {
        error = std::string("The terminal type '") + term +
                "' cannot address the screen (it has no cursor positioning).";
        return False;
    }
    utf8 = takeUtf8Locale();
    if (tcgetattr(STDIN_FILENO, &savedModes) == 0)
        haveSavedModes = True;
    installWindowChangeHandler();
    described = True;
    return True;
}

void TTerminalDriver::installWindowChangeHandler()
{
    if (wakePipe[0] >= 0)
        return;
    if (pipe(wakePipe) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        return;
    }
    for (int fd : wakePipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction action {};
    action.sa_handler = onWindowChange;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
}

// Every byte as it is typed, none echoed, none taken as a signal or flow control, and a read
// returns at once when there is nothing; the output goes out untranslated.
void TTerminalDriver::enterRawMode() noexcept
{
    if (!haveSavedModes)
        return;
    termios modes = savedModes;
    modes.c_iflag &=
        ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    modes.c_oflag &= ~tcflag_t(OPOST);
    modes.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cflag = (modes.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    rawModes = modes;
    tcsetattr(STDIN_FILENO, TCSANOW, &rawModes);
}

Boolean TTerminalDriver::open(std::string& error)
{
    if (opened)
        return True;
    if (!described && !describeTerminal(error))
        return False;
    enterRawMode();
    input.setUp(utf8, !utf8 && caps.metaKey);
    resizePending = 0;
    takeTerminalSize();
    gpm.open(size);
    writer.setUp(caps, utf8);
    // Whatever way the program leaves, it leaves a clean screen: the modes off, the attributes
    // reset, the screen cleared, the cursor shown, the normal screen back.
    leaving = modesOff(caps) + caps.sgr0 + caps.clear + caps.cnorm + caps.rmkx + caps.rmcup;
    retaking = caps.smcup + caps.smkx + modesOn(caps) + caps.sgr0 + caps.clear;
    inputLost = False;
    pending.clear();
    discardingTypeAhead = typeAheadDiscarded();
    showingCursorAlways = cursorAlwaysShown();
    // Sent with the first frame, in the same write: first whatever puts right what a program
    // before left behind.
    output = terminalResetSequence(caps, size) + caps.smcup + caps.smkx + modesOn(caps) +
             caps.sgr0 + caps.clear;
    if (!caps.sgr0.empty() && !caps.clear.empty())
        writer.clearedAfterReset(); // the first frame starts from there
    opened = True;
    held = 1;
    // From now on the terminal must be given back however the process ends.
    installLifecycleHandlers();
    return True;
}

// Only write(2) and tcsetattr: it may run in a signal handler.
void TTerminalDriver::close() noexcept
{
    if (!opened)
        return;
    opened = False;
    output.clear();
    giveBack();
    if (!inEmergencyExit()) {
        pending.clear();
        gpm.close();
    }
}

// Only write(2) and tcsetattr: it may run in a signal handler.
void TTerminalDriver::giveBack() noexcept
{
    if (!held)
        return;
    held = 0;
    writeAll(leaving);
    if (haveSavedModes)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void TTerminalDriver::suspendForStop() noexcept
{
    if (opened)
        giveBack();
}

// Async-signal-safe too. A process continued in the background leaves the terminal to the shell;
// it takes it when continued in the foreground again (a read there stops it with SIGTTIN first).
void TTerminalDriver::resumeAfterContinue() noexcept
{
    if (!opened || !inForeground())
        return;
    if (haveSavedModes)
        tcsetattr(STDIN_FILENO, TCSANOW, &rawModes);
    writeAll(retaking);
    held = 1;
    redrawPending = 1;
    wakeTheWait();
}

void TTerminalDriver::flush(const TScreenCell* cells, TPoint cellsSize, TPoint cursor,
                            Boolean cursorVisible)
{
    // Cells of another size are from before a resize that the program has yet to follow.
    if (!opened || !held || !cells || cellsSize.x != size.x || cellsSize.y != size.y)
        return;
    writer.update(cells, cellsSize, cursor, cursorVisible || showingCursorAlways, output);
    if (discardingTypeAhead)
        discardTypeAhead();
    {
        StopSignalsHeld whileWriting;
        writeAll(output);
    }
    output.clear();
}

// The terminal's size as the kernel has it (it may have changed while the screen was not ours),
// or as its description has it.
void TTerminalDriver::takeTerminalSize()
{
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        size = TPoint{ws.ws_col, ws.ws_row};
    } else {
        int width = tigetnum("cols"), height = tigetnum("lines");
        size = TPoint{width > 0 ? width : 80, height > 0 ? height : 25};
    }
    input.setScreenSize(size);
    gpm.setScreenSize(size);
}

// After a resize, and after the terminal was taken again following a stop: then the terminal
// shows nothing of the screen, whatever its size.
void TTerminalDriver::checkResize()
{
    if (!resizePending && !redrawPending)
        return;
    bool redrawAll = redrawPending != 0;
    resizePending = 0;
    redrawPending = 0;
    TPoint old = size;
    takeTerminalSize();
    if (size.x == old.x && size.y == old.y && !redrawAll)
        return;
    writer.forget();
    TEvent event{};
    event.what = evCommand;
    event.message.command = cmScreenChanged;
    event.message.infoPtr = nullptr;
    pending.push_back(event);
}

void TTerminalDriver::readAvailableInput()
{
    checkResize();
    if (inputLost)
        return;
    input.readAvailable(STDIN_FILENO, monotonicClockMs(), pending);
    if (gpm.fd() >= 0)
        gpm.readAvailable(monotonicClockMs(), pending);
    if (discardingTypeAhead)
        dropInputEvents(pending);
}

// Just before the first frame goes out: what was typed until now (read or not, a sequence begun
// included) is thrown away; what comes from now on is kept.
void TTerminalDriver::discardTypeAhead()
{
    discardingTypeAhead = False;
    if (!inputLost)
        tcflush(STDIN_FILENO, TCIFLUSH);
    input.setUp(utf8, !utf8 && caps.metaKey);
    input.setScreenSize(size);
    if (gpm.fd() >= 0)
        gpm.readAvailable(monotonicClockMs(), pending);
    dropInputEvents(pending);
}

// Sleeps until the terminal, the resize pipe or a wake descriptor has something, or timeoutMs
// passed (-1: no limit), and says what woke it: the terminal or the resize pipe, only a wake
// descriptor, or nothing in time.
TTerminalDriver::Woken TTerminalDriver::waitForInput(int timeoutMs)
{
    watched.assign({{inputLost ? -1 : STDIN_FILENO, POLLIN, 0},
                    {wakePipe[0], POLLIN, 0},
                    {gpm.fd(), POLLIN, 0}});
    for (int fd : TPlatform::wakeDescriptors())
        watched.push_back({fd, POLLIN, 0});
    int ready = poll(watched.data(), nfds_t(watched.size()), timeoutMs);
    if (ready < 0)
        return errno == EINTR ? Woken::byInput : Woken::byNothing;
    if (ready == 0)
        return Woken::byNothing;
    bool resized = (watched[1].revents & POLLIN) != 0;
    if (resized) {
        char drain[64];
        while (::read(wakePipe[0], drain, sizeof(drain)) > 0) {
        }
    }
    bool hungUp = (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (hungUp) {
        // The terminal is gone: treat it as the hangup it is, and never poll it again.
        inputLost = True;
        raise(SIGHUP);
    }
    bool mouse = watched[2].revents != 0;
    if ((watched[0].revents & POLLIN) != 0 || resized || hungUp || mouse)
        return Woken::byInput;
    return Woken::byWakeDescriptor;
}

// Input comes before a wake descriptor: a ready one is reported when no event is left. The
// terminal is read only when poll says it has something, so a key costs one poll and one read.
Boolean TTerminalDriver::waitEvent(TEvent& event, int timeoutMs)
{
    if (!opened)
        return False;
    long long deadline = timeoutMs >= 0 ? monotonicClockMs() + timeoutMs : -1;
    for (;;) {
        long long now = monotonicClockMs();
        if (pending.empty())
            input.takeDue(inputLost ? -1 : STDIN_FILENO, now, pending);
        if (pending.empty())
            gpm.takeDue(now, pending);
        if (!pending.empty()) {
            popEvent(pending, event);
            return True;
        }
        int wait = deadline < 0 ? -1 : int(deadline > now ? deadline - now : 0);
        for (int dueWait : {input.msUntilDue(now), gpm.msUntilDue(now)})
            if (dueWait >= 0 && (wait < 0 || dueWait < wait))
                wait = dueWait;
        switch (waitForInput(wait)) {
        case Woken::byInput: readAvailableInput(); break;
        case Woken::byWakeDescriptor: return False;
        case Woken::byNothing:
            if (deadline >= 0 && monotonicClockMs() >= deadline &&
                input.msUntilDue(monotonicClockMs()) != 0 &&
                gpm.msUntilDue(monotonicClockMs()) != 0)
                return False;
            break;
        }
    }
}

// Events decoded and not handed out yet, or bytes the terminal has that are not read yet.
Boolean TTerminalDriver::inputPending()
{
    if (!opened)
        return False;
    if (!pending.empty())
        return True;
    // The first frame goes out before anything typed ahead would be read.
    if (inputLost || discardingTypeAhead)
        return False;
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    return poll(&terminal, 1, 0) > 0 && (terminal.revents & POLLIN) != 0;
}

} // namespace

TPlatformDriver* createTerminalDriver()
{
    return new TTerminalDriver;
}
