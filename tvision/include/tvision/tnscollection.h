#ifndef TVISION_TNSCOLLECTION_H
#define TVISION_TNSCOLLECTION_H

#include <tvision/tobject.h>
#include <tvision/ttypes.h>

// The most items a collection holds.
const ccIndex maxCollectionSize = 16380;

// Collection error codes, handed to error().
const ccIndex coIndexError = -1, coOverflow = -2;

typedef void (*ccAppFunc)(void*, void*);
typedef Boolean (*ccTestFunc)(void*, void*);

class TNSCollection : public TObject {
public:
    TNSCollection(ccIndex aLimit, ccIndex aDelta) noexcept;
    ~TNSCollection() override;

    void shutDown() override;

    void* at(ccIndex index);
    virtual ccIndex indexOf(void* item);

    void atFree(ccIndex index);
    void atRemove(ccIndex index);
    void remove(void* item);
    void removeAll();
    void free(void* item);
    void freeAll();

    void atInsert(ccIndex index, void* item);
    void atPut(ccIndex index, void* item);
    virtual ccIndex insert(void* item);

    // An index out of range, or growth beyond maxCollectionSize, ends the program with the exit
    // status 212 - code, as the framework always has.
    virtual void error(ccIndex code, ccIndex info);

    void* firstThat(ccTestFunc Test, void* arg);
    void* lastThat(ccTestFunc Test, void* arg);
    void forEach(ccAppFunc action, void* arg);

    void pack();
    virtual void setLimit(ccIndex aLimit);

    ccIndex getCount() const noexcept { return count; }

protected:
    TNSCollection() noexcept;

    void** items;
    ccIndex count;
    ccIndex limit;
    ccIndex delta;
    Boolean shouldDelete;

private:
    virtual void freeItem(void* item);
    void reallocate(ccIndex newCapacity);

    // The slots allocated behind items: at least limit. Growth doubles the storage, so that
    // filling a collection by small deltas copies each pointer a bounded number of times.
    ccIndex capacity;
};

#endif
