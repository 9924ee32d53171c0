#ifndef TVISION_SRC_PLATFORM_TSCREENWRITER_H
#define TVISION_SRC_PLATFORM_TSCREENWRITER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tvision/tdrawbuffer.h>
#include <tvision/tpoint.h>

#include "platform/tterminalcaps.h"
#include "platform/tterminalcolors.h"

// Writes the framework's cells to a terminal: it remembers what the terminal shows, and an update
// is the bytes of the difference only. Each run of changed cells is reached by the cheapest of an
// absolute move, a relative move or rewriting the unchanged cells in between; a colour change is
// one SGR sequence; a blank end of a row is erased and a run of one character repeated where the
// terminal has those sequences and they are shorter. The attributes are left as they are at the
// end of an update (they are reset only when the terminal is given back).
// Cells are compared as the terminal shows them: attributes that look the same there are the
// same (without colours, only bold and reverse count), and so are blanks that look the same (a
// blank is written in whatever attribute of its look is set).
// Characters: a code point and the combining marks over it as UTF-8 on a UTF-8 terminal;
// otherwise nothing but ASCII: line drawing, arrows and shades through the terminal's alternate
// character set where it has them, anything else as a close ASCII character or '?'.
class TScreenWriter {
public:
    void setUp(const TTerminalCapabilities& caps, Boolean utf8);
    // What the terminal shows is unknown (a new or resized screen, or one cleared by others): the
    // next update writes every cell.
    void forget() noexcept;
    // The terminal was just reset to no attributes (sgr0) and cleared (clear), which leaves its
    // cursor at the top left: the next update moves and sets attributes from there.
    void clearedAfterReset() noexcept;
    // Appends the bytes that make the terminal show the cells (size.x * size.y, row after row)
    // and the cursor; nothing when it shows them already.
    void update(const TScreenCell* cells, TPoint size, TPoint cursor, Boolean cursorVisible,
                std::string& out);

private:
    const TScreenCell* asShown(const TScreenCell* row, int width);
    Boolean showsAlike(const TScreenCell& a, const TScreenCell& b) const noexcept;
    Boolean writableIn(const TScreenCell& cell, int attr) const noexcept;
    void setAttributeFor(const TScreenCell& cell, std::string& out);
    void unmarkAlikeBlanks(const TScreenCell* row, const TScreenCell* old, int from, int end);
    Boolean markChanges(const TScreenCell* row, const TScreenCell* old, int width);
    void writeRow(const TScreenCell* row, int y, std::string& out);
    Boolean writePlain(const TScreenCell* row, int& x, int y, int last, std::string& out);
    Boolean eraseToEnd(const TScreenCell* row, int& x, int y, std::string& out);
    Boolean eraseRun(const TScreenCell* row, int& x, int y, std::string& out);
    Boolean repeatRun(const TScreenCell* row, int& x, int y, std::string& out);
    void writeCell(const TScreenCell* row, int& x, int y, std::string& out);
    // A part of a cursor move, priced before anything is written: a capability (formatted with
    // p1 where it takes a parameter) written `times` times, or the row's cells from rewriteFrom
    // to rewriteTo written again.
    struct MovePart {
        const std::string* capability = nullptr;
        Boolean parameterised = False;
        int p1 = 0, times = 0;
        int rewriteFrom = 0, rewriteTo = 0;
        size_t size = 0;
    };
    // The bytes of a parameterised sequence for each parameter, found once: pricing the
    // candidate moves and erases formats the same few sequences again and again.
    struct Prices {
        const std::string* capability = nullptr;
        std::vector<int16_t> sizes; // by the parameter; -1: not formatted yet
    };
    enum {
        cufPrices,
        cubPrices,
        cudPrices,
        cuuPrices,
        hpaPrices,
        vpaPrices,
        echPrices,
        repPrices,
        priceTables
    };
    size_t price(int table, int p1) const;
    size_t cupPrice(int y, int x) const;
    void moveTo(int x, int y, const TScreenCell* row, std::string& out);
    Boolean rewriteBeatsEveryMove(int from, int to, const TScreenCell* row, std::string& out) const;
    Boolean horizontalMove(int from, int to, const TScreenCell* row, MovePart& move) const;
    Boolean verticalMove(int from, int to, MovePart& move) const;
    Boolean lineMove(int from, int to, const std::string& one, int many, int absolute,
                     MovePart& move) const;
    size_t rewriteSize(int from, int to, const TScreenCell* row) const noexcept;
    int plainTextSize(const TScreenCell& cell) const noexcept;
    void appendMove(const MovePart& part, const TScreenCell* row, std::string& out) const;
    void setAttribute(TColorAttr attr, std::string& out);
    void setCharacterSet(Boolean lineDrawing, std::string& out);
    void appendGlyph(const TScreenCell& cell, std::string& out);
    Boolean cellText(const TScreenCell& cell, std::string& text) const;
    void advance(int x, int y, int width) noexcept;
    TScreenCell& shownAt(int x, int y) noexcept;
    std::string_view formatted(const std::string& capability, int p1, int p2 = 0) const;

    TTerminalCapabilities caps;
    TTerminalColors colors;
    Boolean utf8 = True;
    std::string lineDrawing[128];   // the alternate set's character of each VT100 line-drawing char
    TColorAttr shownAttr[256] = {}; // each attribute as the terminal shows it
    int16_t blankLook[256] = {};    // what a blank shows in each attribute
    Boolean everyAttributeShown = True; // shownAttr changes nothing
    std::vector<TScreenCell> rowAsShown;

    std::vector<TScreenCell> shown; // what the terminal shows; ch = unknownChar where unknown
    TPoint shownSize{0, 0};
    std::vector<char> changed; // of the row being written
    int sameTailFrom = 0;      // of the row being written: its cells from here are alike
    int changedEnd = 0;        // of the row being written: no cell from here is changed
    int lastChanged = 0;       // of the row being written
    TPoint at{-1, -1};         // the terminal's cursor; -1: unknown
    int wrapRow = -1; // where at is unknown: the row whose last column was written (it waits to
                      // wrap there, so a carriage return goes to its start); -1: none
    int attribute = TTerminalColors::unknown;
    int lineDrawingOn = -1;     // -1: unknown
    int cursorShown = -1;       // -1: unknown
    int shortestRepeat = 1;     // the bytes of the shortest repeat sequence
    int shortestErase = 1;      // the bytes of the shortest erase of characters
    size_t shortestForward = 1; // the bytes of the shortest move forwards along a row
    mutable Prices prices[priceTables];
    mutable std::vector<int16_t> cupPrices; // by row * width + column; -1: not formatted yet

    // Every candidate move is priced by its length, so the same few parameterised sequences are
    // formatted again and again; each is formatted once (tiparm is slow) and kept here. A view
    // into the table holds only until the next lookup, which may reuse its slot.
    struct Formatted {
        const std::string* capability = nullptr; // one of caps' strings
        int16_t p1 = 0, p2 = 0;
        uint32_t used = 0; // the lookup that last found it
        uint8_t length = 0;
        char text[15] = {};
    };
    mutable std::vector<Formatted> formats;
    mutable uint32_t lookups = 0;
    mutable std::string longFormat; // the last sequence too long for a slot
};

#endif
