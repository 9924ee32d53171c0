#ifndef TVISION_TMENUVIEW_H
#define TVISION_TMENUVIEW_H

#include <tvision/tmenu.h>
#include <tvision/tview.h>

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent = 0) noexcept;
    TMenuView(const TRect& bounds) noexcept;

    virtual ushort execute();
    TMenuItem* findItem(char ch);
    virtual TRect getItemRect(TMenuItem* item);
    virtual ushort getHelpCtx();
    virtual TPalette& getPalette() const;
    virtual void handleEvent(TEvent& event);
    TMenuItem* hotKey(TKey keyCode);
    TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    TMenuView* parentMenu;
    TMenu* menu;
    TMenuItem* current;
};

#endif
