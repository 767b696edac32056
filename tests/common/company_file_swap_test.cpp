/*
 * Checks that a change to several company files can be kept or taken back as a whole. New versions
 * are prepared through a CompanyFileSwap object and COMMIT puts them in place; given a state name,
 * it also keeps the old files. From then on RECOVER reports the pending state, and either UNDO
 * restores the old files or FINISH settles the change. These calls find the change by the folder
 * and the name "digitos", with no object kept alive.
 */
#include "common/company_file_swap.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dbf/dbserver.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace vyr::common {
namespace {

namespace fs = std::filesystem;

// A company folder with one table "Diario" and one plain file.
class CompanyFileSwapTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbf::DBSERVER::DBCREATE(dir / "Diario.dbf", {{"CUENTA", 'C', 12, 0, 0}});
        test::writeFile(dir / "plan.dat", "old plan");
        // The table's exact bytes are kept, so that the undo is compared with the whole file and
        // not just its records.
        diario = test::readFile(dir / "Diario.dbf");
    }
    // The change: the table gets a record, the plain file and a new file are
    // rewritten, and everything is swapped in with a state kept.
    void commitWithState() {
        CompanyFileSwap swap(dir.path(), "digitos");
        {
            // The inner block closes the copied table, with its record written, before COMMIT
            // moves the files.
            dbf::DBSERVER copy(*swap.copyTable("Diario"), false);
            ASSERT_TRUE(copy.APPEND());
            copy.FIELDPUT("CUENTA", runtime::Value("4300001"));
            ASSERT_TRUE(copy.COMMIT());
        }
        test::writeFile(swap.newFile("plan.dat"), "new plan");
        // This file has no old version, so undoing has to delete it and not restore it.
        test::writeFile(swap.newFile("nuevo.dat"), "created");
        swap.COMMIT("GRABA");
    }
    // Folders are counted as well as files, so a marker or work folder left behind changes the
    // number.
    int entries() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++n;
        return n;
    }

    test::TempDir dir;
    std::string diario;
};

TEST_F(CompanyFileSwapTest, UndoAfterACommitWithAStatePutsTheOldFilesBack) {
    commitWithState();
    EXPECT_EQ(test::readFile(dir / "plan.dat"), "new plan");
    // Asking for the pending state does not settle it: UNDO still finds the old files afterwards.
    EXPECT_EQ(CompanyFileSwap::RECOVER(dir.path(), "digitos").pendingState, "GRABA");
    CompanyFileSwap::UNDO(dir.path(), "digitos");
    EXPECT_EQ(test::readFile(dir / "Diario.dbf"), diario);
    EXPECT_EQ(test::readFile(dir / "plan.dat"), "old plan");
    EXPECT_FALSE(fs::exists(dir / "nuevo.dat"));
    EXPECT_EQ(entries(), 2) << "no marker and no work folder are left";
    EXPECT_TRUE(CompanyFileSwap::RECOVER(dir.path(), "digitos").pendingState.empty());
}

TEST_F(CompanyFileSwapTest, FinishKeepsTheNewFilesAndForgetsTheOldOnes) {
    commitWithState();
    CompanyFileSwap::FINISH(dir.path(), "digitos");
    EXPECT_EQ(dbf::DBSERVER(dir / "Diario.dbf", true, true).RECCOUNT(), 1u);
    EXPECT_EQ(test::readFile(dir / "plan.dat"), "new plan");
    EXPECT_EQ(test::readFile(dir / "nuevo.dat"), "created");
    // The three are the table, the plain file and the new one.
    EXPECT_EQ(entries(), 3);
    CompanyFileSwap::UNDO(dir.path(), "digitos");
    EXPECT_EQ(test::readFile(dir / "plan.dat"), "new plan") << "a finished change stays";
}

}  // namespace
}  // namespace vyr::common
