#ifndef TVISION_SRC_TVIEWINTERNAL_H
#define TVISION_SRC_TVIEWINTERNAL_H

#include <tvision/tevent.h>

class TView;

// The view that a modal loop runs (set by TGroup::execView), for TView::TopView.
extern TView* theTopView;

// The command set a new application starts with: everything but the window commands.
void resetCommandState() noexcept;

// A mouse press that the driver marked as the second of a double click.
inline bool isDoubleClick(const TEvent& event) noexcept
{
    return (event.mouse.eventFlags & meDoubleClick) != 0;
}

#endif
