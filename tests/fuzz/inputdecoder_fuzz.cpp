// The terminal input decoder against any bytes, split into reads at any times. Beyond not
// crashing, it checks the decoding rules:
// - every event is a key with a code, a pasted key, a mouse event inside the screen or a wheel
//   event with a direction;
// - once every time-out passed nothing waits any more, so the driver can sleep;
// - bytes read late (the program was busy while they arrived) decode as when read at once: a
//   twin decoder reads every read long after its bytes came, and gives the same events;
// - afterwards, a string sequence gives no event, a paste gives only pasted keys, and a typed key
//   after each is exactly that key: whatever came before, the input is back in order;
// - a stream made of known parts (typed characters, key sequences in 7 and 8 bits, Alt with a
//   letter, string sequences of any length with each of their ends, control sequences that are
//   no key, pastes), cut into reads at any places, with gaps up to the string time-out between
//   them (but for a lone ESC, up to the escape time-out) and read late or not, gives exactly the
//   events of its parts.
//
// Input: byte 0 chooses UTF-8 (bit 0) and meta as Alt (bit 1), bytes 1 and 2 the screen size;
// then reads, each a header byte (length 1..32 in the low 5 bits, the pause before it in the top
// 3) and its bytes. The same bytes after the first three also choose the parts of the known
// stream and where and when it is cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/tinputdecoder.h"
#include "platform/tkeymap.h"

namespace {

const int pauses[8] = {0,
                       1,
                       10,
                       TInputDecoder::escapeTimeoutMs - 1,
                       TInputDecoder::escapeTimeoutMs,
                       TInputDecoder::escapeTimeoutMs * 3,
                       TInputDecoder::stringTimeoutMs - 1,
                       TInputDecoder::stringTimeoutMs};
// How long after its bytes came the twin reads them, and a late read of the known stream.
const int lateMs = TInputDecoder::stringTimeoutMs * 3;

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
        check(event.mouse.wheel == mwUp || event.mouse.wheel == mwDown ||
              event.mouse.wheel == mwLeft || event.mouse.wheel == mwRight);
        break;
    case evMouseDown:
    case evMouseUp:
    case evMouseMove:
    case evMouseAuto: check(event.mouse.wheel == 0); break;
    default: check(false);
    }
    check(event.mouse.where.x >= 0 && event.mouse.where.x < screen.x);
    check(event.mouse.where.y >= 0 && event.mouse.where.y < screen.y);
}

// The same event but for the click flags, which depend on when the presses were read.
bool sameEvent(const TEvent& a, const TEvent& b)
{
    if (a.what != b.what)
        return false;
    if (a.what == evKeyDown)
        return a.keyDown.keyCode == b.keyDown.keyCode &&
               a.keyDown.controlKeyState == b.keyDown.controlKeyState &&
               a.keyDown.textLength == b.keyDown.textLength &&
               std::memcmp(a.keyDown.text, b.keyDown.text, a.keyDown.textLength) == 0;
    return a.mouse.where.x == b.mouse.where.x && a.mouse.where.y == b.mouse.where.y &&
           a.mouse.buttons == b.mouse.buttons && a.mouse.wheel == b.mouse.wheel &&
           a.mouse.controlKeyState == b.mouse.controlKeyState;
}

void checkSame(const std::vector<TEvent>& got, const std::vector<TEvent>& expected)
{
    check(got.size() == expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        check(sameEvent(got[i], expected[i]));
}

const std::vector<TKeySequence>& keyTable()
{
    static const std::vector<TKeySequence> table = terminalKeySequences();
    return table;
}

class Run {
public:
    Run(Boolean utf8, Boolean metaIsAlt, TPoint size)
        : decoder(keyTable(), utf8, metaIsAlt), screen(size)
    {
        decoder.setScreenSize(size);
    }

    // Bytes that arrive pauseMs after the last ones and are read readLateMs after they came.
    std::vector<TEvent> feed(const std::string& bytes, int pauseMs, int readLateMs = 0)
    {
        // The driver wakes for a time-out that falls into the pause, as its poll() would, and
        // decides one only while nothing waits to be read.
        std::vector<TEvent> out;
        long long until = now + pauseMs;
        for (int wait = decoder.msUntilTimeout(now); wait >= 0 && now + wait <= until;
             wait = decoder.msUntilTimeout(now)) {
            now += wait;
            decoder.expire(now, out);
        }
        now = until + readLateMs;
        decoder.feed(bytes.data(), bytes.size(), now, out);
        for (const TEvent& event : out)
            checkEvent(event, screen);
        return out;
    }

    Boolean buttonsHeld() noexcept { return decoder.mouse().heldButtons() != 0; }

    std::vector<TEvent> settle()
    {
        std::vector<TEvent> out = feed(std::string(), TInputDecoder::stringTimeoutMs + 1);
        check(decoder.msUntilTimeout(now) == -1);
        return out;
    }

private:
    TInputDecoder decoder;
    TPoint screen;
    long long now = 1000;
};

bool isTypedKey(const std::vector<TEvent>& events, char c)
{
    return events.size() == 1 && events[0].what == evKeyDown &&
           events[0].keyDown.charScan.charCode == uchar(c) &&
           !(events[0].keyDown.controlKeyState & kbPaste);
}

// The events of a key, without the releases of the buttons that were held before it: a key ends
// the mouse tracking as a release would.
std::vector<TEvent> afterReleases(std::vector<TEvent> events, Boolean buttonsWereHeld)
{
    size_t releases = 0;
    while (buttonsWereHeld && releases < events.size() && events[releases].what == evMouseUp)
        ++releases;
    check(!buttonsWereHeld || releases > 0);
    events.erase(events.begin(), events.begin() + long(releases));
    return events;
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

// The fuzzed bytes over and over, as choices.
class Choices {
public:
    Choices(const uint8_t* bytes, size_t count) : data(bytes), size(count) {}
    uint8_t next() noexcept
    {
        ++at;
        return size ? data[(at - 1) % size] : 0;
    }
    size_t taken() const noexcept { return at; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// A stream of known parts and the events it must give.
class KnownStream {
public:
    KnownStream(Boolean isUtf8, Boolean isMetaAlt) : utf8(isUtf8), eightBit(!isMetaAlt) {}

    void addPart(Choices& choices)
    {
        uint8_t kind = choices.next(), choice = choices.next();
        switch (kind % 6) {
        case 0: addTyped(char(0x21 + choice % 94)); break;
        case 1: addKey(keyTable()[choice % keyTable().size()], choices.next()); break;
        case 2: addAltLetter(char('a' + choice % 26)); break;
        case 3: addString(choice, choices); break;
        case 4: addControlSequence(choice); break;
        case 5: addPaste(choice, choices); break;
        }
    }

    std::string bytes;
    std::vector<bool> loneEscapeEnd; // a read that ends after this byte ends on a lone ESC
    std::vector<TEvent> events;

private:
    void add(const std::string& text, bool startsWithLoneEscape = false)
    {
        bytes += text;
        loneEscapeEnd.resize(bytes.size(), false);
        if (startsWithLoneEscape)
            loneEscapeEnd[bytes.size() - text.size()] = true;
    }
    void expect(const KeyDownEvent& key)
    {
        TEvent event{};
        event.what = evKeyDown;
        event.keyDown = key;
        events.push_back(event);
    }
    void expectText(char c, ushort extraState = 0)
    {
        KeyDownEvent key{};
        keyEventForText(TStringView(&c, 1), key);
        key.controlKeyState |= extraState;
        expect(key);
    }
    std::string escapeOr8Bit(char sevenBit, uint8_t eightBitCode, bool use8Bit)
    {
        return use8Bit && eightBit ? std::string(1, char(eightBitCode))
                                   : std::string("\x1b") + sevenBit;
    }

    void addTyped(char c)
    {
        add(std::string(1, c));
        expectText(c);
    }

    // A key of the table that no other one starts with, in its 7-bit form or (a CSI or SS3 one)
    // with the 8-bit introducer.
    void addKey(const TKeySequence& key, uint8_t choice)
    {
        for (const TKeySequence& other : keyTable())
            if (other.sequence.size() > key.sequence.size() &&
                other.sequence.compare(0, key.sequence.size(), key.sequence) == 0)
                return;
        char introducer = key.sequence[1];
        bool use8Bit = (choice & 1) && (introducer == '[' || introducer == 'O');
        std::string text = use8Bit
                               ? escapeOr8Bit(introducer, introducer == '[' ? 0x9B : 0x8F, true) +
                                     key.sequence.substr(2)
                               : key.sequence;
        add(text, text[0] == '\x1b');
        KeyDownEvent event{};
        keyEventForKey(key.keyCode, key.controlKeyState, event);
        expect(event);
    }

    void addAltLetter(char letter)
    {
        add(std::string("\x1b") + letter, true);
        KeyDownEvent key{};
        check(keyEventForAltChar(letter, key));
        expect(key);
    }

    // Any payload up to its end; one string of a stream is longer than any buffer would be.
    void addString(uint8_t choice, Choices& choices)
    {
        static const char sevenBit[] = {']', 'P', '_', '^', 'X'};
        static const uint8_t eightBitCodes[] = {0x9D, 0x90, 0x9F, 0x9E, 0x98};
        size_t which = choice % 5;
        bool isOsc = which == 0;
        int end = (choice >> 3) % 3; // ST, BEL (OSC only), the 8-bit ST (where it is one)
        bool end8Bit = end == 2 && eightBit;
        size_t length = (choice >> 5) % 4 * 20;
        if ((choice & 4) && !longStringAdded) {
            length = TInputDecoder::maxControlLength * 64 + 1 + choices.next() * 31u;
            longStringAdded = true;
        }
        std::string payload;
        while (payload.size() < length) {
            uint8_t byte = choices.next();
            // A UTF-8 lead byte at the payload's end would take the 8-bit ST for its own.
            if (utf8 && end8Bit)
                byte &= 0x7F;
            bool endsIt = byte == 0x1B || (byte == 0x07 && isOsc) || (byte == 0x9C && eightBit);
            payload += endsIt ? 'A' : char(byte);
        }
        std::string start = escapeOr8Bit(sevenBit[which], eightBitCodes[which], choice & 2);
        std::string terminator = end8Bit             ? std::string("\x9c")
                                 : end == 1 && isOsc ? std::string("\x07")
                                                     : std::string("\x1b\\");
        add(start, start[0] == '\x1b');
        add(payload + terminator);
    }

    // A device attributes reply, which is no key.
    void addControlSequence(uint8_t choice)
    {
        std::string start = escapeOr8Bit('[', 0x9B, choice & 1);
        add(start + "?" + std::to_string(choice) + ";" + std::to_string(choice % 7) + "c",
            start[0] == '\x1b');
    }

    void addPaste(uint8_t choice, Choices& choices)
    {
        std::string text;
        for (size_t i = 0; i < choice % 40u; ++i)
            text += char(0x20 + choices.next() % 95);
        add("\x1b[200~" + text + "\x1b[201~", true);
        for (char c : text)
            expectText(c, kbPaste);
    }

    Boolean utf8;
    Boolean eightBit;
    bool longStringAdded = false;
};

// Feeds the known stream in reads whose lengths, gaps and lateness the choices give.
void checkKnownStream(Boolean utf8, Boolean metaIsAlt, TPoint screen, Choices choices)
{
    KnownStream stream(utf8, metaIsAlt);
    while (choices.taken() < 48)
        stream.addPart(choices);
    static const int gaps[4] = {0, 1, TInputDecoder::escapeTimeoutMs - 1,
                                TInputDecoder::stringTimeoutMs - 1};
    Run run(utf8, metaIsAlt, screen);
    std::vector<TEvent> events;
    int gap = 0, late = 0;
    for (size_t at = 0; at < stream.bytes.size();) {
        uint8_t choice = choices.next();
        size_t length = std::min<size_t>((1u + (choice & 15)) * ((choice & 16) ? 97 : 1),
                                         stream.bytes.size() - at);
        std::vector<TEvent> read = run.feed(stream.bytes.substr(at, length), gap, late);
        events.insert(events.end(), read.begin(), read.end());
        at += length;
        gap = gaps[(choice >> 5) & 3];
        if (stream.loneEscapeEnd[at - 1])
            gap = std::min(gap, TInputDecoder::escapeTimeoutMs - 1);
        late = (choice & 128) ? lateMs : 0;
    }
    std::vector<TEvent> rest = run.settle();
    events.insert(events.end(), rest.begin(), rest.end());
    checkSame(events, stream.events);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    TPoint screen{1 + data[1] % 200, 1 + data[2] % 100};
    Boolean utf8 = (data[0] & 1) != 0, metaIsAlt = (data[0] & 2) != 0;
    Run run(utf8, metaIsAlt, screen);
    Run twin(utf8, metaIsAlt, screen);
    size_t at = 3;
    while (at < size) {
        uint8_t header = data[at++];
        size_t length = std::min<size_t>(1 + (header & 0x1F), size - at);
        std::string bytes(reinterpret_cast<const char*>(data + at), length);
        int pause = pauses[header >> 5];
        checkSame(twin.feed(bytes, pause, lateMs), run.feed(bytes, pause));
        at += length;
    }
    checkSame(twin.settle(), run.settle());

    std::string text = withoutEnds(data, size);
    check(run.feed("\x1b]" + text + "\x1b\\", 0).empty());
    Boolean held = run.buttonsHeld();
    check(isTypedKey(afterReleases(run.feed("a", 1), held), 'a'));
    check(!run.buttonsHeld());
    for (const TEvent& event : run.feed("\x1b[200~" + text + "\x1b[201~", 1))
        check(event.what == evKeyDown && (event.keyDown.controlKeyState & kbPaste));
    check(isTypedKey(run.feed("b", 1), 'b'));

    checkKnownStream(utf8, metaIsAlt, screen, Choices(data + 3, size - 3));
    return 0;
}
