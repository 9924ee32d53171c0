// A save that must rewrite launcher.cfg in place (a locked-down directory) and is killed outright
// at any moment leaves a file that reads as the old or the new catalogue, never as a mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
#include "fileio/rewritejournal.h"
#include "support/catalogueentries.h"
#include "support/childprocess.h"
#include "support/lockeddirectory.h"
#include "support/privilege.h"
#include "support/scratchdir.h"

namespace {

const int couldNotDropRoot = 3;

CatalogueEntries namedEntries(const std::string& prefix, int count)
{
    CatalogueEntries entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({prefix + " " + std::to_string(i), "run-" + std::to_string(i), "dir"});
    return entries;
}

// Saves the longer and then the shorter catalogue; false when a save fails.
bool saveLongerThenShorter(const CatalogueEntries& longer, const CatalogueEntries& shorter)
{
    setCatalogue(longer);
    if (!catalogueFile.save().saved())
        return false;
    setCatalogue(shorter);
    return catalogueFile.save().saved();
}

// Loads launcher.cfg as the next start does and counts which of the two it holds; a failure,
// with what it holds instead, when it is neither.
::testing::AssertionResult loadsAsOneOf(const CatalogueEntries& shorter,
                                        const CatalogueEntries& longer, int& sawShorter,
                                        int& sawLonger)
{
    loadConfig();
    const CatalogueEntries found = catalogueEntries();
    sawShorter += found == shorter;
    sawLonger += found == longer;
    if (found == shorter || found == longer)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << found.size() << " entries, from "
           << (found.empty() ? std::string("none") : found.front().name) << " to "
           << (found.empty() ? std::string("none") : found.back().name);
}

class InPlaceKillTest : public ScratchDirTest {
protected:
    void TearDown() override
    {
        cleanupPrograms();
        ScratchDirTest::TearDown();
    }

    OrdinaryUserStateHome stateHome;
};

// A child saves a shorter and a longer catalogue in turn, forever, until it is killed after a
// random delay; every kill is followed by a load that must find one of the two whole. Both fit
// in one page, and so does every write of their rewrites: Linux may stop a single write of
// several pages between two of them when the process is killed, which no order of writes can
// make whole (a killed tail write can leave the file longer than a page, and the next longer
// rewrite then writes its head over several).
TEST_F(InPlaceKillTest, EveryKillLeavesTheOldOrTheNewCatalogue)
{
    const CatalogueEntries shorter = namedEntries("Short", 100);
    const CatalogueEntries longer = namedEntries("A longer name", 120);
    setCatalogue(longer);
    ASSERT_TRUE(catalogueFile.save().saved());
    ASSERT_LT(std::filesystem::file_size(catalogueFileName), 4096u)
        << "the longer one needs a page";
    setCatalogue(shorter);
    ASSERT_TRUE(catalogueFile.save().saved());
    handToOrdinaryUser(catalogueFileName);
    lockAgainstOrdinaryUser(".");

    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicroseconds(0, 12000);
    int sawShorter = 0, sawLonger = 0;
    for (int round = 0; round < 300; ++round) {
        int status = runInChildKilledAfter(
            [&] {
                if (!dropRootPrivileges())
                    return couldNotDropRoot;
                while (saveLongerThenShorter(longer, shorter)) {
                }
                return 1;
            },
            std::chrono::microseconds(delayMicroseconds(random)));
        if (status == couldNotDropRoot)
            GTEST_SKIP() << "root could not be given up";
        ASSERT_EQ(status, 128 + SIGKILL) << "the saving child ended by itself";
        ASSERT_TRUE(loadsAsOneOf(shorter, longer, sawShorter, sawLonger)) << "round " << round;
    }
    EXPECT_GT(sawShorter, 0);
    EXPECT_GT(sawLonger, 0);
}

// The time the saving child below takes for one round of both saves here, in milliseconds (at
// least 1, at most 250), so that its kills land anywhere in either save; 255 when root could
// not be given up, 254 when a save failed.
int millisecondsPerRound(const CatalogueEntries& longer, const CatalogueEntries& shorter)
{
    return runInChild([&] {
        if (!dropRootPrivileges())
            return 255;
        auto start = std::chrono::steady_clock::now();
        if (!saveLongerThenShorter(longer, shorter))
            return 254;
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        return int(std::min<long long>(250, spent.count() + 1));
    });
}

// A full catalogue, far beyond a page: the kills land in the middle of writes of many pages, and
// the next start of the launcher (as the kiosk user, who saved) must find the old or the new
// catalogue whole, not a mix of the two. Only a few kills in a hundred land inside the rewrite
// itself (the journal before it takes most of a round), so after the first 300 the kills go on,
// up to 3,000, until one has: the test must have seen the next start complete a torn rewrite.
TEST_F(InPlaceKillTest, EveryKillOfAFullCatalogueLeavesTheOldOrTheNewCatalogue)
{
    const int rounds = 300;
    const int maxRounds = 3000;
    const CatalogueEntries shorter = namedEntries("Short", maxProgramCapacity);
    const CatalogueEntries longer = namedEntries("A longer name", maxProgramCapacity);
    setCatalogue(shorter);
    ASSERT_TRUE(catalogueFile.save().saved());
    handToOrdinaryUser(catalogueFileName);
    lockAgainstOrdinaryUser(".");
    const int roundMilliseconds = millisecondsPerRound(longer, shorter);
    if (roundMilliseconds == 255)
        GTEST_SKIP() << "root could not be given up";
    ASSERT_LT(roundMilliseconds, 254) << "the save as an ordinary user failed";

    std::mt19937 random(29);
    std::uniform_int_distribution<int> delayMicroseconds(0, 1000 * roundMilliseconds);
    int sawShorter = 0, sawLonger = 0, completed = 0;
    int round = 0;
    for (; round < rounds || (completed == 0 && round < maxRounds); ++round) {
        int status = runInChildKilledAfter(
            [&] {
                if (!dropRootPrivileges())
                    return couldNotDropRoot;
                while (saveLongerThenShorter(longer, shorter)) {
                }
                return 1;
            },
            std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(status, 128 + SIGKILL) << "the saving child ended by itself";
        const int replay = runInChild([] {
            if (!dropRootPrivileges())
                return couldNotDropRoot;
            return 10 + int(finishInterruptedRewrite(catalogueFileName));
        });
        completed += replay == 10 + int(JournalReplay::Completed);
        ASSERT_TRUE(loadsAsOneOf(shorter, longer, sawShorter, sawLonger)) << "round " << round;
    }
    EXPECT_GT(sawShorter, 0);
    EXPECT_GT(sawLonger, 0);
    EXPECT_GT(completed, 0) << "no kill landed in the middle of a rewrite";
    std::printf("%d of %d kills interrupted a rewrite that the next start completed (a round of "
                "both saves: %d ms)\n",
                completed, round, roundMilliseconds);
}

} // namespace
