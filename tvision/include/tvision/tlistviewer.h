#ifndef TVISION_TLISTVIEWER_H
#define TVISION_TLISTVIEWER_H

#include <tvision/tview.h>

class TScrollBar;

// Items in numCols columns that run down, then across; the last cell of each column holds the
// divider (byte 179). topItem stays a multiple of the height.
class TListViewer : public TView {
public:
    static const char* const name;

    TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                TScrollBar* aVScrollBar) noexcept;

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    virtual void focusItem(short item);
    TPalette& getPalette() const override;
    virtual void getText(char* dest, short item, short maxLen);
    virtual Boolean isSelected(short item);
    void handleEvent(TEvent& event) override;
    // Broadcasts cmListItemSelected to the owner.
    virtual void selectItem(short item);
    void setRange(short aRange);
    void setState(ushort aState, Boolean enable) override;
    virtual void focusItemNum(short item);
    void shutDown() override;

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    short numCols;
    short topItem;
    short focused;
    short range;

    static char separatorChar; // byte 179

private:
    static const char* emptyText; // "<empty>"
    Boolean drawFollows = False;  // a draw follows the focus change under way

    short rows() const noexcept;
    void scrollToFocused() noexcept;
    short columnWidth() const noexcept;
    short itemAt(TPoint mouse) const noexcept;
    short itemBeyondEdge(TPoint mouse) const noexcept;
    void focusAndDraw(short item);
    void handleMouse(TEvent& event);
    void handleKey(TEvent& event);
    void handleWheel(TEvent& event);
    void handleBroadcast(TEvent& event);
    void showSBar(TScrollBar* sBar);
};

#endif
