#include "app/tzentravoxapp.h"

#define Uses_TDeskTop
#define Uses_TDialog
#define Uses_TKeys
#define Uses_TObject
#define Uses_TMenu
#define Uses_TMenuItem
#define Uses_TSubMenu
#define Uses_TStatusDef
#define Uses_TStatusItem
#define Uses_TProgInit
#include <tvision/tv.h>

#include "catalogue/cataloguefile.h"
#include "common/rundialog.h"
#include "common/zentravox.h"
#include "config/staffgate.h"
#include "config/tconfigdialog.h"
#include "info/taboutdialog.h"
#include "info/tchangelogdialog.h"
#include "launcher/tlauncherdialog.h"

TZentravoxApp::TZentravoxApp()
    : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar, &TProgram::initDeskTop)
{
    // The menu bar, desktop and status line were drawn while the framework built them, before
    // this class's palette could be asked for.
    if (highContrast)
        redraw();
    loadConfig();
    showLauncher();
}

TZentravoxApp::~TZentravoxApp() {}

// The high-contrast palette only in place of the colour one: where the screen shows no colours
// (NO_COLOR), the framework's monochrome palette comes first.
TPalette& TZentravoxApp::getPalette() const
{
    if (highContrast && appPalette == apColor)
        return highContrastPalette();
    return TApplication::getPalette();
}

void TZentravoxApp::handleEvent(TEvent& event)
{
    if (isQuitRequest(event)) {
        postQuit();
        clearEvent(event);
        return;
    }
    TApplication::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmLaunchProgram: showLauncher(); break;
    case cmEditConfig: editConfig(); break;
    case cmAbout: showAbout(); break;
    case cmChangelog: showChangelog(); break;
    default: return;
    }
    clearEvent(event);
}

// The launcher cycle: Alt-E leads through the configuration manager back to a new launcher,
// Alt-X ends the program, anything else (Esc, the close icon) leaves the bare desktop. Every
// launcher is a fresh one (it reads launcher.cfg as it is built). A launch does not come back
// here: the process ends inside the dialog.
void TZentravoxApp::showLauncher()
{
    ushort result;
    while ((result = execAndDestroy(new TLauncherDialog)) == cmEditConfig)
        editConfig();
    if (result == cmQuit)
        postQuit();
}

// What the configuration manager ended with does not matter here: the catalogue in memory
// already holds every change, saved or not.
void TZentravoxApp::editConfig()
{
    if (askStaffAccess())
        execAndDestroy(new TConfigDialog);
}

// What the information dialogs end with does not matter: they only show information.
void TZentravoxApp::showAbout()
{
    execAndDestroy(new TAboutDialog);
}

void TZentravoxApp::showChangelog()
{
    execAndDestroy(new TChangelogDialog);
}

// A cmQuit that postQuit did not post: the ones it posts carry the application.
bool TZentravoxApp::isQuitRequest(const TEvent& event) const
{
    return event.what == evCommand && event.message.command == cmQuit &&
           event.message.infoPtr != this;
}

// TProgram::handleEvent ends run() on cmQuit by ending the application's modal state, but the
// event loop clears that state when it starts, so a quit asked for before run() (the launcher at
// start-up) would be lost. Posted as the pending event instead, the request is the first event
// the loop takes, whether it is running already or about to start, and no input is read before.
void TZentravoxApp::postQuit()
{
    TEvent quit;
    quit.what = evCommand;
    quit.message.command = cmQuit;
    quit.message.infoPtr = this;
    putEvent(quit);
}

TMenuBar* TZentravoxApp::initMenuBar(TRect r)
{
    r.b.y = r.a.y + 1;
    // The item without text draws as a separator line: its command and key code are never used.
    // Alt-X reaches cmQuit through the status line, so "Exit" holds a key code of its own.
    // clang-format off
    return new TMenuBar(r,
        *new TSubMenu("Zentravox ~L~auncher", kbAltL, hcNoContext) +
            *new TMenuItem("~S~how Launcher...", cmLaunchProgram, kbAltS, hcNoContext) +
            *new TMenuItem(nullptr, cmEditConfig, kbAltE, hcNoContext) +
            *new TMenuItem("E~x~it", cmQuit, 0x0001, hcNoContext, "Alt-X") +
        *new TSubMenu("~H~elp", kbAltH, hcNoContext) +
            *new TMenuItem("~C~hangelog...", cmChangelog, kbNoKey, hcNoContext) +
            *new TMenuItem("~A~bout...", cmAbout, kbNoKey, hcNoContext));
    // clang-format on
}

TStatusLine* TZentravoxApp::initStatusLine(TRect r)
{
    r.a.y = r.b.y - 1;
    // The items without text are not drawn, but their keys work on every screen. Key code 0
    // (kbNoKey) makes a key-down event without a code launch, like Enter.
    // clang-format off
    return new TStatusLine(r,
        *new TStatusDef(0, 0xFFFF) +
            *new TStatusItem("~Enter~ Launch", kbEnter, cmLaunchProgram) +
            *new TStatusItem("~0-9,a-z~ Hotkeys", kbNoKey, cmLaunchProgram) +
            *new TStatusItem(nullptr, kbAltE, cmEditConfig) +
            *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
            *new TStatusItem(nullptr, kbF10, cmMenu));
    // clang-format on
}
