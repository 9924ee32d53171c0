/*
 * Declares the base of what appears on screen: a rectangle inside an owner group that draws cells,
 * receives events and keeps its condition in bit masks. Geometry is held as origin and size, and
 * TRect values are built from them on request. Events arrive through handleEvent, and a view that
 * uses one up clears it, which is how message() learns who answered. Siblings are linked through
 * next, while the set of enabled commands is static and so shared by all views.
 */
#ifndef TVISION_TVIEW_H
#define TVISION_TVIEW_H

#include <tvision/tcommands.h>
#include <tvision/tcommandset.h>
#include <tvision/tdrawbuffer.h>
#include <tvision/tevent.h>
#include <tvision/tobject.h>
#include <tvision/tpalette.h>
#include <tvision/trect.h>
#include <tvision/tstreamable.h>
#include <tvision/tviewflags.h>

class TGroup;

// The offset of a view's shadow (sfShadow) from the view, and the attribute it gives the cells
// it falls on.
extern TPoint shadowSize;
extern uchar shadowAttr;

class TView : public TObject, public TStreamable {
public:
    static const char* const name;

    // The values are not in delivery order: a focused event goes to ofPreProcess views first, then
    // to the focused view, then to ofPostProcess views.
    enum phaseType { phFocused, phPreProcess, phPostProcess };
    enum selectMode { normalSelect, enterSelect, leaveSelect };

    TView(const TRect& bounds) noexcept;
    ~TView() override;

    virtual void sizeLimits(TPoint& min, TPoint& max);
    TRect getBounds() const noexcept;
    // The same rectangle in the view's own coordinates. With origin (2, 3) and size (10, 4),
    // getBounds gives (2, 3) to (12, 7) and this gives (0, 0) to (10, 4), the end corner being
    // exclusive.
    TRect getExtent() const noexcept;
    TRect getClipRect() const noexcept;
    Boolean mouseInView(TPoint mouse) noexcept;
    Boolean containsMouse(TEvent& event) noexcept;

    void locate(TRect& bounds);
    virtual void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);
    virtual void calcBounds(TRect& bounds, TPoint delta);
    virtual void changeBounds(const TRect& bounds);
    void growTo(int x, int y);
    void moveTo(int x, int y);
    void setBounds(const TRect& bounds) noexcept;

    virtual ushort getHelpCtx();
    virtual Boolean valid(ushort command);

    void hide();
    void show();
    virtual void draw();
    void drawView() noexcept;
    Boolean exposed() noexcept;
    Boolean focus();
    void hideCursor();
    void drawHide(TView* lastView);
    void drawShow(TView* lastView);
    void drawUnderRect(TRect& r, TView* lastView);
    void drawUnderView(Boolean doShadow, TView* lastView);

    virtual ushort dataSize();
    virtual void getData(void* rec);
    virtual void setData(void* rec);

    virtual void awaken();
    void blockCursor();
    void normalCursor();
    virtual void resetCursor();
    void setCursor(int x, int y) noexcept;
    void showCursor();
    void drawCursor() noexcept;

    // Marks the event as used and leaves this view in infoPtr, the value that message() returns.
    void clearEvent(TEvent& event) noexcept;
    Boolean eventAvail();
    virtual void getEvent(TEvent& event);
    virtual void handleEvent(TEvent& event);
    virtual void putEvent(TEvent& event);

    static Boolean commandEnabled(ushort command) noexcept;
    static void disableCommands(TCommandSet& commands) noexcept;
    static void enableCommands(TCommandSet& commands) noexcept;
    static void disableCommand(ushort command) noexcept;
    static void enableCommand(ushort command) noexcept;
    static void getCommands(TCommandSet& commands) noexcept;
    static void setCommands(TCommandSet& commands) noexcept;
    static void setCmdState(TCommandSet& commands, Boolean enable) noexcept;

    virtual void endModal(ushort command);
    virtual ushort execute();

    // Takes two palette indexes, not attributes, and maps them through the palettes of the view
    // and its owners. For 0x0201, entry 1 yields the normal attribute in the low byte and entry 2
    // the highlighted one in the high byte.
    TAttrPair getColor(ushort color) noexcept;
    virtual TPalette& getPalette() const;
    virtual TColorAttr mapColor(uchar) noexcept;

    // With several bits in aState, the result is True only when all of them are set.
    Boolean getState(ushort aState) const noexcept;
    void select();
    virtual void setState(ushort aState, Boolean enable);

    void keyEvent(TEvent& event);
    // Waits for an event in mask; returns False when it is a mouse release.
    Boolean mouseEvent(TEvent& event, ushort mask);

    // Adds the origins up the owner chain: (1, 1) in a view at (5, 2), whose owner lies at (10, 3)
    // on the screen, becomes (16, 6).
    TPoint makeGlobal(TPoint source) noexcept;
    TPoint makeLocal(TPoint source) noexcept;

    TView* nextView() noexcept;
    TView* prevView() noexcept;
    TView* prev() noexcept;
    // Links the siblings in a ring, so a walk must stop at the owner's last view rather than wait
    // for null.
    TView* next;

    void makeFirst();
    void putInFrontOf(TView* Target);
    TView* TopView() noexcept;

    void writeBuf(short x, short y, short w, short h, const void* b) noexcept;
    void writeBuf(short x, short y, short w, short h, const TDrawBuffer& b) noexcept;
    void writeChar(short x, short y, char c, uchar color, short count) noexcept;
    void writeLine(short x, short y, short w, short h, const TDrawBuffer& b) noexcept;
    void writeLine(short x, short y, short w, short h, const void* b) noexcept;
    void writeStr(short x, short y, const char* str, uchar color) noexcept;

    TPoint size;
    ushort options;
    ushort eventMask;
    ushort state;
    TPoint origin;
    TPoint cursor;
    uchar growMode;
    uchar dragMode;
    ushort helpCtx;
    static Boolean commandSetChanged;
    static TCommandSet curCommandSet;
    TGroup* owner;

    static Boolean showMarkers;
    static uchar errorAttr;

    // TObject::destroy calls this before deleting, while virtual calls still reach the derived
    // class.
    void shutDown() override;

private:
    // The size calcBounds last gave when the owner's limits made the view smaller than it would
    // have been, and that size.
    Boolean squeezed;
    TPoint squeezedSize;
    // If the limits cut a width of 20 down to 12, this keeps 20 and squeezedSize keeps 12.
    TPoint unsqueezedSize;
};

// Sends an event to receiver's handleEvent; returns the infoPtr of the view that handled it, or
// null when receiver is null or nobody cleared the event.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr);

#endif
