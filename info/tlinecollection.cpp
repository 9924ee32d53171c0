#include "info/tlinecollection.h"

#include <cstring>
#include <functional>

namespace {

// Big enough that a changelog of the collection's full length needs a handful of blocks, small
// enough that a short one wastes little.
const size_t firstBlockSize = 4096;
const size_t largestBlockSize = 256 * 1024;

} // namespace

TLineCollection::TLineCollection(short aLimit, short aDelta) noexcept : TCollection(aLimit, aDelta)
{
}

TLineCollection::~TLineCollection() {}

ccIndex TLineCollection::insertCopy(const char* text, size_t length)
{
    char* copy = allocate(length + 1);
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return insert(copy);
}

// Each block is twice the size of the one before, up to largestBlockSize; a request that does
// not fit in the rest of the last block starts a new one.
char* TLineCollection::allocate(size_t size)
{
    if (blocks.empty() || blocks.back().size - used < size) {
        size_t blockSize = blocks.empty() ? firstBlockSize : blocks.back().size * 2;
        if (blockSize > largestBlockSize)
            blockSize = largestBlockSize;
        if (blockSize < size)
            blockSize = size;
        blocks.push_back(Block{std::unique_ptr<char[]>(new char[blockSize]), blockSize});
        used = 0;
    }
    char* start = blocks.back().bytes.get() + used;
    used += size;
    return start;
}

bool TLineCollection::Block::holds(const char* p) const
{
    return std::less_equal<const char*>()(bytes.get(), p) &&
           std::less<const char*>()(p, bytes.get() + size);
}

// The collection frees its lines in order when it is destroyed, so the block that held the last
// line asked about is tried first: a whole collection costs one look per line, not one per block.
bool TLineCollection::inBlocks(const void* item) const
{
    const char* p = static_cast<const char*>(item);
    if (lastHit < blocks.size() && blocks[lastHit].holds(p))
        return true;
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].holds(p)) {
            lastHit = i;
            return true;
        }
    return false;
}

void* TLineCollection::readItem(ipstream&)
{
    return nullptr;
}

void TLineCollection::writeItem(void*, opstream&) {}

// A line in the blocks goes with them when the collection is destroyed.
void TLineCollection::freeItem(void* item)
{
    if (!inBlocks(item))
        delete[] static_cast<char*>(item);
}
