/*
 * Turns the command line into one CheckArguments in a single pass from left to right. Help,
 * version and the first mistake return at once, so whichever comes first decides and later
 * arguments are not looked at.
 */
#include "check/checkarguments.h"

#include "catalogue/cataloguefile.h"

namespace {

const std::string baseOption = "--base";

bool isOption(const std::string& argument)
{
    // A lone "-" is not an option and is taken as a file name.
    return argument.size() > 1 && argument[0] == '-';
}

CheckArguments wrong(const std::string& problem)
{
    CheckArguments arguments;
    arguments.action = CheckArguments::Wrong;
    arguments.problem = problem;
    return arguments;
}

} // namespace

CheckArguments parseCheckArguments(int argc, const char* const* argv)
{
    CheckArguments arguments;
    bool haveFile = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // After "--" even an argument such as "--help" is a file name.
        if (optionsEnded || !isOption(argument)) {
            if (haveFile)
                return wrong("more than one file: " + arguments.fileName + " and " + argument);
            arguments.fileName = argument;
            haveFile = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            arguments.action = CheckArguments::ShowHelp;
            return arguments;
        } else if (argument == "--version") {
            arguments.action = CheckArguments::ShowVersion;
            return arguments;
        } else if (argument == baseOption) {
            // Steps onto the option's value, which is taken as it stands even when it begins with
            // '-'.
            if (++i == argc)
                return wrong("option " + baseOption + " needs a directory");
            arguments.baseDirectory = argv[i];
        } else if (argument.compare(0, baseOption.size() + 1, baseOption + "=") == 0) {
            // The length takes in the '=': "--base=/srv" matches on 7 characters and leaves
            // "/srv".
            arguments.baseDirectory = argument.substr(baseOption.size() + 1);
        } else {
            return wrong("unknown option " + argument);
        }
    }
    if (!haveFile)
        arguments.fileName = catalogueFileName;
    return arguments;
}
