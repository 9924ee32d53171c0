#include "catalogue/configreader.h"

#include <cstring>

#include "catalogue/configfile.h"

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

ConfigLine::Kind kindOf(const char* line)
{
    if (line[0] == '\0')
        return ConfigLine::Empty;
    if (line[0] == '#')
        return ConfigLine::Comment;
    const char* nameEnd = std::strchr(line, '|');
    if (!nameEnd || !std::strchr(nameEnd + 1, '|'))
        return ConfigLine::TooFewSeparators;
    return ConfigLine::Entry;
}

// Cuts an entry line into its three fields in place, at its first two '|'.
void splitEntry(char* text, ConfigLine& line)
{
    char* nameEnd = std::strchr(text, '|');
    char* commandEnd = std::strchr(nameEnd + 1, '|');
    *nameEnd = '\0';
    *commandEnd = '\0';
    line.name = text;
    line.command = nameEnd + 1;
    line.path = commandEnd + 1;
}

} // namespace

ConfigReader::ConfigReader() : buffer(new char[maxLineLength]) {}

bool ConfigReader::open(const char* fileName)
{
    lineNumber = 0;
    lineStart = true;
    return file.open(fileName, maxConfigFileBytes);
}

bool ConfigReader::next(ConfigLine& line)
{
    int length = 0;
    char* text = file.getLine(buffer.get(), maxLineLength, &length);
    if (!text)
        return false;
    line = ConfigLine();
    line.continuesLine = !lineStart;
    if (lineStart)
        ++lineNumber;
    line.lineNumber = lineNumber;
    lineStart = dropLineEnd(text, length);
    // A NUL byte ends the text of a read for everything below, as it ends a C string.
    line.heldNul = std::strlen(text) < std::size_t(lineStart ? length - 1 : length);
    line.text = text;
    line.kind = kindOf(text);
    if (line.kind == ConfigLine::Entry)
        splitEntry(text, line);
    return true;
}
