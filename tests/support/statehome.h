#ifndef ZENTRAVOX_TESTS_SUPPORT_STATEHOME_H
#define ZENTRAVOX_TESTS_SUPPORT_STATEHOME_H

#include <string>

// A fresh, empty directory as $XDG_STATE_HOME while it is entered, so that what the code under
// test keeps of its state (the wrong staff passwords) starts empty in every test and never
// reaches the home directory of whoever runs the tests. leave() puts the variable back and
// removes the directory, also the parts a test made unwritable.
class StateHome {
public:
    void enter();
    void leave();

    const std::string& path() const { return dir; }

private:
    std::string dir;
    std::string previous;
    bool hadPrevious = false;
};

#endif
