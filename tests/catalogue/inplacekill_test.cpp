// A save that must rewrite launcher.cfg in place (a locked-down directory) and is killed outright
// at any moment leaves a file that reads as the old or the new catalogue, never as a mix.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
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

class InPlaceKillTest : public ScratchDirTest {
protected:
    void TearDown() override
    {
        cleanupPrograms();
        ScratchDirTest::TearDown();
    }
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
                for (;;) {
                    setCatalogue(longer);
                    if (!catalogueFile.save().saved())
                        return 1;
                    setCatalogue(shorter);
                    if (!catalogueFile.save().saved())
                        return 2;
                }
            },
            std::chrono::microseconds(delayMicroseconds(random)));
        if (status == couldNotDropRoot)
            GTEST_SKIP() << "root could not be given up";
        ASSERT_EQ(status, 128 + SIGKILL) << "the saving child ended by itself";
        loadConfig();
        CatalogueEntries found = catalogueEntries();
        sawShorter += found == shorter;
        sawLonger += found == longer;
        ASSERT_TRUE(found == shorter || found == longer)
            << "round " << round << ": " << found.size() << " entries, from "
            << (found.empty() ? std::string("none") : found.front().name) << " to "
            << (found.empty() ? std::string("none") : found.back().name);
    }
    EXPECT_GT(sawShorter, 0);
    EXPECT_GT(sawLonger, 0);
}

} // namespace
