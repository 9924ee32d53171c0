#ifndef TVISION_SRC_TVIEWINTERNAL_H
#define TVISION_SRC_TVIEWINTERNAL_H

class TView;

// The view that a modal loop runs (set by TGroup::execView), for TView::TopView.
extern TView* theTopView;

// The command set a new application starts with: everything but the window commands.
void resetCommandState() noexcept;

#endif
