/*
 * Edits a small family tree in memory through FamilyTree, saves it with GRABAR and reads the DBF
 * files on disk to see what was written. A test loads the stored rows, changes the entries, and
 * compares either the list in memory or the records after the save. The later tests cover the
 * reuse of label rows, what a failed save leaves behind, and how recoverFamilySave settles a save
 * that was killed. Tables are closed with CERRAR before their files are copied, deleted or
 * replaced.
 */
#include "commerce/family_tree.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "commerce_company.h"
#include "forked_child.h"
#include "support/dbfread.h"
#include "support/write_crash.h"

namespace vyr::commerce {
namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so what one test saves does not reach the next.
class FamilyTreeEditing : public ::testing::Test {
protected:
    // {number, parent} of every entry, in list order.
    static std::vector<std::pair<int, int>> shape(const FamilyTree& tree) {
        std::vector<std::pair<int, int>> all;
        for (const FamilyTree::Entry& e : tree.entries())
            all.emplace_back(e.family.number, e.family.parent);
        return all;
    }
    void SetUp() override {
        // 1 { 2, 3 { 4 } }, 5
        shop.addFamily(1, 0, "UNO");
        shop.addFamily(2, 1, "DOS");
        shop.addFamily(3, 1, "TRES");
        shop.addFamily(4, 3, "CUATRO");
        shop.addFamily(5, 0, "CINCO");
    }
    test::CommerceCompany shop;
};

// Family 6 names a parent that is not stored and goes to the top. Families 7 and 8 name each
// other: moving 7 to the top is enough to break the loop, so 8 stays under it and the report
// leaves OCHO out.
TEST_F(FamilyTreeEditing, ParentsThatDoNotExistOrLoopAreMovedToTheTop) {
    shop.addFamily(6, 42, "HUERFANA");
    shop.addFamily(7, 8, "SIETE");
    shop.addFamily(8, 7, "OCHO");
    FamilyTree tree;
    tree.load();
    const std::string report = tree.COMPRUEBALISTA();
    EXPECT_NE(report.find("HUERFANA"), std::string::npos);
    EXPECT_NE(report.find("SIETE"), std::string::npos);
    EXPECT_EQ(report.find("OCHO"), std::string::npos);
    EXPECT_EQ(shape(tree), (std::vector<std::pair<int, int>>{
                               {1, 0}, {2, 1}, {3, 1}, {4, 3}, {5, 0}, {6, 0}, {7, 0}, {8, 7}}));
}

// A removed family's number is free at once, though items still name it:
// those items then belong to the family that takes it.
TEST_F(FamilyTreeEditing, ANewFamilyTakesTheLowestNumberNoFamilyHas) {
    shop.addItem(1, "MARTILLO");
    // The item keeps naming family 4 after the removal below, which must not hold the number back.
    shop.items().FAMILIA(4);
    FamilyTree tree;
    tree.load();
    tree.remove(4);
    EXPECT_EQ(shape(tree), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 1}, {5, 0}}));
    // With 1, 2, 3 and 5 in use the gap at 4 is filled first; the next family then gets 6. Each
    // new entry goes after the last child of the parent given, or to the end of the list for
    // parent 0.
    EXPECT_EQ(tree.add(3, {"NUEVA", 0, " ", {}}), 4);
    EXPECT_EQ(tree.add(0, {"OTRA", 0, " ", {}}), 6);
    EXPECT_EQ(shape(tree),
              (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 1}, {4, 3}, {5, 0}, {6, 0}}));
}

TEST_F(FamilyTreeEditing, MovesCarryTheBranchAndNeverIntoIt) {
    using Drop = FamilyTree::Drop;
    struct Case {
        int number, target;
        Drop drop;
        bool moved;
        std::vector<std::pair<int, int>> after;
    };
    // Before and After give the moved family its target's parent: 3 dropped after 5 gets parent 0
    // and brings 4 along. Target 0 is the top itself. The last three cases are refused and leave
    // the order alone: 4 lies inside the branch of 3 and of 1, and a family cannot be placed
    // beside itself.
    const std::vector<Case> cases{
        {5, 2, Drop::LastChild, true, {{1, 0}, {2, 1}, {5, 2}, {3, 1}, {4, 3}}},
        {3, 2, Drop::Before, true, {{1, 0}, {3, 1}, {4, 3}, {2, 1}, {5, 0}}},
        {3, 5, Drop::After, true, {{1, 0}, {2, 1}, {5, 0}, {3, 0}, {4, 3}}},
        {5, 0, Drop::FirstChild, true, {{5, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 3}}},
        {3, 4, Drop::LastChild, false, {{1, 0}, {2, 1}, {3, 1}, {4, 3}, {5, 0}}},
        {1, 4, Drop::After, false, {{1, 0}, {2, 1}, {3, 1}, {4, 3}, {5, 0}}},
        {3, 3, Drop::Before, false, {{1, 0}, {2, 1}, {3, 1}, {4, 3}, {5, 0}}},
    };
    for (const Case& c : cases) {
        // Moves are not saved here, so loading a new tree gives each case the same starting shape.
        FamilyTree tree;
        tree.load();
        EXPECT_EQ(tree.move(c.number, c.target, c.drop), c.moved) << c.number << " " << c.target;
        EXPECT_EQ(shape(tree), c.after) << c.number << " " << c.target;
        // A refused move must not mark the tree as changed.
        EXPECT_EQ(tree.modified(), c.moved);
    }
}

TEST_F(FamilyTreeEditing, SavingWritesThePreOrderAndTheOwnLabels) {
    FamilyTree tree;
    tree.load();
    tree.move(5, 2, FamilyTree::Drop::LastChild);
    // True marks a label as the family's own and false one that comes from an ancestor; Color is
    // therefore missing from the saved rows below.
    tree.edit(5, {"CINCO", 12.5, "A", {{3, "Peso", true}, {1, "Color", false}}});
    ASSERT_TRUE(tree.GRABAR());
    EXPECT_FALSE(tree.modified());
    const fs::path folder = shop.company.folder();
    // Record order carries the order of the list: 5 is now written between 2 and 3 because it
    // became a child of 2.
    EXPECT_EQ(test::dbfreadFields(folder / "F_fam.dbf", "NUMERO,PADRE,DCTO,TDCTO"),
              (std::vector<std::string>{"1|0|0|", "2|1|0|", "5|2|12.5|A", "3|1|0|", "4|3|0|"}));
    EXPECT_EQ(test::dbfreadFields(folder / "F_famc.dbf", "FAMILIA,CARNUM,TEXTO"),
              (std::vector<std::string>{"5|3|Peso"}));
    // A second tree reads the saved rows afresh, which shows that order and parents survive the
    // round trip.
    FamilyTree again;
    again.load();
    EXPECT_EQ(shape(again), shape(tree));
}

// Each listed family's label rows are written over its own old ones, in
// place; rows of a removed family stay until a family takes its number,
// and rows left over are deleted and packed away.
TEST_F(FamilyTreeEditing, SavingRewritesOnlyEachFamilysOwnLabelRows) {
    data::FFAMILIASC& stored = shop.familyCharacteristics();
    // The rows of family 1 are kept apart on purpose, at records 1 and 3, with the row of family 4
    // between them.
    for (const auto& [family, row, text] :
         {std::tuple{1, 1, "Color"}, std::tuple{4, 2, "Talla"}, std::tuple{1, 2, "Peso"},
          std::tuple{2, 1, "Marca"}, std::tuple{5, 3, "Tono"}}) {
        ASSERT_TRUE(stored.APPEND());
        stored.FAMILIA(family);
        stored.CARNUM(row);
        stored.TEXTO(text);
    }
    ASSERT_TRUE(stored.COMMIT());
    const fs::path labels = shop.company.folder() / "F_famc.dbf";
    const char* fields = "FAMILIA,CARNUM,TEXTO";
    {
        FamilyTree tree;
        tree.load();
        tree.remove(4);
        // Family 1 goes from two labels to one, so its second row is left over; family 5 goes from
        // one to two and needs another row.
        tree.edit(1, {"UNO", 0, " ", {{7, "Ancho", true}}});
        tree.edit(5, {"CINCO", 0, " ", {{3, "Tono", true}, {9, "Uso", true}}});
        ASSERT_TRUE(tree.GRABAR());
    }
    // Ancho takes the first record of family 1 and the record of Peso is gone. Talla stays
    // although family 4 was removed, and Uso, with no old row to take, is added at the end.
    EXPECT_EQ(
        test::dbfreadFields(labels, fields, test::DbfRecords::All),
        (std::vector<std::string>{"1|7|Ancho", "4|2|Talla", "2|1|Marca", "5|3|Tono", "5|9|Uso"}));
    FamilyTree tree;
    tree.load();
    // The new family must get number 4 for the next check to mean anything: Modelo then replaces
    // Talla in the second record, and the table does not grow.
    ASSERT_EQ(tree.add(0, {"NUEVA", 0, " ", {{1, "Modelo", true}}}), 4);
    ASSERT_TRUE(tree.GRABAR());
    EXPECT_EQ(
        test::dbfreadFields(labels, fields, test::DbfRecords::All),
        (std::vector<std::string>{"1|7|Ancho", "4|1|Modelo", "2|1|Marca", "5|3|Tono", "5|9|Uso"}));
}

// The labels' TIPO, which the editor does not show, stays with the rows a
// family keeps: its n-th label takes its n-th stored row's.
TEST_F(FamilyTreeEditing, SavingKeepsTheKindOfTheLabelRowsReused) {
    data::FFAMILIASC& stored = shop.familyCharacteristics();
    for (const auto& [row, kind] : {std::pair{1, "A"}, std::pair{2, "B"}}) {
        ASSERT_TRUE(stored.APPEND());
        stored.FAMILIA(1);
        stored.CARNUM(row);
        stored.TIPO(kind);
        stored.TEXTO("Rotulo");
    }
    ASSERT_TRUE(stored.COMMIT());
    FamilyTree tree;
    tree.load();
    // The row numbers all change from 1 and 2 to 4, 5 and 6, so kinds can be matched by position
    // alone: the first two labels keep A and B, and the third gets a new row with a blank kind.
    tree.edit(1, {"UNO", 0, " ", {{4, "Peso", true}, {5, "Talla", true}, {6, "Color", true}}});
    ASSERT_TRUE(tree.GRABAR());
    EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_famc.dbf", "FAMILIA,CARNUM,TIPO"),
              (std::vector<std::string>{"1|4|A", "1|5|B", "1|6|"}));
}

// A labels table gone from the company folder is named to the user; the
// families stay as they were and the edited tree waits for another try.
TEST_F(FamilyTreeEditing, ASaveThatCannotCopyATableSaysSoAndKeepsTheEdit) {
    FamilyTree tree;
    tree.load();
    // An unsaved change is needed here, so that modified can show afterwards that the edit was
    // kept.
    tree.remove(2);
    const fs::path folder = shop.company.folder();
    shop.company.registry.CERRAR();
    const std::vector<std::string> before = test::dbfreadFields(folder / "F_fam.dbf", "NUMERO");
    for (const char* extension : {".dbf", ".cdx"})
        fs::remove(folder / ("F_famc" + std::string(extension)));
    // Earlier messages are dropped so that the count below covers the save alone.
    shop.company.ui.clear();
    EXPECT_FALSE(tree.GRABAR());
    const auto told = shop.company.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("F_famc.dbf"), std::string::npos) << told[0];
    EXPECT_TRUE(tree.modified());
    EXPECT_EQ(test::dbfreadFields(folder / "F_fam.dbf", "NUMERO"), before);
    // The failed save must not leave its change file in the folder.
    EXPECT_FALSE(fs::exists(folder / "familias.cambio"));
}

TEST_F(FamilyTreeEditing, ASaveKilledAtAnyWriteLeavesTheOldTreeOrTheNewOneWhole) {
    const fs::path folder = shop.company.folder();
    shop.company.registry.CERRAR();
    auto tree = [&folder] { return test::dbfreadFields(folder / "F_fam.dbf", "NUMERO,PADRE"); };
    const std::vector<std::string> before = tree();
    // The tree expected after the edit in save: 2 is removed, and 5 hangs from 4 and follows it.
    const std::vector<std::string> saved{"1|0", "3|1", "4|3", "5|4"};
    // The copy is taken with the tables closed, and each round starts again from it.
    const fs::path pristine = shop.company.root.path() / "pristine";
    fs::copy(folder, pristine, fs::copy_options::recursive);
    auto save = [] {
        FamilyTree edited;
        edited.load();
        edited.move(5, 4, FamilyTree::Drop::FirstChild);
        edited.remove(2);
        return edited.GRABAR();
    };
    std::vector<std::string> after;
    bool completed = false;
    int killed = 0;
    // The crash point moves through writes 1, 4, 7 and so on until a save runs to its end; the
    // limit of 5000 keeps the loop finite if none does.
    for (std::uint64_t n = 1; !completed && n < 5000; n += 3) {
        // The tables must be closed before their files are replaced, or the registry would go on
        // using the files of the previous round.
        shop.company.registry.CERRAR();
        fs::remove_all(folder);
        fs::copy(pristine, folder, fs::copy_options::recursive);
        // The crash is armed in the child process alone, so the parent survives to recover the
        // folder and read it.
        const pid_t pid = dbf::test::child([&] {
            test::crashBeforeWrite(n);
            return save();
        });
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Recovery runs before the files are read, since a killed save may have stopped halfway
        // through replacing them.
        recoverFamilySave();
        shop.company.registry.CERRAR();
        const std::vector<std::string> now = tree();
        // After a kill both the old and the new tree are accepted, but no mixture of the two. A
        // child that exits by itself ends the loop, and its result must be the new tree.
        if (WIFSIGNALED(status)) {
            ++killed;
            if (now != before) {
                ASSERT_EQ(now, saved) << "killed before " << n;
            }
        } else {
            completed = true;
            after = now;
        }
    }
    EXPECT_TRUE(completed);
    // Without a minimum of kills the test could pass with no save ever interrupted.
    EXPECT_GT(killed, 3);
    EXPECT_EQ(after, saved);
}

}  // namespace
}  // namespace vyr::commerce
