#ifndef TVISION_TGROUP_H
#define TVISION_TGROUP_H

#include <tvision/tview.h>

class TGroup : public TView {
public:
    static const char* const name;

    TGroup(const TRect& bounds) noexcept;
    ~TGroup() override;

    void shutDown() override;

    // Not noexcept: what the event source throws (a test script that ran out) passes through
    // every nested modal loop.
    ushort execView(TView* p);
    ushort execute() override;
    void awaken() override;

    void insertView(TView* p, TView* Target) noexcept;
    void remove(TView* p);
    void removeView(TView* p) noexcept;
    void resetCurrent();
    void setCurrent(TView* p, selectMode mode);
    void selectNext(Boolean forwards);
    TView* firstThat(Boolean (*func)(TView*, void*), void* args);
    // Tab order: forwards False goes on in insertion order (the next view inserted after the
    // current one, Tab), True goes back (Shift-Tab); both wrap around.
    Boolean focusNext(Boolean forwards);
    TView* findNext(Boolean forwards) noexcept;
    void forEach(void (*func)(TView*, void*), void* args);
    void insert(TView* p) noexcept;
    void insertBefore(TView* p, TView* Target);

    TView* current;
    TView* at(short index) noexcept;
    TView* firstMatch(ushort aState, ushort aOptions) noexcept;
    short indexOf(TView* p) noexcept;
    TView* first() noexcept;

    void setState(ushort aState, Boolean enable) override;
    void handleEvent(TEvent& event) override;
    void drawSubViews(TView* p, TView* bottom) noexcept;
    void changeBounds(const TRect& bounds) override;

    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;

    void draw() override;
    void redraw() noexcept;
    void lock() noexcept;
    void unlock() noexcept;
    void resetCursor() override;
    void endModal(ushort command) override;
    virtual void eventError(TEvent& event);
    ushort getHelpCtx() override;
    Boolean valid(ushort command) override;

    void freeBuffer() noexcept;
    void getBuffer() noexcept;

    TView* last;
    TRect clip;
    phaseType phase;
    TScreenCell* buffer;
    uchar lockFlag;
    ushort endState;
};

#endif
