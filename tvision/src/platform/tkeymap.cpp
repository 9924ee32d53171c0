#include "platform/tkeymap.h"

#include "ttextmodel.h"

namespace {

struct CharScan {
    char unshifted;
    char shifted;
    uchar scan;
};

// The keys of the main block that type a character, in US layout.
// clang-format off
const CharScan keyboardKeys[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D},
    {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12}, {'r', 'R', 0x13}, {'t', 'T', 0x14},
    {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17}, {'o', 'O', 0x18}, {'p', 'P', 0x19},
    {'[', '{', 0x1A}, {']', '}', 0x1B},
    {'a', 'A', 0x1E}, {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21}, {'g', 'G', 0x22},
    {'h', 'H', 0x23}, {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26},
    {';', ':', 0x27}, {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B},
    {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E}, {'v', 'V', 0x2F}, {'b', 'B', 0x30},
    {'n', 'N', 0x31}, {'m', 'M', 0x32},
    {',', '<', 0x33}, {'.', '>', 0x34}, {'/', '?', 0x35},
    {' ', ' ', 0x39},
};
// clang-format on

const CharScan* findKey(char c) noexcept
{
    for (const CharScan& key : keyboardKeys)
        if (key.unshifted == c || key.shifted == c)
            return &key;
    return nullptr;
}

char toLower(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

ushort makeKeyCode(uchar scan, uchar charCode) noexcept
{
    return ushort((scan << 8) | charCode);
}

// The loop's bound is the array's own size, so that the optimiser sees every write in range.
void setText(KeyDownEvent& event, const char* bytes, size_t length) noexcept
{
    size_t i = 0;
    for (; i < sizeof(event.text) && i < length; ++i)
        event.text[i] = bytes[i];
    event.textLength = uchar(i);
}

// The key that sends a control byte (0x00..0x1F, 0x7F).
ushort keyCodeForControlByte(uchar byte) noexcept
{
    switch (byte) {
    case 0x08:
    case 0x7F: return kbBack;
    case 0x09: return kbTab;
    case 0x0D: return kbEnter;
    case 0x1B: return kbEsc;
    case 0x00: return 0x0300; // Ctrl-@ (Ctrl-2, Ctrl-Space): a PC gives scan code 3, char 0
    default:
        if (byte <= 26)
            return ctrlKeyCode(char('a' + byte - 1));
        return makeKeyCode(0, byte); // Ctrl-\ Ctrl-] Ctrl-^ Ctrl-_ have no DOS code of their own
    }
}

Boolean isControlByte(uchar byte) noexcept
{
    return byte < 0x20 || byte == 0x7F;
}

Boolean typesText(uchar charCode) noexcept
{
    return charCode != 0 && !isControlByte(charCode);
}

// Ctrl held: the Ctrl-letter bytes, except those that are keys of their own.
Boolean isCtrlLetterByte(uchar byte) noexcept
{
    return byte <= 26 && byte != 0x08 && byte != 0x09 && byte != 0x0D;
}

// Bytes of the valid UTF-8 sequence that starts text, or 1 when it is not one (the byte then
// stands for itself).
size_t utf8SequenceLength(TStringView text) noexcept
{
    return ttextmodel::decode(text.data(), text.size()).bytes;
}

} // namespace

uchar scanCodeForChar(char c) noexcept
{
    const CharScan* key = findKey(c);
    return key ? key->scan : 0;
}

Boolean isShiftedChar(char c) noexcept
{
    const CharScan* key = findKey(c);
    return key && key->shifted == c && key->unshifted != c;
}

ushort altKeyCode(char c) noexcept
{
    if (c >= '1' && c <= '9')
        return ushort(kbAlt1 + ((c - '1') << 8));
    switch (c) {
    case '0': return kbAlt0;
    case '-': return kbAltMinus;
    case '=': return kbAltEqual;
    case ' ': return kbAltSpace;
    default: break;
    }
    const CharScan* key = findKey(toLower(c));
    return key ? makeKeyCode(key->scan, 0) : 0;
}

ushort ctrlKeyCode(char letter) noexcept
{
    char lower = toLower(letter);
    if (lower < 'a' || lower > 'z')
        return 0;
    return makeKeyCode(scanCodeForChar(lower), uchar(lower - 'a' + 1));
}

void keyEventForText(TStringView utf8, KeyDownEvent& event) noexcept
{
    event.keyCode = kbNoKey;
    event.controlKeyState = 0;
    event.textLength = 0;
    if (utf8.empty())
        return;
    uchar first = uchar(utf8[0]);
    if (isControlByte(first)) {
        event.keyCode = keyCodeForControlByte(first);
        if (isCtrlLetterByte(first))
            event.controlKeyState = kbLeftCtrl;
        return;
    }
    size_t length = 1;
    if (first >= 0x80) {
        length = utf8SequenceLength(utf8);
        event.keyCode = makeKeyCode(0, first);
    } else {
        char c = char(first);
        event.keyCode = makeKeyCode(scanCodeForChar(c), first);
        if (isShiftedChar(c))
            event.controlKeyState = kbShift;
    }
    setText(event, utf8.data(), length);
}

void keyEventForKey(ushort keyCode, ushort controlKeyState, KeyDownEvent& event) noexcept
{
    event.keyCode = keyCode;
    event.controlKeyState = controlKeyState;
    event.textLength = 0;
    char charCode = char(keyCode & 0xFF);
    if (typesText(uchar(charCode)))
        setText(event, &charCode, 1);
}
