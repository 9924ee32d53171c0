#ifndef ZENTRAVOX_CONFIG_TCONFIGDIALOG_H
#define ZENTRAVOX_CONFIG_TCONFIGDIALOG_H

#define Uses_TDialog
#define Uses_TScrollBar
#include <tvision/tv.h>

#include "common/tfittingdialog.h"

class TProgramListBox;

// The staff's window onto the catalogue: add, edit and delete entries in place, and save them to
// launcher.cfg. There is no working copy: every change goes straight into the catalogue globals
// and stays there after a cancel, until the next load replaces the catalogue; a cancel closes at
// once.
class TConfigDialog : public TFittingDialog {
public:
    TConfigDialog();
    ~TConfigDialog() override;

    void handleEvent(TEvent& event) override;
    // Runs with Enter and Alt-E free of the status line: Enter on the list edits the focused
    // entry, on a button presses that button; Alt-E presses "~E~dit". Behind a staff password,
    // the run is one staff session (see getEvent).
    ushort execute() override;
    // A staff session left without input for staffSessionIdleLimitMs asks for the password
    // again before anything else happens (StaffSessionLock).
    void getEvent(TEvent& event) override;

    void refreshList();
    void addEntry();
    void editEntry();
    void deleteEntry();

private:
    TProgramListBox* programList;
    TScrollBar* scrollBar;

    bool handleCommand(ushort command);
    bool handleKey(ushort keyCode);
    // The focused item, or -1 when it names no entry (an empty catalogue).
    short selectedEntry() const;
    void saveAndClose();
};

#endif
