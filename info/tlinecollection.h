#ifndef ZENTRAVOX_INFO_TLINECOLLECTION_H
#define ZENTRAVOX_INFO_TLINECOLLECTION_H

#include <cstddef>
#include <memory>
#include <vector>

#define Uses_TCollection
#include <tvision/tv.h>

// The lines of a text file, owned by the collection and freed with it. Lines copied in with
// insertCopy are packed into a few large blocks, so a file of thousands of lines costs a few
// allocations instead of one per line; a line inserted as a new[] string is freed with delete[].
// The lines are never written to or read from a stream.
class TLineCollection : public TCollection {
public:
    TLineCollection(short aLimit, short aDelta) noexcept;
    ~TLineCollection() override;

    // Appends a NUL-terminated copy of the length bytes at text.
    ccIndex insertCopy(const char* text, size_t length);

private:
    void* readItem(ipstream&) override;
    void writeItem(void*, opstream&) override;
    void freeItem(void* item) override;

    char* allocate(size_t size);
    bool inBlocks(const void* item) const;

    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size;

        bool holds(const char* p) const;
    };
    std::vector<Block> blocks;
    size_t used = 0;            // bytes taken of the last block
    mutable size_t lastHit = 0; // the block inBlocks found the last line in
};

#endif
