#ifndef ZENTRAVOX_CHECK_CATALOGUECHECK_H
#define ZENTRAVOX_CHECK_CATALOGUECHECK_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/filelookup.h"

struct CatalogueLine;

// One thing about a catalogue that staff should know before it goes out.
struct CheckFinding {
    // Findings of one kind are alike: a report tells each kind once, with its count.
    enum Kind {
        ByteOrderMark,
        NulByte,    // the rest of the line is lost
        NulByteCut, // the rest of the read is lost; the line goes on in reads of its own
        LongLine,
        SkippedLine,
        EmptyName,
        EmptyCommand,
        NotUtf8Name, // one kind per field, so that a report of many names the right one
        NotUtf8Command,
        NotUtf8Path,
        NoHotkey,
        NotLoaded,
        MissingDirectory,
        MissingProgram,
        DuplicateName,
        TooLarge,
        NoEntries
    };
    Kind kind;
    int lineNumber; // 0 for the file as a whole
    std::string message;
};

struct CheckSettings {
    // The PATH under which the launcher's commands run.
    std::string searchPath;
    // Where the launcher will run: relative directories and programs are taken from here. Empty
    // means the directory that holds the catalogue.
    std::string baseDirectory;
    // The launcher shows names as UTF-8, so bytes that are not UTF-8 are worth a warning.
    bool utf8 = false;
    FileLookup::StatFunction statFunction = ::stat;
};

// Reads a catalogue with the launcher's own reader and finds what the launcher would skip, cut,
// leave without a hotkey or without a place in the catalogue, or could not start: directories and
// programs are looked up here, each once.
class CatalogueCheck {
public:
    CatalogueCheck(std::string fileName, CheckSettings settings);

    // False when the file cannot be read (errorNumber says why); the findings are then those of
    // the lines read before.
    bool run();
    const std::vector<CheckFinding>& findings() const { return found; }
    int errorNumber() const { return error; }

private:
    struct Entry {
        int lineNumber;
        std::string name;
        std::string command;
        std::string path;
    };

    void checkRead(const CatalogueLine& line);
    void tellNul(bool lineGoesOn);
    void checkEntry(const Entry& entry, int index);
    void checkFields(const Entry& entry);
    void checkEncoding(const Entry& entry);
    void checkPlace(const Entry& entry, int index);
    void checkDirectory(const Entry& entry);
    void checkProgram(const Entry& entry);
    void checkName(const Entry& entry);
    void report(CheckFinding::Kind kind, int lineNumber, const std::string& message);
    std::string directoryOf(const Entry& entry) const;

    std::string fileName;
    CheckSettings settings;
    std::string runDirectory;
    FileLookup files;
    int entryCount = 0;
    int splitLine = 0;
    // A read that held a NUL, told once the next read shows whether its line goes on: where its
    // finding belongs among the others, and its line; 0 when there is none.
    std::size_t nulFindingAt = 0;
    int nulLine = 0;
    std::unordered_map<std::string, int> lineOfName;
    std::vector<CheckFinding> found;
    int error = 0;
};

#endif
