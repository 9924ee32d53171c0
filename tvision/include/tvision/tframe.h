#ifndef TVISION_TFRAME_H
#define TVISION_TFRAME_H

#include <tvision/tview.h>

class TWindow;

// A window's frame: double lines while the window is active, single lines otherwise, the title
// centred in the top line, the close icon at its left end when the window has wfClose.
class TFrame : public TView {
public:
    static const char* const name;

    TFrame(const TRect& bounds) noexcept;

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;

    static const char* frameChars;
    static const char* closeIcon;
    static const char* zoomIcon;
    static const char* unZoomIcon;
    static const char* dragIcon;

private:
    TWindow* window() const noexcept;
    void frameLine(TDrawBuffer& b, int leftChar, int fillChar, int rightChar, TAttrPair color);
    void drawTitle(TDrawBuffer& b, TWindow* w, TAttrPair cTitle);
    void dragWindow(TEvent& event, uchar mode);
    void postCommand(TEvent& event, ushort command);
};

#endif
