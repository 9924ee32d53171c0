#ifndef TVISION_SRC_PLATFORM_TTERMINALINPUT_H
#define TVISION_SRC_PLATFORM_TTERMINALINPUT_H

#include <memory>
#include <vector>

#include <tvision/tevent.h>

#include "platform/tinputdecoder.h"
#include "platform/twipe.h"

// The input side of the terminal driver: the bytes the terminal sends, read without ever
// waiting, as the framework's events through TInputDecoder, with the key sequences of the
// terminal description and the times at which an incomplete sequence is given up or a held
// mouse button repeats.
class TTerminalInput {
public:
    // For the terminal set up with setupterm. utf8 tells how characters are encoded; metaIsAlt
    // that a byte with its top bit set is Alt with a character.
    void setUp(Boolean utf8, Boolean metaIsAlt);
    void setScreenSize(TPoint size) noexcept;
    // Reads what the terminal has (it is in non-blocking raw mode) and appends the events.
    void readAvailable(int fd, long long nowMs, TEventQueue& out);
    // Milliseconds until takeDue() has something to give; -1 when nothing is timed.
    int msUntilDue(long long nowMs) const noexcept;
    // Appends what is due at nowMs: a lone Esc, or an evMouseAuto of a held button. A time-out is
    // decided only when the terminal fd (-1: none) has no more input waiting; if it has some,
    // that is read instead, as the rest of what waited.
    void takeDue(int fd, long long nowMs, TEventQueue& out);

private:
    void feed(const char* bytes, size_t length, long long nowMs, TEventQueue& out);
    void moveEvents(TEventQueue& out);
    static Boolean inputWaiting(int fd) noexcept;

    std::unique_ptr<TInputDecoder> decoder;
    // What the decoder gives, moved to the queue and wiped after each slice of input. Its room is
    // reserved for the most events a slice can give, so that it never grows (which would leave
    // a copy behind in the storage it left).
    std::vector<TEvent> events;
};

#endif
