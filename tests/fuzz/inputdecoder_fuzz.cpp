// The terminal input decoder against any bytes, split into reads at any times. Beyond not
// crashing, it checks the decoding rules:
// - every event is a key with a code, a pasted key, a mouse event inside the screen or a wheel
//   event with a direction;
// - once every time-out passed nothing waits any more, so the driver can sleep;
// - afterwards, a string sequence gives no event, a paste gives only pasted keys, and a typed key
//   after each is exactly that key: whatever came before, the input is back in order.
//
// Input: byte 0 chooses UTF-8 (bit 0) and meta as Alt (bit 1), bytes 1 and 2 the screen size;
// then reads, each a header byte (length 1..32 in the low 5 bits, the pause before it in the top
// 3) and its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/tinputdecoder.h"

namespace {

const int pauses[8] = {0, 1, 10, TInputDecoder::escapeTimeoutMs - 1, TInputDecoder::escapeTimeoutMs,
                       TInputDecoder::escapeTimeoutMs * 3, TInputDecoder::stringTimeoutMs - 1,
                       TInputDecoder::stringTimeoutMs};

void check(bool rule)
{
    if (!rule)
        std::abort();
}

void checkEvent(const TEvent& event, TPoint screen)
{
    switch (event.what) {
    case evKeyDown:
        check(event.keyDown.keyCode != 0);
        check(event.keyDown.textLength <= sizeof(event.keyDown.text));
        return;
    case evMouseWheel:
        check(event.mouse.wheel == mwUp || event.mouse.wheel == mwDown
              || event.mouse.wheel == mwLeft || event.mouse.wheel == mwRight);
        break;
    case evMouseDown:
    case evMouseUp:
    case evMouseMove:
    case evMouseAuto:
        check(event.mouse.wheel == 0);
        break;
    default:
        check(false);
    }
    check(event.mouse.where.x >= 0 && event.mouse.where.x < screen.x);
    check(event.mouse.where.y >= 0 && event.mouse.where.y < screen.y);
}

class Run {
public:
    Run(Boolean utf8, Boolean metaIsAlt, TPoint size)
        : decoder(keys(), utf8, metaIsAlt), screen(size)
    {
        decoder.setScreenSize(size);
    }

    std::vector<TEvent> feed(const std::string& bytes, int pauseMs)
    {
        // The driver wakes for a time-out that falls into the pause, as its poll() would.
        std::vector<TEvent> out;
        long long until = now + pauseMs;
        for (int wait = decoder.msUntilTimeout(now); wait >= 0 && now + wait <= until;
             wait = decoder.msUntilTimeout(now)) {
            now += wait;
            decoder.expire(now, out);
        }
        now = until;
        decoder.feed(bytes.data(), bytes.size(), now, out);
        for (const TEvent& event : out)
            checkEvent(event, screen);
        return out;
    }

    std::vector<TEvent> settle()
    {
        std::vector<TEvent> out = feed(std::string(), TInputDecoder::stringTimeoutMs + 1);
        check(decoder.msUntilTimeout(now) == -1);
        return out;
    }

private:
    static const std::vector<TKeySequence>& keys()
    {
        static const std::vector<TKeySequence> table = terminalKeySequences();
        return table;
    }

    TInputDecoder decoder;
    TPoint screen;
    long long now = 1000;
};

bool isTypedKey(const std::vector<TEvent>& events, char c)
{
    return events.size() == 1 && events[0].what == evKeyDown && events[0].keyDown.charScan.charCode == uchar(c)
           && !(events[0].keyDown.controlKeyState & kbPaste);
}

// The fuzzed bytes without what would end a string sequence or a paste early.
std::string withoutEnds(const uint8_t* data, size_t size)
{
    std::string text;
    for (size_t i = 0; i < size && text.size() < 512; ++i)
        if (data[i] != 0x1B && data[i] != 0x07 && data[i] != 0x9C)
            text += char(data[i]);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    TPoint screen {1 + data[1] % 200, 1 + data[2] % 100};
    Run run((data[0] & 1) != 0, (data[0] & 2) != 0, screen);
    size_t at = 3;
    while (at < size) {
        uint8_t header = data[at++];
        size_t length = std::min<size_t>(1 + (header & 0x1F), size - at);
        run.feed(std::string(reinterpret_cast<const char*>(data + at), length), pauses[header >> 5]);
        at += length;
    }
    run.settle();

    std::string text = withoutEnds(data, size);
    check(run.feed("\x1b]" + text + "\x1b\\", 0).empty());
    check(isTypedKey(run.feed("a", 1), 'a'));
    for (const TEvent& event : run.feed("\x1b[200~" + text + "\x1b[201~", 1))
        check(event.what == evKeyDown && (event.keyDown.controlKeyState & kbPaste));
    check(isTypedKey(run.feed("b", 1), 'b'));
    return 0;
}
