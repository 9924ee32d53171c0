/*
 * Gives the staff tests a scratch directory, an application object and helpers to look at the
 * screen and at files. The directory fixture makes a new temporary directory current, installs the
 * display driver and fills the catalogue; the screen fixture builds the application on top of that
 * and destroys it first. The current directory and the driver belong to the whole process, so
 * teardown has to put both back before the next test.
 */
#include "staff/staffharness.h"

#define Uses_TDeskTop
#define Uses_TDialog
#define Uses_TProgram
#define Uses_TStaticText
#include <tvision/tv.h>
#include <tvision/tplatform.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sodium.h>

#include "app/tzentravoxapp.h"
#include "catalogue/catalogue.h"
#include "config/staffhashfile.h"
#include "config/staffpassword.h"

namespace fs = std::filesystem;

const char* const PASSWORD_TITLE = "Staff Password";
const char* const MANAGER_TITLE = "Configuration Manager";
const char* const LAUNCHER_TITLE = "Zentravox Launcher";
const char* const ERROR_TITLE = "Error";
const char* const WRONG_PASSWORD_MESSAGE = "Wrong password. The configuration manager stays locked.";

namespace {

// The framework part of the launcher's application object, without its start-up.
class THarnessApp : public TApplication {
public:
    // TProgInit is a virtual base, so this most derived class must initialise it; that is where
    // the launcher's own status line and menu bar come in.
    THarnessApp()
        : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar,
                    &TProgram::initDeskTop)
    {
    }
};

// Gives null without a desktop, when the current view is no dialog, and when the dialog is not
// being run modally.
TDialog* frontDialog()
{
    TDialog* dialog = TProgram::deskTop ? dynamic_cast<TDialog*>(TProgram::deskTop->current) : nullptr;
    return dialog && (dialog->state & sfModal) ? dialog : nullptr;
}

} // namespace

void StaffDirTest::SetUp()
{
    previousDirectory = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "zx-staff-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable, NUL-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    directory = name.data();
    fs::current_path(directory);
    TPlatform::setDriver(&driver);
    initPrograms();
}

void StaffDirTest::TearDown()
{
    cleanupPrograms();
    TPlatform::setDriver(nullptr);
    // The process leaves the scratch directory before it is deleted.
    fs::current_path(previousDirectory);
    std::error_code ignored;
    // Tests may have taken permissions away. The directory gets its own back first, since it could
    // not be listed otherwise, then its entries; the error codes keep a failure here from
    // throwing.
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::directory_iterator(directory, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(directory, ignored);
}

void StaffScreenTest::SetUp()
{
    StaffDirTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked for
    // here.
    if (!HasFatalFailure())
        app = new THarnessApp;
}

void StaffScreenTest::TearDown()
{
    // The application goes while the driver it draws on is still installed.
    TObject::destroy(app);
    app = nullptr;
    StaffDirTest::TearDown();
}

std::string cheapHash(const char* password)
{
    // The lowest cost keeps the tests fast. The hash string records its cost, so checking a
    // password against it is just as quick.
    std::string hash = hashStaffPassword(password, std::strlen(password),
                                         {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN});
    EXPECT_FALSE(hash.empty());
    return hash;
}

void setStaffPassword(const char* password)
{
    ASSERT_TRUE(writeStaffHashFile(cheapHash(password)));
}

std::string frontDialogTitle()
{
    TDialog* dialog = frontDialog();
    return dialog && dialog->title ? dialog->title : "";
}

std::string frontMessage()
{
    TDialog* dialog = frontDialog();
    if (!dialog)
        return "";
    std::string message;
    // forEach takes a plain function, hence the result travels through the void pointer. Each
    // static text overwrites the one before, so the last one visited is returned.
    dialog->forEach(
        [](TView* view, void* out) {
            if (TStaticText* text = dynamic_cast<TStaticText*>(view)) {
                std::vector<char> buffer(4096, '\0');
                text->getText(buffer.data());
                *static_cast<std::string*>(out) = buffer.data();
            }
        },
        &message);
    return message;
}

TEvent commandEvent(ushort command)
{
    TEvent event = {};
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = nullptr;
    return event;
}

// Binary mode keeps CR LF as given, and an existing file is emptied first.
void writeFileBytes(const std::string& name, const std::string& bytes)
{
    std::ofstream file(name, std::ios::binary);
    file << bytes;
}

// A file that cannot be opened reads as "", the same as an empty one; tests that care must check
// the directory too.
std::string readFileBytes(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
