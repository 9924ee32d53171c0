/*
 * Declares a base for views that show part of a larger area, tied to a horizontal and a vertical
 * scroll bar. The offset delta is public, while limit is protected and set from outside through
 * setLimit.
 */
#ifndef TVISION_TSCROLLER_H
#define TVISION_TSCROLLER_H

#include <tvision/tview.h>

class TScrollBar;

class TScroller : public TView {
public:
    static const char* const name;

    /* A bar broadcasts its changes to its own owner, so the scroller hears of them through that
       group. */
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar) noexcept;

    void changeBounds(const TRect& bounds) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual void scrollDraw();
    void scrollTo(int x, int y) noexcept;
    void setLimit(int x, int y) noexcept;
    void setState(ushort aState, Boolean enable) override;
    void checkDraw() noexcept;
    void shutDown() override;

    TPoint delta;

protected:
    uchar drawLock;
    Boolean drawFlag;
    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    TPoint limit;

private:
    void showSBar(TScrollBar* sBar);
};

#endif
