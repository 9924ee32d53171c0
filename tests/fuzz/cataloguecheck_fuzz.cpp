// zentravox-check against any launcher.cfg. Beyond not crashing, it checks what the check tells
// against a model of the reading rules: the data as MS-DOS text mode reads it, taken in pieces
// of at most 1023 bytes or up to an LF, a line of the file counted at each piece that follows a
// line end. Every finding names a line the file has (0 for the file as a whole, after all
// others); a NUL byte is told on exactly the lines whose pieces hold one; "no entries" exactly
// when no piece is an entry. And the report, as written to the terminal, holds no control byte,
// in a UTF-8 locale nothing that is not a UTF-8 character or is a C1 control, and in any other
// locale no byte from 128 up.
//
// Input: the whole file.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "catalogue/cataloguefile.h"
#include "check/cataloguecheck.h"
#include "check/findingreport.h"
#include "check/terminaltext.h"
#include "check/utf8.h"
#include "cataloguepiece.h"
#include "fuzzer.h"
#include "fuzzscratch.h"

namespace {

struct FileModel {
    int lines = 0;
    std::set<int> linesWithNul;
    bool anyEntry = false;
};

bool isEntry(const std::string& text)
{
    if (text.empty() || text[0] == '#')
        return false;
    const size_t nameEnd = text.find('|');
    return nameEnd != std::string::npos && text.find('|', nameEnd + 1) != std::string::npos;
}

FileModel modelOf(const std::string& data)
{
    FileModel model;
    bool lineStart = true;
    for (size_t offset = 0; offset < data.size();) {
        std::string piece = data.substr(offset, pieceLength(data, offset));
        offset += piece.size();
        if (lineStart)
            ++model.lines;
        lineStart = piece.back() == '\n';
        if (lineStart)
            piece.pop_back();
        if (piece.find('\0') != std::string::npos)
            model.linesWithNul.insert(model.lines);
        model.anyEntry = model.anyEntry || isEntry(piece.substr(0, piece.find('\0')));
    }
    return model;
}

void checkFindings(const std::vector<CheckFinding>& findings, const FileModel& model)
{
    std::set<int> toldNul;
    bool toldEmpty = false;
    bool wholeFileReached = false;
    for (const CheckFinding& finding : findings) {
        check(finding.lineNumber >= 0 && finding.lineNumber <= model.lines);
        wholeFileReached = wholeFileReached || finding.lineNumber == 0;
        check(finding.lineNumber == 0 || !wholeFileReached);
        if (finding.kind == CheckFinding::NulByte || finding.kind == CheckFinding::NulByteCut)
            toldNul.insert(finding.lineNumber);
        toldEmpty = toldEmpty || finding.kind == CheckFinding::NoEntries;
    }
    check(toldNul == model.linesWithNul);
    check(toldEmpty == !model.anyEntry);
}

void checkShownSafely(const std::string& shown, bool utf8)
{
    for (size_t at = 0; at < shown.size();) {
        const unsigned char byte = static_cast<unsigned char>(shown[at]);
        check(byte >= 0x20 && byte != 0x7F);
        if (byte < 0x80) {
            ++at;
            continue;
        }
        check(utf8);
        char32_t character = 0;
        const size_t length = utf8SequenceAt(shown, at, &character);
        check(length > 0 && !(character >= 0x80 && character <= 0x9F));
        at += length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(input), size);
    FuzzScratch scratch;
    scratch.putFile(catalogueFileName, input, size);
    const FileModel model = modelOf(dosFiltered(file));
    for (bool utf8 : {false, true}) {
        CheckSettings settings;
        settings.utf8 = utf8;
        CatalogueCheck catalogue(catalogueFileName, settings);
        check(catalogue.run());
        checkFindings(catalogue.findings(), model);
        for (const std::string& line : reportLines(catalogueFileName, catalogue.findings()))
            checkShownSafely(terminalSafe(line, utf8), utf8);
    }
    return 0;
}
