#ifndef ZENTRAVOX_TESTS_TVISION_CONTROLS_CONTROLSHARNESS_H
#define ZENTRAVOX_TESTS_TVISION_CONTROLS_CONTROLSHARNESS_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <tvision/tv.h>
#include <tvision/theadless.h>
#include <tvision/tplatform.h>

#include "support/frameworkapp.h"
#include "support/views.h"

// The attributes the standard colour palette gives the parts of a gray dialog.
namespace grayDialog {
const TColorAttr framePassive = 0x70, frameActive = 0x7F, frameIcon = 0x7A;
const TColorAttr scrollBar = 0x13;
const TColorAttr staticText = 0x70;
const TColorAttr labelNormal = 0x70, labelLight = 0x7F, labelShortcut = 0x7E;
const TColorAttr buttonNormal = 0x20, buttonDefault = 0x2B, buttonFocused = 0x2F,
                 buttonDisabled = 0x78, buttonShortcut = 0x2E, buttonShadow = 0x70;
const TColorAttr inputNormal = 0x1F, inputSelection = 0x2F, inputArrow = 0x1A;
const TColorAttr listNormal = 0x30, listFocused = 0x2F, listSelected = 0x3E, listDivider = 0x31;
} // namespace grayDialog

// Code points of the code page 437 glyphs the controls draw.
namespace glyph {
const uint32_t dTopLeft = 0x2554, dTopRight = 0x2557, dBottomLeft = 0x255A, dBottomRight = 0x255D,
               dHorizontal = 0x2550, dVertical = 0x2551;
const uint32_t sTopLeft = 0x250C, sTopRight = 0x2510, sBottomLeft = 0x2514, sBottomRight = 0x2518,
               sHorizontal = 0x2500, sVertical = 0x2502;
const uint32_t closeMark = 0x25A0; // byte 0xFE, also the scroll bar's thumb
const uint32_t lowerHalf = 0x2584, fullBlock = 0x2588, upperHalf = 0x2580;
const uint32_t rightArrow = 0x25BA, leftArrow = 0x25C4, upArrow = 0x25B2, downArrow = 0x25BC;
const uint32_t mediumShade = 0x2592, darkShade = 0x2593;
const uint32_t divider = 0x2502; // byte 179
} // namespace glyph

// The framework's own application, with its default menu bar, status line and desktop.
class ControlsTestApp : public TApplication {
public:
    ControlsTestApp() noexcept;
};

// A view that only listens: every broadcast it sees is recorded.
class BroadcastProbe : public TView {
public:
    BroadcastProbe();
    void handleEvent(TEvent& event) override;
    int count(ushort command) const;
    void* lastInfo(ushort command) const;

    struct Seen {
        ushort command;
        void* info;
    };
    std::vector<Seen> seen;
};

// A dialog that records every key and command that comes back from TDialog::handleEvent
// unhandled.
class RecordingDialog : public TDialog {
public:
    RecordingDialog(const TRect& bounds, TStringView title);
    void handleEvent(TEvent& event) override;

    std::vector<ushort> unhandledKeys;
    std::vector<ushort> unhandledCommands;
};

// Each test gets a headless 80 x 25 screen and a fresh application on it.
class ControlsTest : public FrameworkAppTest<ControlsTestApp> {
protected:
    // Ends the script with Esc and runs the dialog through it (see runDialog).
    void runToEsc(TView* dialog)
    {
        driver.key(kbEsc);
        runDialog(dialog);
    }
    // Queues a check of the screen at this point of the script.
    void check(std::function<void()> fn) { driver.check(std::move(fn)); }

    // Positions and screen contents in a view's own coordinates. A view whose outermost owner
    // is not yet inserted anywhere counts as placed on the desktop, where run puts it.
    static TPoint at(TView* view, int x, int y);
    std::string textAt(TView* view, int x, int y, int width) const;
    TColorAttr attrAt(TView* view, int x, int y) const;
    uint32_t charAt(TView* view, int x, int y) const;
};

#endif
