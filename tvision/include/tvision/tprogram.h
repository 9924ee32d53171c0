#ifndef TVISION_TPROGRAM_H
#define TVISION_TPROGRAM_H

#include <tvision/tgroup.h>

class TStatusLine;
class TMenuBar;
class TDeskTop;
class TDialog;
class TWindow;

class TProgInit {
public:
    TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
              TDeskTop* (*cDeskTop)(TRect)) noexcept;

protected:
    TStatusLine* (*createStatusLine)(TRect);
    TMenuBar* (*createMenuBar)(TRect);
    TDeskTop* (*createDeskTop)(TRect);
};

// Palette entries of the application palettes.
const int cpAppColorLength = 63;

class TProgram : public TGroup, public virtual TProgInit {
public:
    TProgram() noexcept;
    ~TProgram() override;

    virtual Boolean canMoveFocus();
    virtual ushort executeDialog(TDialog* pD, void* data = nullptr);
    // The one place events come from: the pending event first, then the platform's input. Every
    // key-down event, and every mouse press on the status line, goes to the status line first.
    // Waits (sleeps) until input arrives; idle() runs before each wait.
    void getEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual void idle();
    virtual void initScreen();
    virtual void outOfMemory();
    void putEvent(TEvent& event) override;
    virtual void run();
    virtual TWindow* insertWindow(TWindow*);
    void setScreenMode(ushort mode);
    TView* validView(TView* p) noexcept;
    void shutDown() override;
    virtual void suspend() {}
    virtual void resume() {}

    static TStatusLine* initStatusLine(TRect);
    static TMenuBar* initMenuBar(TRect);
    static TDeskTop* initDeskTop(TRect);

    static TProgram* application;
    static TStatusLine* statusLine;
    static TMenuBar* menuBar;
    static TDeskTop* deskTop;
    static int appPalette;
    // The longest getEvent sleeps in the driver, in milliseconds, before it returns evNothing;
    // negative (the default): until input arrives.
    static int eventTimeoutMs;

    // True while an event given to putEvent waits to be fetched.
    static Boolean hasPendingEvent() noexcept;

protected:
    static TEvent pending;
};

#endif
