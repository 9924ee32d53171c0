#ifndef ZENTRAVOX_STAFF_OWNERONLYFILES_H
#define ZENTRAVOX_STAFF_OWNERONLYFILES_H

#include <sys/stat.h>

// While it lives, files are created for their owner only: DosTextWriter gives a new file the
// mode the umask leaves. The launcher and zentravox-passwd run one thread, so nothing else
// creates a file meanwhile.
class OwnerOnlyFiles {
public:
    OwnerOnlyFiles() : saved(::umask(077)) {}
    ~OwnerOnlyFiles() { ::umask(saved); }
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

private:
    mode_t saved;
};

#endif
