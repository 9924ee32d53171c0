#ifndef ZENTRAVOX_CONFIG_TPASSWORDDIALOG_H
#define ZENTRAVOX_CONFIG_TPASSWORDDIALOG_H

#define Uses_TDialog
#define Uses_TEvent
#include <tvision/tv.h>

#include <string>

#include "common/tfittingdialog.h"

class StaffFailureDelay;
class StaffSecret;
class TDelayNotice;
class TMaskedInputLine;

// Asks for the staff password before the configuration manager opens: a masked input line,
// "~O~K" (the default button) and "~C~ancel". After wrong passwords it says how many came in a
// row (so that staff learn of someone's guesses), and while the delay they earned runs, how long
// it still lasts, counting down; meanwhile it takes no password: the keys typed are dropped,
// "~O~K" does nothing, and only Esc and "~C~ancel" (Alt-C or the mouse) still end it.
class TPasswordDialog : public TFittingDialog {
public:
    explicit TPasswordDialog(const StaffFailureDelay* delay = nullptr);
    ~TPasswordDialog() override;

    // Runs with Enter and Alt-E free of the status line, so that Enter presses "~O~K".
    ushort execute() override;
    // While the delay runs, the wait for an event ends when the seconds shown change.
    void getEvent(TEvent& event) override;

    // Moves the typed password (at most maxStaffPasswordLength bytes) into secret and wipes the
    // input line, so that the password lives in one place only, which wipes itself in turn.
    void takePassword(StaffSecret& secret);

    // What the dialog shows after failures wrong passwords in a row with leftMs of the delay to
    // go; "" for none.
    static std::string delayText(int failures, long long leftMs);

private:
    TMaskedInputLine* passwordInput;
    TDelayNotice* notice;
    const StaffFailureDelay* delay;

    long long delayLeftMs() const;
    void showDelay();
};

#endif
