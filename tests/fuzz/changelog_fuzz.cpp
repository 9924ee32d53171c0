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

// The bytes at the end of text that begin a UTF-8 character the end cuts off: a lead byte of a
// two-, three- or four-byte character followed by fewer continuation bytes than it needs.
size_t cutCharacterLength(const std::string& text)
{
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        unsigned char b = static_cast<unsigned char>(text[text.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        size_t needed = b >= 0xC2 && b <= 0xDF   ? 2
                        : b >= 0xE0 && b <= 0xEF ? 3
                        : b >= 0xF0 && b <= 0xF4 ? 4
                                                 : 1;
        return needed > back ? back : 0;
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
