#ifndef TVISION_TMENUBOX_H
#define TVISION_TMENUBOX_H

#include <tvision/tmenuview.h>

class TMenuBox : public TMenuView {
public:
    static const char* const name;

    /* The parent has no default here, unlike in TMenuView, so a box without one must pass null
       explicitly. */
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) noexcept;

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;

    static const char* frameChars;
};

#endif
