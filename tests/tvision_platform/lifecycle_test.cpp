// However a signal ends the process once the framework holds the screen, the platform driver
// gives the terminal back first and the process still ends by that signal; a stop signal gives
// it back, stops the process, and a continue has it taken again; a signal the process was
// started with ignored stays ignored.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <tvision/tplatform.h>

#include "platform/tlifecycle.h"
#include "support/childprocess.h"

namespace {

// Says on a pipe what was asked of it (c: close, s: suspend, r: resume), with write(2) alone,
// as a signal handler may.
class TReportingDriver : public TPlatformDriver {
public:
    explicit TReportingDriver(int fd) : reportFd(fd) {}
    Boolean open(std::string&) override { return True; }
    void close() noexcept override { report("c"); }
    void suspendForStop() noexcept override { report("s"); }
    void resumeAfterContinue() noexcept override { report("r"); }
    TPoint screenSize() override { return {80, 25}; }
    void flush(const TScreenCell*, TPoint, TPoint, Boolean) override {}
    Boolean waitEvent(TEvent&, int) override { return False; }

private:
    void report(const char* what) noexcept
    {
        ssize_t written = ::write(reportFd, what, 1);
        (void)written;
    }
    int reportFd;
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
            static TReportingDriver* driver = nullptr;
            driver = new TReportingDriver(closedFd);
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

const SignalCase stopCases[] = {
    {"TSTP", SIGTSTP, false}, {"TTIN", SIGTTIN, false}, {"TTOU", SIGTTOU, false},
    {"TSTP", SIGTSTP, true},  {"TTIN", SIGTTIN, true},
};

// The child stops and is continued by the test: what the driver was asked meanwhile is read
// after each step, so the order is seen.
class StopSignalTest : public LifecycleSignalTest {
protected:
    // Starts the child in a process group of its own (one that the kernel does not take as
    // orphaned, so that a stop signal stops it), with the handlers in place, raising the signal.
    pid_t startChild(int signalNumber, bool ignoredAtStart)
    {
        int reportFd = closed[1];
        pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);
            if (ignoredAtStart)
                std::signal(signalNumber, SIG_IGN);
            TPlatform::setDriver(new TReportingDriver(reportFd));
            installLifecycleHandlers();
            raise(signalNumber);
            _exit(0);
        }
        return child;
    }
    std::string reports()
    {
        std::string seen;
        char byte = 0;
        while (::read(closed[0], &byte, 1) == 1)
            seen += byte;
        return seen;
    }
};

TEST_P(StopSignalTest, TheTerminalIsGivenBackForTheStopAndTakenAgainOnContinue)
{
    const SignalCase& c = GetParam();
    pid_t child = startChild(c.signalNumber, c.ignoredAtStart);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    if (c.ignoredAtStart) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(reports(), "");
        return;
    }
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
    EXPECT_EQ(WSTOPSIG(status), c.signalNumber);
    EXPECT_EQ(reports(), "s") << "before the stop";
    ASSERT_EQ(kill(child, SIGCONT), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(reports().substr(0, 1), "r") << "after the continue";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::ValuesIn(stopCases),
                         [](const ::testing::TestParamInfo<SignalCase>& testInfo) {
                             return std::string(testInfo.param.name) +
                                    (testInfo.param.ignoredAtStart ? "IgnoredAtStart" : "");
                         });

} // namespace
