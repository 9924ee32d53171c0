#include "launcher/tlauncherdialog.h"

#define Uses_MsgBox
#include <tvision/tv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
#include "common/statuslinekeys.h"
#include "common/zentravox.h"
#include "launcher/hotkeys.h"
#include "launcher/launchscript.h"
#include "launcher/tprogramlistbox.h"

namespace {

// The visitor pressed a key for this program, so the box names it and says why nothing started.
// Enter is left to the box while it runs, so that it presses the focused "~O~K" as Space does.
void tellLaunchFailure(const ProgramEntry& entry, int error)
{
    StatusLineKeys statusLineKeys(StatusLineKeys::leftToDialog);
    messageBox(mfError | mfOKButton, "%s could not be started because %s could not be written: %s.",
               entry.name ? entry.name : "The program", launchScriptName, std::strerror(error));
}

} // namespace

TLauncherDialog::TLauncherDialog()
    : TWindowInit(&TLauncherDialog::initFrame),
      TFittingDialog(TRect(0, 0, 80, 23), "Zentravox Launcher"), catalogueOnDisk(catalogueFileName)
{
    scrollBar = new TScrollBar(TRect(77, 2, 78, 21));
    insert(scrollBar);
    programList = new TProgramListBox(TRect(2, 2, 77, 21), scrollBar);
    insert(programList);
    refreshList();
}

ushort TLauncherDialog::execute()
{
    EventLoopWake wakeOnCatalogueChange(catalogueOnDisk.descriptor());
    return TFittingDialog::execute();
}

void TLauncherDialog::refreshList()
{
    loadConfig();
    showCatalogue();
}

void TLauncherDialog::showCatalogue()
{
    programList->setRange(programCount);
    programList->drawView();
}

// A double click and Space on an entry only make the list broadcast cmListItemSelected, which
// the launcher leaves alone: a visitor launches with a hotkey, Enter or the status line.
void TLauncherDialog::handleEvent(TEvent& event)
{
    // Told before the base class runs: an event that it handles is cleared to evNothing too.
    bool loopCameRoundIdle = event.what == evNothing;
    TDialog::handleEvent(event);
    if (event.what == evCommand)
        handleCommand(event);
    else if (event.what == evKeyDown)
        handleHotkey(event);
    // The loop comes round with nothing to do when the file has news (or, on some frameworks,
    // every little while).
    else if (loopCameRoundIdle && catalogueOnDisk.reloadIfChanged())
        showCatalogue();
}

// Enter, Alt-E and Alt-X arrive here as commands: the status line converts them first.
void TLauncherDialog::handleCommand(TEvent& event)
{
    switch (event.message.command) {
    case cmQuit: endModal(cmQuit); break;
    case cmLaunchProgram: launchSelected(); break;
    case cmEditConfig: endModal(cmEditConfig); break;
    case cmRefreshList: refreshList(); break;
    default: return;
    }
    clearEvent(event);
}

// The list leaves letters and digits alone, so they come back here. Keys without a character
// (character code 0) never match a hotkey.
void TLauncherDialog::handleHotkey(TEvent& event)
{
    // Pasted text never launches anything.
    if ((event.keyDown.controlKeyState & kbPaste) != 0)
        return;
    short programIndex = findProgramByHotkey(char(event.keyDown.charScan.charCode));
    if (programIndex < 0)
        return;
    programList->focusItem(programIndex);
    launchSelected();
    clearEvent(event);
}

void TLauncherDialog::launchSelected()
{
    short selected = programList->focused;
    if (selected < 0 || selected >= programCount)
        return;
    // Nothing is launched from a missing or partial script: the launcher stays open with the
    // catalogue, and the visitor may try again.
    if (!writeLaunchScript(launchScriptName, programs[selected])) {
        tellLaunchFailure(programs[selected], errno);
        return;
    }
    cleanupPrograms();
    // The framework's exit handler restores the terminal on the way out.
    std::exit(0);
}
