// A wake descriptor belongs to the modal loop that added it: a box run over that loop's view
// sleeps as usual while the descriptor is readable, and the owner's loop takes it afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include "tvision_core/coreharness.h"

namespace {

bool readable(int fd)
{
    pollfd watched = {fd, POLLIN, 0};
    return poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN);
}

// A nested box that counts the rounds its loop makes without an event. A loop that keeps coming
// round for a descriptor it does not read would never sleep again, so after a number of them
// the box ends itself, and the test sees the count instead of hanging.
class IdleCountingBox : public ModalBox {
public:
    IdleCountingBox(const TRect& r, std::vector<Seen>* aLog) : ModalBox(r, aLog) {}
    void handleEvent(TEvent& event) override
    {
        bool idle = event.what == evNothing;
        ModalBox::handleEvent(event);
        if (idle && ++idleRounds >= spinLimit)
            endModal(cmCancel);
    }

    static const int spinLimit = 1000;
    int idleRounds = 0;
};

// Adds the read end of a pipe as a wake descriptor for the time of its own modal run, and takes
// a byte from it whenever its loop comes round with nothing else to do.
class WatchingBox : public ModalBox {
public:
    WatchingBox(const TRect& r, std::vector<Seen>* aLog, int aFd) : ModalBox(r, aLog), fd(aFd) {}
    ushort execute() override
    {
        TPlatform::addWakeDescriptor(fd);
        ushort result = ModalBox::execute();
        TPlatform::removeWakeDescriptor(fd);
        return result;
    }
    void handleEvent(TEvent& event) override
    {
        ModalBox::handleEvent(event);
        char byte;
        if (event.what == evNothing && readable(fd) && read(fd, &byte, 1) == 1)
            log->push_back({"woken", evNothing, 0});
    }

    int fd;
};

class WakeLoopTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        ASSERT_EQ(pipe(fds), 0);
    }
    void TearDown() override
    {
        close(fds[0]);
        close(fds[1]);
        CoreTest::TearDown();
    }
    void makeReadable() { ASSERT_EQ(write(fds[1], "x", 1), 1); }

    int fds[2] = {-1, -1};
};

TEST_F(WakeLoopTest, ANestedBoxNeitherSpinsOnNorTakesTheOwnersDescriptor)
{
    WatchingBox* outer = new WatchingBox(TRect(0, 0, 40, 10), &log, fds[0]);
    IdleCountingBox* nested = new IdleCountingBox(TRect(5, 2, 30, 8), &log);
    outer->inner = nested;
    auto note = [&](const char* what) { log.push_back({what, evNothing, 0}); };
    auto noteWhoWaits = [&] { note(outer->TopView() == nested ? "nested waits" : "other waits"); };
    driver.type("i").check([&] {
        makeReadable();
        note("written");
    });
    driver.check(noteWhoWaits).type("o").check(noteWhoWaits).type("y");
    // The outer box is gone once runDialog returns: read what it saw before that.
    ushort innerResult = 0;
    EXPECT_EQ(runDialog(outer, [&](ushort) { innerResult = outer->innerResult; }), cmYes);

    EXPECT_EQ(nested->idleRounds, 0) << "the nested box's loop came round for the descriptor";
    EXPECT_EQ(innerResult, cmOK) << "the nested box did not wait for its key";
    std::vector<Seen> expected = {{"written", evNothing, 0},
                                  {"nested waits", evNothing, 0},
                                  {"woken", evNothing, 0},
                                  {"other waits", evNothing, 0}};
    EXPECT_EQ(log, expected) << "the owner's loop takes the byte once the box has closed";
    EXPECT_FALSE(readable(fds[0]));
    TObject::destroy(nested);
}

} // namespace
