/*
 * Turns free text into a CamelCase identifier; any run of other characters starts a new word, so
 * "no file, empty" gives "NoFileEmpty".
 */
#include "support/casename.h"

#include <cctype>

std::string caseName(const char* what)
{
    std::string name;
    bool wordStart = true;
    for (const char* c = what; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name;
}
