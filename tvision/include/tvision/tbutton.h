#ifndef TVISION_TBUTTON_H
#define TVISION_TBUTTON_H

#include <tvision/tview.h>

class TButton : public TView {
public:
    static const char* const name;

    TButton(const TRect& bounds, TStringView aTitle, ushort aCommand, ushort aFlags) noexcept;
    ~TButton();

    virtual void draw();
    void drawState(Boolean down);
    virtual TPalette& getPalette() const;
    virtual void handleEvent(TEvent& event);
    void makeDefault(Boolean enable);
    virtual void press();
    virtual void setState(ushort aState, Boolean enable);

    const char* title;
    static const char* shadows;

protected:
    ushort command;
    uchar flags;
    Boolean amDefault;

private:
    static const char* markers;

    void drawTitle(TDrawBuffer& b, int s, int i, TAttrPair cButton);
    void trackPress(TEvent& event, TRect clickRect);
    Boolean isPressKey(const TEvent& event) const;
    void handleBroadcast(TEvent& event);
};

#endif
