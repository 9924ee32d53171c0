#ifndef TVISION_TSCROLLBAR_H
#define TVISION_TSCROLLBAR_H

#include <tvision/tview.h>

typedef char TScrollChars[5];

// A bar one cell wide (vertical) or high (horizontal): arrows at both ends, the page areas and
// the thumb between them. A change of value broadcasts cmScrollBarChanged to the owner, a click
// cmScrollBarClicked.
class TScrollBar : public TView {
public:
    static const char* const name;

    TScrollBar(const TRect& bounds) noexcept;

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual void scrollDraw();
    virtual int scrollStep(int part);
    void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) noexcept;
    void setRange(int aMin, int aMax) noexcept;
    void setStep(int aPgStep, int aArStep) noexcept;
    void setValue(int aValue) noexcept;

    void drawPos(int pos) noexcept;
    int getPos() noexcept;
    int getSize() noexcept;

    int value;
    TScrollChars chars;
    int minVal;
    int maxVal;
    int pgStep;
    int arStep;

    static TScrollChars vChars;
    static TScrollChars hChars;

private:
    int partAt(TPoint mouse) noexcept;
    void repeatClick(TEvent& event);
    void trackThumb(TEvent& event);
    void handleKey(TEvent& event);
    void handleWheel(TEvent& event);
};

#endif
