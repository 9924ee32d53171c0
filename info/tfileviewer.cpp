#include "info/tfileviewer.h"

#include <algorithm>
#include <cstring>
#include <string>

#define Uses_TDrawBuffer
#define Uses_TText
#include <tvision/tv.h>

#include "fileio/dostextreader.h"
#include "info/tlinecollection.h"

namespace {

// Shown in place of the file, whatever name was asked for: the viewer only ever shows the
// changelog.
const char cantOpenNotice[] = "Could not open CHANGE.log file";
const int cantOpenNoticeSize = 50;

// The most one reading takes of the file: twice what the viewer can hold (maxCollectionSize
// lines of maxStoredLineLength), so that a file of CR bytes, which add no line, cannot keep it reading.
const long long maxChangelogBytes = 8LL * 1024 * 1024;

// Reads one line by the viewer's rules into buf (room + 1 bytes): a line feed ends the line and
// is consumed, a full buffer ends it without consuming more, so the rest of a long physical line
// becomes the next line. The reader copies whole runs of plain bytes at a time. Returns the
// line's length up to its first NUL, or -1 when the data ended before anything was taken. A
// read error ends the data: the part of the line taken before it still counts.
int readLine(DosTextReader& reader, char* buf, int room)
{
    if (reader.getLine(buf, room + 1) == nullptr)
        return reader.failed() && buf[0] != '\0' ? int(std::strlen(buf)) : -1;
    int length = int(std::strlen(buf));
    if (length > 0 && buf[length - 1] == '\n')
        buf[--length] = '\0';
    return length;
}

// The bytes the framework decodes as the one character that lead begins, were the continuation
// bytes it needs there: 1 for a byte that begins no character of several bytes. A lead's second
// byte may be limited to part of the continuation range (E0 needs A0 and up, F4 below 90), so
// both halves are tried.
size_t characterLengthBegunBy(unsigned char lead)
{
    size_t longest = 1;
    for (unsigned char second : {0x80, 0xA0}) {
        const char whole[] = {char(lead), char(second), char(0x80), char(0x80)};
        longest = std::max(longest, TText::next(TStringView(whole, sizeof(whole))));
    }
    return longest;
}

bool isContinuationByte(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The bytes at the end of text that begin a UTF-8 character the end cuts off (0 when the last
// character is whole): its lead, within the last three bytes, and the continuation bytes after
// it, fewer than the character needs. What the lead is followed by later is not known yet.
int cutCharacterLength(const char* text, int length)
{
    for (int back = 1; back <= 3 && back <= length; ++back) {
        unsigned char b = static_cast<unsigned char>(text[length - back]);
        if (isContinuationByte(b))
            continue;
        return characterLengthBegunBy(b) > size_t(back) ? back : 0;
    }
    return 0;
}

// "12,345": a count with its thousands set apart.
std::string withThousands(long long count)
{
    std::string digits = std::to_string(count);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

// The last line of a file longer than the viewer holds. A reading that stopped at the byte
// limit, or at a read error, counted only the lines it reached.
std::string linesNotShownNotice(long long count, bool countIsComplete)
{
    return std::string("... ") + (countIsComplete ? "" : "at least ") + withThousands(count) +
           (count == 1 ? " more line not shown" : " more lines not shown");
}

} // namespace

TFileViewer::TFileViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         const char* aFileName) noexcept
    : TScroller(bounds, aHScrollBar, aVScrollBar), fileName(nullptr), fileLines(nullptr),
      isValid(True)
{
    growMode = gfGrowHiX | gfGrowHiY;
    readFile(aFileName);
}

TFileViewer::~TFileViewer()
{
    delete[] fileName;
    TObject::destroy(fileLines);
}

void TFileViewer::readFile(const char* fName)
{
    delete[] fileName;
    limit.x = 0;
    fileName = newStr(fName);
    TObject::destroy(fileLines);
    fileLines = new TLineCollection(5, 5);

    DosTextReader reader;
    if (fName == nullptr || !reader.open(fName, maxChangelogBytes)) {
        isValid = False;
        storeCantOpenNotice();
    } else {
        readLines(reader);
        isValid = True;
    }
    limit.y = fileLines->getCount();
}

void TFileViewer::storeCantOpenNotice()
{
    char* notice = new char[cantOpenNoticeSize];
    std::strcpy(notice, cantOpenNotice);
    fileLines->insert(notice);
}

// A read error ends the data like its end would: what was read so far is kept. A long line is
// stored in pieces of at most maxStoredLineLength bytes, and a UTF-8 character that the end of a piece
// would cut begins the next piece instead. The collection would end the program rather than grow
// past maxCollectionSize, so a file of more lines keeps its first maxCollectionSize - 1, and the
// last line says how many more the file holds; those are counted, not stored.
void TFileViewer::readLines(DosTextReader& reader)
{
    char line[maxStoredLineLength + 1];
    char lastRoomLine[maxStoredLineLength + 1];
    int lastRoomLength = 0;
    long long beyondRoom = 0; // lines from the collection's last place on
    int carried = 0;
    reader.keepContentHash(false); // nothing asks whether the file changed since
    for (;;) {
        int room = maxStoredLineLength - carried;
        int length = readLine(reader, line + carried, room);
        if (length < 0 && carried == 0)
            break;
        int total = length < 0 ? carried : carried + length;
        int cut = length == room ? cutCharacterLength(line, total) : 0;
        int kept = total - cut;
        if (fileLines->getCount() < maxCollectionSize - 1)
            storeLine(line, kept);
        else if (beyondRoom++ == 0) {
            std::memcpy(lastRoomLine, line, size_t(kept));
            lastRoomLength = kept;
        }
        if (length < 0)
            break;
        std::memmove(line, line + total - cut, size_t(cut));
        carried = cut;
    }
    if (beyondRoom == 1)
        storeLine(lastRoomLine, lastRoomLength);
    else if (beyondRoom > 1) {
        std::string notice =
            linesNotShownNotice(beyondRoom, !reader.truncated() && !reader.failed());
        storeLine(notice.c_str(), int(notice.size()));
    }
}

// A NUL inside the line ends the stored copy: length counts up to it. The text is as wide as its
// widest line in cells; no line has more cells than bytes, so only a longer one is measured.
void TFileViewer::storeLine(const char* line, int length)
{
    if (length > limit.x) {
        int cells = strwidth(TStringView(line, size_t(length)));
        if (cells > limit.x)
            limit.x = cells;
    }
    // readFile made fileLines a TLineCollection.
    static_cast<TLineCollection*>(fileLines)->insertCopy(line, size_t(length));
}

const char* TFileViewer::lineAt(int index)
{
    if (index < 0 || index >= fileLines->getCount())
        return nullptr;
    return static_cast<const char*>(fileLines->at(index));
}

// The text goes to the screen as it is: a tab is one cell and a tilde is a tilde, so the line is
// moved as plain text rather than as a control string. delta.x counts cells, and a UTF-8
// character takes its cell width.
void TFileViewer::draw()
{
    // Only the normal attribute (the pair's low byte) is used.
    TColorAttr color = getColor(0x0301);
    TDrawBuffer b;
    for (int i = 0; i < size.y; i++) {
        b.moveChar(0, ' ', color, ushort(size.x));
        const char* line = lineAt(delta.y + i);
        if (line != nullptr)
            b.moveStr(0, line, color, ushort(size.x), ushort(delta.x));
        writeLine(0, short(i), short(size.x), 1, b);
    }
    // The cursor on the first line shown, where a screen reader following it begins to read.
    setCursor(0, 0);
}

// The scroll bars learn the limits only now: the view may have been read before it was sized
// or inserted.
void TFileViewer::setState(ushort aState, Boolean enable)
{
    TScroller::setState(aState, enable);
    if (enable && (aState & sfExposed))
        setLimit(limit.x, limit.y);
}

// Redraws even when delta did not change, so the rows always follow the bars.
void TFileViewer::scrollDraw()
{
    TScroller::scrollDraw();
    draw();
}

Boolean TFileViewer::valid(ushort)
{
    return isValid;
}
