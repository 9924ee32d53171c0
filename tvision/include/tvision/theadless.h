#ifndef TVISION_THEADLESS_H
#define TVISION_THEADLESS_H

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <tvision/tplatform.h>

// A platform driver for tests: a virtual screen of any size, and a script of input events and
// check points that the framework's event loops play in order, through nested modal loops.
class THeadlessDriver : public TPlatformDriver {
public:
    // Thrown when an event loop asks for an event after the script has run out.
    struct ScriptExhausted : std::runtime_error {
        ScriptExhausted() : std::runtime_error("the headless event script ran out") {}
    };
    // Thrown when a time-out step reaches a wait without a time limit, which would sleep until
    // the next input instead.
    struct NoTimeLimit : std::logic_error {
        NoTimeLimit() : std::logic_error("a time-out reached a wait without a time limit") {}
    };

    explicit THeadlessDriver(int width = 80, int height = 25);

    // The script.
    THeadlessDriver& key(ushort keyCode, ushort controlKeyState = 0);
    // One key-down event per character of text (a UTF-8 sequence is one character, a combining
    // mark one of its own), with the key code a keyboard gives it (letters and digits with their
    // scan codes; upper case with Shift).
    THeadlessDriver& type(TStringView text);
    // The same keys as type, each marked as pasted (kbPaste), as a terminal's bracketed paste
    // delivers them: control characters (line breaks among them) as their control keys.
    THeadlessDriver& paste(TStringView text);
    THeadlessDriver& mouseDown(TPoint where, uchar buttons = mbLeftButton, ushort eventFlags = 0);
    THeadlessDriver& mouseUp(TPoint where);
    // One turn of the wheel (mwUp, mwDown, mwLeft or mwRight) with the mouse at where.
    THeadlessDriver& wheel(TPoint where, uchar direction);
    THeadlessDriver& mouseMove(TPoint where, uchar buttons = mbLeftButton);
    THeadlessDriver& mouseAuto(TPoint where, uchar buttons = mbLeftButton);
    THeadlessDriver& click(TPoint where);       // press and release
    THeadlessDriver& doubleClick(TPoint where); // click, then press with meDoubleClick and release
    THeadlessDriver& resize(int width, int height); // evCommand cmScreenChanged
    // Runs fn when an event loop reaches this point of the script, after the screen was flushed.
    THeadlessDriver& check(std::function<void()> fn);
    // The time of the wait runs out before any input: a wait with a time limit ends without an
    // event (waitEvent returns False); a look without waiting (limit 0) leaves the step for the
    // next wait, and a wait without a limit throws NoTimeLimit.
    THeadlessDriver& timeOut();
    THeadlessDriver& event(const TEvent& ev);
    size_t pendingSteps() const noexcept;

    // The screen as the last flush left it.
    std::string rowText(int y) const;                // UTF-8, each cell's combining marks too
    std::string text(int x, int y, int width) const; // UTF-8
    std::string screenText() const;                  // every row, each ended by '\n'
    TColorAttr attrAt(int x, int y) const;
    uint32_t charAt(int x, int y) const; // the code point shown
    TPoint cursorPos() const noexcept;
    Boolean cursorVisible() const noexcept;
    // Flushes that changed what the screen shows (cells, cursor place or visibility), as a
    // terminal counts the updates that reach it.
    int flushCount() const noexcept;
    Boolean isOpen() const noexcept;

    // TPlatformDriver
    Boolean open(std::string& error) override;
    void close() noexcept override;
    TPoint screenSize() override;
    void flush(const TScreenCell* cells, TPoint size, TPoint cursor,
               Boolean cursorVisible) override;
    Boolean waitEvent(TEvent& event, int timeoutMs) override;
    // True when the script goes on with an event (not with a check point, which sees the
    // screen flushed), as a terminal has the keys typed ahead.
    Boolean inputPending() override;

private:
    // One key-down event per character of text, with extraState added to its shift state.
    THeadlessDriver& keysOf(TStringView text, ushort extraState);

    struct Step {
        TEvent event;
        std::function<void()> check;
        TPoint newSize;
        bool isResize;
        bool isTimeOut;
    };
    std::deque<Step> script;
    std::vector<TScreenCell> cells;
    TPoint size;
    TPoint cursor;
    Boolean cursorShown;
    Boolean opened;
    int flushes;
};

#endif
