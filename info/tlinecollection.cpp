#include "info/tlinecollection.h"

TLineCollection::TLineCollection(short aLimit, short aDelta) noexcept
    : TCollection(aLimit, aDelta)
{
}

TLineCollection::~TLineCollection()
{
}

void* TLineCollection::readItem(ipstream&)
{
    return nullptr;
}

void TLineCollection::writeItem(void*, opstream&)
{
}

void TLineCollection::freeItem(void* item)
{
    delete[] static_cast<char*>(item);
}
