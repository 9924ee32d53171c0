#include "platform/tterminaldriver.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <deque>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>
#include <wchar.h>

#include <tvision/tcommands.h>
#include <tvision/tplatform.h>

#include "platform/tclock.h"
#include "platform/tfdwrite.h"
#include "platform/tlifecycle.h"
#include "platform/tmousetracker.h"
#include "platform/tterminalcolors.h"
#include "platform/tterminalinput.h"
#include "tscreencell.h"

// Last: it defines macros with common names (lines, columns, buttons).
#include <term.h>

namespace {

// Written by the SIGWINCH handler so that a resize wakes the poll() in waitEvent.
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t resizePending = 0;

void onWindowChange(int)
{
    int savedErrno = errno;
    resizePending = 1;
    if (wakePipe[1] >= 0) {
        char byte = 'w';
        ssize_t ignored = ::write(wakePipe[1], &byte, 1);
        (void) ignored;
    }
    errno = savedErrno;
}

Boolean isUtf8Locale() noexcept
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The screen is written in UTF-8. A process started without a UTF-8 locale (a service, a
// kiosk start script) still gets one for the character type if the system has it.
Boolean takeUtf8Locale() noexcept
{
    std::setlocale(LC_ALL, "");
    if (isUtf8Locale())
        return True;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) && isUtf8Locale())
            return True;
    return False;
}

Boolean hasCapability(const char* name) noexcept
{
    char* value = tigetstr(name);
    return value != nullptr && value != (char*)-1;
}

// A terminfo string without its padding specifications ($<5>), to be written as it is.
std::string capabilityText(const char* name)
{
    std::string text;
    if (!hasCapability(name))
        return text;
    const char* value = tigetstr(name);
    for (const char* p = value; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        text += *p;
    }
    return text;
}

// Writes a control sequence after everything ncurses has buffered (putp would go through stdio
// and reach the terminal only after ncurses' own output, out of order).
void writeControl(const std::string& sequence) noexcept
{
    doupdate();
    std::fflush(stdout);
    tfd::writeAll(STDOUT_FILENO, sequence.data(), sequence.size());
}

wchar_t printableChar(uint32_t ch) noexcept
{
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF)
        return L' ';
    return wchar_t(ch);
}

class TTerminalDriver : public TPlatformDriver {
public:
    ~TTerminalDriver() override { close(); }

    Boolean open(std::string& error) override;
    void close() noexcept override;
    TPoint screenSize() override { return size; }
    void flush(const TScreenCell* cells, TPoint size, TPoint cursor, Boolean cursorVisible) override;
    Boolean waitEvent(TEvent& event, int timeoutMs) override;

private:
    Boolean checkTerminal(std::string& error);
    Boolean startCurses(std::string& error);
    void setUpInput();
    void turnModesOn();
    void prepareEmergencyRestore();
    void restoreInEmergency() noexcept;
    const char* modesOff() const noexcept;
    static void installWindowChangeHandler();

    void readAvailableInput();
    void checkResize();
    void takeTerminalSize();
    Boolean waitForInput(int timeoutMs);

    void writeCell(int x, int y, const TScreenCell& cell);
    void showCursor(TPoint cursor, Boolean visible);

    Boolean opened = False;
    SCREEN* screen = nullptr;
    termios savedModes {};
    Boolean haveSavedModes = False;
    Boolean utf8 = False;
    Boolean mouseEnabled = False;
    Boolean inputLost = False;
    std::string emergencyRestore;  // written with write(2) when close() may not call ncurses
    TTerminalColors colors;
    TTerminalInput input;
    std::vector<TScreenCell> shadow;
    TPoint shadowSize {0, 0};
    Boolean shadowValid = False;
    int cursorState = -1;  // what curs_set was last given
    TPoint size {0, 0};
    std::deque<TEvent> pending;
};

Boolean TTerminalDriver::checkTerminal(std::string& error)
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
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        error = std::string("The terminal type '") + term + "' is not known on this system.";
        return False;
    }
    Boolean addressable = hasCapability("cup");
    del_curterm(cur_term);
    if (!addressable) {
        error = std::string("The terminal type '") + term
                + "' cannot address the screen (it has no cursor positioning).";
        return False;
    }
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

Boolean TTerminalDriver::startCurses(std::string& error)
{
    if (screen) {
        // Back from close(): a refresh returns ncurses to program mode.
        reset_prog_mode();
        return True;
    }
    screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        error = "The terminal could not be initialised.";
        return False;
    }
    set_term(screen);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);  // the terminal's key sequences are the ones its description has
    if (has_colors())
        start_color();
    colors.setUp();
    return True;
}

// Input is read by the driver itself: raw, and a read returns at once when nothing is there.
void TTerminalDriver::setUpInput()
{
    termios modes {};
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_cc[VMIN] = 0;
        modes.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
    // Outside UTF-8 a byte with its top bit set is a key typed with Meta (Alt).
    input.setUp(utf8, !utf8 && tigetflag("km") > 0);
}

// Bracketed paste, and the mouse where the terminal has one: presses, releases, motion while a
// button is held, in the SGR encoding where the terminal knows it (the X10 one otherwise).
void TTerminalDriver::turnModesOn()
{
    std::string kmous = capabilityText("kmous");
    mouseEnabled = kmous.compare(0, 2, "\x1b[") == 0;
    writeControl(mouseEnabled ? "\x1b[?2004h\x1b[?1000h\x1b[?1002h\x1b[?1006h" : "\x1b[?2004h");
}

void TTerminalDriver::prepareEmergencyRestore()
{
    emergencyRestore.clear();
    emergencyRestore += modesOff();
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"})
        emergencyRestore += capabilityText(name);
}

Boolean TTerminalDriver::open(std::string& error)
{
    if (opened)
        return True;
    if (!screen) {
        if (!checkTerminal(error))
            return False;
        utf8 = takeUtf8Locale();
        if (tcgetattr(STDIN_FILENO, &savedModes) == 0)
            haveSavedModes = True;
        installWindowChangeHandler();
    }
    if (!startCurses(error))
        return False;
    setUpInput();
    turnModesOn();
    prepareEmergencyRestore();
    resizePending = 0;
    takeTerminalSize();
    shadowValid = False;
    cursorState = -1;
    inputLost = False;
    opened = True;
    // From now on the terminal must be given back however the process ends.
    installLifecycleHandlers();
    return True;
}

const char* TTerminalDriver::modesOff() const noexcept
{
    return mouseEnabled ? "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l" : "\x1b[?2004l";
}

void TTerminalDriver::restoreInEmergency() noexcept
{
    tfd::writeAll(STDOUT_FILENO, emergencyRestore.data(), emergencyRestore.size());
    if (haveSavedModes)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void TTerminalDriver::close() noexcept
{
    if (!opened)
        return;
    opened = False;
    if (inEmergencyExit()) {
        restoreInEmergency();
        return;
    }
    writeControl(modesOff());
    curs_set(1);
    endwin();
    if (haveSavedModes)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    pending.clear();
}

void TTerminalDriver::writeCell(int x, int y, const TScreenCell& cell)
{
    short pair = 0;
    attr_t attributes = colors.attributesOf(cell.attr, pair);
    wchar_t text[2] = {printableChar(cell.ch), L'\0'};
    if (!utf8 && text[0] > 0x7E)
        text[0] = L'?';
    cchar_t cc {};
    setcchar(&cc, text, attributes, pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
}

void TTerminalDriver::showCursor(TPoint cursor, Boolean visible)
{
    int state = visible ? 1 : 0;
    if (state != cursorState) {
        curs_set(state);
        cursorState = state;
    }
    if (visible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < size.x && cursor.y < size.y)
        wmove(stdscr, cursor.y, cursor.x);
}

void TTerminalDriver::flush(const TScreenCell* cells, TPoint cellsSize, TPoint cursor,
                            Boolean cursorVisible)
{
    if (!opened || !cells)
        return;
    if (!shadowValid || cellsSize.x != shadowSize.x || cellsSize.y != shadowSize.y) {
        shadow.assign(size_t(cellsSize.x) * size_t(cellsSize.y > 0 ? cellsSize.y : 0), TScreenCell {});
        shadowSize = cellsSize;
        shadowValid = False;
        werase(stdscr);
    }
    int width = cellsSize.x < size.x ? cellsSize.x : size.x;
    int height = cellsSize.y < size.y ? cellsSize.y : size.y;
    for (int y = 0; y < height; ++y) {
        const TScreenCell* row = cells + size_t(y) * size_t(cellsSize.x);
        TScreenCell* old = shadow.data() + size_t(y) * size_t(cellsSize.x);
        for (int x = 0; x < width; ++x) {
            // A wide character is written from its first half, which must be written again
            // when only its second half changed.
            Boolean changed = !shadowValid || !sameCell(row[x], old[x])
                              || (row[x].wide == 1 && x + 1 < width && !sameCell(row[x + 1], old[x + 1]));
            if (changed && row[x].wide != 2)
                writeCell(x, y, row[x]);
            else if (changed && x > 0 && row[x - 1].wide != 1)
                writeCell(x, y, TScreenCell {' ', row[x].attr, 0});  // an orphaned second half
        }
    }
    std::memcpy(shadow.data(), cells, shadow.size() * sizeof(TScreenCell));
    shadowValid = True;
    showCursor(cursor, cursorVisible);
    wrefresh(stdscr);
}

// The terminal's size as the kernel has it (it may have changed while the screen was not ours),
// given to ncurses too.
void TTerminalDriver::takeTerminalSize()
{
    winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0
        && (ws.ws_row != LINES || ws.ws_col != COLS))
        resize_term(ws.ws_row, ws.ws_col);
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    size = TPoint {cols, rows};
    input.setScreenSize(size);
}

void TTerminalDriver::checkResize()
{
    if (!resizePending)
        return;
    resizePending = 0;
    TPoint old = size;
    takeTerminalSize();
    if (size.x == old.x && size.y == old.y)
        return;
    shadowValid = False;
    clearok(curscr, TRUE);
    TEvent event {};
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
}

// Sleeps until the terminal, the resize pipe or a wake descriptor has something, or timeoutMs
// passed (-1: no limit). False on time-out.
Boolean TTerminalDriver::waitForInput(int timeoutMs)
{
    std::vector<pollfd> fds = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    fds[0].fd = inputLost ? -1 : STDIN_FILENO;
    for (int fd : TPlatform::wakeDescriptors())
        fds.push_back({fd, POLLIN, 0});
    int ready = poll(fds.data(), nfds_t(fds.size()), timeoutMs);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return False;
    if (fds[1].revents & POLLIN) {
        char drain[64];
        while (::read(wakePipe[0], drain, sizeof(drain)) > 0) {
        }
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        // The terminal is gone: treat it as the hangup it is, and never poll it again.
        inputLost = True;
        raise(SIGHUP);
    }
    return True;
}

Boolean TTerminalDriver::waitEvent(TEvent& event, int timeoutMs)
{
    if (!opened)
        return False;
    long long deadline = timeoutMs >= 0 ? monotonicClockMs() + timeoutMs : -1;
    for (;;) {
        if (pending.empty())
            readAvailableInput();
        long long now = monotonicClockMs();
        if (pending.empty())
            input.takeDue(now, pending);
        if (!pending.empty()) {
            event = pending.front();
            pending.pop_front();
            return True;
        }
        if (TPlatform::wakeDescriptorReady())
            return False;
        int wait = deadline < 0 ? -1 : int(deadline > now ? deadline - now : 0);
        int dueWait = input.msUntilDue(now);
        if (dueWait >= 0 && (wait < 0 || dueWait < wait))
            wait = dueWait;
        if (!waitForInput(wait) && deadline >= 0 && monotonicClockMs() >= deadline
            && input.msUntilDue(monotonicClockMs()) != 0)
            return False;
    }
}

} // namespace

TPlatformDriver* createTerminalDriver()
{
    return new TTerminalDriver;
}
