#ifndef ZENTRAVOX_TESTS_TVISION_CORE_COREHARNESS_H
#define ZENTRAVOX_TESTS_TVISION_CORE_COREHARNESS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#define Uses_TApplication
#include <tvision/tv.h>
#include <tvision/theadless.h>
#include <tvision/tplatform.h>

#include "support/frameworkapp.h"

// Commands of the test status line.
const ushort cmStatusF2 = 200, cmStatusEnter = 201, cmProbe = 202;

// An application with the framework's desktop, no menu items, and a status line whose items
// turn F2 into cmStatusF2 ("~F2~ Two", drawn first) and Enter into cmStatusEnter (no text).
class CoreApp : public TApplication {
public:
    CoreApp() noexcept;
    static TStatusLine* initStatusLine(TRect r);

    void handleEvent(TEvent& event) override;
    std::vector<ushort> commands; // evCommand events that reached the application unhandled
};

// One event as a view saw it: who, what, and the command or key code.
struct Seen {
    std::string who;
    ushort what;
    ushort code;
    friend bool operator==(const Seen& a, const Seen& b)
    {
        return a.who == b.who && a.what == b.what && a.code == b.code;
    }
};
void PrintTo(const Seen& s, std::ostream* os);

// A view that fills itself with one byte in one attribute and writes down the events it gets.
class Probe : public TView {
public:
    Probe(const TRect& r, std::string name, std::vector<Seen>* log = nullptr, char fill = ' ',
          TColorAttr attr = 0x07);
    void draw() override;
    void handleEvent(TEvent& event) override;

    std::string name;
    std::vector<Seen>* log;
    char fill;
    TColorAttr attr;
    bool clears = false; // clears every event it is given
    int draws = 0;
};

// A modal group: ends with the command of a key: 'y' cmYes, 'n' cmNo, 'o' cmOK; accepts an
// ending only after refusing `refusals` times.
class ModalBox : public TGroup {
public:
    ModalBox(const TRect& r, std::vector<Seen>* log = nullptr);
    void handleEvent(TEvent& event) override;
    Boolean valid(ushort command) override;

    std::vector<Seen>* log;
    int refusals = 0;
    std::vector<ushort> validAsked;
    ModalBox* inner = nullptr; // run modally on 'i'
    ushort innerResult = 0;
};

// A headless 80 x 25 screen with a CoreApp on it, set up and torn down for each test.
class CoreTest : public FrameworkAppTest<CoreApp> {
protected:
    // The screen as the views left it (flushed first).
    std::string row(int y);
    std::string text(int x, int y, int width);
    TColorAttr attr(int x, int y);
    uint32_t ch(int x, int y);

    std::vector<Seen> log; // outlives the views, which are taken down in TearDown
};

#endif
