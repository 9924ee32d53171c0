/*
 * Gives each test a temporary working directory and an application on a headless driver, and runs
 * dialogs modally on its desktop. Set-up goes from directory to driver to application, and
 * tear-down goes back in the reverse order. The free functions write test files, build their text
 * and look up the subviews of a group.
 */
#include "infotestsupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <stdlib.h>

#define Uses_TDeskTop
#define Uses_TProgram
#include <tvision/tv.h>

#include "app/tzentravoxapp.h"

namespace fs = std::filesystem;

void TempDirTest::SetUp()
{
    previousDir = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "zx-info-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    ASSERT_NE(mkdtemp(path.data()), nullptr);
    dir = path.data();
    fs::current_path(dir);
}

void TempDirTest::TearDown()
{
    // Leaves the directory before removing it, so the process is not left in a deleted working
    // directory.
    fs::current_path(previousDir);
    // dir stays empty when mkdtemp failed, and then there is nothing to remove.
    if (dir.empty())
        return;
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // tear-down.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

void writeFileBytes(const std::string& name, const std::string& bytes)
{
    // Binary mode keeps CR, LF and NUL bytes exactly as the test gives them.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

std::string linesOfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; i++)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// TProgInit is a virtual base, so this most derived class must initialise it itself.
InfoTestApp::InfoTestApp() noexcept
    : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar,
                &TProgram::initDeskTop)
{
}

void HeadlessInfoTest::SetUp()
{
    TempDirTest::SetUp();
    // The driver must be in place before the application is built, since its constructor sets up
    // the screen.
    TPlatform::setDriver(&driver);
    app = new InfoTestApp;
}

void HeadlessInfoTest::TearDown()
{
    TObject::destroy(app);
    app = nullptr;
    TPlatform::setDriver(nullptr);
    TempDirTest::TearDown();
}

ushort HeadlessInfoTest::runDialog(TDialog* dialog)
{
    ushort result = TProgram::deskTop->execView(dialog);
    // execView leaves the dialog to its caller, so it is destroyed here, after its result was
    // taken.
    TObject::destroy(dialog);
    return result;
}

TPoint HeadlessInfoTest::onScreen(int x, int y) const
{
    return TProgram::deskTop->origin + TPoint {x, y};
}

std::string HeadlessInfoTest::desktopText(int x, int y, int width) const
{
    TPoint at = onScreen(x, y);
    return driver.text(at.x, at.y, width);
}

namespace {

void collectView(TView* view, void* list)
{
    static_cast<std::vector<TView*>*>(list)->push_back(view);
}

} // namespace

// forEach walks from the front view to the back one, that is from the last inserted to the first.
std::vector<TView*> subviewsInInsertionOrder(TGroup* group)
{
    std::vector<TView*> views;
    group->forEach(collectView, &views);
    std::reverse(views.begin(), views.end());
    return views;
}

DialogScrollBars scrollBarsOf(TGroup* group)
{
    DialogScrollBars bars;
    for (TView* view : subviewsInInsertionOrder(group)) {
        TScrollBar* bar = dynamic_cast<TScrollBar*>(view);
        if (bar == nullptr)
            continue;
        if (bar->size.x == 1)
            bars.vertical = bar;
        else
            bars.horizontal = bar;
    }
    return bars;
}
