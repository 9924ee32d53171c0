#include "config/tconfigdialog.h"

#define Uses_TButton
#define Uses_TEvent
#define Uses_TKeys
#define Uses_TRect
#define Uses_MsgBox
#include <tvision/tv.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
#include "common/rundialog.h"
#include "common/statuslinekeys.h"
#include "common/zentravox.h"
#include "config/cataloguenotices.h"
#include "config/staffsessionlock.h"
#include "config/teditentrydialog.h"
#include "launcher/tprogramlistbox.h"

namespace {

// The three texts an editor handed back, in buffers of the sizes getData fills.
struct EditedTexts {
    std::vector<char> name = std::vector<char>(MAX_NAME_LENGTH);
    std::vector<char> command = std::vector<char>(MAX_COMMAND_LENGTH);
    std::vector<char> path = std::vector<char>(MAX_COMMAND_LENGTH);

    // An entry needs a name and a command; the path may stay empty.
    bool complete() const { return name[0] != '\0' && command[0] != '\0'; }
};

// Runs an entry editor modally in owner. True, with texts filled in, when it ended with "~O~K"
// and both a name and a command were given; anything else is dropped without a word.
bool runEditor(TGroup* owner, const char* title, const char* name, const char* command,
               const char* path, EditedTexts& texts)
{
    TEditEntryDialog* dialog = new TEditEntryDialog(title, name, command, path);
    const auto readTexts = [&](ushort result) {
        if (result == cmOK)
            dialog->getData(texts.name.data(), texts.command.data(), texts.path.data());
    };
    return execAndDestroy(dialog, readTexts, owner) == cmOK && texts.complete();
}

// A deletion must never happen by Enter: the confirmation leaves Enter to the status line.
bool confirmed(const char* question)
{
    StatusLineKeys statusLineKeys(StatusLineKeys::takenByStatusLine);
    return messageBox(question, mfConfirmation | mfYesButton | mfNoButton) == cmYes;
}

void storeTexts(ProgramEntry& entry, const EditedTexts& texts)
{
    entry.setName(texts.name.data());
    entry.setCommand(texts.command.data());
    entry.setPath(texts.path.data());
}

} // namespace

TConfigDialog::TConfigDialog()
    : TWindowInit(&TDialog::initFrame), TFittingDialog(TRect(5, 2, 75, 20), "Configuration Manager")
{
    // The list is built with its scroll bar, so the bar comes first.
    scrollBar = new TScrollBar(TRect(65, 2, 66, 14));
    insert(scrollBar);
    programList = new TProgramListBox(TRect(2, 2, 65, 14), scrollBar);
    insert(programList);

    insert(new TButton(TRect(2, 15, 11, 17), "~A~dd", cmAddEntry, bfNormal));
    insert(new TButton(TRect(12, 15, 24, 17), "~E~dit", cmEditEntry, bfNormal));
    insert(new TButton(TRect(25, 15, 37, 17), "~D~elete", cmDeleteEntry, bfNormal));
    insert(new TButton(TRect(38, 15, 54, 17), "~S~ave & Close", cmSaveConfig, bfNormal));
    insert(new TButton(TRect(55, 15, 68, 17), "~C~ancel", cmCancel, bfNormal));

    refreshList();
    // With an empty catalogue the focus stays on "~C~ancel", the last view inserted.
    if (programCount > 0)
        programList->select();
}

TConfigDialog::~TConfigDialog() {}

ushort TConfigDialog::execute()
{
    StatusLineKeys statusLineKeys(StatusLineKeys::leftToDialog);
    StaffSessionLock session;
    tellIfLoadWasPartial(catalogueFile.lastLoad());
    return TFittingDialog::execute();
}

void TConfigDialog::getEvent(TEvent& event)
{
    StaffSessionLock::getEvent(event, [this](TEvent& fetched) { TDialog::getEvent(fetched); });
}

void TConfigDialog::handleEvent(TEvent& event)
{
    // On the list Enter means "~E~dit" (a pasted line break means nothing); on a button TDialog
    // makes it the default broadcast, which the focused button answers, since a focused button
    // acts as the default one.
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter && current == programList &&
        (event.keyDown.controlKeyState & kbPaste) == 0) {
        editEntry();
        clearEvent(event);
        return;
    }
    // A double click and Space on the list only make it broadcast cmListItemSelected, which the
    // manager leaves alone.
    TDialog::handleEvent(event);
    if ((event.what == evCommand && handleCommand(event.message.command)) ||
        (event.what == evKeyDown && (event.keyDown.controlKeyState & kbPaste) == 0 &&
         handleKey(event.keyDown.keyCode)))
        clearEvent(event);
}

bool TConfigDialog::handleCommand(ushort command)
{
    switch (command) {
    case cmAddEntry: addEntry(); return true;
    case cmEditEntry: editEntry(); return true;
    case cmDeleteEntry: deleteEntry(); return true;
    case cmSaveConfig: saveAndClose(); return true;
    default: return false;
    }
}

bool TConfigDialog::handleKey(ushort keyCode)
{
    switch (keyCode) {
    case kbIns: addEntry(); return true;
    case kbDel: deleteEntry(); return true;
    default: return false;
    }
}

void TConfigDialog::refreshList()
{
    programList->setRange(programCount);
    programList->drawView();
}

short TConfigDialog::selectedEntry() const
{
    short selected = programList->focused;
    return selected >= 0 && selected < programCount ? selected : short(-1);
}

// A full catalogue is told before the editor opens, so that nothing is typed in vain.
void TConfigDialog::addEntry()
{
    if (!ensureCapacity()) {
        messageBox(mfError | mfOKButton,
                   "The catalogue is full: it holds %d programs, the most it can. Delete one "
                   "before adding another.",
                   int(programCount));
        return;
    }
    EditedTexts texts;
    if (!runEditor(owner, "Add New Program", "", "", "", texts))
        return;
    storeTexts(programs[programCount], texts);
    ++programCount;
    refreshList();
}

void TConfigDialog::editEntry()
{
    short selected = selectedEntry();
    if (selected < 0)
        return;
    const ProgramEntry& entry = programs[selected];
    EditedTexts texts;
    if (!runEditor(owner, "Edit Program", entry.name, entry.command, entry.path, texts))
        return;
    storeTexts(programs[selected], texts);
    refreshList();
}

void TConfigDialog::deleteEntry()
{
    short selected = selectedEntry();
    if (selected < 0)
        return;
    const char* programName = programs[selected].name ? programs[selected].name : "Unknown";
    std::size_t msgLen = std::strlen("Delete program ''?") + std::strlen(programName) + 1;
    std::vector<char> msg(msgLen);
    std::snprintf(msg.data(), msgLen, "Delete program '%s'?", programName);
    if (!confirmed(msg.data()))
        return;
    for (short i = selected; i < programCount - 1; ++i)
        programs[i] = programs[i + 1];
    --programCount;
    refreshList();
}

// A save that fails, or that staff hold back because launcher.cfg was changed on disk meanwhile,
// leaves the file as it is; the dialog stays open with the changes in memory, so that staff can
// try again or cancel.
void TConfigDialog::saveAndClose()
{
    if (catalogueFile.changedOnDisk() && !overwriteOfChangedFileConfirmed())
        return;
    const CatalogueSaveReport save = catalogueFile.save();
    if (save.saved()) {
        endModal(cmOK);
        return;
    }
    tellWhySaveFailed(save);
}
