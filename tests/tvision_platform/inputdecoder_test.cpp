/*
 * Drives TInputDecoder with raw terminal bytes and checks the events it returns: keys, UTF-8 text,
 * dropped control strings, pastes and mouse reports. Time is simulated: the fixture hands its own
 * clock to feed and expire, so time-outs are tested without sleeping. A fixture test keeps one
 * decoder throughout, and many checks end with a plain key such as 7, which comes out as one
 * unmodified key only if nothing of the earlier input still waits. The 8-bit controls use decoders
 * built for other encodings, and derived fixtures take their key sequences from a named terminal
 * type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tinputdecoder.h"
#include "tvision_platform/terminaltype.h"

namespace {

// The decoder as the terminal driver sets it up for a terminal type, on an 80 x 25 screen.
class InputDecoderTest : public ::testing::Test {
protected:
    explicit InputDecoderTest(const char* term = nullptr) : decoder(keysOf(term))
    {
        decoder.setScreenSize({80, 25});
    }

    // Static because it runs in the initializer list, before the decoder exists. The scope object
    // must still be alive when the sequences are read, so they are those of the named type; the
    // vector returned outlives it. A null name reads them without a scope.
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
        // The clock stands still here, so feeds in a row count as arriving at the same instant
        // unless wait or the test moves it.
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
        // Events given at once come first, then those that a time-out releases, so the result
        // keeps the order in which a program would see them.
        std::vector<TEvent> out = feed(bytes);
        std::vector<TEvent> later = wait(TInputDecoder::stringTimeoutMs + 1);
        out.insert(out.end(), later.begin(), later.end());
        return out;
    }

    // Simulated milliseconds, moved by wait, which also expires the decoder, or by a test adding
    // to it directly, which does not.
    long long now = 100000;
    TInputDecoder decoder;
};

::testing::AssertionResult isKey(const std::vector<TEvent>& events, ushort keyCode,
                                 ushort controlKeyState = 0)
{
    // Exactly one event is required, so an extra key or a mouse release ahead of the key fails the
    // check too.
    if (events.size() != 1)
        return ::testing::AssertionFailure() << events.size() << " events";
    const TEvent& e = events[0];
    if (e.what != evKeyDown || e.keyDown.keyCode != keyCode ||
        e.keyDown.controlKeyState != controlKeyState)
        return ::testing::AssertionFailure()
               << "what " << int(e.what) << std::hex << " key 0x" << int(e.keyDown.keyCode)
               << " state 0x" << int(e.keyDown.controlKeyState);
    return ::testing::AssertionSuccess();
}

// Keeps ESC in a literal of its own. In "\x1bA" the hex escape would swallow the A, since it takes
// as many hex digits as follow.
std::string esc(const std::string& rest)
{
    return "\x1b" + rest;
}

// --- keys ----------------------------------------------------------------------------------

TEST_F(InputDecoderTest, KeySequencesTextAndAlt)
{
    // clang-format off
    const struct { std::string bytes; ushort keyCode; ushort state; } cases[] = {
        {esc("[A"), kbUp, 0}, {esc("OA"), kbUp, 0}, {esc("[1;5A"), kbCtrlUp, kbLeftCtrl},
        {esc("[3~"), kbDel, 0}, {esc("[21~"), kbF10, 0}, {esc("OP"), kbF1, 0},
        {esc("[Z"), kbShiftTab, kbShift}, {esc("x"), kbAltX, kbLeftAlt},
        {"a", 'a' | 0x1E00, 0}, {"\r", kbEnter, 0}, {"\x7f", kbBack, 0}, {"\x03", kbCtrlC, kbLeftCtrl},
        {esc("\x7f"), 0x0E00, kbLeftAlt},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_TRUE(isKey(feed(c.bytes), c.keyCode, c.state)) << c.bytes.substr(1);
}

TEST_F(InputDecoderTest, Utf8CharacterIsOneKeyEvenWhenSplit)
{
    std::vector<TEvent> events = feed("\xc3\xa9");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::string(events[0].keyDown.text, events[0].keyDown.textLength), "\xc3\xa9");
    // The first two of the three bytes of a character give nothing yet; the third, in a later
    // read, completes it as one key with three bytes of text.
    EXPECT_TRUE(feed("\xe2\x82").empty());
    events = feed("\xac");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.textLength, 3);
}

TEST_F(InputDecoderTest, InvalidUtf8BytesAreDropped)
{
    // 0xFF never occurs in UTF-8, 0x80 is a continuation byte with nothing to continue, and C0 AF
    // is an overlong form of the slash. None may reach the program as a key.
    EXPECT_TRUE(feed("\xff\x80\xc0\xaf").empty());
    EXPECT_TRUE(settle("\xe2\x82").empty()) << "an incomplete character that never ends";
    EXPECT_TRUE(isKey(feed("q"), 'q' | 0x1000));
}

TEST_F(InputDecoderTest, LoneEscArrivesAfterTheTimeout)
{
    EXPECT_TRUE(feed("\x1b").empty());
    // The deadline is inclusive: one millisecond before it nothing comes, and exactly on it the
    // Esc key does.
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

// Two ESC bytes give two Esc keys, not one key with Alt.
TEST_F(InputDecoderTest, EscapeBeforeEscapeIsAnEscKey)
{
    std::vector<TEvent> events = settle("\x1b\x1b");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].keyDown.keyCode, kbEsc);
    EXPECT_EQ(events[1].keyDown.keyCode, kbEsc);
}

TEST_F(InputDecoderTest, EscBracketAloneIsTheStartOfASequenceAndNoKey)
{
    for (const char* start : {"[", "O"}) {
        EXPECT_TRUE(feed(esc(start)).empty()) << start;
        // The short time-out is for a lone ESC. After ESC [ or ESC O the decoder goes on waiting
        // until the string time-out, counted from the same byte, and then drops what it has
        // without giving an Alt key.
        EXPECT_TRUE(wait(TInputDecoder::escapeTimeoutMs).empty()) << start;
        EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs - TInputDecoder::escapeTimeoutMs).empty())
            << start;
        EXPECT_EQ(decoder.msUntilTimeout(now), -1) << start;
        // Had the sequence still been open, the 7 would have been taken as its parameter and not
        // typed.
        EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800)) << start;
    }
}

// A slow link delivers a sequence in pieces far apart: once more than a lone ESC is in, the
// rest may come as late as the rest of a string, and the whole is still one key.
TEST_F(InputDecoderTest, SequenceSplitInTimeIsOneKey)
{
    // clang-format off
    const struct { const char* first; const char* rest; ushort keyCode; ushort state; } cases[] = {
        {"[", "B", kbDown, 0}, {"O", "B", kbDown, 0}, {"[1;5", "C", kbCtrlRight, kbLeftCtrl},
        {"[2", "~", kbIns, 0}, {"[<0;3;", "4M", 0, 0},
    };
    // clang-format on
    for (int gap : {100, TInputDecoder::stringTimeoutMs - 1})
        for (const auto& c : cases) {
            EXPECT_TRUE(feed(esc(c.first)).empty()) << c.first;
            EXPECT_TRUE(wait(gap).empty()) << c.first << " after " << gap << " ms";
            // Whatever the gap, the rest must join the part that waited, not be typed as separate
            // characters.
            std::vector<TEvent> events = feed(c.rest);
            // A key code of 0 marks the mouse report, which isKey cannot check.
            if (c.keyCode) {
                EXPECT_TRUE(isKey(events, c.keyCode, c.state)) << c.first << " " << gap;
            } else {
                ASSERT_EQ(events.size(), 1u) << c.first << " " << gap;
                EXPECT_EQ(events[0].what, evMouseDown);
                // Releases the button just pressed. While it is held, the next key would be
                // preceded by a mouse-up event, and isKey would see two events.
                feed(esc("[<0;3;4m"));
            }
        }
}

// The program may read long after the bytes came: what it reads then is the rest of what waited,
// not a new input after a time-out that nobody saw pass.
TEST_F(InputDecoderTest, BytesReadLateAreTheRestOfWhatWaited)
{
    // clang-format off
    const struct { const char* first; const char* rest; ushort keyCode; ushort state; } cases[] = {
        {"", "[B", kbDown, 0}, {"", "x", kbAltX, kbLeftAlt}, {"[1;", "5A", kbCtrlUp, kbLeftCtrl},
        {"O", "P", kbF1, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_TRUE(feed(esc(c.first)).empty()) << c.first;
        // The clock moves without a call to expire, as when the program was busy. The decoder
        // learns of the gap only at the next feed and must still join the bytes, even after a lone
        // ESC long past its time-out.
        now += 10 * TInputDecoder::stringTimeoutMs;
        EXPECT_TRUE(isKey(feed(c.rest), c.keyCode, c.state)) << c.first << c.rest;
    }
    EXPECT_TRUE(feed(esc("]0;title")).empty());
    now += 10 * TInputDecoder::stringTimeoutMs;
    EXPECT_TRUE(feed("more title\x07").empty()) << "the rest of a string read late";
    EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800));
}

TEST_F(InputDecoderTest, TimeOutCountsFromTheLastByte)
{
    EXPECT_TRUE(feed(esc("[1")).empty());
    EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs - 1).empty());
    EXPECT_TRUE(feed(";").empty());
    // The semicolon starts the full time-out anew, so the wait below ends almost two time-outs
    // after the sequence began and it is still open.
    EXPECT_EQ(decoder.msUntilTimeout(now), TInputDecoder::stringTimeoutMs);
    EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs - 1).empty());
    EXPECT_TRUE(isKey(feed("5B"), kbCtrlDown, kbLeftCtrl));

    EXPECT_TRUE(feed(esc("]0;")).empty());
    // Four gaps of one millisecond less than the time-out add up to far more than one time-out,
    // yet each byte renews the wait and the string never ends in between.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs - 1).empty());
        EXPECT_TRUE(feed("a").empty()) << "still the string, after " << i;
    }
    EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs).empty());
    EXPECT_TRUE(isKey(feed("a"), 'a' | 0x1E00)) << "after the string timed out";
}

// --- control sequences that are no key --------------------------------------------------------

TEST_F(InputDecoderTest, UnknownControlSequencesAreDroppedWhole)
{
    // Dropping whole means that no tail is typed: a decoder that gave up early on ESC [12;40R
    // would deliver digits as keys. The list includes a paste end without a paste, which must not
    // change the state either.
    for (const char* rest :
         {"[1;9P", "[I", "[O", "Oz", "O2P", "[?1;2c", "[201~", "[12;40R", "[>0;95;0c"})
        EXPECT_TRUE(feed(esc(rest)).empty()) << rest;
    EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800));
}

TEST_F(InputDecoderTest, SequenceCutByAControlByteIsDroppedAndTheByteCounts)
{
    // Ctrl-C cannot be part of the parameters, so it ends the sequence and still arrives as a key
    // of its own.
    EXPECT_TRUE(isKey(feed(esc("[1;\x03")), kbCtrlC, kbLeftCtrl));
    // An X10 report has three bytes after the M. An ESC in place of one of them starts a new
    // sequence, although other control bytes, such as 0x01, are accepted there as coordinates.
    for (const char* cut : {"[M", "[Ma", "[Ma!"})
        EXPECT_TRUE(isKey(feed(esc(cut) + esc("[A")), kbUp))
            << "X10 report " << cut << " cut by ESC";
}

TEST_F(InputDecoderTest, IncompleteSequencesAreDroppedAfterTheTimeout)
{
    // The X10 report stops after none, one and two of its three bytes; the others stop inside an
    // SGR mouse report, a CSI and an SS3 sequence. The key that follows must not be taken as the
    // missing byte.
    for (const std::string& incomplete : {esc("[M"), esc("[Ma"), esc("[Ma!"), esc("[<0;1"),
                                          esc("[<0;1;"), esc("[1;5"), esc("O2")}) {
        EXPECT_TRUE(feed(incomplete).empty()) << incomplete.substr(1);
        EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs).empty()) << incomplete.substr(1);
        EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800)) << "after " << incomplete.substr(1);
    }
}

TEST_F(InputDecoderTest, OverlongSequencesAreSkippedUpToTheirEnd)
{
    std::string numbers;
    for (int i = 0; i < 32; ++i)
        numbers += "0;";
    // 32 times "0;" and a final 5 make 33 numbers. The sequence must be followed to its final byte
    // even when its content is given up, or the remaining digits would be typed.
    EXPECT_TRUE(feed(esc("[<" + numbers + "5M")).empty()) << "33 numbers";
    EXPECT_TRUE(feed(esc("[" + std::string(5000, '1') + "A")).empty()) << "5000 digits";
    EXPECT_TRUE(feed(esc("[" + std::string(100, '1'))).empty());
    // Skipping has to carry over from one read to the next: the first ends in the digits, and the
    // second brings 100 semicolons before the final ~.
    EXPECT_TRUE(feed(std::string(100, ';') + "~").empty()) << "in two reads";
    EXPECT_TRUE(isKey(feed("x"), 'x' | 0x2D00));
}

// --- string sequences ------------------------------------------------------------------------

TEST_F(InputDecoderTest, StringSequencesAreDroppedWhole)
{
    // OSC strings end here with ST, which is ESC \, or with BEL; the DCS, APC, PM and SOS ones
    // with ST. The last string holds a CR, an LF, a DEL and a UTF-8 character, none of which may
    // come out as a key.
    for (const std::string& sequence :
         {esc("]11;rgb:0000/0000/0000") + esc("\\"), esc("]10;rgb:ffff/ffff/ffff\x07"),
          esc("P1$r0m") + esc("\\"), esc("_Gi=31;OK") + esc("\\"), esc("^private") + esc("\\"),
          esc("Xstart of string") + esc("\\"), esc("]0;1 2 3 \xc3\xa9\r\n\x7f\x07")})
        EXPECT_TRUE(feed(sequence).empty()) << sequence.substr(1);
    EXPECT_TRUE(isKey(feed("1"), '1' | 0x0200));
}

TEST_F(InputDecoderTest, StringSequenceSplitAcrossReadsIsDroppedWhole)
{
    const std::string reply = esc("]11;rgb:0000/0000/0000") + esc("\\");
    // Tries each place where a read could end. With cut 1 only the ESC is in, so the gap stays
    // below the escape time-out; the last cut falls between the ESC and the backslash of the
    // terminator.
    for (size_t cut = 1; cut < reply.size(); ++cut) {
        EXPECT_TRUE(feed(reply.substr(0, cut)).empty()) << cut;
        // Once the introducer is in, the rest may come later than any key sequence would.
        now += cut < 2 ? TInputDecoder::escapeTimeoutMs - 1 : TInputDecoder::escapeTimeoutMs * 3;
        EXPECT_TRUE(feed(reply.substr(cut)).empty()) << cut;
        EXPECT_TRUE(isKey(feed("1"), '1' | 0x0200)) << cut;
    }
}

TEST_F(InputDecoderTest, UnendedStringSequenceEndsAfterTheTimeout)
{
    EXPECT_TRUE(feed(esc("]11;rgb:00")).empty());
    // The same byte is content here and a key below, once the time-out has closed the string.
    EXPECT_TRUE(feed("1").empty()) << "still inside the string";
    EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs).empty());
    EXPECT_TRUE(isKey(feed("1"), '1' | 0x0200));
}

TEST_F(InputDecoderTest, StringsOfAnyLengthAreDroppedWhole)
{
    const std::string ends[] = {esc("\\"), "\x07"};
    for (const char* introducer : {"]", "P", "_", "^", "X"})
        for (size_t length : {4200, 100000}) {
            const std::string& end = introducer[0] == ']' ? ends[length % 2] : ends[0];
            std::string sequence = esc(introducer);
            sequence.append(length, 'A');
            sequence += end;
            // The string is first given in one piece. The A after it tells whether the end was
            // found: had the string gone on, it would be swallowed.
            EXPECT_TRUE(feed(sequence).empty()) << introducer << length;
            EXPECT_TRUE(isKey(feed("a"), 'a' | 0x1E00)) << introducer << length;
            // The same in reads of 4096 bytes, each well within the time-out of the one before.
            for (size_t at = 0; at < sequence.size(); at += 4096) {
                // A length of 4200 takes two reads and 100000 takes 25, so the decoder must
                // remember across many reads that it is inside a string.
                EXPECT_TRUE(feed(sequence.substr(at, 4096)).empty())
                    << introducer << length << " " << at;
                EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs - 1).empty());
            }
            EXPECT_TRUE(isKey(feed("a"), 'a' | 0x1E00)) << introducer << length << " in reads";
        }
}

TEST_F(InputDecoderTest, BelEndsOnlyAnOsc)
{
    // In a DCS or APC the BEL is content, so the digit after it still belongs to the string until
    // ST. The digit stands in a literal of its own because \x07 followed by 1 would be read as one
    // longer hex escape.
    EXPECT_TRUE(feed(esc("P1$r\x07") + "1" + esc("\\")).empty()) << "BEL inside a DCS";
    EXPECT_TRUE(feed(esc("_a\x07") + "2" + esc("\\")).empty()) << "BEL inside an APC";
    EXPECT_TRUE(feed(esc("]0;t\x07")).empty());
    EXPECT_TRUE(isKey(feed("1"), '1' | 0x0200));
}

TEST_F(InputDecoderTest, StringIntroducerAloneIsAltWithItsCharacter)
{
    EXPECT_TRUE(feed(esc("P")).empty());
    // Unlike ESC [ and ESC O, an introducer that nothing follows becomes a key at the time-out.
    // The capital P adds Shift to Alt.
    EXPECT_TRUE(isKey(wait(TInputDecoder::stringTimeoutMs), kbAltP, kbLeftAlt | kbShift));
}

// --- 8-bit controls --------------------------------------------------------------------------

// The events of bytes given at once to a decoder of another encoding, once every time-out passed.
std::vector<TEvent> decodeSettled(TInputDecoder& decoder, const std::string& bytes)
{
    // Bytes arrive at 1000 and expiry comes one full string time-out later, so whatever still
    // waits is due when the function returns.
    std::vector<TEvent> out;
    decoder.feed(bytes.data(), bytes.size(), 1000, out);
    decoder.expire(1000 + TInputDecoder::stringTimeoutMs, out);
    return out;
}

TEST(EightBitControls, IntroduceSequencesWhereNoCharacterHoldsThem)
{
    // The second argument selects UTF-8. A control from 0x80 to 0x9F stands for ESC and the byte
    // less 0x40: 0x9B - 0x40 is 0x5B, the [ of CSI. Such a byte cannot begin a UTF-8 character, so
    // both encodings can recognise it.
    TInputDecoder utf8(terminalKeySequences(), True);
    TInputDecoder singleByte(terminalKeySequences(), False);
    // clang-format off
    const struct { const char* what; std::string bytes; ushort keyCode; } cases[] = {
        {"CSI 2 ~", "\x9b" "2~", kbIns}, {"CSI A", "\x9b" "A", kbUp}, {"SS3 P", "\x8fP", kbF1},
        {"CSI 1;5C", "\x9b" "1;5C", kbCtrlRight}, {"unknown CSI", "\x9b" "12;40R", 0},
        {"CSI alone", "\x9b", 0}, {"SS3 alone", "\x8f", 0},
        {"OSC to ST", "\x9d" "0;title 1\x9c", 0}, {"OSC to BEL", "\x9d" "0;title 1\x07", 0},
        {"DCS to ESC \\", "\x90" "1$r2\x1b\\", 0}, {"APC", "\x9f" "3\x9c", 0},
        {"PM", "\x9e" "4\x9c", 0}, {"SOS", "\x98" "5\x9c", 0}, {"DCS alone", "\x90", 0},
        {"another C1 control", "\x85", 0},
    };
    // clang-format on
    for (TInputDecoder* decoder : {&utf8, &singleByte})
        for (const auto& c : cases) {
            const char* encoding = decoder == &utf8 ? " in UTF-8" : " in single bytes";
            std::vector<TEvent> events = decodeSettled(*decoder, c.bytes);
            // A key code of 0 means that the bytes must give no event. The only case with a
            // modifier is Ctrl-Right, so its state is derived here instead of filling a column.
            if (c.keyCode)
                EXPECT_TRUE(isKey(events, c.keyCode, c.keyCode == kbCtrlRight ? kbLeftCtrl : 0))
                    << c.what << encoding;
            else
                EXPECT_TRUE(events.empty()) << c.what << encoding;
            EXPECT_TRUE(isKey(decodeSettled(*decoder, "7"), '7' | 0x0800)) << c.what << encoding;
        }
}

TEST(EightBitControls, InsideAUtf8CharacterTheyAreItsBytes)
{
    TInputDecoder decoder(terminalKeySequences(), True);
    // C3 9B is one character, so its second byte must not open a CSI, which would turn the 2~
    // after it into Ins.
    std::vector<TEvent> events = decodeSettled(decoder, std::string("\xc3\x9b") + "2~");
    ASSERT_EQ(events.size(), 3u) << "U+00DB, then 2 and ~";
    EXPECT_EQ(std::string(events[0].keyDown.text, events[0].keyDown.textLength), "\xc3\x9b");
    // E2 needs two continuation bytes, but 2 follows the first. The cut character is dropped and
    // its 0x9B read again as CSI, so 2~ makes the Ins key.
    EXPECT_TRUE(isKey(decodeSettled(decoder, std::string("\xe2\x9b") + "2~"), kbIns))
        << "a character cut short is no character: the CSI in it stands";
    // C3 9C contains the byte of an 8-bit ST. Taken as the end, it would leave the space and the 1
    // to be typed; the string runs on to the BEL instead.
    EXPECT_TRUE(decodeSettled(decoder, std::string("\x9d") + "0;\xc3\x9c 1\x07").empty())
        << "U+00DC in an OSC is no ST";
    EXPECT_TRUE(isKey(decodeSettled(decoder, "7"), '7' | 0x0800));
}

TEST(EightBitControls, InMetaModeTheTopBitIsAlt)
{
    // The third argument turns on meta mode, where the top bit is removed and becomes Alt: 0xE5 -
    // 0x80 is 0x65, the letter e. By the same rule 0x9B is Alt with 0x1B and no longer CSI.
    TInputDecoder decoder(terminalKeySequences(), False, True);
    EXPECT_TRUE(isKey(decodeSettled(decoder, "\xe5"), kbAltE, kbLeftAlt));
    EXPECT_TRUE(isKey(decodeSettled(decoder, "\x9b"), 0x0100, kbLeftAlt)) << "Alt-Esc";
}

// --- bracketed paste -------------------------------------------------------------------------

std::string pastedText(const std::vector<TEvent>& events)
{
    std::string text;
    for (const TEvent& e : events) {
        // The paste flag must be on all pasted keys, since it tells the program that they were not
        // typed.
        EXPECT_EQ(e.what, evKeyDown);
        EXPECT_TRUE(e.keyDown.controlKeyState & kbPaste) << text;
        text.append(e.keyDown.text, e.keyDown.textLength);
    }
    return text;
}

TEST_F(InputDecoderTest, PastedTextArrivesAsPastedKeys)
{
    EXPECT_EQ(pastedText(feed(esc("[200~7") + esc("[201~"))), "7");
    // CR LF together give one space, and a lone LF, a tab and an ESC give one each.
    EXPECT_EQ(pastedText(feed(esc("[200~a\r\nb\nc\td\x1b") + "e" + esc("[201~"))), "a b c d e");
    std::vector<TEvent> events = feed(esc("[200~\xc3\xa9") + esc("[201~"));
    ASSERT_EQ(events.size(), 1u) << "a UTF-8 character is one pasted key";
    EXPECT_EQ(pastedText(events), "\xc3\xa9");
    // The ESC becomes a space and [A stays as text, so pasted bytes cannot move the cursor as an
    // arrow key would.
    EXPECT_EQ(pastedText(feed(esc("[200~") + esc("[A") + esc("[201~"))), " [A")
        << "a key sequence inside a paste is text";
    EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800)) << "after the paste";
}

TEST_F(InputDecoderTest, PasteSplitAcrossReads)
{
    std::string paste = esc("[200~hello") + esc("[201~");
    std::string text;
    // One byte per read splits both markers at each possible place. No part of the end marker may
    // appear as text while the decoder cannot yet tell what it is.
    for (char c : paste)
        text += pastedText(feed(std::string(1, c)));
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800));
}

TEST_F(InputDecoderTest, PasteWithoutEndIsOverAfterTheTimeoutAndIsBounded)
{
    // The 100 characters beyond the limit are dropped, not delivered as ordinary keys.
    std::vector<TEvent> events =
        feed(esc("[200~") + std::string(TInputDecoder::maxPasteLength + 100, 'z'));
    EXPECT_EQ(events.size(), TInputDecoder::maxPasteLength);
    // With no end marker the paste is closed by the time-out. isKey wants a state of 0, so the 7
    // below must come without the paste flag.
    EXPECT_TRUE(wait(TInputDecoder::stringTimeoutMs).empty());
    EXPECT_TRUE(isKey(feed("7"), '7' | 0x0800));
}

// --- the mouse -------------------------------------------------------------------------------

struct MouseCase {
    const char* what;
    std::string report;
    ushort event;
    // The expected cell, counted from zero.
    int x, y;
    // The buttons expected to be down after the event, hence 0 for a release.
    uchar buttons;
};

TEST_F(InputDecoderTest, MouseReportsInBothEncodingsClampedToTheScreen)
{
    // SGR numbers count from one, so 10;5 is cell 9, 4. X10 bytes carry an offset of 32 as well: +
    // is 43, and 43 - 33 gives column 10. The 20-digit number does not fit in 64 bits and must end
    // at the right edge, not wrap. The cases share one decoder and build on each other: the drag
    // needs the press before it.
    const MouseCase cases[] = {
        {"SGR press", esc("[<0;10;5M"), evMouseDown, 9, 4, mbLeftButton},
        {"SGR drag", esc("[<32;12;5M"), evMouseMove, 11, 4, mbLeftButton},
        {"SGR release", esc("[<0;12;5m"), evMouseUp, 11, 4, 0},
        {"SGR right press far away", esc("[<2;500;900M"), evMouseDown, 79, 24, mbRightButton},
        {"SGR release at 0;0", esc("[<2;0;0m"), evMouseUp, 0, 0, 0},
        {"SGR huge numbers", esc("[<1;99999999999999999999;3M"), evMouseDown, 79, 2,
         mbMiddleButton},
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
    // clang-format off
    const struct { std::string report; uchar wheel; } cases[] = {
        {esc("[<64;3;4M"), mwUp}, {esc("[<65;3;4M"), mwDown}, {esc("[<66;3;4M"), mwLeft},
        {esc("[<67;3;4M"), mwRight}, {esc("[M`#$"), mwUp}, {esc("[Ma#$"), mwDown},
    };
    // clang-format on
    for (const auto& c : cases) {
        // X10 adds 32 to the button code, so the backquote, 96, is code 64, wheel up. In the same
        // way # is 35 and $ is 36, which less 33 give cell 2, 3.
        std::vector<TEvent> events = feed(c.report);
        ASSERT_EQ(events.size(), 1u) << c.report.substr(1);
        EXPECT_EQ(events[0].what, evMouseWheel) << c.report.substr(1);
        EXPECT_EQ(events[0].mouse.wheel, c.wheel) << c.report.substr(1);
        EXPECT_EQ(events[0].mouse.where.x, 2) << c.report.substr(1);
        EXPECT_EQ(events[0].mouse.where.y, 3) << c.report.substr(1);
    }
    // The final m marks a release, and a wheel has none to report.
    EXPECT_TRUE(feed(esc("[<64;3;4m")).empty()) << "no wheel on a release";
}

TEST_F(InputDecoderTest, MalformedSgrReportsAreDropped)
{
    // Too few or too many numbers, an empty one, a wrong final byte, a colon as separator, a
    // trailing semicolon, and a button code of 128. A report in doubt gives nothing, not an event
    // with guessed values.
    for (const char* rest : {"[<0;1M", "[<0;1;2;3M", "[<;1;2M", "[<0;;2M", "[<0;1;2x", "[<0:1;2M",
                             "[<0;1;2;M", "[<128;1;1M"})
        EXPECT_TRUE(feed(esc(rest)).empty()) << rest;
    EXPECT_TRUE(isKey(feed("5"), '5' | 0x0600));
}

// A press whose release never comes must not leave the views tracking the mouse: the next key
// releases the button first, and is then a key as any other.
TEST_F(InputDecoderTest, AKeyReleasesTheButtonsStillHeld)
{
    // clang-format off
    const struct { const char* what; std::string press; } presses[] = {
        {"SGR", esc("[<0;10;5M")}, {"X10", esc("[M +&")},
        {"SGR with clamped numbers", esc("[<2;99999999999;99999M")},
    };
    // clang-format on
    // clang-format off
    const struct { const char* what; std::string bytes; ushort keyCode; ushort state; } keys[] = {
        {"a letter", "3", '3' | 0x0400, 0}, {"a key sequence", esc("[B"), kbDown, 0},
        {"a pasted key", esc("[200~3") + esc("[201~"), '3' | 0x0400, kbPaste},
        {"a lone Esc", "\x1b", kbEsc, 0},
    };
    // clang-format on
    for (const auto& press : presses)
        for (const auto& key : keys) {
            ASSERT_EQ(feed(press.press).size(), 1u) << press.what;
            // settle is needed for the lone Esc, which comes only after its time-out; the other
            // keys are complete at once.
            std::vector<TEvent> events = settle(key.bytes);
            ASSERT_EQ(events.size(), 2u) << press.what << ", then " << key.what;
            EXPECT_EQ(events[0].what, evMouseUp) << press.what << ", then " << key.what;
            EXPECT_EQ(events[0].mouse.buttons, 0) << press.what << ", then " << key.what;
            // With the release checked and removed, isKey can apply its rule of exactly one event.
            events.erase(events.begin());
            EXPECT_TRUE(isKey(events, key.keyCode, key.state))
                << press.what << ", then " << key.what;
            // The tracker itself must have let go too, or the press of the next round would start
            // with a button already held.
            EXPECT_EQ(decoder.mouse().heldButtons(), 0) << press.what << ", then " << key.what;
        }
    EXPECT_TRUE(isKey(feed("3"), '3' | 0x0400)) << "no release without a button held";
}

TEST_F(InputDecoderTest, ModifiersOfAMouseReport)
{
    // 28 is 4 + 8 + 16, the three modifier bits, on top of button code 0 for left.
    std::vector<TEvent> events = feed(esc("[<28;1;1M")); // left with Shift, Meta and Ctrl
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].mouse.controlKeyState, kbShift | kbLeftAlt | kbLeftCtrl);
}

// The numeric keypad in application mode, as xterm and tmux send it: its keys type their
// characters, from the terminal description (xterm's names most of them) or without it.
class KeypadTest : public InputDecoderTest, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam can be used this early because it is static and GoogleTest sets the parameter
    // before it constructs the fixture.
    KeypadTest() : InputDecoderTest(GetParam()) {}
};

TEST_P(KeypadTest, KeysTypeTheirCharacters)
{
    const std::string characters = "0123456789.+-*/";
    // Paired by position with the characters above: p to y are the digits 0 to 9, then n is the
    // point, k plus, m minus, j the asterisk and o the slash.
    const std::string finals = "pqrstuvwxynkmjo";
    for (size_t i = 0; i < finals.size(); ++i) {
        std::vector<TEvent> events = feed(esc("O") + finals[i]);
        ASSERT_EQ(events.size(), 1u) << finals[i];
        // Looks at the character half of the key code and at the text, and leaves the scan code
        // open.
        EXPECT_EQ(events[0].keyDown.charScan.charCode, uchar(characters[i])) << finals[i];
        EXPECT_EQ(std::string(events[0].keyDown.text, events[0].keyDown.textLength),
                  characters.substr(i, 1))
            << finals[i];
    }
    EXPECT_TRUE(isKey(feed(esc("OM")), kbEnter));
}

// Each name must load through TerminalTypeScope on the machine that runs the tests; otherwise
// keysOf reports a failure while the fixture is built.
INSTANTIATE_TEST_SUITE_P(Terminals, KeypadTest,
                         ::testing::Values("xterm-256color", "tmux-256color", "vt220"));

// --- a terminal description's own keys ----------------------------------------------------------

class LinuxConsoleDecoderTest : public InputDecoderTest {
protected:
    LinuxConsoleDecoderTest() : InputDecoderTest("linux") {}
};

TEST_F(LinuxConsoleDecoderTest, FunctionKeysOfTheConsole)
{
    // A [ after ESC [ would by the general rule already be a final byte and end the sequence,
    // leaving the A to be typed. The console's own key sequences have to take precedence.
    EXPECT_TRUE(isKey(feed(esc("[[A")), kbF1));
    EXPECT_TRUE(feed(esc("[[")).empty()) << "waits for the rest";
    EXPECT_TRUE(isKey(feed("E"), kbF5));
    EXPECT_TRUE(isKey(feed(esc("[1~")), kbHome));
    // The ordinary arrow still works beside the longer sequence that also ends in A.
    EXPECT_TRUE(isKey(feed(esc("[A")), kbUp));
}

} // namespace
