/*
 * Reads the mouse on a Linux virtual console through the gpm library, which is loaded at run time
 * so that the program also starts without it. After open succeeds, readAvailable drains the
 * waiting gpm events, passes buttons and motion through the tracker and queues wheel turns
 * directly. msUntilDue and takeDue serve the tracker's timed repeats between reads. A connection
 * of 0 or more means that library is loaded; close ends both together.
 */
#include "platform/tgpmmouse.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/tiocl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The client side of gpm's interface, as its library (libgpm.so.2) has it.
struct GpmConnect {
    unsigned short eventMask, defaultMask;
    unsigned short minMod, maxMod;
    int pid;
    int vc;
};

// The library fills this structure through a pointer, so the order, types and number of fields
// must match its own.
struct GpmEvent {
    unsigned char buttons, modifiers;
    unsigned short vc;
    short dx, dy, x, y;
    int type;
    int clicks;
    int margin;
    short wdx, wdy;
};

enum : int { gpmMove = 1, gpmDrag = 2, gpmDown = 4, gpmUp = 8 };
enum : int { gpmRight = 1, gpmMiddle = 2, gpmLeft = 4 };
const char gpmControlSocket[] = "/dev/gpmctl";

// The bits are mapped one by one because the two sides number them differently: gpm's 5 is left
// and right together.
uchar frameworkButtons(int gpmButtons) noexcept
{
    return uchar(((gpmButtons & gpmLeft) ? mbLeftButton : 0) |
                 ((gpmButtons & gpmRight) ? mbRightButton : 0) |
                 ((gpmButtons & gpmMiddle) ? mbMiddleButton : 0));
}

// Turns gpm's cells, counted from 1, into cells counted from 0 and kept on the screen: with size
// 80, 0 and 1 give 0, while 80 and 95 give 79.
short clampCell(int cell, short size) noexcept
{
    return short(cell < 1 ? 0 : cell > size ? size - 1 : cell - 1);
}

// The console itself, not a terminal emulator on it: TERM=linux and a virtual console device.
Boolean onLinuxConsole() noexcept
{
    const char* term = std::getenv("TERM");
    const char* device = ttyname(STDIN_FILENO);
    if (!term || std::strcmp(term, "linux") != 0 || !device)
        return False;
    // The digit tells a virtual console from other devices: /dev/tty1 passes, /dev/ttyS0 and
    // /dev/pts/0 do not. After the prefix matches, device[8] is at worst the terminating null.
    if (std::strncmp(device, "/dev/tty", 8) != 0 || device[8] < '0' || device[8] > '9')
        return False;
    struct stat socketStat {};
    return stat(gpmControlSocket, &socketStat) == 0 && S_ISSOCK(socketStat.st_mode);
}

} // namespace

struct TGpmMouse::Library {
    void* handle = nullptr;
    int (*open)(GpmConnect*, int) = nullptr;
    int (*close)() = nullptr;
    int (*getEvent)(GpmEvent*) = nullptr;

    // Succeeds only when all three functions are found. On a partial failure handle stays set, and
    // the destructor closes it.
    Boolean load() noexcept
    {
        handle = dlopen("libgpm.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return False;
        open = reinterpret_cast<int (*)(GpmConnect*, int)>(dlsym(handle, "Gpm_Open"));
        close = reinterpret_cast<int (*)()>(dlsym(handle, "Gpm_Close"));
        getEvent = reinterpret_cast<int (*)(GpmEvent*)>(dlsym(handle, "Gpm_GetEvent"));
        return open && close && getEvent;
    }

    ~Library()
    {
        if (handle)
            dlclose(handle);
    }
};

Boolean TGpmMouse::open(TPoint screenSize)
{
    // When already open, the call succeeds without taking over screenSize.
    if (connection >= 0)
        return True;
    screen = screenSize;
    if (!onLinuxConsole())
        return False;
    library = new Library;
    if (!library->load()) {
        delete library;
        library = nullptr;
        return False;
    }
    // Every event to this program, none to gpm's own selection and pasting.
    GpmConnect connect{};
    connect.eventMask = 0xFFFF;
    connect.defaultMask = 0;
    connect.minMod = 0;
    connect.maxMod = 0xFFFF;
    // The library reports a failure on standard error, which is the screen: it says nothing.
    int savedError = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0)
        dup2(null, STDERR_FILENO);
    connection = library->open(&connect, 0);
    // Standard error is put back before the result is examined, so success and failure both
    // restore it.
    if (savedError >= 0) {
        dup2(savedError, STDERR_FILENO);
        ::close(savedError);
    }
    if (null >= 0)
        ::close(null);
    if (connection < 0) {
        connection = -1;
        delete library;
        library = nullptr;
        return False;
    }
    // close leaves the tracker as it was, so buttons held under an earlier connection are dropped
    // here.
    tracker.reset();
    return True;
}

void TGpmMouse::close() noexcept
{
    // Must come before the delete, which unloads the code being called.
    if (connection >= 0)
        library->close();
    connection = -1;
    delete library;
    library = nullptr;
}

// Compares gpm's buttons with those held before the event, so a press reports only new ones: left
// and right down with left held gives right. A release that names no button releases all that are
// held. Returns False when nothing changed, but where is filled in regardless.
Boolean TGpmMouse::reportOf(int type, int buttons, int x, int y, TPoint screenSize, uchar held,
                            TMouseTracker::Report& report) noexcept
{
    report = TMouseTracker::Report{
        {clampCell(x, short(screenSize.x)), clampCell(y, short(screenSize.y))}, 0, 0, False, 0};
    uchar mapped = frameworkButtons(buttons);
    if (type & gpmDown)
        report.pressed = uchar(mapped & ~held);
    else if (type & gpmUp)
        report.released = uchar(mapped ? mapped & held : held);
    else if (type & (gpmMove | gpmDrag))
        report.moved = True;
    return report.pressed || report.released || report.moved;
}

// One direction for each event; a vertical turn wins over a horizontal one.
uchar TGpmMouse::wheelOf(int wdx, int wdy) noexcept
{
    if (wdy > 0)
        return mwUp;
    if (wdy < 0)
        return mwDown;
    if (wdx > 0)
        return mwRight;
    if (wdx < 0)
        return mwLeft;
    return 0;
}

// The console's own pointer: an inverted cell, which the console takes away again on the next
// change of the screen.
void TGpmMouse::drawPointer(int x, int y) noexcept
{
    tiocl_selection pointer{};
    // Start and end are the same cell. The console counts from 1 as gpm does, so the raw
    // coordinates go in unclamped.
    pointer.xs = pointer.xe = (unsigned short)x;
    pointer.ys = pointer.ye = (unsigned short)y;
    pointer.sel_mode = TIOCL_SELPOINTER;
    // The request is one byte naming the operation, followed directly by the structure, hence the
    // copy into a byte buffer.
    char request[1 + sizeof(pointer)];
    request[0] = TIOCL_SETSEL;
    std::memcpy(request + 1, &pointer, sizeof(pointer));
    ioctl(STDIN_FILENO, TIOCLINUX, request);
}

void TGpmMouse::readAvailable(long long nowMs, TEventQueue& out)
{
    std::vector<TEvent> events;
    for (;;) {
        // A zero time-out keeps this from blocking: the loop ends as soon as nothing is waiting.
        pollfd ready{connection, POLLIN, 0};
        if (connection < 0 || poll(&ready, 1, 0) <= 0)
            break;
        if ((ready.revents & POLLIN) == 0) {
            close(); // gpm went away: the keyboard alone from now on
            break;
        }
        GpmEvent event{};
        if (library->getEvent(&event) <= 0) {
            close();
            break;
        }
        drawPointer(event.x, event.y);
        TMouseTracker::Report report{};
        Boolean reported = reportOf(event.type, event.buttons, event.x, event.y, screen,
                                    tracker.heldButtons(), report);
        // A wheel turn bypasses the tracker but uses the position that reportOf has just filled
        // in.
        if (uchar wheel = wheelOf(event.wdx, event.wdy)) {
            TEvent turn{};
            turn.what = evMouseWheel;
            turn.mouse.where = report.where;
            turn.mouse.wheel = wheel;
            turn.mouse.buttons = tracker.heldButtons();
            events.push_back(turn);
        } else if (reported) {
            tracker.report(report, nowMs, events);
        }
    }
    // Reached after a lost connection too, so events read before it still arrive.
    out.insert(out.end(), events.begin(), events.end());
}

int TGpmMouse::msUntilDue(long long nowMs) const noexcept
{
    // Without a connection there is nothing to wait for, even if the tracker still holds a button.
    return connection >= 0 ? tracker.msUntilAuto(nowMs) : -1;
}

// Queues at most one repeat per call.
void TGpmMouse::takeDue(long long nowMs, TEventQueue& out)
{
    TEvent event{};
    if (connection >= 0 && tracker.autoEvent(nowMs, event))
        out.push_back(event);
}
