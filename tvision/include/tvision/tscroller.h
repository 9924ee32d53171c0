#ifndef TVISION_TSCROLLER_H
#define TVISION_TSCROLLER_H

#include <tvision/tview.h>

class TScrollBar;

class TScroller : public TView {
public:
    static const char* const name;

    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar) noexcept;

    virtual void changeBounds(const TRect& bounds);
    virtual TPalette& getPalette() const;
    virtual void handleEvent(TEvent& event);
    virtual void scrollDraw();
    void scrollTo(int x, int y) noexcept;
    void setLimit(int x, int y) noexcept;
    virtual void setState(ushort aState, Boolean enable);
    void checkDraw() noexcept;
    virtual void shutDown();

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
