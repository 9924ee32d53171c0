#ifndef ZENTRAVOX_APP_TZENTRAVOXAPP_H
#define ZENTRAVOX_APP_TZENTRAVOXAPP_H

#define Uses_TApplication
#define Uses_TEvent
#define Uses_TRect
#define Uses_TMenuBar
#define Uses_TStatusLine
#include <tvision/tv.h>

class TZentravoxApp : public TApplication {
public:
    TZentravoxApp();
    virtual ~TZentravoxApp();

    virtual void handleEvent(TEvent& event);
    static TMenuBar* initMenuBar(TRect r);
    static TStatusLine* initStatusLine(TRect r);

    void showLauncher();
    void editConfig();
    void showAbout();
    void showChangelog();
};

#endif
