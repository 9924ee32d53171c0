// The changelog reader (TFileViewer) against any CHANGE.log. Beyond not crashing, it checks the
// reading rules against a model of them: the data as MS-DOS text mode reads it (CR dropped,
// nothing from the first Ctrl-Z on), cut into lines at each LF (which is dropped) or after
// maxLineLength bytes (the rest of a long line becomes the next line); each stored line ends at
// its first NUL; at most maxCollectionSize lines are stored; the longest stored line sets the
// horizontal limit and the number of lines the vertical one.
//
// Input: the whole file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#define Uses_TRect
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

std::vector<std::string> modelLines(const std::string& file)
{
    const std::string data = dosFiltered(file);
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < data.size() && lines.size() < size_t(maxCollectionSize); ++i) {
        open = true;
        if (data[i] != '\n')
            line += data[i];
        if (data[i] == '\n' || line.size() == size_t(TFileViewer::maxLineLength)) {
            lines.push_back(line.substr(0, line.find('\0')));
            line.clear();
            open = false;
        }
    }
    if (open && lines.size() < size_t(maxCollectionSize))
        lines.push_back(line.substr(0, line.find('\0')));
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
    int longest = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        check(std::strcmp(static_cast<const char*>(viewer->fileLines->at(int(i))),
                          expected[i].c_str()) == 0);
        longest = std::max(longest, int(expected[i].size()));
    }
    check(viewer->limit.x == longest && viewer->limit.y == int(expected.size()));
    TObject::destroy(viewer);
    return 0;
}
