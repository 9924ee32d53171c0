// However a signal ends the process once the framework holds the screen, the platform driver
// gives the terminal back first and the process still ends by that signal; a signal the process
// was started with ignored stays ignored.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <unistd.h>

#include <tvision/tplatform.h>

#include "platform/tlifecycle.h"
#include "support/childprocess.h"

namespace {

// Says on a pipe that it was closed, with write(2) alone, as a signal handler may.
class TClosingDriver : public TPlatformDriver {
public:
    explicit TClosingDriver(int fd) : closedFd(fd) {}
    Boolean open(std::string&) override { return True; }
    void close() noexcept override
    {
        ssize_t written = ::write(closedFd, "c", 1);
        (void)written;
    }
    TPoint screenSize() override { return {80, 25}; }
    void flush(const TScreenCell*, TPoint, TPoint, Boolean) override {}
    Boolean waitEvent(TEvent&, int) override { return False; }

private:
    int closedFd;
};

struct SignalCase {
    const char* name;
    int signalNumber;
    bool ignoredAtStart; // as nohup or a parent that ignores it starts the process
};
void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name << (c.ignoredAtStart ? " (ignored at start)" : "");
}

const SignalCase signalCases[] = {
    {"HUP", SIGHUP, false},   {"INT", SIGINT, false},       {"QUIT", SIGQUIT, false},
    {"TRAP", SIGTRAP, false}, {"USR1", SIGUSR1, false},     {"USR2", SIGUSR2, false},
    {"PIPE", SIGPIPE, false}, {"ALRM", SIGALRM, false},     {"TERM", SIGTERM, false},
    {"XCPU", SIGXCPU, false}, {"XFSZ", SIGXFSZ, false},     {"SYS", SIGSYS, false},
    {"PROF", SIGPROF, false}, {"VTALRM", SIGVTALRM, false}, {"STKFLT", SIGSTKFLT, false},
    {"POLL", SIGPOLL, false}, {"PWR", SIGPWR, false},       {"SEGV", SIGSEGV, false},
    {"BUS", SIGBUS, false},   {"FPE", SIGFPE, false},       {"ILL", SIGILL, false},
    {"ABRT", SIGABRT, false}, {"RTMIN", 0, false},          {"RTMAX", -1, false},
    {"HUP", SIGHUP, true},    {"QUIT", SIGQUIT, true},      {"PIPE", SIGPIPE, true},
    {"USR1", SIGUSR1, true},  {"ALRM", SIGALRM, true},      {"RTMIN", 0, true},
};

// The real-time signals are numbered at run time: 0 stands for the first, -1 for the last.
int signalOf(const SignalCase& c)
{
    if (c.signalNumber == 0)
        return SIGRTMIN;
    if (c.signalNumber == -1)
        return SIGRTMAX;
    return c.signalNumber;
}

class LifecycleSignalTest : public ::testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pipe(closed), 0);
        fcntl(closed[0], F_SETFL, O_NONBLOCK);
    }
    void TearDown() override
    {
        ::close(closed[0]);
        ::close(closed[1]);
    }
    // In a child: the framework's handlers in place over a driver that reports its close, then
    // the signal; the child's status (128 + the signal that ended it, 0 if it lived on).
    int raiseInChild(int signalNumber, bool ignoredAtStart)
    {
        int closedFd = closed[1];
        return runInChild([=] {
            if (ignoredAtStart)
                std::signal(signalNumber, SIG_IGN);
            static TClosingDriver* driver = nullptr;
            driver = new TClosingDriver(closedFd);
            TPlatform::setDriver(driver);
            installLifecycleHandlers();
            raise(signalNumber);
            return 0;
        });
    }
    bool driverWasClosed()
    {
        char byte = 0;
        return ::read(closed[0], &byte, 1) == 1 && byte == 'c';
    }

    int closed[2] = {-1, -1};
};

TEST_P(LifecycleSignalTest, TheTerminalIsGivenBackAndTheSignalEndsTheProcess)
{
    const SignalCase& c = GetParam();
    int signalNumber = signalOf(c);
    int status = raiseInChild(signalNumber, c.ignoredAtStart);
    if (c.ignoredAtStart) {
        EXPECT_EQ(status, 0) << "an ignored signal ended the process";
        EXPECT_FALSE(driverWasClosed());
    } else {
        EXPECT_EQ(status, 128 + signalNumber);
        EXPECT_TRUE(driverWasClosed()) << "the terminal was not given back";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, LifecycleSignalTest, ::testing::ValuesIn(signalCases),
                         [](const ::testing::TestParamInfo<SignalCase>& testInfo) {
                             return std::string(testInfo.param.name) +
                                    (testInfo.param.ignoredAtStart ? "IgnoredAtStart" : "");
                         });

} // namespace
