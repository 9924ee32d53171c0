/*
 * Builds the test fixtures in layers: scratch directory, then catalogue and headless driver, then
 * the application. TearDown undoes them in reverse order, so the application is destroyed while
 * its driver and catalogue still exist.
 */
#include "support/headlessapp.h"

#define Uses_TDeskTop
#define Uses_TProgram
#include <tvision/tv.h>
#include <tvision/tplatform.h>

#include "app/tzentravoxapp.h"
#include "catalogue/catalogue.h"

// TProgInit is a virtual base, so this most derived class must pass the factories itself.
LauncherShellApp::LauncherShellApp() noexcept
    : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar, &TProgram::initDeskTop)
{
}

void HeadlessDirTest::SetUp()
{
    ScratchDirTest::SetUp();
    cleanupPrograms();
    initPrograms();
    TPlatform::setDriver(&driver);
}

void HeadlessDirTest::TearDown()
{
    TPlatform::setDriver(nullptr);
    cleanupPrograms();
    ScratchDirTest::TearDown();
}

void HeadlessAppTest::SetUp()
{
    HeadlessDirTest::SetUp();
    // A fatal failure in the base SetUp only returns from it, so it has to be checked here.
    if (!HasFatalFailure())
        app = new LauncherShellApp;
}

void HeadlessAppTest::TearDown()
{
    TObject::destroy(app);
    app = nullptr;
    HeadlessDirTest::TearDown();
}

ushort HeadlessAppTest::runDialog(TView* view)
{
    ushort result = TProgram::deskTop->execView(view);
    TObject::destroy(view);
    return result;
}

TPoint HeadlessAppTest::onScreen(int x, int y) const
{
    // With the desktop starting at (0, 1), below a one-row menu bar, (2, 3) becomes (2, 4).
    return TProgram::deskTop->origin + TPoint {x, y};
}

std::string HeadlessAppTest::desktopText(int x, int y, int width) const
{
    TPoint at = onScreen(x, y);
    return driver.text(at.x, at.y, width);
}
