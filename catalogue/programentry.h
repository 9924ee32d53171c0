#ifndef ZENTRAVOX_CATALOGUE_PROGRAMENTRY_H
#define ZENTRAVOX_CATALOGUE_PROGRAMENTRY_H

// One program of the catalogue. Each field is an owned, NUL-terminated 8-bit string in a block
// of exactly its length + 1 bytes, or null; null and "" are different states. Copies are deep,
// so no two entries ever share a string block.
class ProgramEntry {
public:
    char* name;
    char* command;
    char* path;

    ProgramEntry();
    ProgramEntry(const ProgramEntry& other);
    ProgramEntry& operator=(const ProgramEntry& other);
    ~ProgramEntry();

    // Each setter releases the old string and stores a copy of the argument (null stays null).
    // The caller keeps its argument.
    void setName(const char* newName);
    void setCommand(const char* newCommand);
    void setPath(const char* newPath);
};

#endif
