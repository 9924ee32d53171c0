/*
 * Puts each kind of hanging file under the same name in turn and runs the check on it in a forked
 * child, so that a hang costs only the child.
 */
#include "support/hangingfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/childprocess.h"

void expectEachHangingFile(const std::string& name, const std::function<bool()>& check)
{
    const struct {
        const char* what;
        std::function<bool()> make;
    } files[] = {
        {"a FIFO", [&name] { return mkfifo(name.c_str(), 0644) == 0; }},
        {"a link to /dev/zero", [&name] { return symlink("/dev/zero", name.c_str()) == 0; }},
    };
    for (const auto& file : files) {
        // mkfifo and symlink both fail when the name already exists.
        unlink(name.c_str());
        ASSERT_TRUE(file.make()) << file.what;
        int status = runInChild([&check] {
            // An unhandled SIGALRM ends the child after 10 seconds, reported as 128 + 14 = 142.
            alarm(10);
            return check() ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << name << " as " << file.what << " (142: it hung)";
    }
    unlink(name.c_str());
}
