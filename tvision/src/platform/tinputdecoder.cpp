#include "platform/tinputdecoder.h"

#include <algorithm>
#include <cstring>

#include "platform/tkeymap.h"
#include "ttextmodel.h"

namespace {

const char escape = '\x1b';
const char bell = '\x07';
const unsigned char eightBitCsi = 0x9B, eightBitSs3 = 0x8F, eightBitDcs = 0x90, eightBitOsc = 0x9D,
                    eightBitApc = 0x9F, eightBitPm = 0x9E, eightBitSos = 0x98, eightBitSt = 0x9C;
const char* const pasteStart = "\x1b[200~";
const char* const pasteEnd = "\x1b[201~";
const size_t pasteMarkerLength = 6;
const size_t x10ReportLength = 6; // ESC [ M and three bytes

// The bytes of an ECMA-48 control sequence after its introducer: parameters and intermediates
// (0x20 to 0x3F), then one final byte (0x40 to 0x7E).
bool isParameterByte(char c) noexcept
{
    return c >= 0x20 && c <= 0x3F;
}

bool isFinalByte(char c) noexcept
{
    return c >= 0x40 && c <= 0x7E;
}

bool isControlByte(char c) noexcept
{
    return (c >= 0 && c < 0x20) || c == 0x7F;
}

bool startsStringSequence(char c) noexcept
{
    return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

bool isEightBitControl(unsigned char c) noexcept
{
    return c >= 0x80 && c <= 0x9F;
}

bool isContinuationByte(char c) noexcept
{
    return ttextmodel::isUtf8Continuation(static_cast<unsigned char>(c));
}

int clamp(int value, int limit) noexcept
{
    return value < 0 ? 0 : value >= limit ? (limit > 0 ? limit - 1 : 0) : value;
}

// The numbers of an SGR mouse report (b;x;y), each kept at most maxReportNumber. False for
// anything but exactly three numbers.
bool parseSgrNumbers(const char* text, size_t length, int (&numbers)[3]) noexcept
{
    size_t count = 0;
    bool haveDigit = false;
    for (size_t i = 0; i <= length; ++i) {
        char c = i < length ? text[i] : ';';
        if (c >= '0' && c <= '9') {
            if (count >= 3)
                return false;
            int value = haveDigit ? numbers[count] * 10 + (c - '0') : c - '0';
            numbers[count] = std::min(value, TInputDecoder::maxReportNumber);
            haveDigit = true;
        } else if (c == ';' && haveDigit) {
            ++count;
            haveDigit = false;
        } else {
            return false;
        }
    }
    return count == 3;
}

} // namespace

// What one decoding step did: took `length` bytes (0 only when it changed the mode), or found
// an incomplete sequence that must wait for more bytes (or its time-out).
struct TInputDecoder::Step {
    enum Kind { took, wait, noMatch } kind;
    size_t length;

    static Step take(size_t length) noexcept { return {took, length}; }
    static Step waitForMore() noexcept { return {wait, 0}; }
    static Step none() noexcept { return {noMatch, 0}; }
};

TInputDecoder::TInputDecoder(std::vector<TKeySequence> keySequences, Boolean isUtf8,
                             Boolean isMetaAlt)
    : keys(std::move(keySequences)), utf8(isUtf8), metaIsAlt(isMetaAlt)
{
    std::sort(keys.begin(), keys.end(),
              [](const TKeySequence& a, const TKeySequence& b) { return a.sequence < b.sequence; });
    for (const TKeySequence& key : keys)
        longestKey = std::max(longestKey, key.sequence.size());
}

void TInputDecoder::setScreenSize(TPoint size) noexcept
{
    screen = size;
}

void TInputDecoder::feed(const char* bytes, size_t length, long long nowMs,
                         std::vector<TEvent>& out)
{
    if (length == 0)
        return;
    lastByteMs = nowMs;
    pending.append(bytes, length);
    decode(nowMs, False, out);
}

// When what waits now is given up, counted from the last byte: a lone ESC after the escape
// time-out, so that Esc is prompt; anything else that is unfinished (a sequence, a string, a
// paste, an overlong sequence being skipped) after the string time-out.
long long TInputDecoder::dueMs() const noexcept
{
    if (mode != Mode::input)
        return lastByteMs + stringTimeoutMs;
    if (pending.empty())
        return -1;
    Boolean loneEscape = pending.size() == 1 && pending[0] == escape;
    return lastByteMs + (loneEscape ? escapeTimeoutMs : stringTimeoutMs);
}

int TInputDecoder::msUntilTimeout(long long nowMs) const noexcept
{
    long long due = dueMs();
    if (due < 0)
        return -1;
    return due > nowMs ? int(due - nowMs) : 0;
}

void TInputDecoder::expire(long long nowMs, std::vector<TEvent>& out)
{
    long long due = dueMs();
    if (due < 0 || nowMs < due)
        return;
    if (!pending.empty())
        decode(nowMs, True, out);
    // A 7-bit string introducer with nothing after it was Alt with its character.
    if (mode == Mode::string && stringEmpty && stringAltChar)
        pushAltChar(stringAltChar, out);
    mode = Mode::input;
}

void TInputDecoder::decode(long long nowMs, Boolean timedOut, std::vector<TEvent>& out)
{
    size_t at = 0;
    while (at < pending.size()) {
        Step step = Step::waitForMore();
        switch (mode) {
        case Mode::input: step = decodeInput(at, timedOut, nowMs, out); break;
        case Mode::controlSkip: step = skipControl(at); break;
        case Mode::string: step = skipString(at, timedOut); break;
        case Mode::paste: step = decodePaste(at, timedOut, out); break;
        }
        if (step.kind != Step::took)
            break;
        at += step.length;
    }
    consume(at);
}

// Drops the first count bytes of what is pending, leaving no copy of them, nor of the bytes that
// move to the front, where they were.
void TInputDecoder::consume(size_t count) noexcept
{
    if (count == 0)
        return;
    size_t rest = pending.size() - count;
    std::memmove(pending.data(), pending.data() + count, rest);
    wipeMemory(&pending[rest], count);
    pending.resize(rest);
}

TInputDecoder::Step TInputDecoder::decodeInput(size_t at, Boolean timedOut, long long nowMs,
                                               std::vector<TEvent>& out)
{
    char c = pending[at];
    if (c == escape)
        return decodeEscape(at, timedOut, nowMs, out);
    if (static_cast<unsigned char>(c) < 0x80) {
        pushText(&c, 1, out);
        return Step::take(1);
    }
    return decodeCharacter(at, timedOut, nowMs, out);
}

// A character from a byte with its top bit set: Alt with a character (meta), a UTF-8 sequence,
// or outside UTF-8 the byte itself; an 8-bit control where no character holds it. A byte that
// starts no valid character is dropped alone, and what follows it is read afresh.
TInputDecoder::Step TInputDecoder::decodeCharacter(size_t at, Boolean timedOut, long long nowMs,
                                                   std::vector<TEvent>& out)
{
    unsigned char lead = static_cast<unsigned char>(pending[at]);
    if (metaIsAlt) {
        KeyDownEvent key{};
        if (keyEventForAltChar(lead & 0x7F, key))
            pushKey(key, out);
        return Step::take(1);
    }
    if (isEightBitControl(lead))
        return decodeEightBitControl(at, timedOut, nowMs, out);
    if (!utf8) {
        pushText(&pending[at], 1, out);
        return Step::take(1);
    }
    size_t length = ttextmodel::utf8LeadLength(lead);
    size_t available = std::min(length, pending.size() - at);
    for (size_t i = 1; i < available; ++i)
        if (!isContinuationByte(pending[at + i]))
            return Step::take(1);
    if (length == 0)
        return Step::take(1);
    if (available < length)
        return timedOut ? Step::take(1) : Step::waitForMore();
    ttextmodel::Char decoded = ttextmodel::decode(&pending[at], length);
    if (decoded.bytes != length)
        return Step::take(1); // an overlong form or a surrogate
    pushText(&pending[at], length, out);
    return Step::take(length);
}

// CSI and SS3 are read as ESC [ and ESC O, the string introducers start their strings (alone,
// they are no key); any other C1 control is dropped.
TInputDecoder::Step TInputDecoder::decodeEightBitControl(size_t at, Boolean timedOut,
                                                         long long nowMs, std::vector<TEvent>& out)
{
    unsigned char c = static_cast<unsigned char>(pending[at]);
    if (c == eightBitCsi || c == eightBitSs3) {
        pending.replace(at, 1, c == eightBitCsi ? "\x1b[" : "\x1bO");
        return decodeEscape(at, timedOut, nowMs, out);
    }
    if (c == eightBitDcs || c == eightBitOsc || c == eightBitApc || c == eightBitPm ||
        c == eightBitSos)
        startString(0, c == eightBitOsc);
    return Step::take(1);
}

TInputDecoder::Step TInputDecoder::decodeEscape(size_t at, Boolean timedOut, long long nowMs,
                                                std::vector<TEvent>& out)
{
    size_t available = pending.size() - at;
    if (available == 1) {
        if (!timedOut)
            return Step::waitForMore();
        pushKeyCode(kbEsc, 0, out);
        return Step::take(1);
    }
    char next = pending[at + 1];
    if (next == '[' && available >= 3 && pending[at + 2] == 'M')
        return decodeX10Mouse(at, timedOut, nowMs, out);
    Boolean sgrMouse = next == '[' && available >= 3 && pending[at + 2] == '<';
    if (!sgrMouse) {
        Step key = matchKey(at, timedOut, out);
        if (key.kind != Step::noMatch)
            return key;
    }
    if (next == '[' || next == 'O') {
        // Even alone, the two bytes are the start of a sequence: Alt-[ and Alt-O are no keys.
        if (available == 2)
            return timedOut ? Step::take(2) : Step::waitForMore();
        return decodeControlSequence(at, at + 2, timedOut, nowMs, out);
    }
    if (startsStringSequence(next)) {
        startString(next, next == ']');
        return Step::take(2);
    }
    if (next == escape || static_cast<unsigned char>(next) >= 0x80) {
        pushKeyCode(kbEsc, 0, out);
        return Step::take(1);
    }
    pushAltChar(next, out);
    return Step::take(2);
}

// The longest key sequence of the table that the pending bytes start with. Waits while they
// could still become a longer one.
TInputDecoder::Step TInputDecoder::matchKey(size_t at, Boolean timedOut, std::vector<TEvent>& out)
{
    auto bySequence = [](const TKeySequence& key, const std::string& text) {
        return key.sequence < text;
    };
    std::string head(pending.data() + at, std::min(longestKey, pending.size() - at));
    if (!timedOut && head.size() < longestKey) {
        auto candidate = std::lower_bound(keys.begin(), keys.end(), head, bySequence);
        if (candidate != keys.end() && candidate->sequence.size() > head.size() &&
            candidate->sequence.compare(0, head.size(), head) == 0)
            return Step::waitForMore();
    }
    for (size_t length = head.size(); length >= 2; --length) {
        std::string prefix = head.substr(0, length);
        auto found = std::lower_bound(keys.begin(), keys.end(), prefix, bySequence);
        if (found != keys.end() && found->sequence == prefix) {
            pushKeyCode(found->keyCode, found->controlKeyState, out);
            return Step::take(length);
        }
    }
    return Step::none();
}

// A CSI or SS3 sequence that is no key of the table: a mouse report in the SGR encoding, the
// start of a paste, or something to drop whole. Cut short by a byte that cannot be part of
// it, what came before is dropped and that byte is input again.
TInputDecoder::Step TInputDecoder::decodeControlSequence(size_t at, size_t parametersAt,
                                                         Boolean timedOut, long long nowMs,
                                                         std::vector<TEvent>& out)
{
    size_t end = parametersAt;
    while (end < pending.size() && isParameterByte(pending[end]))
        ++end;
    if (end - at > maxControlLength) {
        mode = Mode::controlSkip;
        return Step::take(end - at);
    }
    if (end == pending.size())
        return timedOut ? Step::take(end - at) : Step::waitForMore();
    char final = pending[end];
    if (!isFinalByte(final))
        return Step::take(end - at);
    size_t length = end + 1 - at;
    if (pending.compare(at, length, pasteStart) == 0) {
        mode = Mode::paste;
        pasteLength = 0;
        pasteAfterCr = False;
        return Step::take(length);
    }
    int numbers[3] = {0, 0, 0};
    Boolean sgrMouse =
        pending[at + 1] == '[' && pending[parametersAt] == '<' && (final == 'M' || final == 'm');
    if (sgrMouse && parseSgrNumbers(&pending[parametersAt + 1], end - parametersAt - 1, numbers))
        mouseReport(numbers[0], numbers[1] - 1, numbers[2] - 1, final == 'm', nowMs, out);
    return Step::take(length);
}

// Three bytes after ESC [ M, each 32 more than its number. ESC is none of them (it would be a
// number below zero): it cuts the report short and starts the next sequence.
TInputDecoder::Step TInputDecoder::decodeX10Mouse(size_t at, Boolean timedOut, long long nowMs,
                                                  std::vector<TEvent>& out)
{
    size_t available = std::min(pending.size() - at, x10ReportLength);
    for (size_t i = 3; i < available; ++i)
        if (pending[at + i] == escape)
            return Step::take(i);
    if (available < x10ReportLength)
        return timedOut ? Step::take(available) : Step::waitForMore();
    auto byte = [&](size_t i) { return int(static_cast<unsigned char>(pending[at + i])); };
    mouseReport(byte(3) - 32, byte(4) - 33, byte(5) - 33, False, nowMs, out);
    return Step::take(x10ReportLength);
}

// Parameter bytes of an overlong control sequence are skipped up to its final byte; anything
// else ends it and is input again.
TInputDecoder::Step TInputDecoder::skipControl(size_t at)
{
    size_t end = at;
    while (end < pending.size() && isParameterByte(pending[end]))
        ++end;
    if (end == pending.size())
        return Step::take(end - at);
    mode = Mode::input;
    return Step::take(end - at + (isFinalByte(pending[end]) ? 1 : 0));
}

void TInputDecoder::startString(char altChar, Boolean isOsc)
{
    mode = Mode::string;
    stringEmpty = True;
    stringAltChar = altChar;
    stringIsOsc = isOsc;
    stringContinuations = 0;
}

// BEL ends an OSC, the 8-bit ST any string where it is no part of a UTF-8 character of the
// payload.
Boolean TInputDecoder::endsString(size_t at) noexcept
{
    char c = pending[at];
    if (utf8 && stringContinuations > 0 && isContinuationByte(c)) {
        --stringContinuations;
        return False;
    }
    unsigned char byte = static_cast<unsigned char>(c);
    stringContinuations = utf8 ? std::max<size_t>(ttextmodel::utf8LeadLength(byte), 1) - 1 : 0;
    return (c == bell && stringIsOsc) || (!metaIsAlt && byte == eightBitSt);
}

// A string sequence of any length is skipped up to its end, holding on to nothing but an ESC
// that may start ST. ESC before anything else than \ ends it too and starts the next sequence.
TInputDecoder::Step TInputDecoder::skipString(size_t at, Boolean timedOut)
{
    for (size_t i = at; i < pending.size(); ++i) {
        char c = pending[i];
        if (c == escape) {
            if (i + 1 == pending.size()) {
                if (i > at)
                    return Step::take(i - at);
                if (!timedOut)
                    return Step::waitForMore();
                mode = Mode::input;
                return Step::take(1);
            }
            mode = Mode::input;
            return Step::take(i - at + (pending[i + 1] == '\\' ? 2 : 0));
        }
        if (endsString(i)) {
            mode = Mode::input;
            return Step::take(i + 1 - at);
        }
        stringEmpty = False;
    }
    return Step::take(pending.size() - at);
}

TInputDecoder::Step TInputDecoder::decodePaste(size_t at, Boolean timedOut,
                                               std::vector<TEvent>& out)
{
    char c = pending[at];
    size_t available = pending.size() - at;
    if (c == escape) {
        size_t compared = std::min(available, pasteMarkerLength);
        if (pending.compare(at, compared, pasteEnd, compared) == 0) {
            if (compared == pasteMarkerLength || timedOut) {
                mode = Mode::input;
                return Step::take(compared);
            }
            return Step::waitForMore();
        }
    }
    if (isControlByte(c)) {
        // A line break is one blank, whether it came as CR, LF or CR LF.
        if (!(c == '\n' && pasteAfterCr))
            pushPasted(" ", 1, out);
        pasteAfterCr = c == '\r';
        return Step::take(1);
    }
    pasteAfterCr = False;
    size_t length = 1;
    if (utf8 && static_cast<unsigned char>(c) >= 0x80) {
        length = ttextmodel::utf8LeadLength(static_cast<unsigned char>(c));
        if (length == 0 || length > available) {
            if (length > available && !timedOut)
                return Step::waitForMore();
            return Step::take(1);
        }
        if (ttextmodel::decode(&pending[at], length).bytes != length)
            return Step::take(1);
    }
    pushPasted(&pending[at], length, out);
    return Step::take(length);
}

// A key ends what the mouse was doing as a release would: a press whose release never came (a
// report lost, or one that was never a report) must not keep the views tracking the mouse, which
// would swallow every key.
void TInputDecoder::pushKey(const KeyDownEvent& key, std::vector<TEvent>& out)
{
    tracker.releaseAll(out);
    TEvent event{};
    event.what = evKeyDown;
    event.keyDown = key;
    out.push_back(event);
}

void TInputDecoder::pushKeyCode(ushort keyCode, ushort controlKeyState, std::vector<TEvent>& out)
{
    KeyDownEvent key{};
    keyEventForKey(keyCode, controlKeyState, key);
    pushKey(key, out);
}

void TInputDecoder::pushText(const char* bytes, size_t length, std::vector<TEvent>& out)
{
    KeyDownEvent key{};
    keyEventForText(TStringView(bytes, length), key);
    pushKey(key, out);
}

// Alt with the character, or Esc and then the character where the framework has no Alt code.
void TInputDecoder::pushAltChar(char c, std::vector<TEvent>& out)
{
    KeyDownEvent key{};
    if (keyEventForAltChar(static_cast<unsigned char>(c), key)) {
        pushKey(key, out);
        return;
    }
    pushKeyCode(kbEsc, 0, out);
    pushText(&c, 1, out);
}

void TInputDecoder::pushPasted(const char* bytes, size_t length, std::vector<TEvent>& out)
{
    if (pasteLength >= maxPasteLength)
        return;
    ++pasteLength;
    KeyDownEvent key{};
    keyEventForText(TStringView(bytes, length), key);
    key.controlKeyState |= kbPaste;
    pushKey(key, out);
}

// One mouse report, in the button code both encodings share: the button in the low two bits
// (3: released, in X10), Shift 4, Meta 8, Ctrl 16, motion 32, wheel 64, further buttons 128.
void TInputDecoder::mouseReport(int code, int x, int y, Boolean release, long long nowMs,
                                std::vector<TEvent>& out)
{
    if (code < 0 || (code & 128))
        return;
    TPoint where{clamp(x, screen.x), clamp(y, screen.y)};
    ushort state =
        ((code & 4) ? kbShift : 0) | ((code & 8) ? kbLeftAlt : 0) | ((code & 16) ? kbLeftCtrl : 0);
    int low = code & 3;
    if (code & 64) {
        if (release)
            return;
        static const uchar wheels[4] = {mwUp, mwDown, mwLeft, mwRight};
        TEvent event{};
        event.what = evMouseWheel;
        event.mouse.where = where;
        event.mouse.wheel = wheels[low];
        event.mouse.buttons = tracker.heldButtons();
        event.mouse.controlKeyState = state;
        out.push_back(event);
        return;
    }
    static const uchar buttons[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const uchar allButtons = mbLeftButton | mbMiddleButton | mbRightButton;
    TMouseTracker::Report report{where, 0, 0, False, state};
    if (code & 32)
        report.moved = True;
    else if (release || low == 3)
        report.released = buttons[low] ? buttons[low] : allButtons;
    else
        report.pressed = buttons[low];
    tracker.report(report, nowMs, out);
}
