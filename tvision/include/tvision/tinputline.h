/*
 * Declares an editable one-line field whose text, positions and selection are public state, while
 * the editing steps stay private. Events enter through handleEvent, with separate helpers for
 * keys, pasted text and the mouse. Positions in the text and cells on the screen are different
 * measures, and cellsBetween and textCells lead from the first to the second.
 */
#ifndef TVISION_TINPUTLINE_H
#define TVISION_TINPUTLINE_H

#include <tvision/tview.h>

// A one-line text field over a byte buffer of aMaxLen bytes: at most aMaxLen - 1 bytes of text.
class TInputLine : public TView {
public:
    static const char* const name;

    // The limit counts bytes, not characters: aMaxLen 11 leaves 10 bytes of text, which is ten
    // ASCII letters but only five two-byte UTF-8 characters.
    TInputLine(const TRect& bounds, uint aMaxLen) noexcept;
    ~TInputLine() override;

    ushort dataSize() override;
    void draw() override;
    void getData(void* rec) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void selectAll(Boolean enable, Boolean scroll = True);
    void setData(void* rec) override;
    void setState(ushort aState, Boolean enable) override;
    Boolean valid(ushort cmd) override;

    char* data;
    int maxLen;
    int curPos;
    int firstPos;
    int selStart;
    int selEnd;

private:
    static const char rightArrow;
    static const char leftArrow;
    int anchor;

    int length() const noexcept;
    int nextPos(int pos) const noexcept;
    int nextPosIn(int pos, int len) const noexcept;
    int prevPos(int pos) const noexcept;
    // Subtracting positions does not give a width, since a CJK character takes three bytes in
    // UTF-8 but two cells.
    int cellsBetween(int from, int to) const noexcept;
    int textCells() const noexcept;
    Boolean canScroll(int delta) const noexcept;
    void scrollBy(int delta) noexcept;
    void makeCursorVisible() noexcept;
    void showTextBeforeCursor() noexcept;
    void deleteRange(int from, int to) noexcept;
    void deleteSelect() noexcept;
    void insertText(TStringView s) noexcept;
    int prevWord(int pos) const noexcept;
    int nextWord(int pos) const noexcept;
    Boolean editKey(TEvent& event);
    void handleKey(TEvent& event);
    void insertPasted(TEvent& event);
    void adjustSelectBlock() noexcept;
    int mousePos(const TEvent& event) noexcept;
    int mouseDelta(const TEvent& event) noexcept;
    void handleMouse(TEvent& event);
};

#endif
