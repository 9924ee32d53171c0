#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tinputdecoder.h"
#include "tvision_platform/terminaltype.h"

namespace {

// The decoder as the terminal driver sets it up for a terminal type, on an 80 x 25 screen.
class InputDecoderTest : public ::testing::Test {
protected:
    explicit InputDecoderTest(const char* term = nullptr)
        : decoder(keysOf(term))
    {
        decoder.setScreenSize({80, 25});
    }

    static std::vector<TKeySequence> keysOf(const char* term)
    {
        if (!term)
            return terminalKeySequences();
        TerminalTypeScope terminal(term);
        EXPECT_TRUE(terminal.loaded()) << term;
        return terminalKeySequences();
    }

    // The events of bytes that arrive together at the current time.
    std::vector<TEvent> feed(const std::string& bytes)
    {
        std::vector<TEvent> out;
        decoder.feed(bytes.data(), bytes.size(), now, out);
        return out;
    }
    // The events that the passing of ms milliseconds gives.
    std::vector<TEvent> wait(int ms)
    {
        now += ms;
        std::vector<TEvent> out;
        decoder.expire(now, out);
        return out;
    }
    // Everything the bytes give once every time-out has passed.
    std::vector<TEvent> settle(const std::string& bytes)
    {
        std::vector<TEvent> out = feed(bytes);
        std::vector<TEvent> later = wait(TInputDecoder::stringTimeoutMs + 1);
        out.insert(out.end(), later.begin(), later.end());
        return out;
    }

    long long now = 100000;
    TInputDecoder decoder;
};

::testing::AssertionResult isKey(const std::vector<TEvent>& events, ushort keyCode,
                                 ushort controlKeyState = 0)
{
    if (events.size() != 1)
        return ::testing::AssertionFailure() << events.size() << " events";
    const TEvent& e = events[0];
    if (e.what != evKeyDown || e.keyDown.keyCode != keyCode
        || e.keyDown.controlKeyState != controlKeyState)
        return ::testing::AssertionFailure() << "what " << int(e.what) << std::hex << " key 0x"
                                             << int(e.keyDown.keyCode) << " state 0x"
                                             << int(e.keyDown.controlKeyState);
    return ::testing::AssertionSuccess();
}

std::string esc(const std::string& rest)
{
    return "\x1b" + rest;
}

// --- keys ----------------------------------------------------------------------------------

TEST_F(InputDecoderTest, KeySequencesTextAndAlt)
{
    const struct { std::string bytes; ushort keyCode; ushort state; } cases[] = {
        {esc("[A"), kbUp, 0}, {esc("OA"), kbUp, 0}, {esc("[1;5A"), kbCtrlUp, kbLeftCtrl},
        {esc("[3~"), kbDel, 0}, {esc("[21~"), kbF10, 0}, {esc("OP"), kbF1, 0},
        {esc("[Z"), kbShiftTab, kbShift}, {esc("x"), kbAltX, kbLeftAlt},
        {"a", 'a' | 0x1E00, 0}, {"\r", kbEnter, 0}, {"\x7f", kbBack, 0}, {"\x03", kbCtrlC, kbLeftCtrl},
        {esc("\x7f"), 0x0E00, kbLeftAlt},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(isKey(feed(c.bytes), c.keyCode, c.state)) << c.bytes.substr(1);
}

TEST_F(InputDecoderTest, Utf8CharacterIsOneKeyEvenWhenSplit)
{
    std::vector<TEvent> events = feed("\xc3\xa9");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::string(events[0].keyDown.text, events[0].keyDown.textLength), "\xc3\xa9");
    EXPECT_TRUE(feed("\xe2\x82").empty());
    events = feed("\xac");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.textLength, 3);
}

TEST_F(InputDecoderTest, InvalidUtf8BytesAreDropped)
{
    EXPECT_TRUE(feed("\xff\x80\xc0\xaf").empty());
    EXPECT_TRUE(settle("\xe2\x82").empty()) << "an incomplete character that never ends";
    EXPECT_TRUE(isKey(feed("q"), 'q' | 0x1000));
}

TEST_F(InputDecoderTest, LoneEscArrivesAfterTheTimeout)
{
    EXPECT_TRUE(feed("\x1b").empty());
    EXPECT_EQ(decoder.msUntilTimeout(now), TInputDecoder::escapeTimeoutMs);
    EXPECT_TRUE(wait(TInputDecoder::escapeTimeoutMs - 1).empty());
    EXPECT_TRUE(isKey(wait(1), kbEsc));
    EXPECT_EQ(decoder.msUntilTimeout(now), -1) << "nothing waits: the driver may sleep";
}

TEST_F(InputDecoderTest, EscapeSequenceSplitAcrossReadsIsOneKey)
{
    EXPECT_TRUE(feed("\x1b").empty());
    EXPECT_TRUE(feed("[1;").empty());
    EXPECT_TRUE(isKey(feed("5B"), kbCtrlDown, kbLeftCtrl));
}

TEST_F(InputDecoderTest, EscapeBeforeEscapeIsAnEscKey)
{
    std::vector<TEvent> events = settle("\x1b\x1b");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].keyDown.keyCode, kbEsc);
    EXPECT_EQ(events[1].keyDown.keyCode, kbEsc);
}

TEST_F(InputDecoderTest, EscBracketAloneIsAltBracket)
{
    EXPECT_TRUE(feed(esc("[")).empty());
    EXPECT_TRUE(isKey(wait(TInputDecoder::escapeTimeoutMs), 0x1A00, kbLeftAlt));
}

// --- control sequences that are no key --------------------------------------------------------

TEST_F(InputDecoderTest, UnknownControlSequencesAreDroppedWhole)
{
    for (const char* rest : {"[1;9P", "[I", "[O", "Oj", "O2P", "[?1;2c", "[201~", "[12;40R", "[>0;95;0c"})
        EXPECT_TRUE(feed(esc(rest)).empty()) << rest;
    EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800));
}

TEST_F(InputDecoderTest, SequenceCutByAControlByteIsDroppedAndTheByteCounts)
{
    EXPECT_TRUE(isKey(feed(esc("[1;\x03")), kbCtrlC, kbLeftCtrl));
}

TEST_F(InputDecoderTest, IncompleteSequencesAreDroppedAfterTheTimeout)
{
    for (const std::string& incomplete : {esc("[M"), esc("[Ma"), esc("[Ma!"), esc("[<0;1"),
                                          esc("[<0;1;"), esc("[1;5"), esc("O2")}) {
        EXPECT_TRUE(feed(incomplete).empty()) << incomplete.substr(1);
        EXPECT_TRUE(wait(TInputDecoder::escapeTimeoutMs).empty()) << incomplete.substr(1);
        EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800)) << "after " << incomplete.substr(1);
    }
}

TEST_F(InputDecoderTest, OverlongSequencesAreSkippedUpToTheirEnd)
{
    std::string numbers;
    for (int i = 0; i < 32; ++i)
        numbers += "0;";
    EXPECT_TRUE(feed(esc("[<" + numbers + "5M")).empty()) << "33 numbers";
    EXPECT_TRUE(feed(esc("[" + std::string(5000, '1') + "A")).empty()) << "5000 digits";
    EXPECT_TRUE(feed(esc("[" + std::string(100, '1'))).empty());
    EXPECT_TRUE(feed(std::string(100, ';') + "~").empty()) << "in two reads";
    EXPECT_TRUE(isKey(feed("x"), 'x' | 0x2D00));
}

// --- string sequences ------------------------------------------------------------------------

TEST_F(InputDecoderTest, StringSequencesAreDroppedWhole)
{
    for (const std::string& sequence : {esc("]11;rgb:0000/0000/0000") + esc("\\"),
                                        esc("]10;rgb:ffff/ffff/ffff\x07"), esc("P1$r0m") + esc("\\"),
                                        esc("_Gi=31;OK") + esc("\\"), esc("^private\x07"),
                                        esc("Xstart of string") + esc("\\"),
                                        esc("]0;1 2 3 \xc3\xa9\r\n\x7f\x07")})
        EXPECT_TRUE(feed(sequence).empty()) << sequence.substr(1);
    EXPECT_TRUE(isKey(feed("1"), '1' | 0x0200));
}

TEST_F(InputDecoderTest, StringSequenceSplitAcrossReadsIsDroppedWhole)
{
    const std::string reply = esc("]11;rgb:0000/0000/0000") + esc("\\");
    for (size_t cut = 1; cut < reply.size(); ++cut) {
        EXPECT_TRUE(feed(reply.substr(0, cut)).empty()) << cut;
        // Once the introducer is in, the rest may come later than any key sequence would.
        now += cut < 2 ? TInputDecoder::escapeTimeoutMs - 1 : TInputDecoder::escapeTimeoutMs * 3;
        EXPECT_TRUE(feed(reply.substr(cut)).empty()) << cut;
        EXPECT_TRUE(isKey(feed("1"), '1' | 0x0200)) << cut;
    }
}

TEST_F(InputDecoderTest, UnendedStringSequenceEndsAfterTheTimeoutOrTheLimit)
{
    EXPECT_TRUE(feed(esc("]11;rgb:00")).empty());
    EXPECT_TRUE(feed("1").empty()) << "still inside the string";
    EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs).empty());
    EXPECT_TRUE(isKey(feed("1"), '1' | 0x0200));

    EXPECT_TRUE(feed(esc("]") + std::string(TInputDecoder::maxStringLength + 1, 'a')).empty());
    EXPECT_TRUE(isKey(feed("1"), '1' | 0x0200)) << "after the longest string";
}

TEST_F(InputDecoderTest, StringIntroducerAloneIsAltWithItsCharacter)
{
    EXPECT_TRUE(feed(esc("P")).empty());
    EXPECT_TRUE(isKey(wait(TInputDecoder::stringTimeoutMs), kbAltP, kbLeftAlt | kbShift));
}

// --- bracketed paste -------------------------------------------------------------------------

std::string pastedText(const std::vector<TEvent>& events)
{
    std::string text;
    for (const TEvent& e : events) {
        EXPECT_EQ(e.what, evKeyDown);
        EXPECT_TRUE(e.keyDown.controlKeyState & kbPaste) << text;
        text.append(e.keyDown.text, e.keyDown.textLength);
    }
    return text;
}

TEST_F(InputDecoderTest, PastedTextArrivesAsPastedKeys)
{
    EXPECT_EQ(pastedText(feed(esc("[200~7") + esc("[201~"))), "7");
    EXPECT_EQ(pastedText(feed(esc("[200~a\r\nb\nc\td\x1b" "e") + esc("[201~"))), "a b c d e");
    std::vector<TEvent> events = feed(esc("[200~\xc3\xa9") + esc("[201~"));
    ASSERT_EQ(events.size(), 1u) << "a UTF-8 character is one pasted key";
    EXPECT_EQ(pastedText(events), "\xc3\xa9");
    EXPECT_EQ(pastedText(feed(esc("[200~") + esc("[A") + esc("[201~"))), " [A")
        << "a key sequence inside a paste is text";
    EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800)) << "after the paste";
}

TEST_F(InputDecoderTest, PasteSplitAcrossReads)
{
    std::string paste = esc("[200~hello") + esc("[201~");
    std::string text;
    for (char c : paste)
        text += pastedText(feed(std::string(1, c)));
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800));
}

TEST_F(InputDecoderTest, PasteWithoutEndIsOverAfterTheTimeoutAndIsBounded)
{
    std::vector<TEvent> events = feed(esc("[200~") + std::string(TInputDecoder::maxPasteLength + 100, 'z'));
    EXPECT_EQ(events.size(), TInputDecoder::maxPasteLength);
    EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs).empty());
    EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800));
}

// --- the mouse -------------------------------------------------------------------------------

struct MouseCase {
    const char* what;
    std::string report;
    ushort event;
    int x, y;
    uchar buttons;
};

TEST_F(InputDecoderTest, MouseReportsInBothEncodingsClampedToTheScreen)
{
    const MouseCase cases[] = {
        {"SGR press", esc("[<0;10;5M"), evMouseDown, 9, 4, mbLeftButton},
        {"SGR drag", esc("[<32;12;5M"), evMouseMove, 11, 4, mbLeftButton},
        {"SGR release", esc("[<0;12;5m"), evMouseUp, 11, 4, 0},
        {"SGR right press far away", esc("[<2;500;900M"), evMouseDown, 79, 24, mbRightButton},
        {"SGR release at 0;0", esc("[<2;0;0m"), evMouseUp, 0, 0, 0},
        {"SGR huge numbers", esc("[<1;99999999999999999999;3M"), evMouseDown, 79, 2, mbMiddleButton},
        {"X10 release", esc("[M#!!"), evMouseUp, 0, 0, 0},
        {"X10 press", esc("[M +&"), evMouseDown, 10, 5, mbLeftButton},
        {"X10 release below the range", esc("[M\x23\x01\x01"), evMouseUp, 0, 0, 0},
        {"X10 press beyond the screen", esc("[M \xff\xff"), evMouseDown, 79, 24, mbLeftButton},
    };
    for (const MouseCase& c : cases) {
        std::vector<TEvent> events = feed(c.report);
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(events[0].what, c.event) << c.what;
        EXPECT_EQ(events[0].mouse.where.x, c.x) << c.what;
        EXPECT_EQ(events[0].mouse.where.y, c.y) << c.what;
        EXPECT_EQ(events[0].mouse.buttons, c.buttons) << c.what;
    }
}

TEST_F(InputDecoderTest, WheelInBothEncodings)
{
    const struct { std::string report; uchar wheel; } cases[] = {
        {esc("[<64;3;4M"), mwUp}, {esc("[<65;3;4M"), mwDown}, {esc("[<66;3;4M"), mwLeft},
        {esc("[<67;3;4M"), mwRight}, {esc("[M`#$"), mwUp}, {esc("[Ma#$"), mwDown},
    };
    for (const auto& c : cases) {
        std::vector<TEvent> events = feed(c.report);
        ASSERT_EQ(events.size(), 1u) << c.report.substr(1);
        EXPECT_EQ(events[0].what, evMouseWheel) << c.report.substr(1);
        EXPECT_EQ(events[0].mouse.wheel, c.wheel) << c.report.substr(1);
        EXPECT_EQ(events[0].mouse.where.x, 2) << c.report.substr(1);
        EXPECT_EQ(events[0].mouse.where.y, 3) << c.report.substr(1);
    }
    EXPECT_TRUE(feed(esc("[<64;3;4m")).empty()) << "no wheel on a release";
}

TEST_F(InputDecoderTest, MalformedSgrReportsAreDropped)
{
    for (const char* rest : {"[<0;1M", "[<0;1;2;3M", "[<;1;2M", "[<0;;2M", "[<0;1;2x", "[<0:1;2M",
                             "[<0;1;2;M", "[<128;1;1M"})
        EXPECT_TRUE(feed(esc(rest)).empty()) << rest;
    EXPECT_TRUE(isKey(feed("5"), '5' | 0x0600));
}

TEST_F(InputDecoderTest, ModifiersOfAMouseReport)
{
    std::vector<TEvent> events = feed(esc("[<28;1;1M"));  // left with Shift, Meta and Ctrl
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].mouse.controlKeyState, kbShift | kbLeftAlt | kbLeftCtrl);
}

// --- a terminal description's own keys ----------------------------------------------------------

class LinuxConsoleDecoderTest : public InputDecoderTest {
protected:
    LinuxConsoleDecoderTest() : InputDecoderTest("linux") {}
};

TEST_F(LinuxConsoleDecoderTest, FunctionKeysOfTheConsole)
{
    EXPECT_TRUE(isKey(feed(esc("[[A")), kbF1));
    EXPECT_TRUE(feed(esc("[[")).empty()) << "waits for the rest";
    EXPECT_TRUE(isKey(feed("E"), kbF5));
    EXPECT_TRUE(isKey(feed(esc("[1~")), kbHome));
    EXPECT_TRUE(isKey(feed(esc("[A")), kbUp));
}

} // namespace
