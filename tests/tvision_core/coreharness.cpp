/*
 * Gives the tests an application, event-logging views and screen readers. The views hand an event
 * to the framework first and then record what is left in the test's log, so the log shows who saw
 * what and in which order. The modal box turns letter keys into endings, which its valid() may
 * refuse a set number of times. The readers flush before asking the driver, because it knows only
 * what has been sent.
 */
#include "tvision_core/coreharness.h"

#include <ostream>

CoreApp::CoreApp() noexcept
    : TProgInit(&CoreApp::initStatusLine, &TApplication::initMenuBar, &TApplication::initDeskTop)
{
}

TStatusLine* CoreApp::initStatusLine(TRect r)
{
    // Only the bottom row is kept: on an 80 x 25 screen, y runs from 24 to 25.
    r.a.y = r.b.y - 1;
    return new TStatusLine(
        r, *new TStatusDef(
               0, 0xFFFF,
               new TStatusItem("~F2~ Two", kbF2, cmStatusF2,
                               new TStatusItem(TStringView(), kbEnter, cmStatusEnter,
                                               new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit)))));
}

void CoreApp::handleEvent(TEvent& event)
{
    // The framework goes first, so the quit it handles itself does not land in commands.
    TApplication::handleEvent(event);
    if (event.what == evCommand) {
        commands.push_back(event.message.command);
        clearEvent(event);
    }
}

void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "{" << s.who << ", what 0x" << std::hex << s.what << ", code 0x" << s.code << std::dec
        << "}";
}

namespace {

ushort codeOf(const TEvent& event)
{
    if (event.what & evKeyDown)
        return event.keyDown.keyCode;
    if (event.what & evMessage)
        return event.message.command;
    // The position is packed as column * 100 + row: (12, 5) gives 1205.
    return ushort(event.mouse.where.x * 100 + event.mouse.where.y);
}

} // namespace

Probe::Probe(const TRect& r, std::string aName, std::vector<Seen>* aLog, char aFill,
             TColorAttr anAttr)
    : TView(r), name(std::move(aName)), log(aLog), fill(aFill), attr(anAttr)
{
    eventMask = 0xFFFF;
}

void Probe::draw()
{
    ++draws;
    TDrawBuffer b;
    b.moveChar(0, fill, attr, ushort(size.x));
    writeLine(0, 0, short(size.x), short(size.y), b);
}

void Probe::handleEvent(TEvent& event)
{
    // A click that only selects the view is cleared here and so is not logged.
    TView::handleEvent(event);
    if (event.what == evNothing)
        return;
    if (log != nullptr)
        log->push_back({name, event.what, codeOf(event)});
    if (clears)
        clearEvent(event);
}

ModalBox::ModalBox(const TRect& r, std::vector<Seen>* aLog) : TGroup(r), log(aLog) {}

void ModalBox::handleEvent(TEvent& event)
{
    TGroup::handleEvent(event);
    if (event.what == evKeyDown) {
        switch (event.keyDown.charScan.charCode) {
        case 'y': endModal(cmYes); break;
        case 'n': endModal(cmNo); break;
        case 'o': endModal(cmOK); break;
        case 'i':
            // This call returns only once the inner box has ended, so nested loops run inside this
            // handler.
            if (inner != nullptr)
                innerResult = owner->execView(inner);
            break;
        default: break;
        }
        if (event.keyDown.charScan.charCode != 0 &&
            std::string("ynoi").find(char(event.keyDown.charScan.charCode)) != std::string::npos)
            clearEvent(event);
    }
    // What the box was given and nobody took, broadcasts aside.
    if (log != nullptr && event.what != evNothing && event.what != evBroadcast)
        log->push_back({"box", event.what, codeOf(event)});
}

Boolean ModalBox::valid(ushort command)
{
    validAsked.push_back(command);
    // These two questions use up no refusal. With refusals at 2, the endings y, n, y are refused
    // twice and the third is passed to the group.
    if (command != cmReleasedFocus && command != cmValid && refusals > 0) {
        --refusals;
        return False;
    }
    return TGroup::valid(command);
}

std::string CoreTest::row(int y)
{
    TScreen::flushScreen();
    return driver.rowText(y);
}

std::string CoreTest::text(int x, int y, int width)
{
    TScreen::flushScreen();
    return driver.text(x, y, width);
}

TColorAttr CoreTest::attr(int x, int y)
{
    TScreen::flushScreen();
    return driver.attrAt(x, y);
}

uint32_t CoreTest::ch(int x, int y)
{
    TScreen::flushScreen();
    return driver.charAt(x, y);
}
