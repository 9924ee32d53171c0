#ifndef ZENTRAVOX_CONFIG_TMASKEDINPUTLINE_H
#define ZENTRAVOX_CONFIG_TMASKEDINPUTLINE_H

#define Uses_TInputLine
#include <tvision/tv.h>

// An input line for a secret: it edits like any input line but shows one '*' per character,
// never the text, and wipes its buffer when it is destroyed.
class TMaskedInputLine : public TInputLine {
public:
    TMaskedInputLine(const TRect& bounds, uint aMaxLen) noexcept;
    ~TMaskedInputLine() override;

    void draw() override;

    // Overwrites the whole buffer with zeros (bytes left behind by editing included).
    void wipe() noexcept;

private:
    // Characters (not bytes or cells) of the text from one position to another.
    int charsBetween(int from, int to) const noexcept;
};

#endif
