#include "catalogue/configcomplete.h"

#include "catalogue/configreader.h"

bool configFileLooksComplete(const char* fileName)
{
    ConfigReader file;
    if (!file.open(fileName))
        return false;
    ConfigLine line;
    bool readSomething = false;
    while (file.next(line))
        readSomething = true;
    return readSomething && file.atLineStart() && !file.failed();
}
