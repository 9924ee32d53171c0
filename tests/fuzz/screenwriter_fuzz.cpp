// The screen writer against random screens on several terminal types: cell changes, resizes, the
// terminal forgotten, the cursor anywhere, shown or hidden. After every update a model of the
// terminal, fed only the bytes written, must show exactly the cells the writer was given: the
// character (as UTF-8, as a line-drawing character of the alternate set, or an ASCII stand-in),
// and the look
// of its attribute in the terminal's colours (a blank only its background).
//
// Input: byte 0 chooses the terminal type (low 3 bits, one of five) and UTF-8 (bit 3); bytes 1
// and 2 the first screen size; then operations of 4 bytes each: the first chooses what (cells,
// a wide character, a resize, an update, a forget), the others are its arguments.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "fuzzer.h"
#include "platform/tasciifallback.h"
#include "platform/tscreenwriter.h"
#include "platform/tterminalcaps.h"
#include "platform/tterminalcolors.h"

// Last: it defines macros with common names.
#include <term.h>

namespace {

const char* const terminalTypes[] = {"xterm-256color", "tmux-256color", "screen", "linux", "vt100"};
const int terminalCount = 5;

void check(bool rule)
{
    if (!rule)
        std::abort();
}

const TTerminalCapabilities& capabilitiesOf(int type)
{
    static TTerminalCapabilities caps[terminalCount];
    static bool loaded[terminalCount] = {};
    if (!loaded[type]) {
        int null = ::open("/dev/null", O_WRONLY);
        int status = 0;
        set_curterm(nullptr);
        check(setupterm(const_cast<char*>(terminalTypes[type]), null, &status) == 0);
        ::close(null);
        caps[type] = TTerminalCapabilities::ofCurrentTerminal();
        del_curterm(cur_term); // the capabilities are copied, and formatting needs no terminal
        loaded[type] = true;
    }
    return caps[type];
}

// The glyphs the harness draws, and the VT100 line-drawing character each is on a terminal
// without UTF-8 (0: none, shown as '?').
struct Glyph {
    uint32_t ch;
    char vt100;
};
const Glyph glyphs[] = {{' ', 0},      {' ', 0},      {'a', 0},      {'=', 0},      {'q', 0},
                        {0x7F, 0},     {0x01, 0},     {0xE9, 0},     {0x2500, 'q'}, {0x2502, 'x'},
                        {0x250C, 'l'}, {0x2591, 'a'}, {0x2588, '0'}, {0x2554, 'l'}, {0x263A, 0}};
const int glyphCount = sizeof(glyphs) / sizeof(glyphs[0]);
const uint32_t wideGlyph = 0x4E2D;

// What a terminal shows in a cell.
struct Look {
    uint32_t ch = ' ';
    bool lineDrawing = false;
    bool wideHalf = false; // the second half of a wide character
    int fg = -1, bg = -1;  // -1: the terminal's default colour
    bool bold = false, reverse = false;
};

// A terminal as terminfo describes these types: the cursor, the attributes, the character sets,
// erasing and repeating, the pending wrap at the right margin. Anything it does not know ends
// the run: the writer must send only what the description has.
class TerminalModel {
public:
    TerminalModel(int width, int height, bool erasesInBackground, bool takesUtf8)
        : w(width), h(height), bce(erasesInBackground), utf8(takesUtf8),
          cells(size_t(width * height))
    {
    }

    void write(const std::string& bytes)
    {
        for (size_t i = 0; i < bytes.size();)
            i = step(bytes, i);
    }

    const Look& at(int column, int row) const { return cells[size_t(row * w + column)]; }

private:
    size_t step(const std::string& b, size_t i)
    {
        unsigned char c = static_cast<unsigned char>(b[i]);
        if (c == 0x1B)
            return escape(b, i + 1);
        if (c < 0x20) {
            control(c);
            return i + 1;
        }
        if (c < 0x80 || !utf8) {
            put(c, 1);
            return i + 1;
        }
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        check(i + length <= b.size());
        uint32_t ch = c & (0x3F >> (length - 1));
        for (size_t k = 1; k < length; ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
        put(ch, ch == wideGlyph ? 2 : 1);
        return i + length;
    }

    void control(unsigned char c)
    {
        pending = false;
        switch (c) {
        case '\r': x = 0; break;
        case '\n':
            check(y + 1 < h);
            ++y;
            break; // never a scroll
        case '\b': x = std::max(x - 1, 0); break;
        case 0x0E: shifted = true; break;
        case 0x0F: shifted = false; break;
        default: check(false);
        }
    }

    void put(uint32_t ch, int width)
    {
        if (pending) {
            check(y + 1 < h); // never a scroll
            x = 0;
            ++y;
            pending = false;
        }
        check(x + width <= w);
        Look look = pen;
        look.ch = ch;
        look.lineDrawing = !utf8 && (shifted ? g1Graphics : g0Graphics) && ch < 0x80;
        cells[size_t(y * w + x)] = look;
        if (width == 2) {
            look.wideHalf = true;
            cells[size_t(y * w + x + 1)] = look;
        }
        last = ch;
        if (x + width >= w)
            pending = true;
        else
            x += width;
    }

    size_t escape(const std::string& b, size_t i)
    {
        check(i < b.size());
        char c = b[i];
        if (c == 'M') { // reverse index, never a scroll
            check(y > 0);
            --y;
            pending = false;
            return i + 1;
        }
        if (c == '(' || c == ')') {
            check(i + 1 < b.size() && (b[i + 1] == '0' || b[i + 1] == 'B'));
            (c == '(' ? g0Graphics : g1Graphics) = b[i + 1] == '0';
            return i + 2;
        }
        check(c == '[');
        size_t end = i + 1;
        while (end < b.size() && b[end] >= 0x20 && b[end] <= 0x3F)
            ++end;
        check(end < b.size());
        csi(b.substr(i + 1, end - i - 1), b[end]);
        return end + 1;
    }

    static std::vector<int> numbers(const std::string& params)
    {
        std::vector<int> n{-1};
        for (char c : params) {
            if (c == ';')
                n.push_back(-1);
            else if (c >= '0' && c <= '9')
                n.back() = std::max(n.back(), 0) * 10 + (c - '0');
            else
                check(false);
        }
        return n;
    }

    Look erased() const
    {
        Look look;
        if (bce)
            look.bg = pen.bg;
        return look;
    }

    void csi(const std::string& params, char final)
    {
        // Modes (the cursor shown or hidden) and the Linux console's cursor shape.
        if (final == 'h' || final == 'l' || (final == 'c' && !params.empty() && params[0] == '?'))
            return;
        std::vector<int> n = numbers(params);
        int count = std::max(n[0], 1);
        if (final == 'm') {
            sgr(n);
            return;
        }
        pending = false;
        switch (final) {
        case 'H':
            y = std::max(n[0], 1) - 1;
            x = n.size() > 1 ? std::max(n[1], 1) - 1 : 0;
            break;
        case 'A': y -= count; break;
        case 'B': y += count; break;
        case 'C': x += count; break;
        case 'D': x -= count; break;
        case 'G': x = count - 1; break;
        case 'd': y = count - 1; break;
        case 'K':
            for (int i = x; i < w; ++i)
                cells[size_t(y * w + i)] = erased();
            break;
        case 'X':
            for (int i = x; i < x + count && i < w; ++i)
                cells[size_t(y * w + i)] = erased();
            break;
        case 'b':
            for (int i = 0; i < count; ++i)
                put(last, 1);
            break;
        default: check(false);
        }
        check(x >= 0 && x < w && y >= 0 && y < h); // never a move off the screen
    }

    void sgr(const std::vector<int>& n)
    {
        for (size_t i = 0; i < n.size(); ++i) {
            int p = std::max(n[i], 0);
            if (p == 0)
                pen = Look();
            else if (p == 1)
                pen.bold = true;
            else if (p == 7)
                pen.reverse = true;
            else if (p >= 30 && p <= 37)
                pen.fg = p - 30;
            else if (p >= 90 && p <= 97)
                pen.fg = p - 90 + 8;
            else if (p >= 40 && p <= 47)
                pen.bg = p - 40;
            else if (p >= 100 && p <= 107)
                pen.bg = p - 100 + 8;
            else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
                (p == 38 ? pen.fg : pen.bg) = n[i + 2];
                i += 2;
            } else
                check(false);
        }
    }

    int w, h;
    bool bce, utf8;
    std::vector<Look> cells;
    int x = 0, y = 0;
    bool pending = false;
    Look pen;
    bool g0Graphics = false, g1Graphics = true, shifted = false;
    uint32_t last = ' ';
};

// The screen the writer is given, as the framework gives it: half of a wide character alone is a
// blank.
struct Screen {
    int width, height;
    std::vector<TScreenCell> cells;

    Screen(int w, int h) : width(w), height(h), cells(size_t(w * h), TScreenCell{' ', 0x07, 0, {}})
    {
    }
    TScreenCell& at(int x, int y) { return cells[size_t(y * width + x)]; }

    void repairWidePairs()
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                TScreenCell& c = at(x, y);
                bool broken = (c.wide == 1 && (x + 1 >= width || at(x + 1, y).wide != 2)) ||
                              (c.wide == 2 && (x == 0 || at(x - 1, y).wide != 1));
                if (broken)
                    c = TScreenCell{' ', c.attr, 0, {}};
            }
    }
};

// The look a cell must have on the terminal, by the colour rules of its number of colours.
Look expected(const TScreenCell& cell, const TTerminalCapabilities& caps, bool utf8)
{
    Look look;
    uint32_t ch = cell.ch;
    bool control = ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
    if (cell.wide == 2) {
        // Without UTF-8 a wide character is its stand-in and a blank.
        look.wideHalf = utf8;
        ch = utf8 ? wideGlyph : ' ';
    } else if (control) {
        ch = ' ';
    } else if (!utf8 && ch >= 0x80) {
        char vt100 = 0;
        for (const Glyph& glyph : glyphs)
            if (glyph.ch == ch)
                vt100 = glyph.vt100;
        bool hasLineDrawing = !caps.smacs.empty() && !caps.rmacs.empty() && vt100 &&
                              caps.acsc.find(vt100) != std::string::npos;
        look.lineDrawing = hasLineDrawing;
        ch = hasLineDrawing ? uint32_t(vt100) : uint32_t(asciiFallback(ch));
    }
    look.ch = ch;
    int fg = cell.attr & 0x0F, bg = cell.attr >> 4;
    if (caps.colors >= 16) {
        look.fg = TTerminalColors::ansiColor(fg);
        look.bg = TTerminalColors::ansiColor(bg);
    } else if (caps.colors >= 8) {
        look.fg = TTerminalColors::ansiColor(fg & 7);
        look.bg = TTerminalColors::ansiColor(bg & 7);
        look.bold = (fg & 8) != 0;
    } else {
        look.bold = (fg & 8) != 0;
        look.reverse = (bg & 7) != 0;
    }
    return look;
}

bool isBlank(const Look& look)
{
    return look.ch == ' ' && !look.wideHalf && !look.lineDrawing;
}

// A blank shows only its background (or, reversed, its foreground); a wide character's second
// half shows what its first half does.
void checkShown(const TerminalModel& terminal, Screen& screen, const TTerminalCapabilities& caps,
                bool utf8)
{
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            Look want = expected(screen.at(x, y), caps, utf8);
            const Look& got = terminal.at(x, y);
            check(got.ch == want.ch && got.wideHalf == want.wideHalf);
            check(got.lineDrawing == want.lineDrawing);
            check(got.reverse == want.reverse);
            int gotBackground = got.reverse ? got.fg : got.bg;
            int wantBackground = want.reverse ? want.fg : want.bg;
            check(gotBackground == wantBackground);
            if (!isBlank(want))
                check(got.fg == want.fg && got.bg == want.bg && got.bold == want.bold);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    int type = (data[0] & 7) % terminalCount;
    bool utf8 = (data[0] & 8) != 0;
    const TTerminalCapabilities& caps = capabilitiesOf(type);
    TScreenWriter writer;
    writer.setUp(caps, utf8);
    Screen screen(1 + data[1] % 40, 1 + data[2] % 12);
    TerminalModel terminal(screen.width, screen.height, caps.backColorErase, utf8);
    // The driver clears the screen when it takes the terminal and after a resize; the writer
    // starts from a terminal it knows nothing of.
    for (size_t i = 3; i + 4 <= size; i += 4) {
        const uint8_t* op = data + i;
        int x = op[1] % screen.width, y = op[2] % screen.height;
        switch (op[0] % 8) {
        case 0:
        case 1:
        case 2: { // a run of one glyph in one attribute
            const Glyph& glyph = glyphs[op[3] % glyphCount];
            TColorAttr attr = TColorAttr(op[0] & 0xF0 ? op[0] : op[3]);
            for (int k = 0; k < 1 + op[3] % 16 && x + k < screen.width; ++k)
                screen.at(x + k, y) = TScreenCell{glyph.ch, attr, 0, {}};
            break;
        }
        case 3:
            if (x + 1 < screen.width) {
                screen.at(x, y) = TScreenCell{wideGlyph, op[3], 1, {}};
                screen.at(x + 1, y) = TScreenCell{wideGlyph, op[3], 2, {}};
            }
            break;
        case 4: // a resize: the terminal is cleared by the driver, and the writer starts again
            screen = Screen(1 + op[1] % 40, 1 + op[2] % 12);
            terminal = TerminalModel(screen.width, screen.height, caps.backColorErase, utf8);
            writer.forget();
            break;
        case 5: writer.forget(); break;
        default: {
            screen.repairWidePairs();
            std::string out;
            writer.update(screen.cells.data(), TPoint{screen.width, screen.height}, TPoint{x, y},
                          (op[3] & 1) != 0, out);
            terminal.write(out);
            checkShown(terminal, screen, caps, utf8);
            break;
        }
        }
    }
    return 0;
}
