#include "catalogue/configcomplete.h"

#include <cstring>
#include <memory>

#include "catalogue/configfile.h"
#include "common/dostextreader.h"

bool configFileLooksComplete(const char* fileName)
{
    DosTextReader file;
    if (!file.open(fileName))
        return false;
    std::unique_ptr<char[]> line(new char[maxLineLength]);
    bool endsWithLineEnd = false;
    while (file.getLine(line.get(), maxLineLength)) {
        // A NUL byte in the last line hides its line end here; such a file is taken after the
        // quiet moment instead.
        std::size_t length = std::strlen(line.get());
        endsWithLineEnd = length > 0 && line[length - 1] == '\n';
    }
    return endsWithLineEnd && !file.failed();
}
