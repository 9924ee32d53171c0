#include "platform/tscreenwriter.h"

#include <cstddef>

#include "platform/tutf8.h"
#include "tscreencell.h"

namespace {

// Never a code point: marks a cell whose content on the terminal is unknown.
const uint32_t unknownChar = 0xFFFFFFFFu;
// Relative moves longer than this are never cheaper than an absolute one.
const int longestRepeatedMove = 8;

uint32_t printable(uint32_t ch) noexcept
{
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000))
        return ' ';
    return ch;
}

// The VT100 line-drawing character that draws a code point on a terminal without UTF-8 (double
// lines as single ones, shades as the checkerboard); 0 for none.
char vt100LineDrawing(uint32_t ch) noexcept
{
    static const struct { uint32_t from, to; char vt100; } ranges[] = {
        {0x2500, 0x2500, 'q'}, {0x2550, 0x2550, 'q'}, {0x2502, 0x2502, 'x'}, {0x2551, 0x2551, 'x'},
        {0x250C, 0x250C, 'l'}, {0x2552, 0x2554, 'l'}, {0x2510, 0x2510, 'k'}, {0x2555, 0x2557, 'k'},
        {0x2514, 0x2514, 'm'}, {0x2558, 0x255A, 'm'}, {0x2518, 0x2518, 'j'}, {0x255B, 0x255D, 'j'},
        {0x251C, 0x251C, 't'}, {0x255E, 0x2560, 't'}, {0x2524, 0x2524, 'u'}, {0x2561, 0x2563, 'u'},
        {0x252C, 0x252C, 'w'}, {0x2564, 0x2566, 'w'}, {0x2534, 0x2534, 'v'}, {0x2567, 0x2569, 'v'},
        {0x253C, 0x253C, 'n'}, {0x256A, 0x256C, 'n'}, {0x2588, 0x2588, '0'}, {0x2591, 0x2593, 'a'},
        {0x00B7, 0x00B7, '~'}, {0x2219, 0x2219, '~'}, {0x25B2, 0x25B2, '-'}, {0x2191, 0x2191, '-'},
        {0x25BC, 0x25BC, '.'}, {0x2193, 0x2193, '.'}, {0x25BA, 0x25BA, '+'}, {0x2192, 0x2192, '+'},
        {0x25C4, 0x25C4, ','}, {0x2190, 0x2190, ','}, {0x00B0, 0x00B0, 'f'}, {0x00B1, 0x00B1, 'g'},
        {0x2264, 0x2264, 'y'}, {0x2265, 0x2265, 'z'}, {0x03C0, 0x03C0, '{'}, {0x00A3, 0x00A3, '}'},
    };
    for (const auto& range : ranges)
        if (ch >= range.from && ch <= range.to)
            return range.vt100;
    return 0;
}

const std::string& shorter(const std::string& a, const std::string& b) noexcept
{
    return b.size() < a.size() ? b : a;
}

std::string repeated(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

} // namespace

void TScreenWriter::setUp(const TTerminalCapabilities& capabilities, Boolean isUtf8)
{
    caps = capabilities;
    formats.clear();
    utf8 = isUtf8;
    colors.setUp(caps);
    for (std::string& glyph : lineDrawing)
        glyph.clear();
    if (!caps.smacs.empty() && !caps.rmacs.empty())
        for (size_t i = 0; i + 1 < caps.acsc.size(); i += 2)
            if (static_cast<unsigned char>(caps.acsc[i]) < 128)
                lineDrawing[static_cast<unsigned char>(caps.acsc[i])] = std::string(1, caps.acsc[i + 1]);
    forget();
}

void TScreenWriter::forget() noexcept
{
    shownSize = TPoint {0, 0};
    shown.clear();
    at = TPoint {-1, -1};
    attribute = TTerminalColors::unknown;
    lineDrawingOn = -1;
    cursorShown = -1;
}

TScreenCell& TScreenWriter::shownAt(int x, int y) noexcept
{
    return shown[size_t(y) * size_t(shownSize.x) + size_t(x)];
}

void TScreenWriter::update(const TScreenCell* cells, TPoint size, TPoint cursor,
                           Boolean cursorVisible, std::string& out)
{
    if (!cells || size.x <= 0 || size.y <= 0)
        return;
    if (size.x != shownSize.x || size.y != shownSize.y) {
        shownSize = size;
        shown.assign(size_t(size.x) * size_t(size.y), TScreenCell {unknownChar, 0, 0});
        at = TPoint {-1, -1};
    }
    for (int y = 0; y < size.y; ++y) {
        const TScreenCell* row = cells + size_t(y) * size_t(size.x);
        markChanges(row, &shownAt(0, y), size.x);
        writeRow(row, y, out);
    }
    changed.assign(size_t(size.x), 0);  // every cell is shown now
    if (cursorVisible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < size.x && cursor.y < size.y) {
        moveTo(cursor.x, cursor.y, cells + size_t(cursor.y) * size_t(size.x), out);
        if (cursorShown != 1)
            out += caps.cnorm;
        cursorShown = 1;
    } else {
        if (cursorShown != 0)
            out += caps.civis;
        cursorShown = 0;
    }
}

size_t TScreenWriter::FormatKeyHash::operator()(const FormatKey& key) const noexcept
{
    size_t hash = std::hash<const std::string*>()(key.capability);
    hash = hash * 31 + std::hash<int>()(key.p1);
    return hash * 31 + std::hash<int>()(key.p2);
}

// The arguments are positions and counts within the screen, so the sequences of one screen size
// are few; the cache starts again when a resize or two have filled it.
const std::string& TScreenWriter::formatted(const std::string& capability, int p1, int p2) const
{
    const size_t mostKept = 16384;
    FormatKey key {&capability, p1, p2};
    auto found = formats.find(key);
    if (found != formats.end())
        return found->second;
    if (formats.size() >= mostKept)
        formats.clear();
    return formats.emplace(key, TTerminalCapabilities::format(capability, p1, p2)).first->second;
}

// A cell is written when it differs from what the terminal shows, and so is the other half of a
// wide character in either: a wide character is written from its first half, and writing over
// half of one on the terminal erases the other half.
void TScreenWriter::markChanges(const TScreenCell* row, const TScreenCell* old, int width)
{
    changed.assign(size_t(width), 0);
    for (int x = 0; x < width; ++x) {
        if (sameCell(row[x], old[x]))
            continue;
        changed[size_t(x)] = 1;
        Boolean left = old[x].wide == 2 || row[x].wide == 2;
        Boolean right = old[x].wide == 1 || row[x].wide == 1;
        if (left && x > 0)
            changed[size_t(x - 1)] = 1;
        if (right && x + 1 < width)
            changed[size_t(x + 1)] = 1;
    }
}

void TScreenWriter::writeRow(const TScreenCell* row, int y, std::string& out)
{
    int width = shownSize.x;
    // Writing the last cell of the screen scrolls a terminal that wraps at once; it stays as it is.
    int last = y == shownSize.y - 1 && caps.autoMargins && !caps.eatNewlineGlitch ? width - 1 : width;
    if (last < width)
        shownAt(last, y) = row[last];
    for (int x = 0; x < last;) {
        if (!changed[size_t(x)]) {
            ++x;
            continue;
        }
        if (row[x].wide == 2 && x > 0 && row[x - 1].wide == 1) {
            ++x;  // written with its first half
            continue;
        }
        moveTo(x, y, row, out);
        if (!eraseToEnd(row, x, y, out) && !eraseRun(row, x, y, out) && !repeatRun(row, x, y, out))
            writeCell(row, x, y, out);
    }
}

// The rest of the row is blanks of one attribute: erased at once where that is shorter and the
// terminal erases in the current background.
Boolean TScreenWriter::eraseToEnd(const TScreenCell* row, int& x, int y, std::string& out)
{
    if (caps.el.empty() || !caps.backColorErase || row[x].ch != ' ' || row[x].wide != 0)
        return False;
    int width = shownSize.x;
    int lastChanged = x;
    for (int i = x; i < width; ++i) {
        if (!sameCell(row[i], row[x]))
            return False;
        if (changed[size_t(i)])
            lastChanged = i;
    }
    if (int(caps.el.size()) >= lastChanged - x + 1)
        return False;
    setAttribute(row[x].attr, out);
    out += caps.el;
    for (int i = x; i < width; ++i)
        shownAt(i, y) = row[i];
    x = width;
    return True;
}

// A run of changed blanks of one attribute inside the row: erased where erasing and moving past
// them is shorter than writing them.
Boolean TScreenWriter::eraseRun(const TScreenCell* row, int& x, int y, std::string& out)
{
    if (caps.ech.empty() || !caps.backColorErase || row[x].ch != ' ' || row[x].wide != 0)
        return False;
    int end = x;
    while (end < shownSize.x && changed[size_t(end)] && sameCell(row[end], row[x]))
        ++end;
    int count = end - x;
    std::string erase = formatted(caps.ech, count);
    std::string past;
    if (erase.empty() || !horizontalMove(x, end, row, past) || int(erase.size() + past.size()) >= count)
        return False;
    setAttribute(row[x].attr, out);
    out += erase;
    for (int i = x; i < end; ++i)
        shownAt(i, y) = row[i];
    x = end;  // the cursor stays where the erased run began
    return True;
}

// A run of one ASCII character in one attribute: the character once and a repeat count, where
// that is shorter.
Boolean TScreenWriter::repeatRun(const TScreenCell* row, int& x, int y, std::string& out)
{
    uint32_t ch = row[x].ch;
    if (caps.rep.empty() || ch < 0x20 || ch > 0x7E || row[x].wide != 0)
        return False;
    int end = x, lastChanged = x;
    while (end < shownSize.x && sameCell(row[end], row[x])) {
        if (changed[size_t(end)])
            lastChanged = end;
        ++end;
    }
    int count = lastChanged - x + 1;
    std::string repeat = formatted(caps.rep, int(ch), count);
    if (count < 2 || repeat.empty() || int(repeat.size()) >= count)
        return False;
    setAttribute(row[x].attr, out);
    setCharacterSet(False, out);
    out += repeat;
    for (int i = x; i <= lastChanged; ++i)
        shownAt(i, y) = row[i];
    advance(x, y, count);
    x += count;
    return True;
}

void TScreenWriter::writeCell(const TScreenCell* row, int& x, int y, std::string& out)
{
    TScreenCell cell = row[x];
    int width = 1;
    if (cell.wide == 1 && x + 1 < shownSize.x && row[x + 1].wide == 2)
        width = 2;
    else if (cell.wide != 0)
        cell = TScreenCell {' ', cell.attr, 0};  // half of a broken pair
    setAttribute(cell.attr, out);
    appendGlyph(cell.ch, out);
    for (int i = 0; i < width; ++i)
        shownAt(x + i, y) = row[x + i];
    advance(x, y, width);
    x += width;
}

// After writing the last column the cursor waits to wrap, or has wrapped: its place is unknown.
void TScreenWriter::advance(int x, int y, int width) noexcept
{
    at = x + width < shownSize.x ? TPoint {x + width, y} : TPoint {-1, -1};
}

void TScreenWriter::setAttribute(TColorAttr attr, std::string& out)
{
    if (attribute == int(attr))
        return;
    // A reset of the attributes may reset the character set too.
    if (colors.change(attribute, attr, out))
        lineDrawingOn = -1;
    attribute = attr;
}

void TScreenWriter::setCharacterSet(Boolean lineDrawingSet, std::string& out)
{
    if (utf8 || caps.smacs.empty() || lineDrawingOn == int(lineDrawingSet))
        return;
    out += lineDrawingSet ? caps.smacs : caps.rmacs;
    lineDrawingOn = lineDrawingSet;
}

// The bytes of a cell's character; True when they are of the alternate character set.
Boolean TScreenWriter::cellText(const TScreenCell& cell, std::string& text) const
{
    uint32_t ch = printable(cell.ch);
    if (utf8 || ch < 0x80) {
        if (utf8)
            appendUtf8(text, ch);
        else
            text += char(ch);
        return False;
    }
    char vt100 = vt100LineDrawing(ch);
    if (vt100 && !lineDrawing[size_t(vt100)].empty()) {
        text += lineDrawing[size_t(vt100)];
        return True;
    }
    text += '?';
    return False;
}

void TScreenWriter::appendGlyph(uint32_t ch, std::string& out)
{
    std::string text;
    setCharacterSet(cellText(TScreenCell {ch, 0, 0}, text), out);
    out += text;
}

// The cheapest way from where the cursor is to (x, y): an absolute move, or from a known place
// a vertical move, a carriage return, and a horizontal move.
void TScreenWriter::moveTo(int x, int y, const TScreenCell* row, std::string& out)
{
    if (at.x == x && at.y == y)
        return;
    std::string best = formatted(caps.cup, y, x);
    if (x == 0 && y == 0 && !caps.home.empty())
        best = shorter(best, caps.home);
    if (at.x >= 0) {
        std::string vertical = verticalMove(at.y, y);
        std::string horizontal;
        if (at.y == y || !vertical.empty()) {
            if (horizontalMove(at.x, x, row, horizontal))
                best = shorter(best, vertical + horizontal);
            if (!caps.cr.empty() && horizontalMove(0, x, row, horizontal))
                best = shorter(best, caps.cr + vertical + horizontal);
        }
    }
    out += best;
    at = TPoint {x, y};
}

// The shortest horizontal move within a row: a move sequence or, forwards, the unchanged cells in
// between written again (only plain cells in the attribute already set). False when the
// terminal has no way.
Boolean TScreenWriter::horizontalMove(int from, int to, const TScreenCell* row, std::string& move) const
{
    move.clear();
    if (from == to)
        return True;
    int count = to > from ? to - from : from - to;
    const std::string& one = to > from ? caps.cuf1 : caps.cub1;
    const std::string& many = to > from ? caps.cuf : caps.cub;
    std::string candidates[4] = {formatted(many, count),
                                 count <= longestRepeatedMove ? repeated(one, count) : std::string(),
                                 formatted(caps.hpa, to), std::string()};
    if (to > from) {
        Boolean plain = utf8 || caps.smacs.empty() || lineDrawingOn == 0;
        for (int i = from; plain && i < to; ++i) {
            const TScreenCell& cell = row[i];
            plain = !changed[size_t(i)] && cell.wide == 0 && int(cell.attr) == attribute
                    && !cellText(cell, candidates[3]);
        }
        if (!plain)
            candidates[3].clear();
    }
    Boolean found = False;
    for (const std::string& candidate : candidates) {
        if (candidate.empty() || (found && candidate.size() >= move.size()))
            continue;
        move = candidate;
        found = True;
    }
    return found;
}

std::string TScreenWriter::verticalMove(int from, int to) const
{
    if (from == to)
        return std::string();
    int count = to > from ? to - from : from - to;
    const std::string& one = to > from ? caps.cud1 : caps.cuu1;
    const std::string& many = to > from ? caps.cud : caps.cuu;
    std::string best = formatted(many, count);
    if (!one.empty() && count <= longestRepeatedMove)
        best = best.empty() ? repeated(one, count) : shorter(best, repeated(one, count));
    std::string absolute = formatted(caps.vpa, to);
    if (!absolute.empty())
        best = best.empty() ? absolute : shorter(best, absolute);
    return best;
}
