#ifndef TVISION_SRC_TVIEWWRITER_H
#define TVISION_SRC_TVIEWWRITER_H

#include <tvision/tdrawbuffer.h>
#include <tvision/tpoint.h>

class TView;

// Writing a row of cells from a view towards the screen. At each owner the row is cut where
// views in front of the writer cover it, darkened where their shadows fall, stored in the
// owner's buffer if it has one, and passed on to the owner's owner unless the owner is locked.
namespace tviewwriter {

// Writes cells[0 .. x2 - x1) to row y, columns x1 to x2 of the view (its own coordinates).
void writeRow(TView* view, int y, int x1, int x2, const TScreenCell* cells) noexcept;
// True when a write to row y, columns x1 to x2, would land somewhere (a buffer or the screen).
bool rowExposed(TView* view, int y, int x1, int x2) noexcept;
// True when the cell at p (view coordinates) shows on the screen, not covered by any view.
bool pointOnScreen(TView* view, TPoint p) noexcept;

} // namespace tviewwriter

#endif
