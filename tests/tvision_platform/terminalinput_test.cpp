/*
 * Tests the way from terminal bytes to input events in separate steps. Lookups by terminfo
 * capability, by extended key name, for Alt with a character and in the table of xterm sequences
 * must give the DOS key code and modifier state. The mouse tracker gets reports and must build
 * clicks, drags and repeats from what it remembers. The last group writes bytes into a pipe and
 * lets TTerminalInput turn them into events. Times are passed in as numbers, so no test has to
 * wait for a time-out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/tinputdecoder.h"
#include "platform/tmousetracker.h"
#include "platform/tterminalinput.h"
#include "platform/tterminalkeys.h"

namespace {

// keyCode has the scan code in its high byte and the character in its low byte, so 0x8800 is a key
// without a character.
struct KeyCase {
    const char* what;
    ushort keyCode;
    ushort controlKeyState;
};

// --- terminfo key capabilities -------------------------------------------------------------

struct CapabilityCase {
    // Function keys come in blocks of twelve: plain, Shift, Ctrl, Ctrl-Shift and Alt. kf34 is 34 -
    // 24 = 10 in the third block, so Ctrl-F10, and kf58 is 58 - 48 = 10 in the fifth, so Alt-F10.
    const char* name;
    KeyCase expected;
};
void PrintTo(const CapabilityCase& c, std::ostream* os)
{
    *os << c.name;
}

class CapabilityKeyTest : public ::testing::TestWithParam<CapabilityCase> {};

TEST_P(CapabilityKeyTest, GivesTheDosKey)
{
    const CapabilityCase& c = GetParam();
    KeyDownEvent event{};
    ASSERT_TRUE(keyEventForCapability(c.name, event)) << c.expected.what;
    EXPECT_EQ(event.keyCode, c.expected.keyCode) << c.expected.what;
    EXPECT_EQ(event.controlKeyState, c.expected.controlKeyState) << c.expected.what;
    EXPECT_EQ(event.textLength, 0) << c.expected.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, CapabilityKeyTest, ::testing::Values(
    CapabilityCase{"kcuu1", {"Up", kbUp, 0}}, CapabilityCase{"kcud1", {"Down", kbDown, 0}},
    CapabilityCase{"kcub1", {"Left", kbLeft, 0}}, CapabilityCase{"kcuf1", {"Right", kbRight, 0}},
    CapabilityCase{"khome", {"Home", kbHome, 0}}, CapabilityCase{"kend", {"End", kbEnd, 0}},
    CapabilityCase{"kpp", {"PgUp", kbPgUp, 0}}, CapabilityCase{"knp", {"PgDn", kbPgDn, 0}},
    CapabilityCase{"kich1", {"Ins", kbIns, 0}}, CapabilityCase{"kdch1", {"Del", kbDel, 0}},
    CapabilityCase{"kIC", {"Shift-Ins", kbShiftIns, kbShift}},
    CapabilityCase{"kDC", {"Shift-Del", kbShiftDel, kbShift}},
    CapabilityCase{"kri", {"Shift-Up", kbUp, kbShift}},
    CapabilityCase{"kLFT", {"Shift-Left", kbLeft, kbShift}},
    CapabilityCase{"kcbt", {"Shift-Tab", kbShiftTab, kbShift}},
    CapabilityCase{"kent", {"keypad Enter", kbEnter, 0}},
    CapabilityCase{"kbs", {"Backspace", kbBack, 0}},
    CapabilityCase{"kf1", {"F1", kbF1, 0}}, CapabilityCase{"kf10", {"F10", kbF10, 0}},
    CapabilityCase{"kf11", {"F11", kbF11, 0}}, CapabilityCase{"kf12", {"F12", kbF12, 0}},
    CapabilityCase{"kf13", {"Shift-F1", kbShiftF1, kbShift}},
    CapabilityCase{"kf22", {"Shift-F10", kbShiftF10, kbShift}},
    CapabilityCase{"kf24", {"Shift-F12", 0x8800, kbShift}},
    CapabilityCase{"kf25", {"Ctrl-F1", kbCtrlF1, kbLeftCtrl}},
    CapabilityCase{"kf34", {"Ctrl-F10", kbCtrlF10, kbLeftCtrl}},
    CapabilityCase{"kf37", {"Ctrl-Shift-F1", kbCtrlF1, kbLeftCtrl | kbShift}},
    CapabilityCase{"kf49", {"Alt-F1", kbAltF1, kbLeftAlt}},
    CapabilityCase{"kf58", {"Alt-F10", kbAltF10, kbLeftAlt}},
    CapabilityCase{"kf60", {"Alt-F12", 0x8C00, kbLeftAlt}},
    CapabilityCase{"kUP5", {"Ctrl-Up", kbCtrlUp, kbLeftCtrl}}));
// clang-format on

TEST(CapabilityKey, NoKeyForMouseOrUnknownNames)
{
    // kf0 and kf64 lie outside the numbered keys, kf1x has something after its digit, and cup is a
    // capability but no key. Empty and null names must be refused too.
    KeyDownEvent event{};
    for (const char* name : {"kmous", "kf0", "kf64", "kf100", "kf1x", "cup", ""})
        EXPECT_FALSE(keyEventForCapability(name, event)) << name;
    EXPECT_FALSE(keyEventForCapability(nullptr, event));
}

TEST(CapabilityKey, EveryListedNameIsAKey)
{
    // Keeps the list of names and the lookup in step: a name added to the list that the lookup
    // does not know fails here.
    for (const std::string& name : keyCapabilityNames()) {
        KeyDownEvent event{};
        EXPECT_TRUE(keyEventForCapability(name.c_str(), event)) << name;
    }
}

// The keypad's keys type their characters, wherever their sequence comes from.
TEST(CapabilityKey, KeypadKeysTypeTheirCharacters)
{
    const struct {
        const char* name;
        char typed;
    } cases[] = {
        {"ka1", '7'}, {"ka3", '9'}, {"kb2", '5'}, {"kc1", '1'}, {"kc3", '3'},
    };
    for (const auto& c : cases) {
        KeyDownEvent event{};
        ASSERT_TRUE(keyEventForCapability(c.name, event)) << c.name;
        // The character has to be both in charCode and in text; text is read by its length and not
        // up to a zero.
        EXPECT_EQ(event.charScan.charCode, uchar(c.typed)) << c.name;
        EXPECT_EQ(std::string(event.text, event.textLength), std::string(1, c.typed)) << c.name;
    }
}

// --- extended capability names ---------------------------------------------------------------

struct NameCase {
    const char* name;
    KeyCase expected;
};
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyNameTest : public ::testing::TestWithParam<NameCase> {};

// The digit at the end of a name is one plus the modifiers, with Shift 1, Alt 2 and Ctrl 4: kUP6
// is 1 + 1 + 4, Shift and Ctrl. No digit means Shift. For the key code Ctrl goes before Alt, so
// kUP7 gives kbCtrlUp with both modifiers in the state.
TEST_P(KeyNameTest, DecodesTheXtermModifier)
{
    const NameCase& c = GetParam();
    KeyDownEvent event{};
    ASSERT_TRUE(keyEventForKeyName(c.name, event)) << c.name;
    EXPECT_EQ(event.keyCode, c.expected.keyCode) << c.name;
    EXPECT_EQ(event.controlKeyState, c.expected.controlKeyState) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Names, KeyNameTest,
                         ::testing::Values(NameCase{"kUP", {"", kbUp, kbShift}},
                                           NameCase{"kUP5", {"", kbCtrlUp, kbLeftCtrl}},
                                           NameCase{"kDN5", {"", kbCtrlDown, kbLeftCtrl}},
                                           NameCase{"kLFT5", {"", kbCtrlLeft, kbLeftCtrl}},
                                           NameCase{"kRIT5", {"", kbCtrlRight, kbLeftCtrl}},
                                           NameCase{"kHOM5", {"", kbCtrlHome, kbLeftCtrl}},
                                           NameCase{"kEND5", {"", kbCtrlEnd, kbLeftCtrl}},
                                           NameCase{"kPRV5", {"", kbCtrlPgUp, kbLeftCtrl}},
                                           NameCase{"kNXT5", {"", kbCtrlPgDn, kbLeftCtrl}},
                                           NameCase{"kIC5", {"", kbCtrlIns, kbLeftCtrl}},
                                           NameCase{"kDC5", {"", kbCtrlDel, kbLeftCtrl}},
                                           NameCase{"kDC", {"", kbShiftDel, kbShift}},
                                           NameCase{"kDC3", {"", 0xA300, kbLeftAlt}},
                                           NameCase{"kUP3", {"", 0x9800, kbLeftAlt}},
                                           NameCase{"kUP4", {"", 0x9800, kbLeftAlt | kbShift}},
                                           NameCase{"kUP6", {"", kbCtrlUp, kbLeftCtrl | kbShift}},
                                           NameCase{"kUP7", {"", kbCtrlUp, kbLeftCtrl | kbLeftAlt}},
                                           NameCase{"kNXT2", {"", kbPgDn, kbShift}}));

TEST(KeyName, RejectsOtherNames)
{
    // One digit is allowed, and 9 is too high, since all three modifiers make 1 + 1 + 2 + 4 = 8.
    // kf1 is known to keyEventForCapability but not to this lookup.
    KeyDownEvent event{};
    for (const char* name : {"kUP9", "kUP55", "kUPX", "kxIN", "kf1", "", "KEY_UP"})
        EXPECT_FALSE(keyEventForKeyName(name, event)) << name;
    EXPECT_FALSE(keyEventForKeyName(nullptr, event));
}

// --- Alt with a character ----------------------------------------------------------------------

TEST(AltChar, LettersDigitsAndEditingKeys)
{
    // clang-format off
    const struct { int c; ushort code; ushort state; } cases[] = {
        {'x', kbAltX, kbLeftAlt}, {'X', kbAltX, kbLeftAlt | kbShift}, {'e', kbAltE, kbLeftAlt},
        {'1', kbAlt1, kbLeftAlt}, {'0', kbAlt0, kbLeftAlt}, {' ', kbAltSpace, kbLeftAlt},
        {'-', kbAltMinus, kbLeftAlt}, {0x7F, 0x0E00, kbLeftAlt}, {'\r', 0x1C00, kbLeftAlt},
        {'\t', kbAltTab, kbLeftAlt},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Small and capital letters share a key code and differ in kbShift alone. textLength stays
        // 0, so the character is not passed on as typed text.
        KeyDownEvent event{};
        ASSERT_TRUE(keyEventForAltChar(c.c, event)) << c.c;
        EXPECT_EQ(event.keyCode, c.code) << c.c;
        EXPECT_EQ(event.controlKeyState, c.state) << c.c;
        EXPECT_EQ(event.textLength, 0) << c.c;
    }
    KeyDownEvent event{};
    // Neither a character beyond ASCII nor a control byte such as 0x01 gives an Alt key, while
    // Tab, Enter and 0x7F above do.
    EXPECT_FALSE(keyEventForAltChar(0xE9, event));
    EXPECT_FALSE(keyEventForAltChar(0x01, event));
}

// --- the xterm sequences -------------------------------------------------------------

TEST(XtermSequences, EverySequenceIsDistinctAndAnEscapeSequence)
{
    size_t count = 0;
    const TXtermKeySequence* table = xtermKeySequences(count);
    ASSERT_GT(count, 0u);
    std::set<std::string> seen;
    for (size_t i = 0; i < count; ++i) {
        std::string sequence = table[i].sequence;
        // At least ESC, an introducer and a final byte, as in \x1b[A. The messages leave out the
        // ESC, which a terminal showing them would act on.
        EXPECT_GE(sequence.size(), 3u) << i;
        EXPECT_EQ(sequence[0], '\x1b') << i;
        EXPECT_TRUE(seen.insert(sequence).second) << "twice: " << sequence.substr(1);
        EXPECT_NE(table[i].keyCode, kbNoKey) << sequence.substr(1);
    }
}

TEST(XtermSequences, KnownSequencesGiveTheirKeys)
{
    size_t count = 0;
    const TXtermKeySequence* table = xtermKeySequences(count);
    auto find = [&](const char* sequence) -> const TXtermKeySequence* {
        for (size_t i = 0; i < count; ++i)
            if (std::strcmp(table[i].sequence, sequence) == 0)
                return &table[i];
        return nullptr;
    };
    // clang-format off
    const struct { const char* sequence; ushort code; ushort state; } cases[] = {
        {"\x1b[1;5A", kbCtrlUp, kbLeftCtrl}, {"\x1b[1;2B", kbDown, kbShift},
        {"\x1b[1;5D", kbCtrlLeft, kbLeftCtrl}, {"\x1b[1;3C", 0x9D00, kbLeftAlt},
        {"\x1b[3;5~", kbCtrlDel, kbLeftCtrl}, {"\x1b[2;2~", kbShiftIns, kbShift},
        {"\x1b[6;5~", kbCtrlPgDn, kbLeftCtrl}, {"\x1b[1;5H", kbCtrlHome, kbLeftCtrl},
        {"\x1b[3~", kbDel, 0}, {"\x1b[5~", kbPgUp, 0}, {"\x1b[A", kbUp, 0}, {"\x1bOB", kbDown, 0},
        {"\x1b[1~", kbHome, 0}, {"\x1b[4~", kbEnd, 0}, {"\x1bOH", kbHome, 0},
        {"\x1bOP", kbF1, 0}, {"\x1bOS", kbF4, 0}, {"\x1b[15~", kbF5, 0}, {"\x1b[21~", kbF10, 0},
        {"\x1b[24~", kbF12, 0}, {"\x1b[1;2P", kbShiftF1, kbShift},
        {"\x1b[21;5~", kbCtrlF10, kbLeftCtrl}, {"\x1b[21;3~", kbAltF10, kbLeftAlt},
        {"\x1b[Z", kbShiftTab, kbShift},
        {"\x1bOp", 0x5230, 0}, {"\x1bOq", 0x4F31, 0}, {"\x1bOy", 0x4939, 0}, {"\x1bOM", kbEnter, 0},
        {"\x1bOk", kbGrayPlus, 0}, {"\x1bOm", kbGrayMinus, 0}, {"\x1bOj", 0x372A, 0},
        {"\x1bOo", 0x352F, 0}, {"\x1bOn", 0x532E, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Shift-Down has no code of its own and is kbDown with kbShift. Keypad digits carry their
        // character: \x1bOq gives 0x4F31, scan code 0x4F and character 0x31, the digit 1.
        const TXtermKeySequence* entry = find(c.sequence);
        ASSERT_NE(entry, nullptr) << c.sequence + 1;
        EXPECT_EQ(entry->keyCode, c.code) << c.sequence + 1;
        EXPECT_EQ(entry->controlKeyState, c.state) << c.sequence + 1;
    }
}

// --- the mouse ---------------------------------------------------------------------------------

class MouseTrackerTest : public ::testing::Test {
protected:
    // Sends one report and returns the events it alone caused. The tracker remembers held buttons,
    // place and last click between calls, so the order of the calls and their times matter.
    std::vector<TEvent> send(TPoint where, uchar pressed, uchar released, long long ms,
                             Boolean moved = False)
    {
        std::vector<TEvent> out;
        tracker.report(TMouseTracker::Report{where, pressed, released, moved, 0}, ms, out);
        return out;
    }
    // The press comes at ms and the release 20 ms later, so element 0 of the result is the press,
    // the event whose click flags the tests read.
    std::vector<TEvent> click(TPoint where, long long ms)
    {
        std::vector<TEvent> out = send(where, mbLeftButton, 0, ms);
        std::vector<TEvent> up = send(where, 0, mbLeftButton, ms + 20);
        out.insert(out.end(), up.begin(), up.end());
        return out;
    }
    TMouseTracker tracker;
};

TEST_F(MouseTrackerTest, PressAndReleaseCarryButtonsAndPlace)
{
    std::vector<TEvent> down = send({10, 5}, mbLeftButton, 0, 1000);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].what, evMouseDown);
    EXPECT_EQ(down[0].mouse.where.x, 10);
    EXPECT_EQ(down[0].mouse.where.y, 5);
    EXPECT_EQ(down[0].mouse.buttons, mbLeftButton);
    EXPECT_EQ(down[0].mouse.eventFlags, 0);
    // buttons holds what is still down after the event, so it is 0 once the only button is
    // released.
    std::vector<TEvent> up = send({10, 5}, 0, mbLeftButton, 1050);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].what, evMouseUp);
    EXPECT_EQ(up[0].mouse.buttons, 0);
}

TEST_F(MouseTrackerTest, DoubleClickNeedsSameButtonPlaceAndShortInterval)
{
    // Presses 200 ms apart at one place count up to a triple click. The one at 5000 comes 3600 ms
    // later and starts anew, so that the next case tests the place.
    click({3, 3}, 1000);
    EXPECT_EQ(click({3, 3}, 1200)[0].mouse.eventFlags, meDoubleClick);
    EXPECT_EQ(click({3, 3}, 1400)[0].mouse.eventFlags, meTripleClick);

    click({3, 3}, 5000);
    EXPECT_EQ(click({4, 3}, 5100)[0].mouse.eventFlags, 0) << "another place";
    // One millisecond past the limit, counted from the press at 5100 and not from its release at
    // 5120.
    EXPECT_EQ(click({4, 3}, 5100 + TMouseTracker::doubleClickMs + 1)[0].mouse.eventFlags, 0)
        << "too late";
    // Place and interval would do for a double click with the left press at 5750; the button does
    // not.
    send({4, 3}, mbRightButton, 0, 5700);
    send({4, 3}, 0, mbRightButton, 5710);
    EXPECT_EQ(click({4, 3}, 5750)[0].mouse.eventFlags, 0) << "another button before";
}

TEST_F(MouseTrackerTest, MotionIsADragOnlyWhileAButtonIsHeld)
{
    // Motion with no button down gives no event. During a drag a report for the same cell gives
    // none either, and after the release motion is silent again.
    EXPECT_TRUE(send({1, 1}, 0, 0, 100, True).empty());
    send({1, 1}, mbLeftButton, 0, 200);
    std::vector<TEvent> drag = send({2, 1}, 0, 0, 250, True);
    ASSERT_EQ(drag.size(), 1u);
    EXPECT_EQ(drag[0].what, evMouseMove);
    EXPECT_EQ(drag[0].mouse.buttons, mbLeftButton);
    EXPECT_EQ(drag[0].mouse.where.x, 2);
    EXPECT_TRUE(send({2, 1}, 0, 0, 260, True).empty()) << "no move without a new place";
    send({2, 1}, 0, mbLeftButton, 300);
    EXPECT_TRUE(send({3, 1}, 0, 0, 350, True).empty());
}

TEST_F(MouseTrackerTest, HeldButtonRepeatsAsMouseAuto)
{
    TEvent event{};
    // -1 stands for no repeat to wait for. The first repeat is due autoDelayMs after the press and
    // not a millisecond earlier, the next autoRepeatMs after that one. The release ends it, so
    // even at 5000 nothing is due.
    EXPECT_EQ(tracker.msUntilAuto(0), -1);
    send({7, 2}, mbLeftButton, 0, 1000);
    EXPECT_EQ(tracker.msUntilAuto(1000), TMouseTracker::autoDelayMs);
    EXPECT_FALSE(tracker.autoEvent(1000 + TMouseTracker::autoDelayMs - 1, event));
    ASSERT_TRUE(tracker.autoEvent(1000 + TMouseTracker::autoDelayMs, event));
    EXPECT_EQ(event.what, evMouseAuto);
    EXPECT_EQ(event.mouse.where.x, 7);
    EXPECT_EQ(event.mouse.buttons, mbLeftButton);
    EXPECT_EQ(tracker.msUntilAuto(1000 + TMouseTracker::autoDelayMs), TMouseTracker::autoRepeatMs);
    send({7, 2}, 0, mbLeftButton, 2000);
    EXPECT_EQ(tracker.msUntilAuto(2000), -1);
    EXPECT_FALSE(tracker.autoEvent(5000, event));
}

TEST_F(MouseTrackerTest, ReleaseOfAButtonNotHeldIsIgnored)
{
    EXPECT_TRUE(send({0, 0}, 0, mbLeftButton, 10).empty());
    send({0, 0}, mbLeftButton, 0, 20);
    EXPECT_TRUE(send({0, 0}, mbLeftButton, 0, 30).empty()) << "a second press without release";
}

// --- reading the terminal ----------------------------------------------------------------------

// The input side as the driver uses it, on a pipe in place of the terminal.
class TerminalInputTest : public ::testing::Test {
protected:
    TerminalInputTest()
    {
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(::pipe(fds), 0);
        input.setUp(True, False);
    }
    ~TerminalInputTest() override
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    // The bytes wait in the pipe until the input side reads them, so a test chooses how much has
    // arrived by a given time.
    void arrive(const std::string& bytes)
    {
        ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    int fds[2] = {-1, -1};
    TTerminalInput input;
    TEventQueue events;
};

// The program was busy while the rest of a sequence arrived: when it comes to look, long after the
// escape time-out, it reads that rest before it decides that the sequence timed out.
TEST_F(TerminalInputTest, ReadsWhatWaitsBeforeATimeOut)
{
    const long long start = 1000;
    arrive("\x1b");
    // A lone ESC may be the Esc key or the start of a sequence, so no event comes yet.
    input.readAvailable(fds[0], start, events);
    EXPECT_TRUE(events.empty());
    arrive("[B");
    // Ten time-outs later the queue must hold one Down key and not Esc followed by [ and B.
    input.takeDue(fds[0], start + 10 * TInputDecoder::escapeTimeoutMs, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.keyCode, kbDown);
    events.clear();

    arrive("\x1b");
    input.readAvailable(fds[0], start, events);
    // Exactly at the time-out the Esc is due. The pipe blocks and its write end is open, so
    // takeDue must not simply read: with nothing waiting that would hang the test.
    input.takeDue(fds[0], start + TInputDecoder::escapeTimeoutMs, events);
    ASSERT_EQ(events.size(), 1u) << "nothing more waits: Esc";
    EXPECT_EQ(events[0].keyDown.keyCode, kbEsc);
    EXPECT_EQ(input.msUntilDue(start + TInputDecoder::escapeTimeoutMs), -1);
}

// A terminal left non-blocking answers a read with EAGAIN when it has nothing: that is no end of
// the input, and what comes later is read as usual.
TEST_F(TerminalInputTest, NothingToReadOnANonBlockingTerminalIsNoEnd)
{
    // Adds O_NONBLOCK to the flags that are set already, so a read with nothing waiting fails with
    // EAGAIN instead of blocking.
    ASSERT_EQ(::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK), 0);
    input.readAvailable(fds[0], 1000, events);
    input.takeDue(fds[0], 2000, events);
    EXPECT_TRUE(events.empty());
    arrive("7");
    // takeDue alone picks up the new byte, with no readAvailable before it.
    input.takeDue(fds[0], 3000, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.charScan.charCode, '7');
}

} // namespace
