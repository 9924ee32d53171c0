#ifndef ZENTRAVOX_CONFIG_TPASSWORDDIALOG_H
#define ZENTRAVOX_CONFIG_TPASSWORDDIALOG_H

#define Uses_TDialog
#define Uses_TInputLine
#include <tvision/tv.h>

class StaffSecret;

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

    // Moves the typed password (at most STAFF_PASSWORD_MAX bytes) into secret and wipes the
    // input line, so that the password lives in one place only, which wipes itself in turn.
    void takePassword(StaffSecret& secret);

private:
    TMaskedInputLine* passwordInput;
};

#endif
