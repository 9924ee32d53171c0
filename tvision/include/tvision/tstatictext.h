#ifndef TVISION_TSTATICTEXT_H
#define TVISION_TSTATICTEXT_H

#include <tvision/tview.h>

// Text with line feeds and word wrap; a byte 3 at the start of a line centres it.
class TStaticText : public TView {
public:
    static const char* const name;

    TStaticText(const TRect& bounds, TStringView aText) noexcept;
    ~TStaticText() override;

    void draw() override;
    TPalette& getPalette() const override;
    virtual void getText(char* s);

protected:
    const char* text;
};

#endif
