#include <tvision/tnscollection.h>

#include <cstdlib>
#include <cstring>

TNSCollection::TNSCollection() noexcept
    : items(nullptr), count(0), limit(0), delta(0), shouldDelete(True), capacity(0)
{
}

TNSCollection::TNSCollection(ccIndex aLimit, ccIndex aDelta) noexcept
    : items(nullptr), count(0), limit(0), delta(aDelta), shouldDelete(True), capacity(0)
{
    setLimit(aLimit);
}

TNSCollection::~TNSCollection()
{
    // The items are freed by shutDown (destroy()), where freeItem is still the derived class's.
    // Here it no longer is, and freeing an item the wrong way is worse than leaving it: a
    // derived class that wants delete to free its items calls freeAll() in its own destructor.
    delete[] items;
}

void TNSCollection::shutDown()
{
    if (shouldDelete)
        freeAll();
    else
        removeAll();
    setLimit(0);
    TObject::shutDown();
}

void* TNSCollection::at(ccIndex index)
{
    if (index < 0 || index >= count) {
        error(coIndexError, index);
        return nullptr;
    }
    return items[index];
}

ccIndex TNSCollection::indexOf(void* item)
{
    for (ccIndex i = 0; i < count; ++i)
        if (items[i] == item)
            return i;
    return -1;
}

void TNSCollection::atFree(ccIndex index)
{
    void* item = at(index);
    atRemove(index);
    freeItem(item);
}

void TNSCollection::atRemove(ccIndex index)
{
    if (index < 0 || index >= count) {
        error(coIndexError, index);
        return;
    }
    --count;
    std::memmove(items + index, items + index + 1, size_t(count - index) * sizeof(void*));
}

void TNSCollection::remove(void* item)
{
    atRemove(indexOf(item));
}

void TNSCollection::removeAll()
{
    count = 0;
}

void TNSCollection::free(void* item)
{
    remove(item);
    freeItem(item);
}

void TNSCollection::freeAll()
{
    for (ccIndex i = 0; i < count; ++i)
        freeItem(items[i]);
    count = 0;
}

void TNSCollection::atInsert(ccIndex index, void* item)
{
    if (index < 0 || index > count) {
        error(coIndexError, index);
        return;
    }
    if (count == limit)
        setLimit(count + delta);
    if (count == limit) {
        error(coOverflow, index);
        return;
    }
    std::memmove(items + index + 1, items + index, size_t(count - index) * sizeof(void*));
    ++count;
    items[index] = item;
}

void TNSCollection::atPut(ccIndex index, void* item)
{
    if (index < 0 || index >= count) {
        error(coIndexError, index);
        return;
    }
    items[index] = item;
}

ccIndex TNSCollection::insert(void* item)
{
    ccIndex index = count;
    atInsert(index, item);
    return index;
}

void TNSCollection::error(ccIndex code, ccIndex)
{
    std::exit(212 - code);
}

void* TNSCollection::firstThat(ccTestFunc Test, void* arg)
{
    for (ccIndex i = 0; i < count; ++i)
        if (Test(items[i], arg))
            return items[i];
    return nullptr;
}

void* TNSCollection::lastThat(ccTestFunc Test, void* arg)
{
    for (ccIndex i = count; i > 0; --i)
        if (Test(items[i - 1], arg))
            return items[i - 1];
    return nullptr;
}

void TNSCollection::forEach(ccAppFunc action, void* arg)
{
    for (ccIndex i = 0; i < count; ++i)
        action(items[i], arg);
}

void TNSCollection::pack()
{
    ccIndex kept = 0;
    for (ccIndex i = 0; i < count; ++i)
        if (items[i] != nullptr)
            items[kept++] = items[i];
    count = kept;
}

// limit keeps its meaning for callers: the items the collection holds before it grows again.
// The storage behind it grows geometrically and is given back only on a real shrink.
void TNSCollection::setLimit(ccIndex aLimit)
{
    if (aLimit < count)
        aLimit = count;
    if (aLimit > maxCollectionSize)
        aLimit = maxCollectionSize;
    if (aLimit == limit)
        return;
    if (aLimit > capacity) {
        ccIndex doubled = capacity > maxCollectionSize / 2 ? maxCollectionSize : 2 * capacity;
        reallocate(aLimit > doubled ? aLimit : doubled);
    } else if (aLimit < limit) {
        reallocate(aLimit);
    }
    limit = aLimit;
}

void TNSCollection::reallocate(ccIndex newCapacity)
{
    void** newItems = nullptr;
    if (newCapacity > 0) {
        newItems = new void*[size_t(newCapacity)];
        if (count > 0)
            std::memcpy(newItems, items, size_t(count) * sizeof(void*));
    }
    delete[] items;
    items = newItems;
    capacity = newCapacity;
}

void TNSCollection::freeItem(void* item)
{
    // The items of a plain collection are strings made with new[] (newStr).
    delete[] static_cast<char*>(item);
}
