#ifndef ZENTRAVOX_CHECK_COMMANDPROGRAM_H
#define ZENTRAVOX_CHECK_COMMANDPROGRAM_H

#include <string>

class FileLookup;

// The program an entry's command starts, as sh would find it: the first word after any leading
// variable assignments. Empty when it cannot be told without running a shell (the word is
// quoted, holds an expansion, or the command starts with a redirection or a subshell) and for
// the shell's own keywords and built-in commands, which need no program.
std::string commandProgram(const std::string& command);

// Whether program can be started: a name with a '/' is taken relative to directory, any other
// name is looked for in the directories of searchPath (a PATH value, empty parts being the
// current directory, here directory).
bool programFound(const std::string& program, const std::string& searchPath,
                  const std::string& directory, FileLookup& files);

#endif
