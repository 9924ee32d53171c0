#ifndef ZENTRAVOX_CHECK_CATALOGUECHECK_H
#define ZENTRAVOX_CHECK_CATALOGUECHECK_H

#include <string>
#include <unordered_map>
#include <vector>

// One thing about a catalogue that staff should know before it goes out.
struct CheckFinding {
    int lineNumber;
    std::string message;
};

// Reads a catalogue with the launcher's own reader and finds what the launcher would skip, cut,
// leave without a hotkey or without a place in the catalogue, or could not start: directories and
// programs are looked up here, with searchPath as PATH, and relative ones from the directory that
// holds the file, where the launcher runs.
class CatalogueCheck {
public:
    CatalogueCheck(std::string fileName, std::string searchPath);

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

    void checkEntry(const Entry& entry, int index);
    void checkFields(const Entry& entry);
    void checkPlace(const Entry& entry, int index);
    void checkDirectory(const Entry& entry);
    void checkProgram(const Entry& entry);
    void checkName(const Entry& entry);
    void report(int lineNumber, const std::string& message);
    std::string directoryOf(const Entry& entry) const;

    std::string fileName;
    std::string searchPath;
    std::string catalogueDirectory;
    int entryCount = 0;
    std::unordered_map<std::string, int> lineOfName;
    std::vector<CheckFinding> found;
    int error = 0;
};

#endif
