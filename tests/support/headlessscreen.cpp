#include "support/headlessscreen.h"

#include <string>

#include <tvision/tplatform.h>

void HeadlessScreenTest::SetUp()
{
    TPlatform::setDriver(&driver);
}

void HeadlessScreenTest::TearDown()
{
    TPlatform::setDriver(nullptr);
}

void HeadlessScreenTest::neverReached(const char* what)
{
    std::string reason = what;
    driver.check([reason] { ADD_FAILURE() << "an event loop asked for input after " << reason; });
    ++unreachedSteps;
}

void HeadlessScreenTest::expectScriptPlayed(const char* by) const
{
    EXPECT_EQ(driver.pendingSteps(), unreachedSteps) << by << " ended before the script did";
}
