/*
 * Runs a headless driver, scripted with a single Enter, while the read end of a pipe is registered
 * as a wake descriptor. An unread byte in the pipe ends a wait with no event and leaves the script
 * where it is. Once the byte is read, or the descriptor is removed, the next wait delivers the
 * key.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <tvision/theadless.h>
#include <tvision/tkeys.h>
#include <tvision/tplatform.h>

namespace {

// A pipe registered as a wake descriptor for as long as the test runs.
class WakeDescriptorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pipe(fds), 0);
        TPlatform::addWakeDescriptor(fds[0]);
        driver.key(kbEnter);
    }
    void TearDown() override
    {
        TPlatform::removeWakeDescriptor(fds[0]);
        close(fds[0]);
        close(fds[1]);
    }
    void makeReadable() { ASSERT_EQ(write(fds[1], "x", 1), 1); }
    void drain()
    {
        char byte;
        ASSERT_EQ(read(fds[0], &byte, 1), 1);
    }

    int fds[2] = {-1, -1};
    THeadlessDriver driver{80, 25};
};

TEST_F(WakeDescriptorTest, AReadableDescriptorEndsTheWaitWithoutAnEventUntilItIsRead)
{
    EXPECT_FALSE(TPlatform::wakeDescriptorReady());
    makeReadable();
    EXPECT_TRUE(TPlatform::wakeDescriptorReady());
    TEvent event{};
    // The byte stays unread throughout, so all three waits must end early, not just the first.
    for (int wait = 0; wait < 3; wait++)
        EXPECT_FALSE(driver.waitEvent(event, -1)) << "wait " << wait;
    EXPECT_EQ(driver.pendingSteps(), 1u) << "the script went on meanwhile";
    drain();
    ASSERT_TRUE(driver.waitEvent(event, -1));
    EXPECT_EQ(event.keyDown.keyCode, kbEnter);
}

TEST_F(WakeDescriptorTest, ARemovedDescriptorNoLongerWakes)
{
    // SetUp has already added this descriptor, so one removal must undo both additions; TearDown
    // then removes it once more.
    TPlatform::addWakeDescriptor(fds[0]);
    TPlatform::removeWakeDescriptor(fds[0]);
    makeReadable();
    EXPECT_FALSE(TPlatform::wakeDescriptorReady());
    TEvent event{};
    ASSERT_TRUE(driver.waitEvent(event, -1));
    EXPECT_EQ(event.keyDown.keyCode, kbEnter);
}

} // namespace
