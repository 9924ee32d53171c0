#ifndef TVISION_TLABEL_H
#define TVISION_TLABEL_H

#include <tvision/tstatictext.h>

// A label; with a null link its hotkey and clicks are consumed and do nothing.
class TLabel : public TStaticText {
public:
    static const char* const name;

    TLabel(const TRect& bounds, TStringView aText, TView* aLink) noexcept;

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void shutDown() override;

protected:
    TView* link;
    Boolean light;

private:
    void focusLink();
};

#endif
