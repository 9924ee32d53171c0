/*
 * Declares a menu view that replaces only drawing and item rectangles, leaving the modal loop and
 * event handling to TMenuView.
 */
#ifndef TVISION_TMENUBAR_H
#define TVISION_TMENUBAR_H

#include <tvision/tmenuview.h>

class TMenuBar : public TMenuView {
public:
    static const char* const name;

    TMenuBar(const TRect& bounds, TMenu* aMenu) noexcept;
    TMenuBar(const TRect& bounds, TSubMenu& aMenu) noexcept;
    ~TMenuBar() override;

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;
};

#endif
