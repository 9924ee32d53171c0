/*
 * Supplies the application, the recording views and the coordinate helpers that the control tests
 * share. The two recorders keep what passes through their handleEvent, and tests read the lists
 * afterwards. The screen helpers turn a view's own coordinates into screen ones with at() and then
 * ask the driver for the cell.
 */
#include "tvision_controls/controlsharness.h"

ControlsTestApp::ControlsTestApp() noexcept
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop)
{
}

BroadcastProbe::BroadcastProbe() : TView(TRect(0, 0, 0, 0))
{
    // A plain view's event mask leaves broadcasts out, so without this none would arrive.
    eventMask = evBroadcast;
}

void BroadcastProbe::handleEvent(TEvent& event)
{
    if (event.what == evBroadcast)
        seen.push_back({event.message.command, event.message.infoPtr});
}

int BroadcastProbe::count(ushort command) const
{
    int n = 0;
    for (const Seen& s : seen)
        if (s.command == command)
            n++;
    return n;
}

// The latest match wins; null means either that the command was not seen or that it came with no
// info.
void* BroadcastProbe::lastInfo(ushort command) const
{
    void* info = nullptr;
    for (const Seen& s : seen)
        if (s.command == command)
            info = s.info;
    return info;
}

RecordingDialog::RecordingDialog(const TRect& bounds, TStringView aTitle)
    : TWindowInit(&TDialog::initFrame), TDialog(bounds, aTitle)
{
}

void RecordingDialog::handleEvent(TEvent& event)
{
    // The base class goes first because it clears each event it uses, so whatever still has a type
    // afterwards was left unhandled.
    TDialog::handleEvent(event);
    if (event.what == evKeyDown)
        unhandledKeys.push_back(event.keyDown.keyCode);
    else if (event.what == evCommand)
        unhandledCommands.push_back(event.message.command);
}

TPoint ControlsTest::at(TView* view, int x, int y)
{
    TPoint p = view->makeGlobal({x, y});
    TView* top = view;
    while (top->owner != nullptr)
        top = top->owner;
    // A dialog that is not inserted yet ends the owner chain itself, so the desktop's origin is
    // still missing. With the desktop starting on row 1, cell (5, 0) of a button at (14, 8) in a
    // dialog at (0, 0) becomes (19, 9).
    if (top != TProgram::application && TProgram::deskTop != nullptr)
        p += TProgram::deskTop->makeGlobal({0, 0});
    return p;
}

std::string ControlsTest::textAt(TView* view, int x, int y, int width) const
{
    TPoint p = at(view, x, y);
    return driver.text(p.x, p.y, width);
}

TColorAttr ControlsTest::attrAt(TView* view, int x, int y) const
{
    TPoint p = at(view, x, y);
    return driver.attrAt(p.x, p.y);
}

uint32_t ControlsTest::charAt(TView* view, int x, int y) const
{
    TPoint p = at(view, x, y);
    return driver.charAt(p.x, p.y);
}
