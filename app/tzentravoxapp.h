#ifndef ZENTRAVOX_APP_TZENTRAVOXAPP_H
#define ZENTRAVOX_APP_TZENTRAVOXAPP_H

#define Uses_TApplication
#define Uses_TEvent
#define Uses_TRect
#define Uses_TMenuBar
#define Uses_TStatusLine
#include <tvision/tv.h>

#include "app/highcontrastpalette.h"

// The application: menu bar, desktop and status line, the launcher shown from the constructor,
// and the application commands turned into dialogs.
//
// Quitting. Any code of the application asks for the end of the program by handing handleEvent
// a command event: what = evCommand, message.command = cmQuit, message.infoPtr = nullptr. This
// holds before run() has started (showLauncher called from the constructor) as well as inside
// the running event loop. Nothing else is needed, and endModal or putEvent must not be used for
// it: handleEvent posts the request as the pending event, which the event loop takes before any
// input, so run() returns as soon as it starts, or right after the current event when it runs.
class TZentravoxApp : public TApplication {
public:
    TZentravoxApp();
    ~TZentravoxApp() override;

    void handleEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    static TMenuBar* initMenuBar(TRect r);
    static TStatusLine* initStatusLine(TRect r);

    void showLauncher();
    void editConfig();
    void showAbout();
    void showChangelog();

private:
    // Known before the constructor shows the launcher.
    const bool highContrast = highContrastAsked();

    bool isQuitRequest(const TEvent& event) const;
    void postQuit();
};

#endif
