/*
 * Declares a view that carries a title and a command; press is virtual, so a derived button can
 * change what pressing does.
 */
#ifndef TVISION_TBUTTON_H
#define TVISION_TBUTTON_H

#include <tvision/tview.h>

class TButton : public TView {
public:
    static const char* const name;

    TButton(const TRect& bounds, TStringView aTitle, ushort aCommand, ushort aFlags) noexcept;
    ~TButton() override;

    void draw() override;
    void drawState(Boolean down);
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void makeDefault(Boolean enable);
    virtual void press();
    void setState(ushort aState, Boolean enable) override;

    const char* title;
    /* The pointer itself is not const: pointing it at another string changes it for every button
       at once. */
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
