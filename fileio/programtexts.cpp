#include "fileio/programtexts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A full disk or a closed pipe shows only when the buffer is flushed, so that is checked too.
bool flushed(const char* program)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(errno));
    return false;
}

} // namespace

bool printProgramVersion(const char* program)
{
    // ZX_VERSION is the project's version, set by the build.
    std::printf("%s (Zentravox Launcher) " ZX_VERSION "\n"
                "Copyright (C) 2026 Zentravox Launcher developers\n"
                "License: MIT (Expat).\n"
                "This is free software: you are free to change and redistribute it.\n"
                "There is NO WARRANTY, to the extent permitted by law.\n",
                program);
    return flushed(program);
}

bool printProgramHelp(const char* program, const char* text)
{
    std::fputs(text, stdout);
    return flushed(program);
}
