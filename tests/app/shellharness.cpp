/*
 * Logs each command before the application handles it, and again if it comes back unchanged, for
 * tests to compare.
 */
#include "shellharness.h"

#define Uses_TProgram
#include <tvision/tv.h>

TWatchedApp::TWatchedApp()
    : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar, &TProgram::initDeskTop)
{
}

void TWatchedApp::handleEvent(TEvent& event)
{
    bool command = event.what == evCommand;
    // Copied first, because handling may clear or rewrite the event.
    ushort received = event.message.command;
    if (command)
        commandsReceived.push_back(received);
    TZentravoxApp::handleEvent(event);
    if (command && event.what == evCommand && event.message.command == received)
        commandsLeft.push_back(received);
}

void TWatchedApp::run()
{
    // Set before the event loop starts, so checks played inside it see true.
    running = true;
    TZentravoxApp::run();
}

std::string ShellTest::desktopRows() const
{
    std::string text;
    for (int y = 1; y < 24; y++)
        text += driver.rowText(y) + "\n";
    return text;
}
