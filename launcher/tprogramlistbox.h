#ifndef ZENTRAVOX_LAUNCHER_TPROGRAMLISTBOX_H
#define ZENTRAVOX_LAUNCHER_TPROGRAMLISTBOX_H

#define Uses_TListBox
#define Uses_TRect
#define Uses_TScrollBar
#include <tvision/tv.h>

// The catalogue in two columns, each of the first 36 entries prefixed with its hotkey. It keeps
// no copy of the catalogue: every draw reads the globals, so the owner only has to call
// setRange(programCount) and drawView() after the catalogue changed. Its cursor (hidden unless the
// kiosk shows it) stands on the first cell of the focused entry's name, past the hotkey, where a
// screen reader that follows the cursor begins to read.
class TProgramListBox : public TListBox {
public:
    TProgramListBox(const TRect& bounds, TScrollBar* aScrollBar);

    void draw() override;
    void getText(char* dest, short item, short maxLen) override;

private:
    void putCursorOnFocusedName();
};

#endif
