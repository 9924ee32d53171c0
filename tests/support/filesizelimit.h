#ifndef ZENTRAVOX_TESTS_SUPPORT_FILESIZELIMIT_H
#define ZENTRAVOX_TESTS_SUPPORT_FILESIZELIMIT_H

#include <sys/resource.h>

// Makes every write past limit bytes of a regular file fail with EFBIG, the way a full disk makes
// it fail (root is bound by it too, unlike by file modes), for the rest of the process: meant for
// a child process. True when the limit is in force.
bool limitFileSize(rlim_t limit);

// The same limit for as long as the object lives; the old limit comes back afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isActive() const { return active; }

private:
    struct rlimit previous {};
    void (*previousHandler)(int) = nullptr;
    bool active = false;
};

#endif
