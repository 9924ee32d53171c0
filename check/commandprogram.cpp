/*
 * Works out which program a command line would start and whether it can be found, without running
 * a shell. commandProgram gives an empty string where it cannot tell, and callers should test for
 * that before asking programFound. programFound then builds candidate paths and leaves the file
 * system questions to the FileLookup it is given, which remembers the answers.
 */
#include "check/commandprogram.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "check/filelookup.h"

namespace {

const char* const wordEnds = " \t;&|<>()";

// Words sh itself understands: keywords and the built-in commands of POSIX sh.
const char* const shellWords[] = {
    "!",     "{",      "}",      "case",  "do",       "done",    "elif",     "else",  "esac",
    "fi",    "for",    "if",     "in",    "then",     "until",   "while",    ".",     ":",
    "[",     "alias",  "bg",     "break", "cd",       "command", "continue", "echo",  "eval",
    "exec",  "exit",   "export", "false", "fc",       "fg",      "getopts",  "hash",  "jobs",
    "kill",  "printf", "pwd",    "read",  "readonly", "return",  "set",      "shift", "test",
    "times", "trap",   "true",   "type",  "ulimit",   "umask",   "unalias",  "unset", "wait"};

bool isShellWord(const std::string& word)
{
    return std::any_of(std::begin(shellWords), std::end(shellWords),
                       [&word](const char* known) { return word == known; });
}

// The path of name in directory.
std::string inDirectory(const std::string& directory, const std::string& name)
{
    std::string path = directory;
    path += '/';
    path += name;
    return path;
}

// What stands before the first '=' must be a shell variable name: "A1=x" passes, while "1A=x" and
// "=x" do not and count as ordinary words.
bool isAssignment(const std::string& word)
{
    std::string::size_type equals = word.find('=');
    if (equals == 0 || equals == std::string::npos)
        return false;
    for (std::string::size_type i = 0; i < equals; i++) {
        char c = word[i];
        bool nameChar = c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (i > 0 && c >= '0' && c <= '9');
        if (!nameChar)
            return false;
    }
    return true;
}

bool needsTheShell(const std::string& word)
{
    return word.find_first_of("'\"\\$`*?[~") != std::string::npos;
}

} // namespace

std::string commandProgram(const std::string& command)
{
    std::string::size_type at = 0;
    // Each round takes one word and goes on only past an assignment: "LANG=C ls -l" gives "LANG=C"
    // first, then returns "ls".
    for (;;) {
        at = command.find_first_not_of(" \t", at);
        if (at == std::string::npos || std::strchr(wordEnds, command[at]))
            return "";
        std::string::size_type end = command.find_first_of(wordEnds, at);
        std::string word = command.substr(at, end == std::string::npos ? end : end - at);
        // Must come before the assignment test, since quotes can hold blanks at which the word was
        // cut: in A="x y z" prog the first word is A="x, and skipping it would return y as the
        // program.
        if (needsTheShell(word) || isShellWord(word))
            return "";
        if (!isAssignment(word))
            return word;
        // After an assignment that ends the command this is npos; the next search then finds
        // nothing and the result is empty.
        at = end;
    }
}

bool programFound(const std::string& program, const std::string& searchPath,
                  const std::string& directory, FileLookup& files)
{
    if (program.find('/') != std::string::npos)
        return files.isExecutableFile(program[0] == '/' ? program
                                                        : inDirectory(directory, program));
    std::string::size_type start = 0;
    // With searchPath "/bin::tools" and directory "/srv", the program is looked for in "/bin",
    // "/srv" and "/srv/tools", in that order, until one has it.
    for (;;) {
        std::string::size_type colon = searchPath.find(':', start);
        std::string part =
            searchPath.substr(start, colon == std::string::npos ? colon : colon - start);
        if (part.empty())
            part = directory;
        else if (part[0] != '/')
            part = inDirectory(directory, part);
        if (files.isExecutableFile(inDirectory(part, program)))
            return true;
        // Tested after the lookup, so that the last part, which has no colon behind it, is tried
        // too.
        if (colon == std::string::npos)
            return false;
        start = colon + 1;
    }
}
