#include "launcher/launchscript.h"

#include "fileio/dostextwriter.h"

namespace {

// Records the current drive and directory in _CD by way of two temporary batch files: PROMPT
// with $P makes a nested command interpreter print "SET _CD=<directory>" into temp2.bat.
const char* const saveDirectoryLines = "@echo off\n"
                                       ">temp1.bat echo @PROMPT SET _CD=$P\n"
                                       ">temp2.bat command /c temp1.bat\n"
                                       "call temp2.bat\n"
                                       "del temp1.bat\n"
                                       "del temp2.bat\n";

const char* const restoreDirectoryLine = "cd %_CD%\n";

bool hasText(const char* text)
{
    return text != nullptr && text[0] != '\0';
}

// An entry's strings may be null: written as empty lines.
bool writeLine(DosTextWriter& writer, const char* text)
{
    return writer.write(text != nullptr ? text : "") && writer.write("\n");
}

} // namespace

bool writeLaunchScript(const char* fileName, const ProgramEntry& entry)
{
    DosTextWriter writer;
    if (!writer.open(fileName))
        return false;
    bool written = writer.write(saveDirectoryLines);
    if (written && hasText(entry.path))
        written = writer.write("cd ") && writeLine(writer, entry.path);
    written = written && writeLine(writer, entry.command) && writer.write(restoreDirectoryLine);
    // A failed write or commit set errno; the writer keeps it while it removes its temporary file.
    return written && writer.commit();
}
