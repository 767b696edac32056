/*
 * Exercises the lookup in the official chart of accounts: which pgc.dbf is chosen for a plan, and
 * which entry answers a typed code. Both tests write small tables in a temporary folder with
 * officialTable() before querying them.
 */
#include "accounting/plan_lookup.h"

#include <gtest/gtest.h>

#include <array>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace vyr::accounting {
namespace {

namespace fs = std::filesystem;

// Creates the folders on the way. The table object goes out of scope on return, before a lookup
// opens the file.
void officialTable(const fs::path& file, const std::vector<std::array<std::string, 3>>& records) {
    fs::create_directories(file.parent_path());
    dbf::DBSERVER::DBCREATE(
        file, {{"CUENTA", 'C', 12, 0, 0}, {"NOMBRE", 'C', 60, 0, 0}, {"TEXTO", 'M', 10, 0, 0}});
    dbf::DBSERVER t(file, false);
    for (const auto& [code, name, text] : records) {
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("CUENTA", runtime::Value(code));
        t.FIELDPUT("NOMBRE", runtime::Value(name));
        t.FIELDPUT("TEXTO", runtime::Value(text));
    }
}

// Tables are added from the weakest candidate to the strongest, so each expectation shows the new
// one taking over: another plan's table, then the bin folder, then local, and finally the plan's
// own folder. The order of the steps is therefore part of the test. With no table anywhere the
// answer is an empty path.
TEST(PlanLookupTest, TableChoiceFollowsThePlanListAndTheFallbacks) {
    test::TempDir root;
    core::setFolders(root.path().string(), (root.path() / "bin").string());
    const fs::path plans = root.path() / "modelos" / "estandar" / "pgcs";
    EXPECT_EQ(PlanLookup::TABLA("PGC2007"), "");
    officialTable(plans / "pgc1990" / "pgc.dbf", {});
    EXPECT_EQ(PlanLookup::TABLA("PGC2007"), (plans / "pgc1990" / "pgc.dbf").string());
    officialTable(root.path() / "bin" / "pgc.dbf", {});
    EXPECT_EQ(PlanLookup::TABLA(""), (root.path() / "bin" / "pgc.dbf").string());
    officialTable(root.path() / "local" / "pgc.dbf", {});
    EXPECT_EQ(PlanLookup::TABLA("SINPLAN"), (root.path() / "local" / "pgc.dbf").string());
    test::writeFile(plans / "pgc2007" / "pgc.ini", "[GENERAL]\r\nTITULO=x\r\n");
    officialTable(plans / "pgc2007" / "pgc.dbf", {});
    // The plan name is given here in lower case and still finds its folder.
    EXPECT_EQ(PlanLookup::TABLA("pgc2007"), (plans / "pgc2007" / "pgc.dbf").string());
    // A setting naming anything but a plan of the list finds no plan folder.
    EXPECT_EQ(PlanLookup::TABLA("../../local"), (root.path() / "local" / "pgc.dbf").string());
}

// Typed text is trimmed first. "430" prefers the entry 430 to 43, and "4399" falls back to 43. "5"
// is shorter than the codes in the table and gets 57, which begins with it. An unmatched "9" is
// echoed with a notice, while blanks give empty texts.
TEST(PlanLookupTest, LongestBeginningWins) {
    test::TempDir root;
    officialTable(root / "pgc.dbf", {{"43", "Clientes", "Texto de 43"},
                                     {"430", "Clientes (euros)", "Texto de 430"},
                                     {"57", "Tesoreria", "Texto de 57"}});
    PlanLookup lookup((root / "pgc.dbf").string());
    struct Case {
        const char* typed;
        bool found;
        const char* name;
        const char* text;
    } cases[] = {
        {" 430 ", true, "430. Clientes (euros)", "Texto de 430"},
        {"4399", true, "43. Clientes", "Texto de 43"},
        {"5", true, "57. Tesoreria", "Texto de 57"},
        {"9", false, "9", "No encontrada"},
        {"  ", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto result = lookup.BUSCAR(c.typed);
        EXPECT_EQ(result.found, c.found) << c.typed;
        EXPECT_EQ(result.nombre, c.name) << c.typed;
        EXPECT_EQ(result.texto, c.text) << c.typed;
    }
}

}  // namespace
}  // namespace vyr::accounting
