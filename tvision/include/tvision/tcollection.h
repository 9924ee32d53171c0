/*
 * Joins the TNSCollection container to TStreamable, leaving a concrete collection to define how
 * one item is read and written.
 */
#ifndef TVISION_TCOLLECTION_H
#define TVISION_TCOLLECTION_H

#include <tvision/tnscollection.h>
#include <tvision/tstreamable.h>

class TCollection : public TNSCollection, public TStreamable {
public:
    static const char* const name;

    TCollection(ccIndex aLimit, ccIndex aDelta) noexcept : TNSCollection(aLimit, aDelta) {}

private:
    virtual void* readItem(ipstream&) = 0;
    virtual void writeItem(void*, opstream&) = 0;
};

#endif
