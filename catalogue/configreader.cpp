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

// The kind of a read; an entry is cut into its three fields in place, at its first two '|'.
ConfigLine::Kind parse(char* text, ConfigLine& line)
{
    if (text[0] == '\0')
        return ConfigLine::Empty;
    if (text[0] == '#')
        return ConfigLine::Comment;
    char* nameEnd = std::strchr(text, '|');
    char* commandEnd = nameEnd ? std::strchr(nameEnd + 1, '|') : nullptr;
    if (!commandEnd)
        return ConfigLine::TooFewSeparators;
    *nameEnd = '\0';
    *commandEnd = '\0';
    line.name = text;
    line.command = nameEnd + 1;
    line.path = commandEnd + 1;
    return ConfigLine::Entry;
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
    line.kind = parse(text, line);
    return true;
}
