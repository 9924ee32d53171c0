#include "platform/tscreenwriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/tasciifallback.h"
#include "platform/tutf8.h"
#include "tscreencell.h"

namespace {

// Never a code point: marks a cell whose content on the terminal is unknown.
const uint32_t unknownChar = 0xFFFFFFFFu;
// Relative moves longer than this are never cheaper than an absolute one.
const int longestRepeatedMove = 8;
// Parameters up to this are priced from a table; larger ones (screens wider than this) are
// formatted each time.
const int pricedParameters = 512;

uint32_t printable(uint32_t ch) noexcept
{
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000))
        return ' ';
    return ch;
}

// A blank and nothing drawn over it: what erasing leaves.
bool isBlank(const TScreenCell& cell) noexcept
{
    return cell.ch == ' ' && cell.wide == 0 && cellMarks(cell).empty();
}

// The VT100 line-drawing character that draws a code point on a terminal without UTF-8 (double
// lines as single ones, shades as the checkerboard); 0 for none.
char vt100LineDrawing(uint32_t ch) noexcept
{
    static const struct {
        uint32_t from, to;
        char vt100;
    } ranges[] = {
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

// Cells without padding are alike when their bytes are (alike bytes are alike cells in any case),
// which is a quicker comparison, of a cell and of a whole row.
constexpr bool cellsAlikeAsBytes = std::has_unique_object_representations_v<TScreenCell>;

bool alike(const TScreenCell& a, const TScreenCell& b) noexcept
{
    if (cellsAlikeAsBytes)
        return std::memcmp(&a, &b, sizeof(TScreenCell)) == 0;
    return sameCell(a, b);
}

// Marks the cells from x to end that differ; true when a cell of either row among them is half of
// a wide character. A cell without padding is compared as its bytes, here as words: the first
// holds the wide byte, whatever the byte order.
bool markDifferences(const TScreenCell* row, const TScreenCell* old, int x, int end,
                     char* changed) noexcept
{
    if constexpr (cellsAlikeAsBytes && sizeof(TScreenCell) == 2 * sizeof(uint64_t)) {
        static_assert(offsetof(TScreenCell, wide) < sizeof(uint64_t), "wide is in the first word");
        static const uint64_t wideByte = [] {
            TScreenCell probe{0, 0, 0xFF, {}};
            uint64_t word;
            std::memcpy(&word, &probe, sizeof(word));
            return word;
        }();
        uint64_t either = 0;
        for (; x < end; ++x) {
            uint64_t a[2], b[2];
            std::memcpy(a, &row[x], sizeof(a));
            std::memcpy(b, &old[x], sizeof(b));
            changed[x] = char(((a[0] ^ b[0]) | (a[1] ^ b[1])) != 0);
            either |= a[0] | b[0];
        }
        return (either & wideByte) != 0;
    } else {
        bool wide = false;
        for (; x < end; ++x) {
            changed[x] = char(!alike(row[x], old[x]));
            wide |= (row[x].wide | old[x].wide) != 0;
        }
        return wide;
    }
}

// Takes the candidate move where it is the first or shorter than the best so far (the earlier
// of two as short wins).
template <class Move>
void consider(const Move& candidate, Move& best, Boolean& found) noexcept
{
    if (candidate.size == 0 || (found && candidate.size >= best.size))
        return;
    best = candidate;
    found = True;
}

} // namespace

// Inline: the writer's inner loops compare every cell with them.
// Alike cells, or blanks that look the same.
inline Boolean TScreenWriter::showsAlike(const TScreenCell& a, const TScreenCell& b) const noexcept
{
    return alike(a, b) || (isBlank(a) && isBlank(b) && blankLook[a.attr] == blankLook[b.attr]);
}

// Whether the cell shows as it should when written with the attribute set (it is the cell's, or
// the cell is a blank that looks the same in it).
inline Boolean TScreenWriter::writableIn(const TScreenCell& cell, int attr) const noexcept
{
    return int(cell.attr) == attr ||
           (attr >= 0 && isBlank(cell) && blankLook[cell.attr] == blankLook[attr & 0xFF]);
}

void TScreenWriter::setUp(const TTerminalCapabilities& capabilities, Boolean isUtf8)
{
    caps = capabilities;
    formats.clear();
    utf8 = isUtf8;
    colors.setUp(caps);
    everyAttributeShown = True;
    for (int attr = 0; attr < 256; ++attr) {
        shownAttr[attr] = colors.shownAs(TColorAttr(attr));
        blankLook[attr] = int16_t(colors.blankLook(TColorAttr(attr)));
        everyAttributeShown = everyAttributeShown && shownAttr[attr] == attr;
    }
    const std::string* priced[priceTables] = {&caps.cuf, &caps.cub, &caps.cud, &caps.cuu,
                                              &caps.hpa, &caps.vpa, &caps.ech, &caps.rep};
    for (int table = 0; table < priceTables; ++table)
        prices[table] = Prices{priced[table], std::vector<int16_t>(size_t(pricedParameters), -1)};
    cupPrices.clear();
    // A repeat of one character, or an erase, is at least as long as this: the count only adds
    // digits.
    shortestRepeat = std::max(int(price(repPrices, 1)), 1);
    shortestErase = std::max(int(price(echPrices, 1)), 1);
    // No forward move along a row is shorter than this (an address has two numbers).
    shortestForward = formatted(caps.cup, 0, 0).size();
    for (size_t candidate : {caps.cuf1.size(), price(cufPrices, 1), price(hpaPrices, 0)})
        if (candidate > 0)
            shortestForward = std::min(shortestForward, candidate);
    for (std::string& glyph : lineDrawing)
        glyph.clear();
    if (!caps.smacs.empty() && !caps.rmacs.empty())
        for (size_t i = 0; i + 1 < caps.acsc.size(); i += 2)
            if (static_cast<unsigned char>(caps.acsc[i]) < 128)
                lineDrawing[static_cast<unsigned char>(caps.acsc[i])] =
                    std::string(1, caps.acsc[i + 1]);
    forget();
}

void TScreenWriter::forget() noexcept
{
    shownSize = TPoint{0, 0};
    shown.clear();
    at = TPoint{-1, -1};
    wrapRow = -1;
    attribute = TTerminalColors::unknown;
    lineDrawingOn = -1;
    cursorShown = -1;
}

void TScreenWriter::clearedAfterReset() noexcept
{
    forget();
    at = TPoint{0, 0};
    attribute = TTerminalColors::resetState;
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
        shown.assign(size_t(size.x) * size_t(size.y), TScreenCell{unknownChar, 0, 0, {}});
        cupPrices.assign(shown.size(), -1);
        if (at.x != 0 || at.y != 0)
            at = TPoint{-1, -1}; // the top left is the top left of any size
        wrapRow = -1;
    }
    for (int y = 0; y < size.y; ++y) {
        const TScreenCell* row = asShown(cells + size_t(y) * size_t(size.x), size.x);
        if (markChanges(row, &shownAt(0, y), size.x))
            writeRow(row, y, out);
    }
    changed.assign(size_t(size.x), 0); // every cell is shown now
    Boolean onScreen = cursor.x >= 0 && cursor.y >= 0 && cursor.x < size.x && cursor.y < size.y;
    // A hidden cursor is put in its place too: screen readers and braille displays follow the
    // terminal's cursor whether it shows or not. moveTo writes nothing when it is there already.
    if (onScreen)
        moveTo(cursor.x, cursor.y, asShown(cells + size_t(cursor.y) * size_t(size.x), size.x), out);
    if (cursorVisible && onScreen) {
        if (cursorShown != 1)
            out += caps.cnorm;
        cursorShown = 1;
    } else {
        if (cursorShown != 0)
            out += caps.civis;
        cursorShown = 0;
    }
}

// The row with each attribute as the terminal shows it (the row itself where every attribute
// shows as it is), valid until the next call.
const TScreenCell* TScreenWriter::asShown(const TScreenCell* row, int width)
{
    if (everyAttributeShown)
        return row;
    rowAsShown.assign(row, row + width);
    for (TScreenCell& cell : rowAsShown)
        cell.attr = shownAttr[cell.attr];
    return rowAsShown.data();
}

void TScreenWriter::setAttributeFor(const TScreenCell& cell, std::string& out)
{
    if (!writableIn(cell, attribute))
        setAttribute(cell.attr, out);
}

// Blanks marked as changed that look as they did are not changed.
void TScreenWriter::unmarkAlikeBlanks(const TScreenCell* row, const TScreenCell* old, int from,
                                      int end)
{
    if (everyAttributeShown)
        return; // where every attribute shows, every blank's attribute does
    for (int x = from; x < end; ++x)
        if (changed[size_t(x)] && showsAlike(row[x], old[x]))
            changed[size_t(x)] = 0;
}

// The arguments are positions and counts within the screen, so the sequences in use are few;
// the table holds those of several frames. It is a set-associative cache: a key has a set of four
// slots, and a new one takes the slot of the set that was used longest ago.
std::string_view TScreenWriter::formatted(const std::string& capability, int p1, int p2) const
{
    const size_t ways = 4, sets = 256; // sets: a power of two
    if (capability.empty())
        return capability;
    if (p1 < INT16_MIN || p1 > INT16_MAX || p2 < INT16_MIN || p2 > INT16_MAX) {
        longFormat = TTerminalCapabilities::format(capability, p1, p2);
        return longFormat;
    }
    if (formats.empty())
        formats.resize(ways * sets);
    uint64_t hash = uint64_t(reinterpret_cast<uintptr_t>(&capability)) ^
                    (uint64_t(uint32_t(p1)) << 24) ^ uint64_t(uint32_t(p2));
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull; // splitmix64's mix
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
    Formatted* set = &formats[(size_t(hash ^ (hash >> 31)) & (sets - 1)) * ways];
    Formatted* oldest = set;
    for (Formatted* slot = set; slot != set + ways; ++slot) {
        if (slot->capability == &capability && slot->p1 == p1 && slot->p2 == p2) {
            slot->used = ++lookups;
            return std::string_view(slot->text, slot->length);
        }
        if (slot->used < oldest->used)
            oldest = slot;
    }
    std::string text = TTerminalCapabilities::format(capability, p1, p2);
    if (text.size() > sizeof(oldest->text)) {
        longFormat = std::move(text); // too long to keep: every terminal's moves are shorter
        return longFormat;
    }
    *oldest = Formatted{&capability, int16_t(p1), int16_t(p2), ++lookups, uint8_t(text.size()), {}};
    std::copy(text.begin(), text.end(), oldest->text);
    return std::string_view(oldest->text, oldest->length);
}

// A repeat is priced as one of 'x': the character it repeats is one byte of the sequence.
size_t TScreenWriter::price(int table, int p1) const
{
    const std::string& capability = *prices[table].capability;
    auto format = [&] {
        return table == repPrices ? formatted(capability, 'x', p1).size()
                                  : formatted(capability, p1).size();
    };
    if (p1 < 0 || p1 >= pricedParameters)
        return format();
    int16_t& size = prices[table].sizes[size_t(p1)];
    if (size < 0)
        size = int16_t(format());
    return size_t(size);
}

size_t TScreenWriter::cupPrice(int y, int x) const
{
    int16_t& size = cupPrices[size_t(y) * size_t(shownSize.x) + size_t(x)];
    if (size < 0)
        size = int16_t(formatted(caps.cup, y, x).size());
    return size_t(size);
}

// A cell is written when it differs from what the terminal shows, and so is the other half of a
// wide character in either: a wide character is written from its first half, and writing over
// half of one on the terminal erases the other half. False when the row is shown as it is.
Boolean TScreenWriter::markChanges(const TScreenCell* row, const TScreenCell* old, int width)
{
    int x = 0;
    if (cellsAlikeAsBytes) {
        // Most rows are as the terminal shows them, and say so in one comparison.
        if (std::memcmp(row, old, size_t(width) * sizeof(TScreenCell)) == 0)
            return False;
    }
    while (x < width && showsAlike(row[x], old[x]))
        ++x;
    if (x == width)
        return False;
    // The cells from the last change on are left unmarked without comparing them twice.
    int end = width;
    while (showsAlike(row[end - 1], old[end - 1]))
        --end;
    changedEnd = std::min(end + 1, width); // a wide pair may mark the cell after the last change
    changed.assign(size_t(width), 0);
    Boolean wide = markDifferences(row, old, x, end, changed.data());
    unmarkAlikeBlanks(row, old, x, end);
    if (!wide)
        return True;
    for (x = 0; x < width; ++x) {
        if ((row[x].wide == 0 && old[x].wide == 0) || alike(row[x], old[x]))
            continue;
        Boolean left = old[x].wide == 2 || row[x].wide == 2;
        Boolean right = old[x].wide == 1 || row[x].wide == 1;
        if (left && x > 0)
            changed[size_t(x - 1)] = 1;
        if (right && x + 1 < width)
            changed[size_t(x + 1)] = 1;
    }
    return True;
}

void TScreenWriter::writeRow(const TScreenCell* row, int y, std::string& out)
{
    int width = shownSize.x;
    // Writing the last cell of the screen scrolls a terminal that wraps at once; it stays as it is.
    int last =
        y == shownSize.y - 1 && caps.autoMargins && !caps.eatNewlineGlitch ? width - 1 : width;
    if (last < width)
        shownAt(last, y) = row[last];
    sameTailFrom = width - 1;
    while (sameTailFrom > 0 && showsAlike(row[sameTailFrom - 1], row[width - 1]))
        --sameTailFrom;
    lastChanged = changedEnd - 1;
    while (lastChanged > 0 && !changed[size_t(lastChanged)])
        --lastChanged;
    for (int x = 0; x < last;) {
        if (!changed[size_t(x)]) {
            // On to the next changed cell, past the unchanged ones in one search.
            const void* next = std::memchr(&changed[size_t(x)], 1, size_t(last - x));
            if (next == nullptr)
                break;
            x = int(static_cast<const char*>(next) - changed.data());
            continue;
        }
        if (row[x].wide == 2 && x > 0 && row[x - 1].wide == 1) {
            ++x; // written with its first half
            continue;
        }
        moveTo(x, y, row, out);
        if (!writePlain(row, x, y, last, out) && !eraseToEnd(row, x, y, out) &&
            !eraseRun(row, x, y, out) && !repeatRun(row, x, y, out))
            writeCell(row, x, y, out);
    }
}

// Changed ASCII cells of one attribute without marks, none followed by a cell like it (the start
// of a run that may be repeated or erased) nor in the row's alike end (which may be erased):
// nothing is shorter than their characters, so they are written at once. So are unchanged ASCII
// cells of that attribute between two such runs, where fewer of them than the shortest move lie
// between: moveTo would write them again, so one pass over the row does what a move and a
// second pass would.
Boolean TScreenWriter::writePlain(const TScreenCell* row, int& x, int y, int last, std::string& out)
{
    // A blank first is written in the attribute set where it looks the same there.
    TColorAttr attr = writableIn(row[x], attribute) ? TColorAttr(attribute) : row[x].attr;
    int limit = std::min(last, sameTailFrom);
    auto plainCell = [&](int i) {
        return writableIn(row[i], attr) && row[i].ch - 0x20u < 0x5Fu && row[i].wide == 0 &&
               row[i].marks[0] == '\0';
    };
    auto plainChange = [&](int i) {
        return i < limit && changed[size_t(i)] && plainCell(i) &&
               (row[i].ch != row[i + 1].ch || !showsAlike(row[i], row[i + 1]));
    };
    int end = x;
    while (plainChange(end))
        ++end;
    if (end == x)
        return False;
    for (;;) {
        int next = end;
        while (next < limit && !changed[size_t(next)] && size_t(next - end) < shortestForward &&
               plainCell(next))
            ++next;
        if (next == end || size_t(next - end) >= shortestForward || !plainChange(next))
            break;
        for (end = next; plainChange(end);)
            ++end;
    }
    setAttribute(attr, out);
    setCharacterSet(False, out);
    size_t from = out.size();
    out.resize(from + size_t(end - x));
    for (int i = x; i < end; ++i)
        out[from++] = char(row[i].ch);
    std::copy(row + x, row + end, &shownAt(x, y));
    advance(x, y, end - x);
    x = end;
    return True;
}

// The rest of the row is blanks of one attribute: erased at once where that is shorter and the
// terminal erases in the current background.
Boolean TScreenWriter::eraseToEnd(const TScreenCell* row, int& x, int y, std::string& out)
{
    if (x < sameTailFrom || caps.el.empty() || !caps.backColorErase || !isBlank(row[x]) ||
        int(caps.el.size()) >= lastChanged - x + 1)
        return False;
    int width = shownSize.x;
    setAttributeFor(row[x], out);
    out += caps.el;
    std::copy(row + x, row + width, &shownAt(x, y));
    x = width;
    return True;
}

// A run of blanks of one attribute inside the row, over blanks that the terminal shows already
// (so that a column that becomes blank is one erase across the gaps between its changed cells):
// erased where erasing and then moving on is shorter than writing the blanks, and than repeating
// one blank where the terminal repeats.
Boolean TScreenWriter::eraseRun(const TScreenCell* row, int& x, int y, std::string& out)
{
    if (caps.ech.empty() || !caps.backColorErase || !isBlank(row[x]))
        return False;
    int width = shownSize.x;
    int end = x, lastInRun = x;
    for (; end < width && showsAlike(row[end], row[x]); ++end)
        if (changed[size_t(end)])
            lastInRun = end;
    int count = lastInRun - x + 1;
    if (count <= shortestErase)
        return False;
    size_t eraseSize = price(echPrices, count);
    if (eraseSize == 0 || eraseSize >= size_t(count))
        return False;
    // Where the cursor goes next: the next changed cell of the row, if any.
    int next = end;
    while (next < width && !changed[size_t(next)])
        ++next;
    size_t written = size_t(count), erased = eraseSize;
    if (count > shortestRepeat && !caps.rep.empty())
        written = std::min(written, price(repPrices, count));
    if (next < width) {
        MovePart fromErase, fromWritten;
        if (!horizontalMove(x, next, row, fromErase))
            return False;
        erased += fromErase.size;
        // Moving on after writing only adds to what writing costs.
        if (erased >= written && horizontalMove(lastInRun + 1, next, row, fromWritten))
            written += fromWritten.size;
    }
    if (erased >= written)
        return False;
    setAttributeFor(row[x], out);
    out += formatted(caps.ech, count);
    std::copy(row + x, row + lastInRun + 1, &shownAt(x, y));
    x = lastInRun + 1; // the cursor stays where the erased run began
    return True;
}

// A run of one ASCII character in one attribute: the character once and a repeat count, where
// that is shorter.
Boolean TScreenWriter::repeatRun(const TScreenCell* row, int& x, int y, std::string& out)
{
    uint32_t ch = row[x].ch;
    if (caps.rep.empty() || ch < 0x20 || ch > 0x7E || row[x].wide != 0 ||
        !cellMarks(row[x]).empty())
        return False;
    int end = x, lastInRun = x;
    while (end < shownSize.x && showsAlike(row[end], row[x])) {
        if (changed[size_t(end)])
            lastInRun = end;
        ++end;
    }
    int count = lastInRun - x + 1;
    if (count <= shortestRepeat || price(repPrices, count) >= size_t(count))
        return False; // no repeat sequence is shorter than the run
    std::string_view repeat = formatted(caps.rep, int(ch), count);
    if (repeat.empty() || repeat.size() >= size_t(count))
        return False;
    setAttributeFor(row[x], out);
    setCharacterSet(False, out);
    out += repeat;
    std::copy(row + x, row + lastInRun + 1, &shownAt(x, y));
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
        cell = TScreenCell{' ', cell.attr, 0, {}}; // half of a broken pair
    setAttributeFor(cell, out);
    appendGlyph(cell, out);
    std::copy(row + x, row + x + width, &shownAt(x, y));
    advance(x, y, width);
    x += width;
}

// After writing the last column the cursor waits to wrap, or has wrapped: its place is unknown.
// A terminal that does not wait has wrapped to the next row; one that waits (xenl) is in this row
// still, where only a carriage return is sure to go to its start.
void TScreenWriter::advance(int x, int y, int width) noexcept
{
    wrapRow = -1;
    if (x + width < shownSize.x)
        at = TPoint{x + width, y};
    else if (caps.autoMargins && !caps.eatNewlineGlitch && y + 1 < shownSize.y)
        at = TPoint{0, y + 1};
    else {
        at = TPoint{-1, -1};
        if (caps.autoMargins && caps.eatNewlineGlitch)
            wrapRow = y;
    }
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

// The bytes of a cell's character: with its combining marks where the terminal takes UTF-8,
// otherwise in ASCII and the line-drawing set alone. True when they are of the line-drawing set.
Boolean TScreenWriter::cellText(const TScreenCell& cell, std::string& text) const
{
    uint32_t ch = printable(cell.ch);
    if (utf8) {
        appendUtf8(text, ch);
        std::string_view marks = cellMarks(cell);
        text.append(marks.data(), marks.size());
        return False;
    }
    if (ch < 0x80) {
        text += char(ch);
        return False;
    }
    char vt100 = vt100LineDrawing(ch);
    if (vt100 && !lineDrawing[uchar(vt100)].empty()) {
        text += lineDrawing[uchar(vt100)];
        return True;
    }
    text += asciiFallback(ch);
    if (cell.wide == 1)
        text += ' '; // the stand-in of a wide character takes one cell of its two
    return False;
}

void TScreenWriter::appendGlyph(const TScreenCell& cell, std::string& out)
{
    if (cell.ch >= 0x20 && cell.ch < 0x7F && cell.marks[0] == '\0') {
        setCharacterSet(False, out);
        out += char(cell.ch);
        return;
    }
    std::string text;
    setCharacterSet(cellText(cell, text), out);
    out += text;
}

// The cheapest way from where the cursor is to (x, y): an absolute move, or from a known place
// a vertical move, a carriage return, and a horizontal move.
void TScreenWriter::moveTo(int x, int y, const TScreenCell* row, std::string& out)
{
    if (at.x == x && at.y == y)
        return;
    if (at.y == y && at.x >= 0 && at.x < x && rewriteBeatsEveryMove(at.x, x, row, out)) {
        at.x = x;
        return;
    }
    Boolean home = x == 0 && y == 0 && !caps.home.empty() && caps.home.size() < cupPrice(y, x);
    size_t best = home ? caps.home.size() : cupPrice(y, x);
    enum { absolute, relative, afterReturn } way = absolute;
    MovePart vertical, horizontal, fromStart;
    if (at.x < 0 && wrapRow >= 0 && !caps.cr.empty() && verticalMove(wrapRow, y, vertical)) {
        if (horizontalMove(0, x, row, fromStart) &&
            caps.cr.size() + vertical.size + fromStart.size < best)
            way = afterReturn;
    } else if (at.x >= 0 && verticalMove(at.y, y, vertical)) {
        if (horizontalMove(at.x, x, row, horizontal) && vertical.size + horizontal.size < best) {
            way = relative;
            best = vertical.size + horizontal.size;
        }
        // From the start of the row a move is a byte at least, unless it is to the start.
        size_t fromStartAtLeast = caps.cr.size() + vertical.size + (x > 0 ? 1 : 0);
        if (!caps.cr.empty() && fromStartAtLeast < best && horizontalMove(0, x, row, fromStart) &&
            caps.cr.size() + vertical.size + fromStart.size < best)
            way = afterReturn;
    }
    switch (way) {
    case absolute: out += home ? caps.home : formatted(caps.cup, y, x); break;
    case relative:
        appendMove(vertical, row, out);
        appendMove(horizontal, row, out);
        break;
    case afterReturn:
        out += caps.cr;
        appendMove(vertical, row, out);
        appendMove(fromStart, row, out);
        break;
    }
    at = TPoint{x, y};
    wrapRow = -1;
}

// The common move over a few unchanged cells of the row: writing them again is shorter than any
// move sequence can be, so nothing else is priced.
Boolean TScreenWriter::rewriteBeatsEveryMove(int from, int to, const TScreenCell* row,
                                             std::string& out) const
{
    if (size_t(to - from) >= shortestForward)
        return False;
    size_t size = rewriteSize(from, to, row);
    if (size == 0 || size >= shortestForward)
        return False;
    for (int i = from; i < to; ++i)
        cellText(row[i], out);
    return True;
}

// The shortest horizontal move within a row: a move sequence or, forwards, the unchanged cells in
// between written again (only plain cells in the attribute already set). False when the
// terminal has no way.
Boolean TScreenWriter::horizontalMove(int from, int to, const TScreenCell* row,
                                      MovePart& move) const
{
    Boolean forwards = to > from;
    Boolean found = lineMove(from, to, forwards ? caps.cuf1 : caps.cub1,
                             forwards ? cufPrices : cubPrices, hpaPrices, move);
    // Every cell written again is a byte at least.
    if (forwards && (!found || size_t(to - from) < move.size))
        consider(MovePart{nullptr, False, 0, 0, from, to, rewriteSize(from, to, row)}, move, found);
    return found || from == to;
}

// The shortest vertical move; True with an empty move when there is none to make.
Boolean TScreenWriter::verticalMove(int from, int to, MovePart& move) const
{
    Boolean down = to > from;
    return lineMove(from, to, down ? caps.cud1 : caps.cuu1, down ? cudPrices : cuuPrices, vpaPrices,
                    move) ||
           from == to;
}

// The shortest of a step repeated, a counted move and an absolute one, along a row or a column;
// False when there is none (or no move to make, which leaves the move empty). Only the sizes are
// compared; the move is built once, for the one taken (the earlier of two as short).
Boolean TScreenWriter::lineMove(int from, int to, const std::string& one, int many, int absolute,
                                MovePart& move) const
{
    move = MovePart();
    if (from == to)
        return False;
    int count = to > from ? to - from : from - to;
    enum { none, counted, repeated, direct } way = none;
    size_t best = 0;
    auto take = [&](decltype(way) candidate, size_t size) {
        if (size != 0 && (way == none || size < best)) {
            way = candidate;
            best = size;
        }
    };
    take(counted, price(many, count));
    if (count <= longestRepeatedMove)
        take(repeated, one.size() * size_t(count));
    take(direct, price(absolute, to));
    switch (way) {
    case none: return False;
    case counted: move = MovePart{prices[many].capability, True, count, 1, 0, 0, best}; break;
    case repeated: move = MovePart{&one, False, 0, count, 0, 0, best}; break;
    case direct: move = MovePart{prices[absolute].capability, True, to, 1, 0, 0, best}; break;
    }
    return True;
}

// The bytes that write the cells again, or 0 when one of them is changed, of another attribute
// or drawn with the alternate character set.
size_t TScreenWriter::rewriteSize(int from, int to, const TScreenCell* row) const noexcept
{
    if (!utf8 && !caps.smacs.empty() && lineDrawingOn != 0)
        return 0;
    size_t size = 0;
    for (int i = from; i < to; ++i) {
        const TScreenCell& cell = row[i];
        int bytes = plainTextSize(cell);
        if (changed[size_t(i)] || cell.wide != 0 || !writableIn(cell, attribute) || bytes < 0)
            return 0;
        size += size_t(bytes);
    }
    return size;
}

// The bytes of a cell's character as cellText writes them; -1 for the alternate character set.
int TScreenWriter::plainTextSize(const TScreenCell& cell) const noexcept
{
    uint32_t ch = printable(cell.ch);
    if (utf8)
        return utf8Length(ch) + int(cellMarks(cell).size());
    if (ch < 0x80)
        return 1;
    char vt100 = vt100LineDrawing(ch);
    return vt100 && !lineDrawing[uchar(vt100)].empty() ? -1 : 1;
}

void TScreenWriter::appendMove(const MovePart& part, const TScreenCell* row, std::string& out) const
{
    if (part.capability != nullptr) {
        for (int i = 0; i < part.times; ++i)
            out += part.parameterised ? formatted(*part.capability, part.p1) : *part.capability;
        return;
    }
    for (int i = part.rewriteFrom; i < part.rewriteTo; ++i)
        cellText(row[i], out);
}
