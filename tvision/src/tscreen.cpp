#include <tvision/tscreen.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <tvision/tplatform.h>

ushort TScreen::screenWidth = 80;
ushort TScreen::screenHeight = 25;
TScreenCell* TScreen::screenBuffer = nullptr;
ushort TScreen::screenMode = 0x03;

namespace {

// The video modes that TProgram::initScreen tells apart (smCO80, smMono).
const ushort colorMode = 0x03, monochromeMode = 0x07;

// The status of the platform this screen shows on.
TPlatformDriver* openDriver = nullptr;
std::vector<TScreenCell> cells;
TPoint cursorWhere{0, 0};
bool cursorShown = false;

const TScreenCell blankCell{' ', 0x07, 0, {}};

void allocate(TPoint size)
{
    if (size.x < 1)
        size.x = 1;
    if (size.y < 1)
        size.y = 1;
    TScreen::screenWidth = ushort(size.x);
    TScreen::screenHeight = ushort(size.y);
    cells.assign(size_t(size.x) * size_t(size.y), blankCell);
    TScreen::screenBuffer = cells.data();
}

// Whether any cell of the line is half of a wide character. Most lines hold none, so this runs
// over every line on every flush: four cells a step, without a branch for each.
bool holdsWideCells(const TScreenCell* line, size_t width) noexcept
{
    uchar halves = 0;
    size_t x = 0;
    for (; x + 4 <= width; x += 4)
        halves |= uchar(line[x].wide | line[x + 1].wide | line[x + 2].wide | line[x + 3].wide);
    for (; x < width; ++x)
        halves |= line[x].wide;
    return halves != 0;
}

// A wide character whose other half was overwritten (a view in front cut it) shows as a blank,
// so that no cell of the screen is drawn twice or not at all.
void repairWideCells() noexcept
{
    size_t width = TScreen::screenWidth;
    for (size_t row = 0; row < TScreen::screenHeight; ++row) {
        TScreenCell* line = TScreen::screenBuffer + row * width;
        if (!holdsWideCells(line, width))
            continue;
        for (size_t x = 0; x < width; ++x) {
            TScreenCell& cell = line[x];
            bool broken = false;
            if (cell.wide == 1)
                broken = x + 1 >= width || line[x + 1].wide != 2 || line[x + 1].ch != cell.ch;
            else if (cell.wide == 2)
                broken = x == 0 || line[x - 1].wide != 1 || line[x - 1].ch != cell.ch;
            if (broken)
                cell = TScreenCell{' ', cell.attr, 0, {}};
        }
    }
}

} // namespace

void TScreen::resume()
{
    if (openDriver != nullptr)
        return;
    TPlatformDriver& driver = TPlatform::driver();
    std::string error;
    if (!driver.open(error)) {
        std::fprintf(stderr, "%s\n", error.empty() ? "Cannot open the terminal." : error.c_str());
        std::exit(1);
    }
    openDriver = &driver;
    screenMode = driver.showsColors() ? colorMode : monochromeMode;
    allocate(driver.screenSize());
    cursorWhere = {0, 0};
    cursorShown = false;
}

void TScreen::suspend()
{
    if (openDriver == nullptr)
        return;
    TPlatformDriver* driver = openDriver;
    openDriver = nullptr;
    driver->close();
}

// The terminal shows it with the next flush, as it shows every other change.
void TScreen::clearScreen() noexcept
{
    for (TScreenCell& cell : cells)
        cell = blankCell;
}

void TScreen::setCursor(TPoint where, Boolean visible) noexcept
{
    cursorWhere = where;
    cursorShown = visible;
}

void TScreen::flushScreen() noexcept
{
    if (openDriver == nullptr || cells.empty())
        return;
    repairWideCells();
    // The driver sends what differs from what it shows (nothing for an unchanged screen).
    TPoint size{screenWidth, screenHeight};
    bool showCursor = cursorShown && cursorWhere.x >= 0 && cursorWhere.y >= 0 &&
                      cursorWhere.x < size.x && cursorWhere.y < size.y;
    openDriver->flush(cells.data(), size, cursorWhere, showCursor);
}

void TScreen::updateSize() noexcept
{
    if (openDriver == nullptr)
        return;
    allocate(openDriver->screenSize());
}
