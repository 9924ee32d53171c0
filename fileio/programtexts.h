#ifndef ZENTRAVOX_FILEIO_PROGRAMTEXTS_H
#define ZENTRAVOX_FILEIO_PROGRAMTEXTS_H

// What the programs print for --version and --help, GNU style, on standard output. Each returns
// whether the whole text reached standard output; when not, it has said so on standard error.

// "<program> (Zentravox Launcher) <version>", the copyright line and the licence.
bool printProgramVersion(const char* program);

// The program's help text, as given.
bool printProgramHelp(const char* program, const char* text);

#endif
