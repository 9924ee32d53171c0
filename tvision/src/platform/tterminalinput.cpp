#include "platform/tterminalinput.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

void TTerminalInput::setUp(Boolean utf8, Boolean metaIsAlt)
{
    decoder.reset(new TInputDecoder(terminalKeySequences(), utf8, metaIsAlt));
}

void TTerminalInput::setScreenSize(TPoint size) noexcept
{
    if (decoder)
        decoder->setScreenSize(size);
}

void TTerminalInput::append(const std::vector<TEvent>& events, std::deque<TEvent>& out)
{
    out.insert(out.end(), events.begin(), events.end());
}

void TTerminalInput::readAvailable(int fd, long long nowMs, std::deque<TEvent>& out)
{
    if (!decoder)
        return;
    std::vector<TEvent> events;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        decoder->feed(buffer, size_t(got), nowMs, events);
        if (size_t(got) < sizeof(buffer))
            break;
    }
    append(events, out);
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
    pollfd watched {fd, POLLIN, 0};
    return poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0;
}

void TTerminalInput::takeDue(int fd, long long nowMs, std::deque<TEvent>& out)
{
    if (!decoder)
        return;
    if (inputWaiting(fd)) {
        readAvailable(fd, nowMs, out);
        return;
    }
    std::vector<TEvent> events;
    decoder->expire(nowMs, events);
    TEvent event {};
    if (events.empty() && decoder->mouse().autoEvent(nowMs, event))
        events.push_back(event);
    append(events, out);
}
