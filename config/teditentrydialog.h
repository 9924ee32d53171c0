#ifndef ZENTRAVOX_CONFIG_TEDITENTRYDIALOG_H
#define ZENTRAVOX_CONFIG_TEDITENTRYDIALOG_H

#define Uses_TDialog
#define Uses_TInputLine
#include <tvision/tv.h>

#include "common/tfittingdialog.h"

// The editor of one catalogue entry: its name, command line and working directory. It knows
// nothing of the catalogue; it shows the texts it is given and hands the edited ones back through
// getData. "~O~K" is refused, with a message, for an entry launcher.cfg could not hold.
class TEditEntryDialog : public TFittingDialog {
public:
    TEditEntryDialog(const char* aTitle, const char* aName, const char* aCommand,
                     const char* aPath);
    ~TEditEntryDialog() override;

    void handleEvent(TEvent& event) override;
    // Runs with Enter free of the status line, so that Enter presses the default button.
    ushort execute() override;
    Boolean valid(ushort command) override;
    // Opened by a staff session, the editor is timed with it (StaffSessionLock).
    void getEvent(TEvent& event) override;

    using TDialog::getData;
    // Copies the three texts into buffers of at least MAX_NAME_LENGTH, MAX_COMMAND_LENGTH and
    // MAX_COMMAND_LENGTH bytes.
    void getData(char* entryName, char* command, char* path);

private:
    TInputLine* nameInput;
    TInputLine* commandInput;
    TInputLine* pathInput;
};

#endif
