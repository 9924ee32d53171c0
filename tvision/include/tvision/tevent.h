#ifndef TVISION_TEVENT_H
#define TVISION_TEVENT_H

#include <tvision/tkeys.h>
#include <tvision/tpoint.h>
#include <tvision/tstringview.h>
#include <tvision/ttypes.h>

// Event codes.
// clang-format off
const ushort
    evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004, evMouseAuto = 0x0008,
    evKeyDown = 0x0010, evMouseWheel = 0x0020, evCommand = 0x0100, evBroadcast = 0x0200;
// clang-format on

// Event masks.
// clang-format off
const ushort
    evNothing = 0x0000, evMouse = 0x002F, evKeyboard = 0x0010, evMessage = 0xFF00;
// clang-format on

// Mouse buttons.
const uchar mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;

// Mouse wheel directions (event.mouse.wheel of evMouseWheel).
const uchar mwUp = 0x01, mwDown = 0x02, mwLeft = 0x04, mwRight = 0x08;

// Mouse event flags.
const ushort meMouseMoved = 0x01, meDoubleClick = 0x02, meTripleClick = 0x04;

struct MouseEventType {
    TPoint where;
    ushort eventFlags;
    ushort controlKeyState;
    uchar buttons;
    uchar wheel;
};

struct CharScanType {
    uchar charCode;
    uchar scanCode;
};

struct KeyDownEvent {
    union {
        ushort keyCode;
        CharScanType charScan;
    };
    ushort controlKeyState;
    // The typed character as text: one UTF-8 sequence, or the single byte charCode; empty for
    // keys that type nothing (arrows, function keys, Alt combinations).
    char text[4];
    uchar textLength;

    TStringView getText() const noexcept { return TStringView(text, textLength); }
};

struct MessageEvent {
    ushort command;
    union {
        void* infoPtr;
        long infoLong;
        ushort infoWord;
        short infoInt;
        uchar infoByte;
        char infoChar;
    };
};

struct TEvent {
    ushort what;
    union {
        MouseEventType mouse;
        KeyDownEvent keyDown;
        MessageEvent message;
    };

    // Fill the event from the platform's input, without waiting; evNothing when there is none.
    void getMouseEvent() noexcept;
    void getKeyEvent() noexcept;
};

#endif
