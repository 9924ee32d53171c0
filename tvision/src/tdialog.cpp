/*
 * Turns a window into a dialog that ends with a command. Esc and Enter are not acted on directly:
 * they go back into the queue as cmCancel and cmDefault and arrive in a later round, where a
 * default button can answer cmDefault. A closing command then ends the modal state.
 */
#include <tvision/tdialog.h>

// Palettes: the 32 entries of a dialog (frame, scroll bar, static text, label, button, cluster,
// input line, history, list viewer, info pane), in the application palette's gray, blue or cyan
// dialog range.
static const char cpGrayDialog[] =
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";
static const char cpBlueDialog[] =
    "\x40\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A\x4B\x4C\x4D\x4E\x4F"
    "\x50\x51\x52\x53\x54\x55\x56\x57\x58\x59\x5A\x5B\x5C\x5D\x5E\x5F";
static const char cpCyanDialog[] =
    "\x60\x61\x62\x63\x64\x65\x66\x67\x68\x69\x6A\x6B\x6C\x6D\x6E\x6F"
    "\x70\x71\x72\x73\x74\x75\x76\x77\x78\x79\x7A\x7B\x7C\x7D\x7E\x7F";

TDialog::TDialog(const TRect& bounds, TStringView aTitle) noexcept
    : TWindowInit(&TDialog::initFrame), TWindow(bounds, aTitle, wnNoNumber)
{
    growMode = 0;
    flags = wfMove | wfClose;
    palette = dpGrayDialog;
}

TPalette& TDialog::getPalette() const
{
    static TPalette gray(cpGrayDialog, sizeof(cpGrayDialog) - 1);
    static TPalette blue(cpBlueDialog, sizeof(cpBlueDialog) - 1);
    static TPalette cyan(cpCyanDialog, sizeof(cpCyanDialog) - 1);
    // Chosen anew on each call, so a change of the palette member takes effect at the next colour
    // lookup.
    switch (palette) {
    case dpBlueDialog: return blue;
    case dpCyanDialog: return cyan;
    default: return gray;
    }
}

// Replaces the event by another, queued for the dialog's loop.
static void requeueAs(TView& view, TEvent& event, ushort what, ushort command)
{
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = nullptr;
    // Queued before it is cleared: the other way round, an emptied event would go into the queue.
    view.putEvent(event);
    view.clearEvent(event);
}

void TDialog::handleEvent(TEvent& event)
{
    TWindow::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        // TWindow has handled the key by now, so a control that uses Enter or Esc itself and
        // clears the event keeps it from closing the dialog.
        if (event.keyDown.keyCode == kbEsc)
            requeueAs(*this, event, evCommand, cmCancel);
        else if (event.keyDown.keyCode == kbEnter)
            requeueAs(*this, event, evBroadcast, cmDefault);
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Outside a modal run there is nothing to end, and the command stays uncleared for
            // other handlers.
            if ((state & sfModal) != 0) {
                endModal(event.message.command);
                clearEvent(event);
            }
            break;
        }
        break;
    }
}

Boolean TDialog::valid(ushort command)
{
    // Cancelling skips the checks of the subviews, so a dialog with unacceptable input can still
    // be left.
    if (command == cmCancel)
        return True;
    return TGroup::valid(command);
}
