#include "config/configharness.h"

#define Uses_TDeskTop
#define Uses_TProgram
#define Uses_TStaticText
#define Uses_TWindow
#include <tvision/tv.h>
#include <tvision/tplatform.h>

#include <cstring>

#include "catalogue/catalogue.h"
#include "config/tconfigdialog.h"
#include "launcher/tprogramlistbox.h"
#include "support/views.h"

namespace {

template <class View>
View* findView(TGroup* group, bool (*matches)(View*, const void*), const void* key)
{
    if (!group)
        return nullptr;
    for (TView* view : subviewsInInsertionOrder(group)) {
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
    ushort result = HeadlessAppTest::runDialog(view);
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
    return staticTextOf(topDialog());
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
