/*
 * Checks when the catalogue in memory counts as different from the one last remembered as saved.
 * The table cases work in memory alone: the fixture sets two entries and remembers them, the case
 * makes its change, and catalogueDiffersFromSaved must give the expected answer. The file test
 * then shows that a load and a successful save each renew what is remembered.
 */
#include "catalogue/savedcatalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/configfile.h"
#include "support/catalogueentries.h"
#include "support/scratchdir.h"

namespace {

// Two entries, remembered as the saved catalogue, then one change.
struct ChangeCase {
    const char* name;
    std::function<void()> change;
    bool differs;
};

class SavedCatalogueTest : public ::testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override
    {
        // The cases rely on these values: Alpha has a path to give away, and Beta has an empty one
        // that can be filled or made null.
        setCatalogue({{"Alpha", "a.exe", "C:\\A"}, {"Beta", "b.exe", ""}});
        rememberSavedCatalogue();
    }
    void TearDown() override { cleanupPrograms(); }
};

TEST_P(SavedCatalogueTest, TellsAChangeFromNone)
{
    GetParam().change();
    EXPECT_EQ(catalogueDiffersFromSaved(), GetParam().differs);
}

// Going back to the old name counts as no change, so values are compared, not whether a setter
// ran. A null path differs from an empty one, and the same texts in other places differ too. The
// case names serve directly as test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Changes, SavedCatalogueTest,
    ::testing::Values(
        ChangeCase{"Nothing", [] {}, false},
        ChangeCase{"ChangedAndChangedBack", [] { programs[0].setName("X"); programs[0].setName("Alpha"); }, false},
        ChangeCase{"Name", [] { programs[1].setName("Beta 2"); }, true},
        ChangeCase{"Command", [] { programs[0].setCommand("a2.exe"); }, true},
        ChangeCase{"EmptyPathGiven", [] { programs[1].setPath("C:\\B"); }, true},
        ChangeCase{"EmptyBecomesNull", [] { programs[1].setPath(nullptr); }, true},
        ChangeCase{"FieldsMoveBetweenEntries",
                   [] { programs[0].setPath(""); programs[1].setPath("C:\\A"); }, true},
        ChangeCase{"Deleted", [] { programs[0] = programs[1]; --programCount; }, true},
        ChangeCase{"Added", [] {
            // Room must be made before the slot at programCount is written; the count goes up
            // last, once all three fields are set.
            ASSERT_TRUE(ensureCapacity());
            programs[programCount].setName("Gamma");
            programs[programCount].setCommand("g.exe");
            programs[programCount].setPath("");
            ++programCount;
        }, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& testInfo) { return std::string(testInfo.param.name); });

// loadConfig and a successful saveConfig both make the catalogue in memory the saved one.
class SavedCatalogueFileTest : public ScratchDirTest {
protected:
    void TearDown() override
    {
        cleanupPrograms();
        ScratchDirTest::TearDown();
    }
};

TEST_F(SavedCatalogueFileTest, LoadAndSaveRememberTheCatalogue)
{
    writeCatalogueFile({{"Alpha", "a.exe", ""}});
    loadConfig();
    EXPECT_FALSE(catalogueDiffersFromSaved());
    programs[0].setName("Changed");
    EXPECT_TRUE(catalogueDiffersFromSaved());
    ASSERT_TRUE(saveConfig());
    EXPECT_FALSE(catalogueDiffersFromSaved());
    // The file holds "Changed" from the save above, so the load must both bring that name back and
    // remember it.
    programs[0].setName("Again");
    loadConfig();
    EXPECT_FALSE(catalogueDiffersFromSaved()) << "the load replaced the change";
}

} // namespace
