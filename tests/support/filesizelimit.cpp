#include "support/filesizelimit.h"

#include <csignal>

bool limitFileSize(rlim_t limit)
{
    // Without this, a write past the limit would end the process instead of failing.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lowered;
    if (getrlimit(RLIMIT_FSIZE, &lowered) != 0)
        return false;
    lowered.rlim_cur = limit;
    return setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

FileSizeLimit::FileSizeLimit(rlim_t limit)
{
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous);
    active = limitFileSize(limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
}
