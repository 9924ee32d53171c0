#ifndef ZENTRAVOX_LAUNCHER_TLAUNCHERDIALOG_H
#define ZENTRAVOX_LAUNCHER_TLAUNCHERDIALOG_H

#define Uses_TDialog
#define Uses_TEvent
#define Uses_TScrollBar
#include <tvision/tv.h>

#include "common/tfittingdialog.h"

#include "catalogue/cataloguefollower.h"
#include "launcher/eventloopwake.h"

class TProgramListBox;

// The visitors' screen: the whole catalogue over the desktop. A hotkey or Enter launches an
// entry (the process ends inside launchSelected); a double click only highlights it. Alt-E,
// Alt-X and Esc end the modal run with cmEditConfig, cmQuit and cmCancel, and cmRefreshList
// reloads the list. While it waits for input it also watches launcher.cfg, and shows a change on
// disk once the file is complete (or after a debounce); other dialogs run their own loops, so
// nothing is reloaded under them.
class TLauncherDialog : public TFittingDialog {
public:
    TLauncherDialog();

    // The modal run, during which a change on disk wakes this dialog's loop (and only it: a box
    // opened over the dialog runs a loop of its own, which sleeps as usual).
    ushort execute() override;
    void handleEvent(TEvent& event) override;
    // Reads launcher.cfg again and shows what it holds.
    void refreshList();
    // Writes go.bat for the focused entry and ends the process with status 0. Returns only when
    // nothing was launched: no entry focused, or go.bat could not be written.
    void launchSelected();

    TProgramListBox* programList;
    TScrollBar* scrollBar;

private:
    void handleCommand(TEvent& event);
    void showCatalogue();
    void handleHotkey(TEvent& event);

    CatalogueFollower catalogueOnDisk;
};

#endif
