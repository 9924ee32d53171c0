/*
 * Runs a modal password prompt that takes no input while a failure delay lasts. Each pass of the
 * event loop refreshes the notice, waits no longer than until the shown seconds change, and drops
 * what came if the delay still runs. The dialog only borrows the delay object, which must outlive
 * it.
 */
#include "config/tpassworddialog.h"

#define Uses_TButton
#define Uses_TKeys
#define Uses_TLabel
#define Uses_TRect
#include <tvision/tv.h>

#include "common/statuslinekeys.h"
#include "config/eventwaitlimit.h"
#include "config/tdelaynotice.h"
#include "config/tmaskedinputline.h"
#include "staff/stafffailuredelay.h"
#include "staff/staffsecret.h"

namespace {

long long secondsShown(long long leftMs)
{
    // Rounds up, so that 0 is shown only when nothing is left: 2001 ms gives 3, 2000 ms gives 2.
    return (leftMs + 999) / 1000;
}

// Until the seconds shown go down by one (or the delay ends).
long long msUntilTheCountChanges(long long leftMs)
{
    // With 2500 ms left, 3 s are shown and the result is 500. For a positive rest it lies between
    // 1 and 1000, so the loop never spins on a zero wait.
    return leftMs - (secondsShown(leftMs) - 1) * 1000;
}

// What may still happen while no password is taken: the dialog can be left.
bool allowedDuringTheDelay(const TEvent& event)
{
    if (event.what == evKeyDown)
        return (event.keyDown.controlKeyState & kbPaste) == 0 &&
               (event.keyDown.keyCode == kbEsc || event.keyDown.keyCode == kbAltC);
    // A mouse click on the button passes as a mouse event, but the cmOK it then puts in the queue
    // comes back through getEvent and is stopped here.
    if (event.what == evCommand)
        return event.message.command != cmOK;
    return true;
}

} // namespace

TPasswordDialog::TPasswordDialog(const StaffFailureDelay* failureDelay)
    : TWindowInit(&TDialog::initFrame), TFittingDialog(TRect(20, 7, 60, 16), "Staff Password"),
      delay(failureDelay)
{
    passwordInput = new TMaskedInputLine(TRect(2, 3, 38, 4), StaffSecret::capacity);
    insert(new TLabel(TRect(2, 2, 14, 3), "~P~assword:", passwordInput));
    insert(passwordInput);
    notice = new TDelayNotice(TRect(2, 4, 38, 6));
    insert(notice);
    insert(new TButton(TRect(9, 6, 19, 8), "~O~K", cmOK, bfDefault));
    insert(new TButton(TRect(21, 6, 31, 8), "~C~ancel", cmCancel, bfNormal));
    // Inserting the buttons moved the focus on to them, so it is brought back to the input line.
    passwordInput->select();
    showDelay();
}

TPasswordDialog::~TPasswordDialog() {}

ushort TPasswordDialog::execute()
{
    StatusLineKeys statusLineKeys(StatusLineKeys::leftToDialog);
    return TFittingDialog::execute();
}

void TPasswordDialog::getEvent(TEvent& event)
{
    showDelay();
    const long long left = delayLeftMs();
    if (left == 0) {
        TFittingDialog::getEvent(event);
        return;
    }
    {
        EventWaitLimit limit(msUntilTheCountChanges(left));
        TFittingDialog::getEvent(event);
    }
    // Whatever came while the delay ran is no password: dropped, key by key, not kept for later.
    if (delayLeftMs() > 0 && !allowedDuringTheDelay(event))
        event.what = evNothing;
}

void TPasswordDialog::takePassword(StaffSecret& secret)
{
    passwordInput->getData(secret.buffer());
    passwordInput->wipe();
    passwordInput->drawView();
}

std::string TPasswordDialog::delayText(int failures, long long leftMs)
{
    if (failures <= 0)
        return "";
    std::string text = failures == 1
                           ? std::string("The last password was wrong.")
                           : "The last " + std::to_string(failures) + " passwords were wrong.";
    // Once the delay is over only this line goes; the count of failures stays in view.
    if (leftMs > 0)
        text += "\nTry again in " + std::to_string(secondsShown(leftMs)) + " s.";
    return text;
}

long long TPasswordDialog::delayLeftMs() const
{
    return delay != nullptr ? delay->remainingMs() : 0;
}

void TPasswordDialog::showDelay()
{
    if (delay != nullptr)
        notice->show(delayText(delay->failures(), delay->remainingMs()));
}
