#include "platform/tterminalkeys.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/tkeymap.h"

// Last: it defines macros with common names (lines, columns, buttons).
#include <term.h>

namespace {

// DOS codes of the enhanced keyboard that tkeys.h does not name.
// clang-format off
const ushort
    kbAltHome = 0x9700, kbAltUp = 0x9800, kbAltPgUp = 0x9900, kbAltLeft = 0x9B00,
    kbAltRight = 0x9D00, kbAltEnd = 0x9F00, kbAltDown = 0xA000, kbAltPgDn = 0xA100,
    kbAltIns = 0xA200, kbAltDel = 0xA300, kbAltBack = 0x0E00, kbAltEnter = 0x1C00,
    kbAltEsc = 0x0100;
// clang-format on

// The xterm modifier number of a key sequence is 1 plus these bits.
const int xtermShift = 1, xtermAlt = 2, xtermCtrl = 4;

struct EditingKey {
    const char* capabilityBase; // the extended terminfo name without its modifier digit
    const char* xtermPrefix;    // CSI <prefix>;<modifier><final>
    char xtermFinal;
    ushort plain, shifted, withCtrl, withAlt;
};

const EditingKey editingKeys[] = {
    {"kUP", "1", 'A', kbUp, kbUp, kbCtrlUp, kbAltUp},
    {"kDN", "1", 'B', kbDown, kbDown, kbCtrlDown, kbAltDown},
    {"kRIT", "1", 'C', kbRight, kbRight, kbCtrlRight, kbAltRight},
    {"kLFT", "1", 'D', kbLeft, kbLeft, kbCtrlLeft, kbAltLeft},
    {"kHOM", "1", 'H', kbHome, kbHome, kbCtrlHome, kbAltHome},
    {"kEND", "1", 'F', kbEnd, kbEnd, kbCtrlEnd, kbAltEnd},
    {"kIC", "2", '~', kbIns, kbShiftIns, kbCtrlIns, kbAltIns},
    {"kDC", "3", '~', kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {"kPRV", "5", '~', kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp},
    {"kNXT", "6", '~', kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn},
};

const char* const functionKeyXterm[12] = {
    "1;%dP",  "1;%dQ",  "1;%dR",  "1;%dS",  "15;%d~", "17;%d~",
    "18;%d~", "19;%d~", "20;%d~", "21;%d~", "23;%d~", "24;%d~",
};

ushort controlKeyStateFor(int modifierBits) noexcept
{
    ushort state = 0;
    if (modifierBits & xtermShift)
        state |= kbShift;
    if (modifierBits & xtermAlt)
        state |= kbLeftAlt;
    if (modifierBits & xtermCtrl)
        state |= kbLeftCtrl;
    return state;
}

// Ctrl decides the DOS code before Alt, Alt before Shift, as on a PC keyboard.
ushort editingKeyCode(const EditingKey& key, int modifierBits) noexcept
{
    if (modifierBits & xtermCtrl)
        return key.withCtrl;
    if (modifierBits & xtermAlt)
        return key.withAlt;
    if (modifierBits & xtermShift)
        return key.shifted;
    return key.plain;
}

// F1..F12 (index 0..11).
ushort functionKeyCode(int index, int modifierBits) noexcept
{
    bool low = index < 10;
    int plain = low ? 0x3B + index : 0x85 + index - 10;
    int shifted = low ? 0x54 + index : 0x87 + index - 10;
    int withCtrl = low ? 0x5E + index : 0x89 + index - 10;
    int withAlt = low ? 0x68 + index : 0x8B + index - 10;
    int scan = (modifierBits & xtermCtrl)    ? withCtrl
               : (modifierBits & xtermAlt)   ? withAlt
               : (modifierBits & xtermShift) ? shifted
                                             : plain;
    return ushort(scan << 8);
}

Boolean setKey(KeyDownEvent& event, ushort keyCode, ushort state) noexcept
{
    keyEventForKey(keyCode, state, event);
    return True;
}

Boolean editingKeyEvent(size_t index, int modifierBits, KeyDownEvent& event) noexcept
{
    const EditingKey& key = editingKeys[index];
    return setKey(event, editingKeyCode(key, modifierBits), controlKeyStateFor(modifierBits));
}

// terminfo numbers function keys with modifiers as xterm does (kf13..kf63): F13..F24 are Shift,
// F25..F36 Ctrl, F37..F48 Ctrl+Shift, F49..F60 Alt, F61..F63 Alt+Shift.
Boolean functionKeyEvent(int number, KeyDownEvent& event) noexcept
{
    static const int modifierOfDozen[] = {
        0, xtermShift, xtermCtrl, xtermCtrl | xtermShift, xtermAlt, xtermAlt | xtermShift};
    int dozen = (number - 1) / 12;
    if (number < 1 || dozen >= 6)
        return False;
    int bits = modifierOfDozen[dozen];
    return setKey(event, functionKeyCode((number - 1) % 12, bits), controlKeyStateFor(bits));
}

// The standard terminfo names of the editing keys, with the modifier their key implies.
struct CapabilityEditingKey {
    const char* name;
    size_t editingKey; // index into editingKeys
    int modifierBits;
};

// clang-format off
const CapabilityEditingKey capabilityEditingKeys[] = {
    {"kcuu1", 0, 0}, {"kcud1", 1, 0}, {"kcuf1", 2, 0}, {"kcub1", 3, 0},
    {"khome", 4, 0}, {"kend", 5, 0}, {"kich1", 6, 0}, {"kdch1", 7, 0},
    {"kpp", 8, 0}, {"knp", 9, 0}, {"kri", 0, xtermShift}, {"kind", 1, xtermShift},
};
// clang-format on

// The numeric keypad in application mode: SS3 and a letter (xterm, tmux, VT220). Its keys type
// their characters, with the scan codes of a PC's keypad, as with Num Lock on; its Enter is
// Enter. Where the terminal description names a key (ka1 upper left ... kc3 lower right, kb2
// the centre, kent), its sequence counts first.
struct KeypadKey {
    char ss3Final;
    const char* capability; // nullptr: terminfo has no name for it
    ushort keyCode;
};

// clang-format off
const KeypadKey keypadKeys[] = {
    {'p', nullptr, 0x5230}, {'q', "kc1", 0x4F31}, {'r', nullptr, 0x5032}, {'s', "kc3", 0x5133},
    {'t', nullptr, 0x4B34}, {'u', "kb2", 0x4C35}, {'v', nullptr, 0x4D36}, {'w', "ka1", 0x4737},
    {'x', nullptr, 0x4838}, {'y', "ka3", 0x4939}, {'n', nullptr, 0x532E}, {'k', nullptr, kbGrayPlus},
    {'m', nullptr, kbGrayMinus}, {'j', nullptr, 0x372A}, {'o', nullptr, 0x352F},
    {'X', nullptr, 0x0D3D}, {'M', "kent", kbEnter},
};
// clang-format on

// kf1..kf63 as the number of the function key; 0 for other names.
int functionKeyNumber(const char* name) noexcept
{
    if (name[0] != 'k' || name[1] != 'f' || name[2] < '1' || name[2] > '9')
        return 0;
    int number = name[2] - '0';
    if (name[3] >= '0' && name[3] <= '9' && name[4] == '\0')
        number = number * 10 + (name[3] - '0');
    else if (name[3] != '\0')
        return 0;
    return number <= 63 ? number : 0;
}

std::vector<TXtermKeySequence> buildXtermSequences()
{
    std::vector<TXtermKeySequence> table;
    static std::vector<std::string> texts; // the table points into these
    auto add = [&](const std::string& text, ushort code, ushort state) {
        texts.push_back(text);
        table.push_back({nullptr, code, state});
    };
    for (int modifier = 1; modifier <= 8; ++modifier) {
        int bits = modifier - 1;
        ushort state = controlKeyStateFor(bits);
        for (size_t i = 0; i < sizeof(editingKeys) / sizeof(editingKeys[0]); ++i) {
            const EditingKey& key = editingKeys[i];
            std::string text = "\x1b[";
            if (modifier == 1)
                text += key.xtermFinal == '~' ? std::string(key.xtermPrefix) : std::string();
            else
                text += std::string(key.xtermPrefix) + ";" + std::to_string(modifier);
            text += key.xtermFinal;
            add(text, editingKeyCode(key, bits), state);
        }
        for (int f = 0; f < 12; ++f) {
            char text[16];
            std::snprintf(text, sizeof(text), functionKeyXterm[f], modifier);
            std::string sequence = std::string("\x1b[") + text;
            if (modifier == 1) {
                // Unmodified: F1..F4 are SS3 P..S, the others drop the ";1".
                sequence = f < 4 ? std::string("\x1bO") + char('P' + f)
                                 : "\x1b[" + std::string(text, std::strchr(text, ';')) + "~";
            }
            add(sequence, functionKeyCode(f, bits), state);
        }
    }
    // The other spellings of Home and End (VT220 and SS3 forms).
    add("\x1b[1~", kbHome, 0);
    add("\x1b[4~", kbEnd, 0);
    add("\x1bOH", kbHome, 0);
    for (size_t i = 0; i < 4; ++i) // application cursor mode: SS3 A..D
        add(std::string("\x1bO") + editingKeys[i].xtermFinal, editingKeys[i].plain, 0);
    add("\x1bOF", kbEnd, 0);
    add("\x1b[Z", kbShiftTab, kbShift);
    for (const KeypadKey& key : keypadKeys)
        add(std::string("\x1bO") + key.ss3Final, key.keyCode, 0);
    for (size_t i = 0; i < table.size(); ++i)
        table[i].sequence = texts[i].c_str();
    return table;
}

} // namespace

const TXtermKeySequence* xtermKeySequences(size_t& count) noexcept
{
    static const std::vector<TXtermKeySequence> table = buildXtermSequences();
    count = table.size();
    return table.data();
}

Boolean keyEventForCapability(const char* name, KeyDownEvent& event) noexcept
{
    if (!name)
        return False;
    for (const CapabilityEditingKey& key : capabilityEditingKeys)
        if (std::strcmp(key.name, name) == 0)
            return editingKeyEvent(key.editingKey, key.modifierBits, event);
    if (int number = functionKeyNumber(name))
        return functionKeyEvent(number, event);
    for (const KeypadKey& key : keypadKeys)
        if (key.capability && std::strcmp(key.capability, name) == 0)
            return setKey(event, key.keyCode, 0);
    if (std::strcmp(name, "kcbt") == 0)
        return setKey(event, kbShiftTab, kbShift);
    if (std::strcmp(name, "kbs") == 0)
        return setKey(event, kbBack, 0);
    return keyEventForKeyName(name, event);
}

Boolean keyEventForKeyName(const char* name, KeyDownEvent& event) noexcept
{
    if (!name)
        return False;
    for (size_t i = 0; i < sizeof(editingKeys) / sizeof(editingKeys[0]); ++i) {
        size_t baseLength = std::strlen(editingKeys[i].capabilityBase);
        if (std::strncmp(name, editingKeys[i].capabilityBase, baseLength) != 0)
            continue;
        const char* suffix = name + baseLength;
        // The bare extended name (kUP, kDN) is the key with Shift.
        if (*suffix == '\0')
            return editingKeyEvent(i, xtermShift, event);
        if (suffix[0] >= '2' && suffix[0] <= '8' && suffix[1] == '\0')
            return editingKeyEvent(i, suffix[0] - '1', event);
    }
    return False;
}

Boolean keyEventForAltChar(int c, KeyDownEvent& event) noexcept
{
    ushort state = kbLeftAlt;
    switch (c) {
    case 0x7F:
    case 0x08: return setKey(event, kbAltBack, state);
    case '\r':
    case '\n': return setKey(event, kbAltEnter, state);
    case '\t': return setKey(event, kbAltTab, state);
    case 0x1B: return setKey(event, kbAltEsc, state);
    default: break;
    }
    if (c < 0x20 || c >= 0x7F)
        return False;
    ushort code = altKeyCode(char(c));
    if (code == 0)
        return False;
    if (c >= 'A' && c <= 'Z')
        state |= kbShift;
    return setKey(event, code, state);
}

std::vector<std::string> keyCapabilityNames()
{
    std::vector<std::string> names;
    for (const CapabilityEditingKey& key : capabilityEditingKeys)
        names.push_back(key.name);
    for (int number = 1; number <= 63; ++number)
        names.push_back("kf" + std::to_string(number));
    for (const KeypadKey& key : keypadKeys)
        if (key.capability)
            names.push_back(key.capability);
    for (const char* name : {"kcbt", "kbs"})
        names.push_back(name);
    for (const EditingKey& key : editingKeys) {
        names.push_back(key.capabilityBase);
        for (char modifier = '2'; modifier <= '8'; ++modifier)
            names.push_back(std::string(key.capabilityBase) + modifier);
    }
    return names;
}

std::vector<TKeySequence> terminalKeySequences()
{
    std::vector<TKeySequence> table;
    std::set<std::string> known;
    auto add = [&](const std::string& sequence, const KeyDownEvent& key) {
        // Only escape sequences are matched; single bytes (kbs as DEL) are decoded as typed.
        if (sequence.size() < 2 || sequence[0] != '\x1b' || !known.insert(sequence).second)
            return;
        table.push_back({sequence, key.keyCode, key.controlKeyState});
    };
    if (cur_term)
        for (const std::string& name : keyCapabilityNames()) {
            const char* value = tigetstr(name.c_str());
            KeyDownEvent key{};
            // NOLINTNEXTLINE(performance-no-int-to-ptr): terminfo marks a cancelled string so
            if (value && value != (char*)-1 && keyEventForCapability(name.c_str(), key))
                add(value, key);
        }
    size_t count = 0;
    const TXtermKeySequence* xterm = xtermKeySequences(count);
    for (size_t i = 0; i < count; ++i) {
        KeyDownEvent key{};
        keyEventForKey(xterm[i].keyCode, xterm[i].controlKeyState, key);
        add(xterm[i].sequence, key);
    }
    return table;
}
