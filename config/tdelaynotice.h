#ifndef ZENTRAVOX_CONFIG_TDELAYNOTICE_H
#define ZENTRAVOX_CONFIG_TDELAYNOTICE_H

#define Uses_TStaticText
#include <tvision/tv.h>

#include <string>

// A line or two of text that the dialog it stands in changes while it runs: the wait before the
// next staff password is taken.
class TDelayNotice : public TStaticText {
public:
    explicit TDelayNotice(const TRect& bounds);

    // Shows newText ("" for nothing); draws only when it changed.
    void show(const std::string& newText);
    const std::string& shown() const { return current; }

    void getText(char* s) override;

private:
    std::string current;
};

#endif
