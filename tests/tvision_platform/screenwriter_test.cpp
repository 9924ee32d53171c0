#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "platform/tscreenwriter.h"
#include "ttextmodel.h"
#include "tvision_platform/terminaltype.h"

namespace {

const std::string acute = "\xCC\x81", dotBelow = "\xCC\xA3"; // U+0301, U+0323

// The bytes 128 to 255, none of which a terminal without UTF-8 may be sent.
const char* const highBytes = [] {
    static char bytes[128];
    for (int i = 0; i < 128; ++i)
        bytes[i] = char(128 + i);
    return bytes;
}();

// Clears the whole array first, so that a shorter set of marks leaves no tail of a longer one.
// Marks that fill the array end without a zero, as copy adds none.
void setMarks(TScreenCell& cell, const std::string& marks)
{
    std::fill(std::begin(cell.marks), std::end(cell.marks), '\0');
    marks.copy(cell.marks, sizeof(cell.marks));
}

// Cuts at the first zero. When the marks fill the array, find gives npos and substr keeps all of
// it, so no terminator is needed.
std::string marksOf(const TScreenCell& cell)
{
    std::string marks(cell.marks, sizeof(cell.marks));
    return marks.substr(0, marks.find('\0'));
}

// A terminal of the kinds the writer is used with, as far as the writer's output needs: the
// cursor sequences, erasing, repeating, SGR colours, UTF-8 text with combining marks (drawn over
// the character before the cursor), the VT100 line-drawing set (designated to G0 or G1, G1
// shifted in and out) and the wrap at the right margin. A character of the line-drawing set is
// kept as lineDrawing | the ASCII character it was sent as.
// One that erases in its default colours whatever the background set (no bce) fills with a
// colour that no cell is to show.
class MiniTerminal {
public:
    // Lies above what a four-byte UTF-8 sequence can decode to (21 bits, at most 0x1FFFFF), so a
    // line-drawing q, kept as 0x10000071, can't be taken for a character sent as UTF-8.
    static const uint32_t lineDrawing = 0x10000000;

    struct Cell {
        uint32_t ch = ' ';
        int fg = 7, bg = 0;
        bool bold = false;
        std::string marks; // UTF-8
    };
    static constexpr int defaultColour = -1;

    MiniTerminal(int width, int height, bool erasesInBackground = true)
        : w(width), h(height), cells(size_t(width * height)), bce(erasesInBackground)
    {
    }

    // Each branch moves i past the bytes it used. Cursor, colours and character sets stay set
    // between calls, so successive updates can be written one after the other, but a sequence has
    // to be complete within one call.
    void write(const std::string& bytes)
    {
        for (size_t i = 0; i < bytes.size();) {
            unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1B)
                i = escape(bytes, i + 1);
            else if (c < 0x20)
                control(c), ++i;
            else
                i = character(bytes, i);
        }
    }

    const Cell& at(int column, int row) const { return cells[size_t(row * w + column)]; }
    // Where the cursor is; a column past the last while a wrap waits.
    TPoint cursor() const { return TPoint{wrapPending ? w : x, y}; }

private:
    // Line feed goes down without returning to column 0, and on the last row it stays there
    // without scrolling. Moves and shifts alike end a pending wrap.
    void control(unsigned char c)
    {
        if (c == '\r')
            x = 0;
        else if (c == '\n')
            y = std::min(y + 1, h - 1);
        else if (c == '\b')
            x = std::max(x - 1, 0);
        else if (c == 0x0E)
            shifted = true;
        else if (c == 0x0F)
            shifted = false;
        else
            ADD_FAILURE() << "control byte " << int(c);
        wrapPending = false;
    }

    // Decodes one UTF-8 character from i and returns the index after it. For E4 B8 AD the lead
    // byte gives length 3 and 0xE4 & 0x0F = 4; adding six bits twice gives 0x138 and then 0x4E2D.
    size_t character(const std::string& bytes, size_t i)
    {
        unsigned char lead = static_cast<unsigned char>(bytes[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t ch = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length; ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        if (length == 1 && (shifted ? g1LineDrawing : g0LineDrawing))
            ch |= lineDrawing;
        if (ch >= 0x0300 && ch <= 0x036F)
            markLastCharacter(bytes.substr(i, length));
        else {
            // Two columns for the range that holds 0x4E2D, the wide character the tests use. last
            // is set here and not for marks, so a repeat writes the base character without them.
            put(ch, ch >= 0x4E00 && ch <= 0x9FFF ? 2 : 1);
            last = ch;
        }
        return i + length;
    }

    // The character written last is before the cursor, or under it when the cursor waits to
    // wrap; the first half of a wide one takes the mark.
    void markLastCharacter(const std::string& mark)
    {
        // put leaves x on the character while a wrap is pending and otherwise moves past it. A
        // wide character at columns 2 and 3 leaves x at 4; column starts as 3, where ch is 0, and
        // steps back to 2.
        int column = wrapPending ? x : x - 1;
        if (column < 0)
            return;
        if (cells[size_t(y * w + column)].ch == 0 && column > 0)
            --column;
        cells[size_t(y * w + column)].marks += mark;
    }

    // Writes in the current colours and drops the marks the cell had. A character that reaches the
    // right margin leaves x where it is and sets wrapPending: on a grid 10 wide, one written at x
    // = 9 leaves x = 9, and the next starts at column 0 of the row below, or of the same row when
    // it is the last.
    void put(uint32_t ch, int width)
    {
        if (wrapPending) {
            x = 0;
            y = std::min(y + 1, h - 1);
            wrapPending = false;
        }
        Cell& cell = cells[size_t(y * w + x)];
        cell = Cell{ch, fg, bg, bold, {}};
        if (width == 2 && x + 1 < w)
            cells[size_t(y * w + x + 1)] = Cell{0, fg, bg, bold, {}};
        if (x + width >= w)
            wrapPending = true;
        else
            x += width;
    }

    // i is the index after the ESC, and the result is the index after the whole sequence. Forms
    // other than ESC M, the two designations and CSI fail the test.
    size_t escape(const std::string& bytes, size_t i)
    {
        if (i < bytes.size() && bytes[i] == 'M') { // reverse index
            y = std::max(y - 1, 0);
            return i + 1;
        }
        if (i + 1 < bytes.size() && (bytes[i] == '(' || bytes[i] == ')')) {
            (bytes[i] == '(' ? g0LineDrawing : g1LineDrawing) = bytes[i + 1] == '0';
            return i + 2;
        }
        if (i >= bytes.size() || bytes[i] != '[') {
            ADD_FAILURE() << "escape " << bytes.substr(i, 4);
            return i + 1;
        }
        size_t end = i + 1;
        while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F)
            ++end;
        std::string params = bytes.substr(i + 1, end - i - 1);
        csi(params, bytes[end]);
        return end + 1;
    }

    // Starts with one zero, so that n[0] exists even for empty parameters: an empty string gives
    // {0}, 2;6 gives {2, 6} and ;5 gives {0, 5}.
    static std::vector<int> numbers(const std::string& params)
    {
        std::vector<int> result{0};
        for (char c : params) {
            if (c == ';')
                result.push_back(0);
            else if (c >= '0' && c <= '9')
                result.back() = result.back() * 10 + (c - '0');
        }
        return result;
    }

    void csi(const std::string& params, char final)
    {
        if ((!params.empty() && params[0] == '?') || final == 'h' || final == 'l')
            return; // modes
        std::vector<int> n = numbers(params);
        int count = std::max(n[0], 1);
        // The sequences from here on end a pending wrap, a change of colour included; the modes
        // above leave it as it is.
        wrapPending = false;
        switch (final) {
        case 'H':
            y = std::max(n[0], 1) - 1;
            x = n.size() > 1 ? std::max(n[1], 1) - 1 : 0;
            break;
        case 'A': y = std::max(y - count, 0); break;
        case 'B': y = std::min(y + count, h - 1); break;
        case 'C': x = std::min(x + count, w - 1); break;
        case 'D': x = std::max(x - count, 0); break;
        case 'G': x = count - 1; break;
        case 'd': y = count - 1; break;
        case 'K':
            // Erases to the end of the row whatever the parameter. Here and for X the cursor
            // stays, so a move that follows an erase counts from the first erased cell.
            for (int i = x; i < w; ++i)
                cells[size_t(y * w + i)] = erased();
            break;
        case 'X':
            for (int i = x; i < x + count && i < w; ++i)
                cells[size_t(y * w + i)] = erased();
            break;
        case 'J':
            for (Cell& cell : cells)
                cell = erased();
            break;
        case 'b':
            for (int i = 0; i < count; ++i)
                put(last, 1);
            break;
        case 'm': sgr(n); break;
        default: ADD_FAILURE() << "CSI " << params << final;
        }
    }

    Cell erased() const
    {
        // Without bce bold is false too: on an eight-colour terminal the replay adds 8 to the
        // foreground of a bold cell, and -1 + 8 = 7 would pass for white.
        return bce ? Cell{' ', fg, bg, bold, {}}
                   : Cell{' ', defaultColour, defaultColour, false, {}};
    }

    void sgr(const std::vector<int>& n)
    {
        // Empty parameters arrive as {0} and reset. The bright codes map to 8 to 15, so 93;41
        // gives foreground 11 and background 1.
        for (int p : n) {
            if (p == 0) {
                fg = 7;
                bg = 0;
                bold = false;
            } else if (p == 1)
                bold = true;
            else if (p >= 30 && p <= 37)
                fg = p - 30;
            else if (p >= 90 && p <= 97)
                fg = p - 90 + 8;
            else if (p >= 40 && p <= 47)
                bg = p - 40;
            else if (p >= 100 && p <= 107)
                bg = p - 100 + 8;
            else
                ADD_FAILURE() << "SGR " << p;
        }
    }

    int w, h;
    std::vector<Cell> cells;
    int x = 0, y = 0;
    bool wrapPending = false;
    bool g0LineDrawing = false, g1LineDrawing = false, shifted = false;
    int fg = 7, bg = 0;
    bool bold = false;
    uint32_t last = ' ';
    bool bce;
};

// The writer for a terminal type, on a screen of cells that a test changes.
class ScreenWriterTest : public ::testing::Test {
protected:
    // caps is read while the scope has the terminal type loaded. The cells start as blanks in
    // 0x1F, white on blue, which differs from the colours MiniTerminal starts with, so a blank
    // left unpainted fails the replay.
    void setUpFor(const char* term, int width, int height)
    {
        TerminalTypeScope terminal(term);
        ASSERT_TRUE(terminal.loaded()) << term;
        caps = TTerminalCapabilities::ofCurrentTerminal();
        writer.setUp(caps, True);
        size = {width, height};
        cells.assign(size_t(width * height), TScreenCell{' ', 0x1F, 0, {}});
    }

    TScreenCell& cell(int x, int y) { return cells[size_t(y * size.x + x)]; }

    void text(int x, int y, const std::string& ascii, TColorAttr attr)
    {
        for (size_t i = 0; i < ascii.size(); ++i)
            cell(x + int(i), y) =
                TScreenCell{uint32_t(static_cast<unsigned char>(ascii[i])), attr, 0, {}};
    }

    // The cursor's place defaults to one off the screen: the tests of the cells leave the cursor
    // where the cells end.
    std::string update(TPoint cursor = offScreen, Boolean visible = False)
    {
        std::string out;
        writer.update(cells.data(), size, cursor, visible, out);
        return out;
    }

    static constexpr TPoint offScreen{-1, -1};
    TTerminalCapabilities caps;
    TScreenWriter writer;
    TPoint size;
    std::vector<TScreenCell> cells;
};

TEST_F(ScreenWriterTest, OneChangedCellIsAMoveAndItsCharacter)
{
    setUpFor("xterm-256color", 20, 3);
    update();
    EXPECT_EQ(update(), "") << "an unchanged screen sends nothing";
    cell(5, 1).ch = 'X';
    EXPECT_EQ(update(), "\x1b[2;6HX");
}

TEST_F(ScreenWriterTest, SetUpAgainMovesWithTheNewTerminalsSequences)
{
    setUpFor("xterm-256color", 20, 3);
    update();
    cell(5, 1).ch = 'X';
    update();
    caps.cup = "\x1b[%i%p1%d;%p2%df"; // the same move as HVP
    writer.setUp(caps, True);
    update();
    cell(5, 1).ch = 'Y';
    EXPECT_EQ(update(), "\x1b[2;6fY") << "no sequence kept from the terminal before";
}

TEST_F(ScreenWriterTest, AColourChangeIsOneSgrAndNoResetFollows)
{
    setUpFor("xterm-256color", 20, 3);
    update();
    // The attribute has the background in its high four bits and the foreground in its low ones:
    // 0x4E is background 4, red, sent as 41, and foreground 14, bright yellow, sent as 93.
    cell(5, 1) = TScreenCell{'X', 0x4E, 0, {}}; // yellow on red
    EXPECT_EQ(update(), "\x1b[2;6H\x1b[93;41mX");
    cell(6, 1) = TScreenCell{'Y', 0x4F, 0, {}}; // only the foreground changes
    EXPECT_EQ(update(), "\x1b[97mY");
}

TEST_F(ScreenWriterTest, NearbyChangesUseTheCheapestMove)
{
    setUpFor("xterm-256color", 40, 5);
    update();
    // After B the cursor is at column 8, so 22 columns to the right reach 30. Writing C leaves it
    // at 31; a line feed keeps that column and one backspace reaches 30.
    cell(5, 1).ch = 'A';
    cell(7, 1).ch = 'B';  // one unchanged cell in between: written again
    cell(30, 1).ch = 'C'; // far: a relative move
    cell(30, 2).ch = 'D'; // the next row: down and back
    EXPECT_EQ(update(), "\x1b[2;6HA B\x1b[22CC\n\bD");
}

TEST_F(ScreenWriterTest, ErasesAndRepeatsWhereShorter)
{
    setUpFor("xterm-256color", 40, 3);
    text(0, 0, std::string(40, 'x'), 0x1F);
    update();
    // The three bytes of EL stand for 38 blanks. They leave the cursor at column 2, so the next
    // update needs no move: one = and 19 repeats make 20 cells in 6 bytes.
    text(0, 0, "ab" + std::string(38, ' '), 0x1F);
    EXPECT_EQ(update(), "\x1b[Hab\x1b[K") << "the rest of the row erased";
    text(2, 0, std::string(20, '='), 0x1F);
    EXPECT_EQ(update(), "=\x1b[19b");
}

// A column of a list that becomes blank: its changed cells are separated by blanks the terminal
// shows already, and one erase covers them all (the scroll bar after it stays, so no EL).
TEST_F(ScreenWriterTest, AnEraseCoversBlanksThatAreShownAlready)
{
    for (const char* term : {"linux", "xterm-256color"}) {
        setUpFor(term, 40, 2);
        text(2, 0, "ab cd  ef", 0x30);
        text(39, 0, "#", 0x1F);
        update();
        text(2, 0, "         ", 0x30);
        std::string out = update();
        EXPECT_EQ(out.substr(out.size() - 4), "\x1b[9X") << term << ": " << out;
        text(2, 1, "ab cd  ef", 0x30);
        text(30, 1, "Z", 0x30);
        update();
        text(2, 1, "         ", 0x30);
        text(30, 1, "Y", 0x30);
        out = update();
        // The search starts at index 1 to pass over the escape sequence that comes first. The
        // erase leaves the cursor at column 2, so 30 - 2 = 28 columns remain to Y.
        EXPECT_EQ(out.substr(out.find('\x1b', 1)), "\x1b[9X\x1b[28CY")
            << term << ": erased, then on";
    }
}

TEST_F(ScreenWriterTest, WithoutBackColourEraseBlanksAreWritten)
{
    setUpFor("tmux-256color", 10, 2);
    text(0, 0, "0123456789", 0x1F);
    update();
    text(2, 0, "        ", 0x1F);
    EXPECT_EQ(update(), "\r\x1bM01        ") << "from the start of the last row written";
}

TEST_F(ScreenWriterTest, EightColourTerminalsShowBrightAsBold)
{
    setUpFor("linux", 10, 2);
    update();
    // With eight colours a bright foreground is bold plus its dark colour, so 0x1E is bold with
    // 33. The blanks in 0x1F had set bold and the blue background already.
    cell(0, 0) = TScreenCell{'A', 0x1E, 0, {}}; // yellow on blue
    EXPECT_EQ(update(), "\x1b[H\x1b[33mA") << "bold is on already";
    // The reset clears the colours as well, so the background 44 is sent again although it has not
    // changed.
    cell(1, 0) = TScreenCell{'B', 0x17, 0, {}}; // white: bold goes off with a reset
    EXPECT_EQ(update(), "\x1b[m\x0f\x1b[37;44mB");
}

TEST_F(ScreenWriterTest, CursorShownWhereAskedAndHiddenOtherwise)
{
    setUpFor("xterm-256color", 10, 3);
    std::string first = update();
    EXPECT_NE(first.find(caps.civis), std::string::npos);
    // The first update ended with an erase at column 0 of row 2, which left the cursor there;
    // column 4 is four to the right.
    EXPECT_EQ(update({4, 2}, True), "\x1b[4C" + caps.cnorm) << "from the erased last row";
    EXPECT_EQ(update({4, 2}, True), "");
    EXPECT_EQ(update({4, 2}, False), caps.civis);
}

TEST_F(ScreenWriterTest, HiddenCursorIsPutInItsPlaceAndMovedOnlyWhenItMoves)
{
    setUpFor("xterm-256color", 10, 3);
    update({4, 2}, False);
    EXPECT_EQ(update({4, 2}, False), "") << "nothing moved, nothing sent";
    EXPECT_EQ(update({6, 2}, False), "  ") << "the move alone: two blanks written again";
    text(0, 0, "A", 0x1F);
    EXPECT_EQ(update({6, 2}, False), "\x1b[HA\x1b[3;7H") << "back to its place after the cells";
}

TEST_F(ScreenWriterTest, WideCharacterIsWrittenFromItsFirstHalf)
{
    setUpFor("xterm-256color", 10, 2);
    update();
    cell(2, 0) = TScreenCell{0x4E2D, 0x1F, 1, {}};
    cell(3, 0) = TScreenCell{0x4E2D, 0x1F, 2, {}};
    EXPECT_EQ(update(), "\x1b[A  \xe4\xb8\xad") << "up from the erased row, over two blanks";
    // The cursor is at column 4 after the wide character, so two backspaces lead to column 2, and
    // both cells are written.
    cell(3, 0) = TScreenCell{'z', 0x1F, 0, {}}; // its second half overwritten: both cells again
    cell(2, 0) = TScreenCell{' ', 0x1F, 0, {}};
    EXPECT_EQ(update(), "\b\b z");
}

TEST_F(ScreenWriterTest, CombiningMarksAreWrittenAfterTheirCharacter)
{
    setUpFor("xterm-256color", 40, 3);
    update();
    cell(5, 1).ch = 'e';
    setMarks(cell(5, 1), acute);
    EXPECT_EQ(update(), "\x1b[2;6He" + acute);
    setMarks(cell(5, 1), acute + dotBelow);
    EXPECT_EQ(update(), "\be" + acute + dotBelow)
        << "a change of the marks alone writes the cell again";
    // Thirty equal letters and ten equal blanks would suit a repeat and an erase if they had no
    // marks. The row holds no b of its own, so finding one means a repeat sequence.
    for (int x = 0; x < 40; ++x) {
        cell(x, 2).ch = x < 30 ? U'a' : U' ';
        setMarks(cell(x, 2), acute);
    }
    std::string row = update();
    EXPECT_EQ(row.find('b'), std::string::npos) << "a repeat would leave the marks out: " << row;
    EXPECT_EQ(row.find("\x1b[K"), std::string::npos)
        << "erasing would leave the marks out: " << row;
}

TEST_F(ScreenWriterTest, WithoutUtf8CombiningMarksAreLeftOut)
{
    setUpFor("linux", 10, 2);
    writer.setUp(caps, False);
    update();
    cell(0, 0).ch = 'e';
    setMarks(cell(0, 0), acute);
    EXPECT_EQ(update(), "\x1b[H" + caps.rmacs + "e");
}

TEST_F(ScreenWriterTest, WithoutUtf8LinesAreDrawnWithTheAlternateCharacterSet)
{
    setUpFor("linux", 10, 2);
    writer.setUp(caps, False);
    update();
    // One smacs serves both lines, and rmacs has to come before the letter: in the line-drawing
    // set an a is a shade.
    cell(0, 0).ch = 0x2550; // a double line: drawn single
    cell(1, 0).ch = 0x2502;
    cell(2, 0).ch = 'a';
    cell(3, 0).ch = 0xE9; // no glyph without UTF-8: its letter
    EXPECT_EQ(update(), "\x1b[H" + caps.smacs + "qx" + caps.rmacs + "ae");
}

// vt100's line-drawing set has lines but no arrows: they are ASCII.
TEST_F(ScreenWriterTest, WithoutUtf8WhatTheLineDrawingSetLacksIsAscii)
{
    setUpFor("vt100", 10, 2);
    writer.setUp(caps, False);
    update();
    // Lines at both ends of four arrows make the writer enter the set, leave it and enter it
    // again.
    const uint32_t glyphs[] = {0x2500, 0x25B2, 0x25BC, 0x25C4, 0x25BA, 0x2502};
    for (int x = 0; x < 6; ++x)
        cell(x, 0).ch = glyphs[x];
    std::string out = update();
    EXPECT_EQ(out.substr(out.find(caps.smacs)),
              caps.smacs + "q" + caps.rmacs + "^v<>" + caps.smacs + "x");
}

TEST_F(ScreenWriterTest, WithoutALineDrawingSetEverythingIsAscii)
{
    setUpFor("xterm-256color", 20, 2);
    caps.acsc.clear();
    writer.setUp(caps, False);
    update();
    const uint32_t glyphs[] = {0x250C, 0x2500, 0x2510, 0x2502, 0x2551, 0x2550, 0x25B2, 0x25BC,
                               0x25C4, 0x25BA, 0x2591, 0x25A0, 0x00E9, 0x00B7, 0xFFFD};
    for (int x = 0; x < 15; ++x)
        cell(x, 0).ch = glyphs[x];
    // The wide character must still take two columns, as ? and a blank, or the z meant for column
    // 17 would shift.
    cell(15, 0) = TScreenCell{0x4E2D, 0x1F, 1, {}};
    cell(16, 0) = TScreenCell{0x4E2D, 0x1F, 2, {}};
    cell(17, 0).ch = 'z';
    EXPECT_EQ(update(), "\x1b[H" + caps.rmacs + "+-+||=^v<>##e.?? z")
        << "a wide character is its stand-in and a blank";
}

// Every glyph of code page 437, and characters beyond it, reach the terminal as ASCII or through
// the line-drawing set.
TEST_F(ScreenWriterTest, WithoutUtf8NoByteAboveAsciiIsWritten)
{
    for (const char* term : {"vt100", "linux", "xterm-256color"}) {
        setUpFor(term, 64, 5);
        writer.setUp(caps, False);
        // Four rows of 64 hold the 256 codes: byte 200 goes to column 8 of row 3. Row 4 takes a
        // wide pair, the replacement character and a blank with a mark.
        for (int byte = 0; byte < 256; ++byte)
            cell(byte % 64, byte / 64).ch = ttextmodel::cp437ToUnicode(uchar(byte));
        cell(0, 4) = TScreenCell{0x4E2D, 0x1F, 1, {}};
        cell(1, 4) = TScreenCell{0x4E2D, 0x1F, 2, {}};
        cell(2, 4).ch = 0xFFFD;
        setMarks(cell(3, 4), acute);
        std::string out = update();
        EXPECT_EQ(out.find_first_of(std::string(highBytes, 128)), std::string::npos) << term;
        EXPECT_NE(out.find(caps.smacs), std::string::npos)
            << term << ": lines through the line-drawing set";
    }
}

TEST_F(ScreenWriterTest, ForgetWritesEverythingAgain)
{
    setUpFor("xterm-256color", 4, 2);
    text(0, 0, "abcd", 0x4E);
    std::string first = update();
    EXPECT_NE(first.find(caps.sgr0 + "\x1b[93;41m"), std::string::npos)
        << "attributes unknown: reset";
    // From here the writer may assume nothing about the terminal, so the output has to match the
    // first one byte for byte, its reset included.
    writer.forget();
    EXPECT_EQ(update(), first);
}

// After the last column of a row is written the terminal waits to wrap (xenl): a carriage
// return and a line feed take it to the next row, shorter than an address.
class ScreenWriterWrapTest : public ScreenWriterTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenWriterWrapTest, TheNextRowIsReachedFromTheEndOfTheLast)
{
    setUpFor(GetParam(), 12, 3);
    ASSERT_TRUE(caps.autoMargins && caps.eatNewlineGlitch) << GetParam();
    update();
    text(0, 0, "abcdefghijkl", 0x1F);
    text(0, 1, "Z", 0x1F);
    std::string out = update();
    EXPECT_EQ(out.substr(out.find('l')), "l" + caps.cr + caps.cud1 + "Z");
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenWriterWrapTest,
                         ::testing::Values("xterm-256color", "linux", "vt100", "tmux-256color"),
                         [](const ::testing::TestParamInfo<const char*>& testInfo) {
                             std::string name = testInfo.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The driver resets the attributes and clears the screen before the first frame: the frame
// neither resets them again nor moves to the top left, where the clear left the cursor.
TEST_F(ScreenWriterTest, AFrameAfterAResetAndAClearStartsFromThere)
{
    setUpFor("xterm-256color", 10, 2);
    writer.clearedAfterReset();
    text(0, 0, "ab", 0x1F);
    std::string out = update();
    EXPECT_EQ(out.substr(0, 10), "\x1b[97;44mab") << out;
    EXPECT_EQ(out.find(caps.sgr0), std::string::npos) << out;
}

// A list's highlight moving from one row to the next: the bar of the old row is redrawn in the
// normal colours and the new one in the highlight's. Where the two look alike on the terminal
// (both reversed, without colours), the blanks of the bars look the same before and after and
// only the names are written again; where they do not, every blank of both bars is.
struct HighlightMoveCase {
    const char* name;
    const char* term;
    bool withoutColours; // the entry's colour sequences taken away (as linux-m has it)
    TColorAttr normal, highlight;
    bool blanksLookAlike;
};
void PrintTo(const HighlightMoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreenWriterHighlightTest : public ScreenWriterTest,
                                  public ::testing::WithParamInterface<HighlightMoveCase> {};

TEST_P(ScreenWriterHighlightTest, OnlyWhatLooksDifferentIsWritten)
{
    const HighlightMoveCase& c = GetParam();
    const int bar = 25;
    setUpFor(c.term, 30, 3);
    if (c.withoutColours) {
        caps.setaf.clear();
        caps.setab.clear();
    }
    writer.setUp(caps, False);
    auto drawBars = [&](TColorAttr first, TColorAttr second) {
        text(0, 0, "Alpha" + std::string(bar - 5, ' '), first);
        text(0, 1, "Beta" + std::string(bar - 4, ' '), second);
    };
    drawBars(c.highlight, c.normal);
    update();
    drawBars(c.normal, c.highlight);
    std::string out = update();
    EXPECT_NE(out.find("Alpha"), std::string::npos) << out;
    EXPECT_NE(out.find("Beta"), std::string::npos) << out;
    size_t blanks = size_t(std::count(out.begin(), out.end(), ' '));
    if (c.blanksLookAlike)
        EXPECT_EQ(blanks, 0u) << "blanks written that look as they did: " << out;
    else
        EXPECT_EQ(blanks, size_t(2 * bar - 9)) << "every blank of both bars: " << out;
    EXPECT_EQ(update(), "") << "the terminal shows the screen";
}

// clang-format off
const HighlightMoveCase highlightMoveCases[] = {
    {"vt100_both_reversed",       "vt100", false, 0x30, 0x2F, true},
    {"vt220_both_reversed",       "vt220", false, 0x30, 0x2F, true},
    {"linux_without_colours",     "linux", true,  0x30, 0x2F, true},
    {"vt100_bold_only",           "vt100", false, 0x17, 0x1F, true},
    {"vt100_reversed_and_not",    "vt100", false, 0x07, 0x70, false},
    {"vt220_reversed_and_not",    "vt220", false, 0x70, 0x0F, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenWriterHighlightTest,
                         ::testing::ValuesIn(highlightMoveCases),
                         [](const ::testing::TestParamInfo<HighlightMoveCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// On an 8-colour terminal the bright bit of the background does not show: a change of it alone
// sends nothing.
TEST_F(ScreenWriterTest, EightColourTerminalsIgnoreTheBrightBackground)
{
    setUpFor("linux", 10, 2);
    text(0, 0, "abc", 0x1E);
    update();
    text(0, 0, "abc", 0x9E);
    EXPECT_EQ(update(), "");
}

// Random screens and random changes: after every update the terminal shows exactly the cells.
class ScreenWriterReplay : public ScreenWriterTest {
protected:
    // As the screen gives its cells to the driver: half of a wide character is a blank.
    void repairWidePairs()
    {
        // A cell is blanked only when its partner is missing, so blanking it cannot break another
        // pair, and one pass is enough. The blank keeps the colours but loses the marks.
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                TScreenCell& c = cell(x, y);
                bool broken = (c.wide == 1 && (x + 1 >= size.x || cell(x + 1, y).wide != 2)) ||
                              (c.wide == 2 && (x == 0 || cell(x - 1, y).wide != 1));
                if (broken)
                    c = TScreenCell{' ', c.attr, 0, {}};
            }
    }

    // What the terminal is to show for a cell: the cell itself on a UTF-8 terminal; otherwise the
    // line-drawing character or the ASCII stand-in (of the glyphs that the replay uses).
    uint32_t shownChar(const TScreenCell& c) const
    {
        if (utf8)
            return c.wide == 2 ? 0 : c.ch;
        if (c.wide != 0)
            return c.wide == 1 ? '?' : ' ';
        bool acs = !caps.acsc.empty();
        switch (c.ch) {
        case 0x2500: return acs ? MiniTerminal::lineDrawing | 'q' : '-';
        case 0x2502: return acs ? MiniTerminal::lineDrawing | 'x' : '|';
        case 0x2591: return acs ? MiniTerminal::lineDrawing | 'a' : '#';
        case 0xE9: return 'e';
        default: return c.ch;
        }
    }

    // Without UTF-8.
    void setUpWithoutUtf8()
    {
        // Switches the writer and the expectations of shownChar and replay together. It uses caps
        // as they are now, so a change such as clearing acsc comes first.
        utf8 = False;
        writer.setUp(caps, False);
    }

    Boolean utf8 = True;

    // Set up first (setUpFor); the terminal erases in the background set unless told otherwise.
    void replay(bool erasesInBackground = true)
    {
        const int width = size.x, height = size.y;
        MiniTerminal terminal(width, height, erasesInBackground);
        terminal.write(caps.enacs); // the driver's start-up designates the line-drawing set
        bool sixteen = caps.colors >= 16;
        std::mt19937 random(7);
        const uint32_t glyphs[] = {' ', ' ', ' ', 'a', 'b', '=', 0x2500, 0x2502, 0xE9, 0x2591};
        const TColorAttr attrs[] = {0x1F, 0x1F, 0x70, 0x4E, 0x17, 0x8F, 0x0A};
        for (int round = 0; round < 300; ++round) {
            int changes = int(random() % unsigned(width * height / 6));
            for (int i = 0; i < changes; ++i) {
                int x = int(random() % width), y = int(random() % height);
                int run = 1 + int(random() % 12);
                TScreenCell changed{glyphs[random() % 10], attrs[random() % 7], 0, {}};
                if (random() % 4 == 0)
                    setMarks(changed, random() % 2 ? acute : acute + dotBelow);
                for (int k = 0; k < run && x + k < width; ++k)
                    cell(x + k, y) = changed;
            }
            if (random() % 5 == 0) {
                int x = int(random() % (width - 1)), y = int(random() % height);
                cell(x, y) = TScreenCell{0x4E2D, 0x1F, 1, {}};
                cell(x + 1, y) = TScreenCell{0x4E2D, 0x1F, 2, {}};
                if (random() % 2)
                    setMarks(cell(x, y), acute);
            }
            repairWidePairs();
            TPoint cursor{int(random() % width), int(random() % height)};
            std::string out = update(cursor, random() % 2 == 0);
            if (!utf8) {
                ASSERT_EQ(out.find_first_of(std::string(highBytes, 128)), std::string::npos)
                    << "round " << round;
            }
            terminal.write(out);
            // Shown or hidden, the cursor is where it was asked to be: screen readers follow it.
            ASSERT_EQ(terminal.cursor().x, cursor.x) << "round " << round;
            ASSERT_EQ(terminal.cursor().y, cursor.y) << "round " << round;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const TScreenCell& want = cell(x, y);
                    const MiniTerminal::Cell& got = terminal.at(x, y);
                    ASSERT_EQ(got.ch, shownChar(want)) << x << "," << y << " round " << round;
                    ASSERT_EQ(got.marks, utf8 ? marksOf(want) : "")
                        << x << "," << y << " round " << round;
                    int fg = got.fg + (got.bold && !sixteen ? 8 : 0);
                    int expectedFg = TTerminalColors::ansiColor(want.attr & 0x0F);
                    int expectedBg = TTerminalColors::ansiColor(want.attr >> 4);
                    ASSERT_EQ(fg, expectedFg) << x << "," << y << " round " << round;
                    ASSERT_EQ(got.bg, sixteen ? expectedBg : expectedBg & 7)
                        << x << "," << y << " round " << round;
                }
        }
    }
};

struct ReplayCase {
    const char* term;
    TPoint size;
};
void PrintTo(const ReplayCase& c, std::ostream* os)
{
    *os << c.term << ' ' << c.size.x << 'x' << c.size.y;
}

// Each terminal at a small screen and at a large one.
std::vector<ReplayCase> replayCases()
{
    std::vector<ReplayCase> cases;
    for (const char* term : {"xterm-256color", "linux", "screen", "tmux-256color"})
        for (TPoint size : {TPoint{30, 8}, TPoint{160, 50}})
            cases.push_back({term, size});
    return cases;
}

// The fixture derives from ::testing::Test already, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScreenWriterReplayTest : public ScreenWriterReplay,
                               public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ScreenWriterReplayTest, TerminalShowsTheCellsAfterEveryUpdate)
{
    setUpFor(GetParam().term, GetParam().size.x, GetParam().size.y);
    replay();
}

// A terminal whose entry has ECH and EL but not bce erases in its default colours: no coloured
// blank may be erased there.
TEST_F(ScreenWriterReplay, WithoutBackColourEraseNoBlankIsErased)
{
    setUpFor("xterm-256color", 60, 12);
    // The entry itself has bce, so it is turned off and handed to the writer again. replay(false)
    // fills erased cells with -1, so an erase that stays visible fails the colour check.
    caps.backColorErase = false;
    writer.setUp(caps, True);
    replay(false);
}

// Without UTF-8 the same, through the line-drawing set and ASCII alone, and on a terminal without
// a line-drawing set through ASCII alone.
class ScreenWriterPlainReplayTest : public ScreenWriterReplay,
                                    public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenWriterPlainReplayTest, TerminalShowsTheCellsAfterEveryUpdate)
{
    setUpFor(GetParam(), 60, 12);
    setUpWithoutUtf8();
    replay();
}

TEST_F(ScreenWriterReplay, WithoutALineDrawingSetEverythingIsAscii)
{
    setUpFor("xterm-256color", 60, 12);
    // Cleared before the set-up; shownChar reads caps.acsc too and now expects - for 0x2500 in
    // place of the line-drawing q.
    caps.acsc.clear();
    setUpWithoutUtf8();
    replay();
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenWriterPlainReplayTest,
                         ::testing::Values("xterm-256color", "linux", "screen", "tmux-256color"),
                         [](const ::testing::TestParamInfo<const char*>& testInfo) {
                             std::string name = testInfo.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenWriterReplayTest, ::testing::ValuesIn(replayCases()),
                         [](const ::testing::TestParamInfo<ReplayCase>& testInfo) {
                             // Each terminal comes twice, so the width is added to keep the names
                             // apart: linux_30 and linux_160. The hyphen becomes an underscore
                             // because test names may not hold one.
                             std::string name = testInfo.param.term;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + "_" + std::to_string(testInfo.param.size.x);
                         });

} // namespace
