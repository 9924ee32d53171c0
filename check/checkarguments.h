#ifndef ZENTRAVOX_CHECK_CHECKARGUMENTS_H
#define ZENTRAVOX_CHECK_CHECKARGUMENTS_H

#include <string>

// What the command line of zentravox-check asks for: [--base DIR] [FILE], --help or --version.
// Options may stand before or after the file; "--" ends them.
struct CheckArguments {
    enum Action { Check, ShowHelp, ShowVersion, Wrong };
    Action action = Check;
    std::string fileName;      // launcher.cfg when none is given
    std::string baseDirectory; // empty when --base is not given
    std::string problem;       // what is wrong, for Wrong
};

CheckArguments parseCheckArguments(int argc, const char* const* argv);

#endif
