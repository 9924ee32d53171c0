#include "platform/tterminalinput.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// Bytes given to the decoder at a time, and the most events they can make: one per byte (two for
// an Alt key the framework has no code for, which takes two bytes; a release before a key follows
// a press of several bytes), for the slice and the bytes of an incomplete sequence before it.
const size_t sliceLength = 256;
const size_t mostEventsOfASlice = 1024;

} // namespace

void TTerminalInput::setUp(Boolean utf8, Boolean metaIsAlt)
{
    decoder.reset(new TInputDecoder(terminalKeySequences(), utf8, metaIsAlt));
    events.reserve(mostEventsOfASlice);
}

void TTerminalInput::setScreenSize(TPoint size) noexcept
{
    if (decoder)
        decoder->setScreenSize(size);
}

void TTerminalInput::moveEvents(TEventQueue& out)
{
    out.insert(out.end(), events.begin(), events.end());
    wipeMemory(events.data(), events.size() * sizeof(TEvent));
    events.clear();
}

void TTerminalInput::feed(const char* bytes, size_t length, long long nowMs, TEventQueue& out)
{
    for (size_t at = 0; at < length; at += sliceLength) {
        decoder->feed(bytes + at, std::min(sliceLength, length - at), nowMs, events);
        moveEvents(out);
    }
}

void TTerminalInput::readAvailable(int fd, long long nowMs, TEventQueue& out)
{
    if (!decoder)
        return;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        feed(buffer, size_t(got), nowMs, out);
        wipeMemory(buffer, size_t(got));
        if (size_t(got) < sizeof(buffer))
            break;
    }
}

int TTerminalInput::msUntilDue(long long nowMs) const noexcept
{
    if (!decoder)
        return -1;
    int timeout = decoder->msUntilTimeout(nowMs);
    int autoRepeat = decoder->mouse().msUntilAuto(nowMs);
    if (timeout < 0 || (autoRepeat >= 0 && autoRepeat < timeout))
        return autoRepeat;
    return timeout;
}

Boolean TTerminalInput::inputWaiting(int fd) noexcept
{
    if (fd < 0)
        return False;
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0;
}

void TTerminalInput::takeDue(int fd, long long nowMs, TEventQueue& out)
{
    if (!decoder)
        return;
    if (inputWaiting(fd)) {
        readAvailable(fd, nowMs, out);
        return;
    }
    decoder->expire(nowMs, events);
    TEvent event{};
    if (events.empty() && decoder->mouse().autoEvent(nowMs, event))
        events.push_back(event);
    moveEvents(out);
}
