#include "shellharness.h"

#define Uses_TDeskTop
#define Uses_TDialog
#define Uses_TProgram
#include <tvision/tv.h>
#include <tvision/tplatform.h>

#include <filesystem>

#include "catalogue/catalogue.h"

namespace fs = std::filesystem;

const char* const LAUNCHER_TITLE = "Zentravox Launcher";
const char* const MANAGER_TITLE = "Configuration Manager";
const char* const ABOUT_TITLE = "About";
const char* const CHANGELOG_TITLE = "Changelog";

TWatchedApp::TWatchedApp()
    : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar, &TProgram::initDeskTop)
{
}

void TWatchedApp::handleEvent(TEvent& event)
{
    bool command = event.what == evCommand;
    ushort received = event.message.command;
    if (command)
        commandsReceived.push_back(received);
    TZentravoxApp::handleEvent(event);
    if (command && event.what == evCommand && event.message.command == received)
        commandsLeft.push_back(received);
}

void TWatchedApp::run()
{
    running = true;
    TZentravoxApp::run();
}

void ShellTest::SetUp()
{
    previousDirectory = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "zx-shell-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    directory = name.data();
    fs::current_path(directory);
    TPlatform::setDriver(&driver);
    initPrograms();
}

void ShellTest::TearDown()
{
    TObject::destroy(app);
    app = nullptr;
    TPlatform::setDriver(nullptr);
    cleanupPrograms();
    fs::current_path(previousDirectory);
    std::error_code ignored;
    fs::remove_all(directory, ignored);
}

void ShellTest::startAndRun()
{
    app = new TWatchedApp;
    app->run();
}

void ShellTest::neverReached(const char* what)
{
    std::string reason = what;
    driver.check([reason] { ADD_FAILURE() << "an event loop asked for input after " << reason; });
}

std::string ShellTest::frontDialogTitle() const
{
    TDialog* dialog = dynamic_cast<TDialog*>(TProgram::deskTop->current);
    if (dialog == nullptr || !(dialog->state & sfModal) || dialog->title == nullptr)
        return "";
    return dialog->title;
}

std::string ShellTest::desktopText() const
{
    std::string text;
    for (int y = 1; y < 24; y++)
        text += driver.rowText(y) + "\n";
    return text;
}
