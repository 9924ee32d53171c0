#ifndef TVISION_SRC_PLATFORM_TINPUTDECODER_H
#define TVISION_SRC_PLATFORM_TINPUTDECODER_H

#include <cstddef>
#include <string>
#include <vector>

#include <tvision/tevent.h>

#include "platform/tmousetracker.h"
#include "platform/tterminalkeys.h"

// Turns the bytes a terminal sends into the framework's events. The terminal is not trusted:
// whatever it sends (a visitor's keys, a reply to a query, a paste, a mouse report, or noise)
// gives a defined result, in bounded time and memory:
// - the key sequences of the table (the terminal description's and xterm's) are their keys;
//   ESC before another character is Alt with it; a lone ESC is Esc once the escape time-out
//   passed without more; a UTF-8 character is one key;
// - mouse reports in the X10 (ESC [ M b x y) and the SGR (ESC [ < b ; x ; y M/m) encodings are
//   mouse events with the place clamped to the screen; the wheel is evMouseWheel;
// - a bracketed paste (ESC [ 200 ~ ... ESC [ 201 ~) is pasted keys: kbPaste in
//   controlKeyState, its line breaks and other control characters as pasted blanks;
// - every other control sequence (CSI, SS3) and every string sequence (OSC, DCS, APC, PM, SOS,
//   ended by ESC \ or BEL) is dropped whole; so is a sequence that stays incomplete past its
//   time-out, after which what follows is input again.
// Times are milliseconds of a monotonic clock, passed in so that the rules can be tested.
class TInputDecoder {
public:
    // An incomplete key or mouse sequence is given up after this long without its rest.
    static constexpr int escapeTimeoutMs = 50;
    // A string sequence or a paste that is not ended after this long is over.
    static constexpr int stringTimeoutMs = 500;
    // Longest control sequence kept; the rest of a longer one is skipped up to its final byte.
    static constexpr size_t maxControlLength = 64;
    // Longest string sequence skipped; what follows a longer one is input again.
    static constexpr size_t maxStringLength = 4096;
    // Pasted characters given as events per paste; the rest of a longer paste is dropped.
    static constexpr size_t maxPasteLength = 4096;
    // Numbers in a mouse report are kept up to this (a screen is never this wide).
    static constexpr int maxReportNumber = 9999;

    // utf8: the terminal sends UTF-8 (otherwise every byte is one character); metaIsAlt: outside
    // UTF-8, a byte with its top bit set is Alt with the character of the lower 7 bits.
    explicit TInputDecoder(std::vector<TKeySequence> keys, Boolean utf8 = True,
                           Boolean metaIsAlt = False);

    // Where mouse reports are clamped to: columns 0..size.x-1, rows 0..size.y-1.
    void setScreenSize(TPoint size) noexcept;
    // Decodes the bytes that arrived at nowMs, appending the events they complete.
    void feed(const char* bytes, size_t length, long long nowMs, std::vector<TEvent>& out);
    // Milliseconds until expire() has something to do; -1 while nothing waits for a time-out.
    int msUntilTimeout(long long nowMs) const noexcept;
    // Gives up what waited past its time-out, appending the events that results in (a lone Esc).
    void expire(long long nowMs, std::vector<TEvent>& out);

    TMouseTracker& mouse() noexcept { return tracker; }

private:
    enum class Mode { input, controlSkip, string, paste };
    struct Step;

    void decode(long long nowMs, Boolean timedOut, std::vector<TEvent>& out);
    Step decodeInput(size_t at, Boolean timedOut, long long nowMs, std::vector<TEvent>& out);
    Step decodeEscape(size_t at, Boolean timedOut, long long nowMs, std::vector<TEvent>& out);
    Step decodeControlSequence(size_t at, size_t parametersAt, Boolean timedOut,
                               long long nowMs, std::vector<TEvent>& out);
    Step decodeX10Mouse(size_t at, Boolean timedOut, long long nowMs, std::vector<TEvent>& out);
    Step decodeCharacter(size_t at, Boolean timedOut, std::vector<TEvent>& out);
    Step skipControl(size_t at);
    Step skipString(size_t at, Boolean timedOut);
    Step decodePaste(size_t at, Boolean timedOut, std::vector<TEvent>& out);
    Step matchKey(size_t at, Boolean timedOut, std::vector<TEvent>& out) const;
    void startString(char introducer, long long nowMs);
    void mouseReport(int code, int x, int y, Boolean release, long long nowMs,
                     std::vector<TEvent>& out);
    void pushPasted(const char* bytes, size_t length, std::vector<TEvent>& out);
    long long dueMs() const noexcept;

    std::vector<TKeySequence> keys;  // sorted by sequence
    size_t longestKey = 0;
    Boolean utf8;
    Boolean metaIsAlt;
    TPoint screen {80, 25};
    TMouseTracker tracker;

    std::string pending;            // bytes not decoded yet: an incomplete sequence
    long long pendingSinceMs = 0;   // when what is pending began to wait
    Mode mode = Mode::input;
    long long modeSinceMs = 0;      // when the string or the paste began or last had a byte
    size_t stringLength = 0;
    char stringIntroducer = 0;
    size_t pasteLength = 0;
    Boolean pasteAfterCr = False;
};

#endif
