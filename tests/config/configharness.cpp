#include "config/configharness.h"

#define Uses_TDeskTop
#define Uses_TProgram
#define Uses_TStaticText
#define Uses_TWindow
#include <tvision/tv.h>
#include <tvision/tplatform.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <ftw.h>
#include <unistd.h>

#include "app/tzentravoxapp.h"
#include "catalogue/catalogue.h"
#include "config/tconfigdialog.h"
#include "launcher/tprogramlistbox.h"

namespace {

// The framework part of the launcher's application object, without its start-up (no file
// loaded, no launcher shown): dialogs are run by the tests themselves.
class THarnessApp : public TApplication {
public:
    THarnessApp()
        : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar,
                    &TProgram::initDeskTop)
    {
    }
};

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

std::vector<TView*> subviewsOf(TGroup* group)
{
    std::vector<TView*> views;
    group->forEach([](TView* view, void* out) { static_cast<std::vector<TView*>*>(out)->push_back(view); },
                   &views);
    return views;
}

template <class View>
View* findView(TGroup* group, bool (*matches)(View*, const void*), const void* key)
{
    if (!group)
        return nullptr;
    for (TView* view : subviewsOf(group)) {
        View* candidate = dynamic_cast<View*>(view);
        if (candidate && matches(candidate, key))
            return candidate;
    }
    return nullptr;
}

std::string fieldText(const char* field)
{
    return field ? field : "(null)";
}

} // namespace

void HeadlessDirTest::SetUp()
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDir = cwd;
    char pattern[] = "/tmp/zx_config_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_EQ(chdir(dir.c_str()), 0);

    cleanupPrograms();
    TPlatform::setDriver(&driver);
}

void HeadlessDirTest::TearDown()
{
    TPlatform::setDriver(nullptr);
    cleanupPrograms();
    if (!previousDir.empty()) {
        EXPECT_EQ(chdir(previousDir.c_str()), 0);
    }
    if (!dir.empty()) {
        chmod(dir.c_str(), 0700);
        nftw(dir.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

void ConfigHarness::SetUp()
{
    HeadlessDirTest::SetUp();
    if (!HasFatalFailure())
        app = new THarnessApp;
}

void ConfigHarness::TearDown()
{
    TObject::destroy(app);
    app = nullptr;
    HeadlessDirTest::TearDown();
}

void setCatalogue(const std::vector<EntryTexts>& entries)
{
    cleanupPrograms();
    for (const EntryTexts& entry : entries) {
        if (!ensureCapacity()) {
            ADD_FAILURE() << "the catalogue is full";
            return;
        }
        programs[programCount].setName(entry.name);
        programs[programCount].setCommand(entry.command);
        programs[programCount].setPath(entry.path);
        ++programCount;
    }
}

ushort ConfigHarness::runConfigDialog()
{
    return runDialog(new TConfigDialog);
}

ushort ConfigHarness::runDialog(TGroup* view)
{
    ushort result = TProgram::deskTop->execView(view);
    TObject::destroy(view);
    EXPECT_EQ(driver.pendingSteps(), 0u) << "the dialog ended before the script did";
    return result;
}

std::vector<std::string> catalogueLines()
{
    std::vector<std::string> lines;
    for (short i = 0; i < programCount; ++i)
        lines.push_back(fieldText(programs[i].name) + "|" + fieldText(programs[i].command) + "|" +
                        fieldText(programs[i].path));
    return lines;
}

TGroup* topDialog()
{
    return dynamic_cast<TGroup*>(TProgram::deskTop->current);
}

std::string titleOf(TView* view)
{
    TWindow* window = dynamic_cast<TWindow*>(view);
    return window && window->title ? window->title : "";
}

bool isOpen(const char* title)
{
    TGroup* top = topDialog();
    return top && (top->state & sfModal) && titleOf(top) == title;
}

TButton* buttonTitled(TGroup* dialog, const char* title)
{
    return findView<TButton>(
        dialog,
        [](TButton* button, const void* key) {
            return button->title && std::strcmp(button->title, static_cast<const char*>(key)) == 0;
        },
        title);
}

TInputLine* inputAtRow(TGroup* dialog, int row)
{
    return findView<TInputLine>(
        dialog, [](TInputLine* input, const void* key) { return input->origin.y == *static_cast<const int*>(key); },
        &row);
}

std::string inputText(int row)
{
    TInputLine* input = inputAtRow(topDialog(), row);
    return input ? input->data : "(no field)";
}

TProgramListBox* listOf(TGroup* dialog)
{
    return findView<TProgramListBox>(dialog, [](TProgramListBox*, const void*) { return true; }, nullptr);
}

std::string focusedButtonTitle()
{
    TGroup* top = topDialog();
    TButton* button = top ? dynamic_cast<TButton*>(top->current) : nullptr;
    return button && button->title ? button->title : "";
}

std::string messageText()
{
    TStaticText* text = findView<TStaticText>(topDialog(), [](TStaticText*, const void*) { return true; }, nullptr);
    if (!text)
        return "";
    std::vector<char> buffer(4096, '\0');
    text->getText(buffer.data());
    return buffer.data();
}

void writeFileBytes(const std::string& name, const std::string& bytes)
{
    std::ofstream file(name, std::ios::binary);
    file << bytes;
}

std::string readFileBytes(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string savedFileBytes(const std::vector<std::string>& entryLines)
{
    std::string bytes = "# Zentravox Launcher Configuration\r\n"
                        "# Format: Program Name|Command|Working Directory Path\r\n"
                        "\r\n";
    for (const std::string& line : entryLines)
        bytes += line + "\r\n";
    return bytes;
}
