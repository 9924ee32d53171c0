#ifndef TVISION_TWINDOW_H
#define TVISION_TWINDOW_H

#include <tvision/tgroup.h>

class TFrame;
class TScrollBar;

class TWindowInit {
public:
    TWindowInit(TFrame* (*cFrame)(TRect)) noexcept : createFrame(cFrame) {}

protected:
    TFrame* (*createFrame)(TRect);
};

class TWindow : public TGroup, public virtual TWindowInit {
public:
    static const char* const name;

    TWindow(const TRect& bounds, TStringView aTitle, short aNumber) noexcept;
    ~TWindow() override;

    virtual void close();
    TPalette& getPalette() const override;
    virtual const char* getTitle(short maxSize);
    // cmClose from the close icon: a modal window turns it into cmCancel.
    void handleEvent(TEvent& event) override;
    static TFrame* initFrame(TRect);
    void setState(ushort aState, Boolean enable) override;
    void sizeLimits(TPoint& min, TPoint& max) override;
    // A scroll bar on the right (sbVertical) or bottom (sbHorizontal) frame line, inserted into
    // the window; sbHandleKeyboard lets it take keys after the focused view (ofPostProcess).
    TScrollBar* standardScrollBar(ushort aOptions) noexcept;
    virtual void zoom();
    void shutDown() override;

    uchar flags;
    TRect zoomRect;
    short number;
    short palette;
    TFrame* frame;
    const char* title;

    // The smallest size a window can be dragged or zoomed to.
    static TPoint minWinSize;

private:
    void handleClose(TEvent& event);
};

#endif
