#ifndef ZENTRAVOX_CONFIG_TPASSWORDDIALOG_H
#define ZENTRAVOX_CONFIG_TPASSWORDDIALOG_H

#define Uses_TDialog
#define Uses_TInputLine
#include <tvision/tv.h>

// An input line for a secret: it edits like any input line but shows one '*' per character,
// never the text, and wipes its buffer when it is destroyed.
class TMaskedInputLine : public TInputLine {
public:
    TMaskedInputLine(const TRect& bounds, uint aMaxLen) noexcept;
    ~TMaskedInputLine();

    virtual void draw();

    // Overwrites the whole buffer with zeros (bytes left behind by editing included).
    void wipe() noexcept;

private:
    // Characters (not bytes or cells) of the text from one position to another.
    int charsBetween(int from, int to) const noexcept;
};

// Asks for the staff password before the configuration manager opens: a masked input line,
// "~O~K" (the default button) and "~C~ancel".
class TPasswordDialog : public TDialog {
public:
    TPasswordDialog();
    virtual ~TPasswordDialog();

    // Runs with Enter and Alt-E free of the status line, so that Enter presses "~O~K".
    virtual ushort execute();

    // Bytes a buffer for takePassword needs: STAFF_PASSWORD_MAX and the NUL, as in a StaffSecret.
    static const ushort passwordBufferSize;

    // Moves the typed password into buffer (NUL-terminated) and wipes the input line, so that
    // the secret lives in one place only, which the caller wipes in turn.
    void takePassword(char* buffer);

private:
    TMaskedInputLine* passwordInput;
};

#endif
