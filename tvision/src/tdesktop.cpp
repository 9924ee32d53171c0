/*
 * Manages the windows on the desktop over a background view that it creates and inserts first.
 * TGroup sees each event before the desktop does, and what is left of cmNext and cmPrev changes
 * the window order.
 */
#include <tvision/tdesktop.h>

#include <tvision/tbackground.h>

const char TDeskTop::defaultBkgrnd = '\xB0';

TDeskTop::TDeskTop(const TRect& bounds) noexcept
    : TDeskInit(&TDeskTop::initBackground), TGroup(bounds), background(nullptr)
{
    growMode = gfGrowHiX | gfGrowHiY;
    // Drawn straight to the screen: every window keeps a buffer of its own.
    options &= ushort(~ofBuffered);
    if (createBackground != nullptr) {
        background = createBackground(getExtent());
        if (background != nullptr)
            insert(background);
    }
}

TBackground* TDeskTop::initBackground(TRect r)
{
    return new TBackground(r, defaultBkgrnd);
}

void TDeskTop::handleEvent(TEvent& event)
{
    TGroup::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmNext:
        if (valid(cmReleasedFocus))
            selectNext(False);
        break;
    case cmPrev:
        // Moving the current window to just in front of the background puts it behind the other
        // windows. If valid refuses, nothing moves, but the command is still cleared below.
        if (valid(cmReleasedFocus) && current != nullptr)
            current->putInFrontOf(background);
        break;
    default: return;
    }
    clearEvent(event);
}

void TDeskTop::shutDown()
{
    background = nullptr;
    TGroup::shutDown();
}
