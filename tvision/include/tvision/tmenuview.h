#ifndef TVISION_TMENUVIEW_H
#define TVISION_TMENUVIEW_H

#include <tvision/tmenu.h>
#include <tvision/tview.h>

class TMenuView : public TView {
public:
    static const char* const name;

    TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent = nullptr) noexcept;
    TMenuView(const TRect& bounds) noexcept;

    ushort execute() override;
    TMenuItem* findItem(char ch);
    virtual TRect getItemRect(TMenuItem* item);
    ushort getHelpCtx() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    TMenuItem* hotKey(TKey keyCode);
    TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    TMenuView* parentMenu;
    TMenu* menu;
    TMenuItem* current;

protected:
    // The menu at the top of the chain of open menus (the menu bar, when there is one).
    TMenuView* topMenu() noexcept;
    // Makes the item under the mouse current (none when the mouse is on no item).
    void trackMouse(TEvent& e, Boolean& mouseActive);
    // Moves the highlight to the next or the previous item, around the ends, over separators.
    void trackKey(Boolean findNext) noexcept;
    // The mouse is on the menu bar item that opened this menu.
    Boolean mouseInOwner(TEvent& e);
    // The mouse is on one of the menus that this one was opened from.
    Boolean mouseInMenus(TEvent& e);

private:
    struct MenuLoop; // the state of one execute() run
    // Runs the menu modally, starting with event, and puts the chosen command as a command event.
    void executeFrom(TEvent& event);
    void putCommand(ushort command);
};

#endif
