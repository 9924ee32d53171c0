#ifndef ZENTRAVOX_INFO_TLINECOLLECTION_H
#define ZENTRAVOX_INFO_TLINECOLLECTION_H

#define Uses_TCollection
#include <tvision/tv.h>

// The lines of a text file: owned new[] strings, freed with the collection. The lines are never
// written to or read from a stream.
class TLineCollection : public TCollection {
public:
    TLineCollection(short aLimit, short aDelta) noexcept;
    ~TLineCollection();

private:
    void* readItem(ipstream&) override;
    void writeItem(void*, opstream&) override;
    void freeItem(void* item) override;
};

#endif
