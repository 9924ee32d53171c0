#ifndef TVISION_TMENUBOX_H
#define TVISION_TMENUBOX_H

#include <tvision/tmenuview.h>

class TMenuBox : public TMenuView {
public:
    static const char* const name;

    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) noexcept;

    virtual void draw();
    virtual TRect getItemRect(TMenuItem* item);

    static const char* frameChars;
};

#endif
