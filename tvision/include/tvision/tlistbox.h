/*
 * Declares a list viewer that takes its item texts from a collection, which can be exchanged
 * through the virtual newList.
 */
#ifndef TVISION_TLISTBOX_H
#define TVISION_TLISTBOX_H

#include <tvision/tlistviewer.h>

class TCollection;

// Carries the collection by pointer, so a transfer through this record copies no strings and both
// sides refer to the same collection.
struct TListBoxRec {
    TCollection* items;
    ushort selection;
};

// A list viewer over a collection of strings; the collection may stay null.
class TListBox : public TListViewer {
public:
    static const char* const name;

    TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar) noexcept;
    ~TListBox() override;

    ushort dataSize() override;
    void getData(void* rec) override;
    void getText(char* dest, short item, short maxLen) override;
    virtual void newList(TCollection* aList);
    void setData(void* rec) override;
    TCollection* list();

protected:
    TCollection* items;
};

#endif
