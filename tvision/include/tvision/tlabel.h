#ifndef TVISION_TLABEL_H
#define TVISION_TLABEL_H

#include <tvision/tstatictext.h>

// A label; with a null link its hotkey and clicks are consumed and do nothing.
class TLabel : public TStaticText {
public:
    static const char* const name;

    TLabel(const TRect& bounds, TStringView aText, TView* aLink) noexcept;

    virtual void draw();
    virtual TPalette& getPalette() const;
    virtual void handleEvent(TEvent& event);
    virtual void shutDown();

protected:
    TView* link;
    Boolean light;

private:
    void focusLink();
};

#endif
