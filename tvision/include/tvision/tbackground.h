/*
 * Declares a view built from its bounds and one pattern byte, which stays publicly changeable
 * afterwards.
 */
#ifndef TVISION_TBACKGROUND_H
#define TVISION_TBACKGROUND_H

#include <tvision/tview.h>

class TBackground : public TView {
public:
    static const char* const name;

    TBackground(const TRect& bounds, char aPattern) noexcept;
    void draw() override;
    TPalette& getPalette() const override;

    char pattern;
};

#endif
