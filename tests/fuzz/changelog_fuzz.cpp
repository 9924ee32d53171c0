// The changelog reader (TFileViewer) against any CHANGE.log. Beyond not crashing, it checks the
// reading rules against a model of them: the data as MS-DOS text mode reads it (CR dropped,
// nothing from the first Ctrl-Z on), cut into lines at each LF (which is dropped) or after
// maxStoredLineLength bytes (the rest of a long line becomes the next line, and so does a UTF-8
// character that the cut would split); each stored line ends at its first NUL; at most
// maxCollectionSize lines are stored; the widest stored line in cells sets the horizontal limit
// and the number of lines the vertical one.
//
// Input: the whole file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#define Uses_TRect
#define Uses_TText
#include <tvision/tv.h>

#include "fuzzer.h"
#include "fuzzscratch.h"
#include "info/tfileviewer.h"

namespace {

// The scroll limits are the scroller's protected state.
class ViewerProbe : public TFileViewer {
public:
    using TFileViewer::TFileViewer;
    using TScroller::limit;
};

// The bytes a UTF-8 character of the form that byte begins takes, from the bit pattern: 0xxxxxxx
// one, 110xxxxx two, 1110xxxx three, 11110xxx four; 1 for a continuation byte (10xxxxxx) and
// for a lead whose every completion lies outside Unicode's code points (C0 and C1 encode only
// what one byte holds; F5 and up start past U+10FFFF), as they begin no character.
size_t formLength(unsigned char byte)
{
    size_t leadingOnes = 0;
    for (unsigned char bit = 0x80; bit != 0 && (byte & bit) != 0; bit >>= 1)
        ++leadingOnes;
    if (leadingOnes < 2 || leadingOnes > 4)
        return 1;
    const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The largest code point the lead byte admits, its payload followed by all-ones.
    unsigned payload = byte & (0x7Fu >> leadingOnes);
    unsigned largest = ((payload + 1) << (6 * (leadingOnes - 1))) - 1;
    unsigned lowest = payload << (6 * (leadingOnes - 1));
    if (largest < smallest[leadingOnes] || lowest > 0x10FFFF)
        return 1;
    return leadingOnes;
}

// The bytes at the end of the line that begin a character the end cuts off, by a walk through
// the whole line from its start: each character takes its lead and the continuation bytes of its
// form that follow; one whose form the line's end interrupts is cut.
size_t cutCharacterLength(const std::string& line)
{
    size_t at = 0;
    while (at < line.size()) {
        const size_t length = formLength(static_cast<unsigned char>(line[at]));
        size_t taken = 1;
        while (taken < length && at + taken < line.size() &&
               (static_cast<unsigned char>(line[at + taken]) >> 6) == 0x2)
            ++taken;
        if (at + taken == line.size() && taken < length)
            return taken;
        at += taken;
    }
    return 0;
}

std::vector<std::string> modelLines(const std::string& file)
{
    const std::string data = dosFiltered(file);
    const size_t maxLength = size_t(TFileViewer::maxStoredLineLength);
    std::vector<std::string> lines;
    std::string carried;
    size_t pos = 0;
    while (lines.size() < size_t(maxCollectionSize)) {
        if (pos >= data.size()) {
            if (!carried.empty())
                lines.push_back(carried);
            break;
        }
        // One read: up to the room left after the carried bytes, or through an LF.
        const size_t room = maxLength - carried.size();
        std::string piece = data.substr(pos, room);
        size_t lineFeed = piece.find('\n');
        if (lineFeed != std::string::npos)
            piece.resize(lineFeed + 1);
        pos += piece.size();
        if (lineFeed != std::string::npos)
            piece.pop_back();
        piece = piece.substr(0, piece.find('\0'));
        // A character that a full piece (no LF, no NUL) would cut goes on to the next line.
        std::string line = carried + piece;
        size_t cut = piece.size() == room ? cutCharacterLength(line) : 0;
        carried = line.substr(line.size() - cut);
        line.resize(line.size() - cut);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    FuzzScratch scratch;
    scratch.putFile("CHANGE.log", input, size);
    ViewerProbe* viewer = new ViewerProbe(TRect(1, 1, 69, 17), nullptr, nullptr, "CHANGE.log");
    const std::vector<std::string> expected =
        modelLines(std::string(reinterpret_cast<const char*>(input), size));
    check(viewer->isValid);
    check(viewer->fileLines->getCount() == int(expected.size()));
    int widest = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        check(std::strcmp(static_cast<const char*>(viewer->fileLines->at(int(i))),
                          expected[i].c_str()) == 0);
        widest = std::max(widest, strwidth(TStringView(expected[i].data(), expected[i].size())));
    }
    check(viewer->limit.x == widest && viewer->limit.y == int(expected.size()));
    TObject::destroy(viewer);
    return 0;
}
