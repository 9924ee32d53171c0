#ifndef TVISION_SRC_PLATFORM_TINPUTDECODER_H
#define TVISION_SRC_PLATFORM_TINPUTDECODER_H

#include <cstddef>
#include <string>
#include <vector>

#include <tvision/tevent.h>

#include "platform/tmousetracker.h"
#include "platform/tterminalkeys.h"
#include "platform/twipe.h"

// Turns the bytes a terminal sends into the framework's events. The terminal is not trusted:
// whatever it sends (a visitor's keys, a reply to a query, a paste, a mouse report, or noise)
// gives a defined result, in bounded time and memory:
// - the key sequences of the table (the terminal description's and xterm's) are their keys;
//   ESC before another character is Alt with it; a lone ESC is Esc once the escape time-out
//   passed without more; a UTF-8 character is one key;
// - mouse reports in the X10 (ESC [ M b x y) and the SGR (ESC [ < b ; x ; y M/m) encodings are
//   mouse events with the place clamped to the screen; the wheel is evMouseWheel; a key releases
//   the buttons still held, as if their release had come first;
// - a bracketed paste (ESC [ 200 ~ ... ESC [ 201 ~) is pasted keys: kbPaste in
//   controlKeyState, its line breaks and other control characters as pasted blanks;
// - every other control sequence (CSI, SS3) is dropped whole, and so is every string sequence
//   (OSC, DCS, APC, PM, SOS) of any length, up to its end: ST (ESC \), BEL for an OSC, or the
//   8-bit ST; a sequence that stays incomplete past its time-out is dropped whole too, after
//   which what follows is input again;
// - outside meta mode, the 8-bit introducers (CSI 0x9B, SS3 0x8F, DCS 0x90, OSC 0x9D, APC 0x9F,
//   PM 0x9E, SOS 0x98) that are not part of a UTF-8 character stand for ESC and their 7-bit
//   partner.
// Times are milliseconds of a monotonic clock, passed in so that the rules can be tested. A
// time-out counts from the last byte that arrived, and only expire() decides one: the driver
// calls it only once it found no more input waiting, so that bytes which arrived while the
// program was busy are decoded together with what came before them.
class TInputDecoder {
public:
    // A lone ESC is the Esc key once this long passed without another byte.
    static constexpr int escapeTimeoutMs = 50;
    // Any other incomplete sequence, a string sequence or a paste is over once this long passed
    // without another byte: a sequence is never cut in two by a slow link.
    static constexpr int stringTimeoutMs = 500;
    // Longest control sequence kept; the rest of a longer one is skipped up to its final byte.
    static constexpr size_t maxControlLength = 64;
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
    // Decodes the bytes that were read at nowMs, appending the events they complete. Never gives
    // up anything that waited: the bytes may have arrived long before they were read.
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
    Step decodeControlSequence(size_t at, size_t parametersAt, Boolean timedOut, long long nowMs,
                               std::vector<TEvent>& out);
    Step decodeX10Mouse(size_t at, Boolean timedOut, long long nowMs, std::vector<TEvent>& out);
    Step decodeCharacter(size_t at, Boolean timedOut, long long nowMs, std::vector<TEvent>& out);
    Step decodeEightBitControl(size_t at, Boolean timedOut, long long nowMs,
                               std::vector<TEvent>& out);
    Step skipControl(size_t at);
    Step skipString(size_t at, Boolean timedOut);
    Step decodePaste(size_t at, Boolean timedOut, std::vector<TEvent>& out);
    Step matchKey(size_t at, Boolean timedOut, std::vector<TEvent>& out);
    void startString(char altChar, Boolean isOsc);
    Boolean endsString(size_t at) noexcept;
    void mouseReport(int code, int x, int y, Boolean release, long long nowMs,
                     std::vector<TEvent>& out);
    void pushKey(const KeyDownEvent& key, std::vector<TEvent>& out);
    void pushKeyCode(ushort keyCode, ushort controlKeyState, std::vector<TEvent>& out);
    void pushText(const char* bytes, size_t length, std::vector<TEvent>& out);
    void pushAltChar(char c, std::vector<TEvent>& out);
    void pushPasted(const char* bytes, size_t length, std::vector<TEvent>& out);
    long long dueMs() const noexcept;
    void consume(size_t count) noexcept;

    std::vector<TKeySequence> keys; // sorted by sequence
    size_t longestKey = 0;
    Boolean utf8;
    Boolean metaIsAlt; // else bytes 0x80..0x9F outside a UTF-8 character are C1 controls
    TPoint screen{80, 25};
    TMouseTracker tracker;

    TWipedBytes pending;      // bytes not decoded yet: an incomplete sequence
    long long lastByteMs = 0; // when the last bytes were read
    Mode mode = Mode::input;
    Boolean stringEmpty = False;    // nothing of the string's payload yet
    char stringAltChar = 0;         // the key a 7-bit introducer alone is Alt with
    Boolean stringIsOsc = False;    // ended by BEL too
    size_t stringContinuations = 0; // bytes still due of a UTF-8 character in the payload
    size_t pasteLength = 0;
    Boolean pasteAfterCr = False;
};

#endif
