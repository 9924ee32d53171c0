#ifndef ZENTRAVOX_TESTS_SUPPORT_WRITEALLCHECKS_H
#define ZENTRAVOX_TESTS_SUPPORT_WRITEALLCHECKS_H

// Checks for a function that writes a whole buffer to a descriptor, bool-like
// writeAll(int fd, const char* data, std::size_t size): the application and the framework each
// have one, and both must hold to the same contract.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

namespace writeallchecks {

inline void onAlarm(int) {}

// While it lives, SIGALRM arrives every millisecond without SA_RESTART, so that a write blocked
// on a full pipe returns early (with part of the data written, or with EINTR) again and again.
class Interrupter {
public:
    Interrupter()
    {
        struct sigaction action = {};
        action.sa_handler = onAlarm;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &saved);
        struct itimerval every = {{0, 1000}, {0, 1000}};
        setitimer(ITIMER_REAL, &every, nullptr);
    }
    ~Interrupter()
    {
        struct itimerval off = {};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &saved, nullptr);
    }
    Interrupter(const Interrupter&) = delete;
    Interrupter& operator=(const Interrupter&) = delete;

private:
    struct sigaction saved = {};
};

// Reads the pipe to its end in a thread of its own, slowly at first so that the writer fills
// the pipe and blocks; the alarms go to the writer only.
inline std::thread drain(int fd, std::string& received)
{
    return std::thread([fd, &received] {
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        char chunk[4096];
        ssize_t got;
        while ((got = ::read(fd, chunk, sizeof chunk)) != 0) {
            if (got > 0)
                received.append(chunk, std::size_t(got));
            else if (errno != EINTR)
                return;
        }
    });
}

template <typename WriteAll>
void writesEverythingThroughInterrupts(WriteAll writeAll)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string sent(1 << 20, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = char('a' + i % 26);
    std::string received;
    std::thread reader = drain(fds[0], received);
    bool written;
    {
        Interrupter interrupter;
        written = writeAll(fds[1], sent.data(), sent.size());
    }
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    EXPECT_TRUE(written);
    EXPECT_TRUE(received == sent) << received.size() << " of " << sent.size() << " bytes arrived";
}

// A descriptor left non-blocking takes only what fits at once (EAGAIN for the rest); everything
// must still arrive, however slowly the other side reads.
template <typename WriteAll>
void writesEverythingToANonBlockingDescriptor(WriteAll writeAll)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK), 0);
    std::string sent(1 << 20, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = char('A' + i % 23);
    std::string received;
    std::thread reader = drain(fds[0], received);
    bool written = writeAll(fds[1], sent.data(), sent.size());
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    EXPECT_TRUE(written);
    EXPECT_TRUE(received == sent) << received.size() << " of " << sent.size() << " bytes arrived";
}

// A pipe nobody reads any more fails with EPIPE (SIGPIPE ignored meanwhile), a closed
// descriptor with EBADF; nothing to write succeeds without touching the descriptor.
template <typename WriteAll>
void reportsFailures(WriteAll writeAll)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    void (*savedPipeAction)(int) = std::signal(SIGPIPE, SIG_IGN);
    errno = 0;
    EXPECT_FALSE(writeAll(fds[1], "text", 4));
    EXPECT_EQ(errno, EPIPE);
    std::signal(SIGPIPE, savedPipeAction);
    ::close(fds[1]);

    errno = 0;
    EXPECT_FALSE(writeAll(fds[1], "text", 4));
    EXPECT_EQ(errno, EBADF);
    EXPECT_TRUE(writeAll(-1, "", 0));
}

} // namespace writeallchecks

#endif
