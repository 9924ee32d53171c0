/*
 * Reads the machine's clocks and measures the time between two readings. Each reading carries both
 * clocks and the boot id, because only the comparison with another reading shows which clock can
 * be used. The boot id is read once per process and shared by its readings.
 */
#include "staff/staffclock.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include "fileio/readretrying.h"
#include "fileio/regularfile.h"

namespace {

long long clockMs(clockid_t id)
{
    timespec now{};
    if (::clock_gettime(id, &now) != 0)
        return 0;
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// A UUID: 36 characters of hexadecimal digits and dashes.
bool looksLikeBootId(const std::string& text)
{
    return text.size() == 36 && std::all_of(text.begin(), text.end(), [](char c) {
               return c == '-' || std::isxdigit(static_cast<unsigned char>(c));
           });
}

std::string readBootId()
{
    int fd = openRegularFile("/proc/sys/kernel/random/boot_id", O_RDONLY);
    if (fd < 0)
        return "";
    char buffer[64];
    ssize_t got = readRetrying(fd, buffer, sizeof buffer);
    ::close(fd);
    // A failed read gives -1, which is raised to 0 here: the id is then empty and the check below
    // refuses it.
    std::string id(buffer, size_t(std::max<ssize_t>(got, 0)));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return looksLikeBootId(id) ? id : "";
}

} // namespace

StaffClockReading readStaffClock()
{
    // The boot does not change while the process runs.
    static const std::string bootId = readBootId();
    StaffClockReading now;
    now.bootId = bootId;
    now.sinceBootMs = clockMs(CLOCK_BOOTTIME);
    now.wallMs = clockMs(CLOCK_REALTIME);
    return now;
}

long long msBetween(const StaffClockReading& then, const StaffClockReading& now)
{
    // Two unknown boots are both "" and must not pass for the same one, so they go by the wall
    // clock.
    const bool sameBoot = !then.bootId.empty() && then.bootId == now.bootId;
    const long long elapsed =
        sameBoot ? now.sinceBootMs - then.sinceBootMs : now.wallMs - then.wallMs;
    return std::max(elapsed, 0LL);
}
