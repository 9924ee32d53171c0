#ifndef TESTS_TVISION_PLATFORM_TERMINALTYPE_H
#define TESTS_TVISION_PLATFORM_TERMINALTYPE_H

// Sets up the terminfo description of a terminal type (as the terminal driver's setupterm does)
// for as long as the scope lives, then puts back what was set up before. The description is
// read from the system's terminfo database; no terminal is needed.
class TerminalTypeScope {
public:
    explicit TerminalTypeScope(const char* term);
    ~TerminalTypeScope();
    TerminalTypeScope(const TerminalTypeScope&) = delete;
    TerminalTypeScope& operator=(const TerminalTypeScope&) = delete;

    bool loaded() const noexcept { return ok; }

private:
    void* previous;
    bool ok = false;
};

#endif
