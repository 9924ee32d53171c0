#include "tviewwriter.h"

#include <tvision/tgroup.h>

#include <algorithm>

namespace tviewwriter {

namespace {

enum class Mode { write, probeExposed, probeScreen };

struct Segment {
    int x1, x2;               // columns in the current group's coordinates
    const TScreenCell* cells; // the cell for column x1 (null when probing)
    bool shadowed;
};

// A view's bounds in its owner, worked out here: a call to getBounds and TRect's members for
// each view passed, for each row written, cost more than the rest of the walk.
struct Bounds {
    int x1, y1, x2, y2;
};

Bounds boundsOf(const TView* view, TPoint offset = {0, 0}) noexcept
{
    int x1 = view->origin.x + offset.x, y1 = view->origin.y + offset.y;
    return {x1, y1, x1 + view->size.x, y1 + view->size.y};
}

Segment part(const Segment& s, int x1, int x2, bool shadowed) noexcept
{
    return {x1, x2, s.cells ? s.cells + (x1 - s.x1) : nullptr, shadowed};
}

bool toOwner(TView* view, int y, Segment s, Mode mode) noexcept;

void storeInBuffer(TGroup* g, int y, const Segment& s) noexcept
{
    TScreenCell* row = g->buffer + size_t(y) * size_t(g->size.x);
    if (!s.shadowed) {
        std::copy(s.cells, s.cells + (s.x2 - s.x1), row + s.x1);
        return;
    }
    for (int x = s.x1; x < s.x2; ++x) {
        row[x] = s.cells[x - s.x1];
        row[x].attr = shadowAttr;
    }
}

// The segment has passed every view in front of the writer: it lands in the group.
bool land(TGroup* g, int y, const Segment& s, Mode mode) noexcept
{
    switch (mode) {
    case Mode::probeExposed:
        if (g->buffer != nullptr || g->owner == nullptr)
            return true;
        return toOwner(g, y, s, mode);
    case Mode::probeScreen:
        if (g->owner == nullptr)
            return true;
        return toOwner(g, y, s, mode);
    case Mode::write: break;
    }
    if (g->buffer != nullptr) {
        storeInBuffer(g, y, s);
        if (g->lockFlag != 0 || g->owner == nullptr)
            return true;
        const TScreenCell* row = g->buffer + size_t(y) * size_t(g->size.x);
        return toOwner(g, y, {s.x1, s.x2, row + s.x1, false}, mode);
    }
    if (g->owner == nullptr)
        return false;
    return toOwner(g, y, s, mode);
}

// Walks the views of g from p on, in front of target, cutting the segment around them.
bool passViews(TGroup* g, TView* p, TView* target, int y, Segment s, Mode mode) noexcept
{
    bool probing = mode != Mode::write;
    for (; p != target && p != nullptr; p = p->next) {
        if ((p->state & sfVisible) == 0)
            continue;
        Bounds b = boundsOf(p);
        if (y >= b.y1 && y < b.y2 && s.x1 < b.x2 && s.x2 > b.x1) {
            // The parts beside p start again at p: its own shadow may still fall on them.
            bool landed = false;
            if (s.x1 < b.x1)
                landed = passViews(g, p, target, y, part(s, s.x1, b.x1, s.shadowed), mode);
            if (probing && landed)
                return true;
            if (s.x2 > b.x2)
                landed =
                    passViews(g, p, target, y, part(s, b.x2, s.x2, s.shadowed), mode) || landed;
            return landed;
        }
        if ((p->state & sfShadow) != 0 && !s.shadowed && mode != Mode::probeScreen) {
            // The segment does not touch p itself, so what it shares with the shadow's
            // rectangle is the shadow proper.
            b = boundsOf(p, shadowSize);
            if (y >= b.y1 && y < b.y2 && s.x1 < b.x2 && s.x2 > b.x1) {
                int mid1 = s.x1 > b.x1 ? s.x1 : b.x1;
                int mid2 = s.x2 < b.x2 ? s.x2 : b.x2;
                bool landed = false;
                if (s.x1 < mid1)
                    landed = passViews(g, p->next, target, y, part(s, s.x1, mid1, false), mode);
                landed =
                    passViews(g, p->next, target, y, part(s, mid1, mid2, true), mode) || landed;
                if (mid2 < s.x2)
                    landed = passViews(g, p->next, target, y, part(s, mid2, s.x2, false), mode) ||
                             landed;
                return landed;
            }
        }
    }
    return land(g, y, s, mode);
}

// Moves a segment of view's row y (view coordinates) into its owner and on.
bool toOwner(TView* view, int y, Segment s, Mode mode) noexcept
{
    TGroup* g = view->owner;
    if (g == nullptr || (view->state & sfVisible) == 0)
        return false;
    y += view->origin.y;
    s.x1 += view->origin.x;
    s.x2 += view->origin.x;
    // The group's clip within its extent.
    int clipX1 = std::max(g->clip.a.x, 0), clipX2 = std::min(g->clip.b.x, g->size.x);
    if (y < std::max(g->clip.a.y, 0) || y >= std::min(g->clip.b.y, g->size.y))
        return false;
    if (s.x1 < clipX1)
        s = part(s, clipX1, s.x2, s.shadowed);
    if (s.x2 > clipX2)
        s.x2 = clipX2;
    if (s.x1 >= s.x2)
        return false;
    return passViews(g, g->first(), view, y, s, mode);
}

bool clipToView(TView* view, int y, int& x1, int& x2, const TScreenCell*& cells) noexcept
{
    if (y < 0 || y >= view->size.y)
        return false;
    if (x1 < 0) {
        if (cells != nullptr)
            cells -= x1;
        x1 = 0;
    }
    if (x2 > view->size.x)
        x2 = view->size.x;
    return x1 < x2;
}

} // namespace

void writeRow(TView* view, int y, int x1, int x2, const TScreenCell* cells) noexcept
{
    if (cells == nullptr || !clipToView(view, y, x1, x2, cells))
        return;
    toOwner(view, y, {x1, x2, cells, false}, Mode::write);
}

bool rowExposed(TView* view, int y, int x1, int x2) noexcept
{
    const TScreenCell* none = nullptr;
    if (!clipToView(view, y, x1, x2, none))
        return false;
    return toOwner(view, y, {x1, x2, nullptr, false}, Mode::probeExposed);
}

bool pointOnScreen(TView* view, TPoint p) noexcept
{
    int x1 = p.x, x2 = p.x + 1;
    const TScreenCell* none = nullptr;
    if (!clipToView(view, p.y, x1, x2, none))
        return false;
    return toOwner(view, p.y, {x1, x2, nullptr, false}, Mode::probeScreen);
}

} // namespace tviewwriter
