#include "catalogue/cataloguereader.h"

#include <cstring>

#include "catalogue/cataloguefile.h"

namespace {

// Removes the line end of a read of length bytes; true when there was one. It is found by the
// length, not by strlen, so that a NUL byte earlier in the line does not hide it.
bool dropLineEnd(char* line, int length)
{
    if (length == 0 || line[length - 1] != '\n')
        return false;
    line[length - 1] = '\0';
    return true;
}

// The kind of a read; an entry is cut into its three fields in place, at its first two '|'.
CatalogueLine::Kind parse(char* text, CatalogueLine& line)
{
    if (text[0] == '\0')
        return CatalogueLine::Empty;
    if (text[0] == '#')
        return CatalogueLine::Comment;
    char* nameEnd = std::strchr(text, '|');
    char* commandEnd = nameEnd ? std::strchr(nameEnd + 1, '|') : nullptr;
    if (!commandEnd)
        return CatalogueLine::TooFewSeparators;
    *nameEnd = '\0';
    *commandEnd = '\0';
    line.name = text;
    line.command = nameEnd + 1;
    line.path = commandEnd + 1;
    return CatalogueLine::Entry;
}

} // namespace

CatalogueReader::CatalogueReader() : buffer(new char[maxLineLength]) {}

bool CatalogueReader::open(const char* fileName)
{
    lineNumber = 0;
    lineStart = true;
    return file.open(fileName, maxCatalogueFileBytes);
}

bool CatalogueReader::next(CatalogueLine& line)
{
    int length = 0;
    char* text = file.getLine(buffer.get(), maxLineLength, &length);
    if (!text)
        return false;
    line = CatalogueLine();
    line.continuesLine = !lineStart;
    if (lineStart)
        ++lineNumber;
    line.lineNumber = lineNumber;
    lineStart = dropLineEnd(text, length);
    // A NUL byte ends the text of a read for everything below, as it ends a C string.
    line.heldNul = std::strlen(text) < std::size_t(lineStart ? length - 1 : length);
    line.text = text;
    line.kind = parse(text, line);
    return true;
}
