#ifndef TVISION_TSTATUSLINE_H
#define TVISION_TSTATUSLINE_H

#include <tvision/tview.h>

// A status item. An item whose text is null is not drawn and cannot be clicked; its key works.
class TStatusItem {
public:
    TStatusItem(TStringView aText, TKey aKey, ushort cmd, TStatusItem* aNext = nullptr) noexcept;
    ~TStatusItem();

    TStatusItem* next;
    char* text;
    TKey keyCode;
    ushort command;
};

class TStatusDef {
public:
    TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems = nullptr,
               TStatusDef* aNext = nullptr) noexcept;

    TStatusDef* next;
    ushort min, max;
    TStatusItem* items;
};

TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2) noexcept;
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2) noexcept;

class TStatusLine : public TView {
public:
    static const char* const name;

    TStatusLine(const TRect& bounds, TStatusDef& aDefs) noexcept;
    ~TStatusLine() override;

    void draw() override;
    TPalette& getPalette() const override;
    // A key-down event whose key code equals an item's (exactly) becomes that item's command,
    // when enabled; a click on a drawn item issues its command.
    void handleEvent(TEvent& event) override;
    virtual const char* hint(ushort aHelpCtx);
    void update();

protected:
    TStatusItem* items;
    TStatusDef* defs;

private:
    // Draws the items, with selected (if any) highlighted as pressed.
    void drawSelect(TStatusItem* selected);
    // Takes the items of the definition that covers helpCtx.
    void findItems() noexcept;
    // The drawn item at a point of the line, or null.
    TStatusItem* itemMouseIsIn(TPoint mouse) noexcept;
    void trackClick(TEvent& event);
};

#endif
