/*
 * Adds window layout and a shell escape to TProgram. Tile and cascade commands both end in
 * arrange, which walks the desktop twice: once to count the tileable windows, once to place them.
 * An Arrangement carries the count and the running index from one callback to the next.
 */
#include <tvision/tapplication.h>

#include <cstdlib>

#include <tvision/tdesktop.h>
#include <tvision/tscreen.h>
#include <tvision/twindow.h>

TApplication::TApplication() noexcept
    : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar,
                &TApplication::initDeskTop)
{
}

TApplication::~TApplication() {}

void TApplication::suspend()
{
    TScreen::suspend();
}

void TApplication::resume()
{
    TScreen::resume();
    setScreenMode(TScreen::screenMode);
}

namespace {

struct Arrangement {
    TRect area;
    int count;
    int index;
};

Boolean isTileable(TView* p, void*)
{
    return (p->options & ofTileable) != 0 && (p->state & sfVisible) != 0;
}

void countTileable(TView* p, void* arg)
{
    if (isTileable(p, nullptr))
        ++static_cast<Arrangement*>(arg)->count;
}

// Each tileable window one step further right and down than the one behind it.
void cascadeOne(TView* p, void* arg)
{
    Arrangement& a = *static_cast<Arrangement*>(arg);
    if (!isTileable(p, nullptr))
        return;
    // With three windows the steps are 2, 1 and 0 in visiting order. Only the top left corner
    // moves, so the rectangles share their bottom right corner.
    int step = a.count - 1 - a.index++;
    TRect r = a.area;
    r.a.x += step;
    r.a.y += step;
    p->locate(r);
}

// The tileable windows side by side in as many columns as their square root, row by row.
void tileOne(TView* p, void* arg)
{
    Arrangement& a = *static_cast<Arrangement*>(arg);
    if (!isTileable(p, nullptr))
        return;
    // Five windows give 3 columns and 2 rows, and the sixth place stays empty.
    int columns = 1;
    while (columns * columns < a.count)
        ++columns;
    int rows = (a.count + columns - 1) / columns;
    int i = a.index++;
    int col = i % columns, row = i / columns;
    int w = a.area.b.x - a.area.a.x, h = a.area.b.y - a.area.a.y;
    // Multiplying before dividing lets neighbours share an edge and spreads the remainder: a width
    // of 80 in 3 columns has edges at 0, 26, 53 and 80.
    TRect r(a.area.a.x + w * col / columns, a.area.a.y + h * row / rows,
            a.area.a.x + w * (col + 1) / columns, a.area.a.y + h * (row + 1) / rows);
    p->locate(r);
}

void arrange(TDeskTop* desk, TRect area, void (*place)(TView*, void*))
{
    if (desk == nullptr)
        return;
    Arrangement a{area, 0, 0};
    desk->forEach(countTileable, &a);
    if (a.count == 0)
        return;
    desk->lock();
    desk->forEach(place, &a);
    desk->unlock();
}

} // namespace

void TApplication::cascade()
{
    arrange(deskTop, getTileRect(), cascadeOne);
}

void TApplication::tile()
{
    arrange(deskTop, getTileRect(), tileOne);
}

void TApplication::dosShell()
{
    // std::system blocks until the shell ends, so the screen is given up before it and taken back
    // after. An unset or empty SHELL falls back to /bin/sh.
    suspend();
    const char* shell = std::getenv("SHELL");
    int status = std::system(shell != nullptr && *shell != '\0' ? shell : "/bin/sh");
    (void)status;
    resume();
    redraw();
}

TRect TApplication::getTileRect()
{
    return deskTop != nullptr ? static_cast<TView*>(deskTop)->getExtent() : getExtent();
}

void TApplication::handleEvent(TEvent& event)
{
    TProgram::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmTile: tile(); break;
    case cmCascade: cascade(); break;
    // Left uncleared, so that another handler can still take it.
    default: return;
    }
    clearEvent(event);
}
