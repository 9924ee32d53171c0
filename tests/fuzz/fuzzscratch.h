#ifndef ZENTRAVOX_TESTS_FUZZ_FUZZSCRATCH_H
#define ZENTRAVOX_TESTS_FUZZ_FUZZSCRATCH_H

#include <cstddef>
#include <cstdint>
#include <string>

// The file harnesses feed the readers through real files, named relative to the current
// directory as the launcher names them. While it lives, the process works in a directory of its
// own under the temporary directory (made on first use, removed when the process ends); then it
// goes back, so that libFuzzer finds its corpus paths where they were.
class FuzzScratch {
public:
    FuzzScratch();
    ~FuzzScratch();
    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;

    // Makes name hold exactly the given bytes.
    void putFile(const char* name, const uint8_t* data, size_t size);

private:
    int previousDirectory;
};

// Aborts, so that libFuzzer records the input, when a reading rule does not hold.
void check(bool rule);

// piece repeated until the whole is longer than size; "" for an empty piece.
std::string repeatedBeyond(const std::string& piece, size_t size);

// The data as MS-DOS text mode reads it: CR bytes dropped, nothing from the first Ctrl-Z on.
std::string dosFiltered(const std::string& bytes);

#endif
