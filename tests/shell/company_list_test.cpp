/*
 * Covers the company list from choosing a number for a new company to looking up, reordering,
 * recovering and offering companies in choosers. The number rules are tested on records built in
 * memory; the rest works on a temporary root where add() writes list rows and folder() makes
 * company folders. Lookups leave their result in the global GR_DATOS, and rewrites go through a
 * swap of files, so tests read the list again after each change instead of relying on records they
 * already hold.
 */
#include "shell/company_list.h"

#include "shell/company_choosers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/company_file_swap.h"
#include "company_list_root.h"
#include "core/globals.h"
#include "data/fempresas.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "runtime/codepage.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;

// Builds a record without touching any table; its currency is always "E".
CompanyRecord company(int number, const std::string& name, bool archived = false) {
    return {0, number, name, "E", archived};
}

// A data root with a company list of its own.
class CompanyRoot : public test::CompanyListRoot {
protected:
    void folder(const std::string& name) { fs::create_directories(root.path() / name); }
};

// The lowest gap wins over the next number at the end: with 1, 2 and 4 taken the proposal is 3,
// not 5.
TEST(NewCompanyNumbers, ProposesTheLowestNumberNoListedCompanyUses) {
    EXPECT_EQ(NewCompanyNumbers({}, {}).proposal(), 1);
    EXPECT_EQ(NewCompanyNumbers({company(1, "A"), company(2, "B"), company(4, "D")}, {}).proposal(),
              3);
    // A deleted company's folder does not keep its number from being proposed.
    const NewCompanyNumbers numbers({company(1, "A"), company(2, "B")}, {3});
    EXPECT_EQ(numbers.proposal(), 3);
    EXPECT_EQ(numbers.stateText(3), runtime::w1252("Número de empresa borrada anteriormente"));
    EXPECT_EQ(numbers.check(3, "Nueva").message, "");
    // Numbers above 950 in the list occupy nothing.
    EXPECT_EQ(NewCompanyNumbers({company(951, "X")}, {}).proposal(), 1);
}

TEST(NewCompanyNumbers, TellsAndRefusesAsTheDialogDoes) {
    // The name carries trailing blanks, as a fixed-width field would give it, and the state text
    // is expected without them.
    const NewCompanyNumbers numbers({company(1, "Obras       "), company(2, "B")}, {});
    // Covers both sides of the limits: 0 and 951 are refused and 950 is accepted. A name of blanks
    // alone counts as missing, and the field returned tells which box the refusal concerns.
    const struct {
        double number;
        std::string name;
        std::string state;
        std::string refusal;
        std::string field;
    } cases[] = {
        {1, "Otra", "Obras", "Esta número de empresa ya está ocupado", "NUMERO"},
        {0, "Otra", "Error: El número ha de estar entre 1 y 950",
         "Error: El número ha de estar entre 1 y 950", "NUMERO"},
        {951, "Otra", "Error: El número ha de estar entre 1 y 950",
         "Error: El número ha de estar entre 1 y 950", "NUMERO"},
        {950, "Pruebas", "Número de empresa libre", "", ""},
        {3, "   ", "Número de empresa libre", "No se ha indicado el nombre de la empresa",
         "NOMBRE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numbers.stateText(c.number), runtime::w1252(c.state)) << c.number;
        const auto refusal = numbers.check(c.number, c.name);
        EXPECT_EQ(refusal.message, runtime::w1252(c.refusal)) << c.number;
        EXPECT_EQ(refusal.field, c.field) << c.number;
    }
    // All 950 numbers used: 0 is proposed, and refused.
    std::vector<CompanyRecord> all;
    // With 1 to 950 all taken no gap remains, so the proposal falls to 0, which check() then
    // refuses as out of range.
    for (int n = 1; n <= 950; ++n) all.push_back(company(n, "E" + std::to_string(n)));
    const NewCompanyNumbers full(all, {});
    EXPECT_EQ(full.proposal(), 0);
    EXPECT_EQ(full.check(full.proposal(), "X").field, "NUMERO");
}

TEST_F(CompanyRoot, OnlyVyrAndThreeCharactersOfValueNameACompanyFolder) {
    // Case does not matter, so "vyr012" counts as 12. The rest fail on length (VYR12, VYR1234), on
    // not being a number (VYRABC) or on a value below 1 (VYR000).
    for (const char* name : {"VYR003", "vyr012", "VYR950", "VYR12", "VYRABC", "VYR000", "VYR1234"})
        folder(name);
    std::ofstream(root.path() / "VYR004") << "a file, not a folder";
    std::vector<int> found = scanCompanyFolders(root.path());
    // Directory iteration has no guaranteed order, so the result is sorted before it is compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{3, 12, 950}));
    // Folders found minus companies listed: 3, 12 and 950 without 3 and 12 leaves 950.
    std::vector<int> deleted = deletedCompanies(root.path(), {company(3, "C"), company(12, "D")});
    EXPECT_EQ(deleted, (std::vector<int>{950}));
}

TEST_F(CompanyRoot, DameEmpresaFindsTheFirstListedAndForgetsEarlierResults) {
    add(7, "Obras");
    add(7, "Segunda");
    add(9, "Borrada");
    {
        data::FEMPRESAS list;
        // Record 3 is company 9, the third one added.
        list.GOTO(3);
        EXPECT_TRUE(list.BORRAREGISTRO());
        list.CLOSE();
    }
    ASSERT_TRUE(DAMEEMPRESA(7));
    const runtime::Array record = *core::GR_DATOS.asArray();
    // The first element is the position in the list: 1 shows that the earlier of the two rows
    // numbered 7 was taken.
    EXPECT_EQ(record.at(0).asNumber(), 1);
    EXPECT_EQ(record.at(1).asNumber(), 7);
    EXPECT_EQ(std::string(record.at(2).asString().substr(0, 5)), "Obras");
    EXPECT_FALSE(DAMEEMPRESA(9));
    // A failed lookup leaves an empty array behind, so the data of company 7 cannot be mistaken
    // for an answer about 9.
    EXPECT_TRUE(core::GR_DATOS.asArray()->empty());
    // Three rows were added and the deleted one is not returned.
    EXPECT_EQ(companyRecords().size(), 2u);
    EXPECT_EQ(companyFolderOf(7), root.path().string() + "/VYR007/");
}

TEST_F(CompanyRoot, ReorderingRewritesTheWholeListKeepingEveryField) {
    add(12, "Zapatos", "P", true);
    add(3, "Almacenes");
    add(7, "Muebles");
    // Order 3 expects Almacenes (3), Muebles (7), Zapatos (12). The company with a currency and
    // archive flag of its own moves from first to last, which shows whether its fields travel with
    // it.
    const auto byName = sortedCompanies(companyRecords(), 3);
    ASSERT_TRUE(rewriteCompanyList(byName));
    auto after = companyRecords();
    // An assertion rather than an expectation, because the lines below index into the vector.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].NUMERO, 3);
    EXPECT_EQ(after[2].NUMERO, 12);
    EXPECT_EQ(after[2].MONEDA, "P");
    EXPECT_TRUE(after[2].HISTORICO);
    // Order 2 turns the same three rows round to 12, 7, 3, starting from a list that has already
    // been rewritten once.
    ASSERT_TRUE(rewriteCompanyList(sortedCompanies(after, 2)));
    after = companyRecords();
    EXPECT_EQ(after[0].NUMERO, 12);
    EXPECT_EQ(after[1].NUMERO, 7);
    // Nothing of the swap is left beside the list.
    for (const auto& entry : fs::directory_iterator(root.path() / "Comun"))
        EXPECT_EQ(entry.path().string().find("cambio"), std::string::npos) << entry.path();
}

TEST_F(CompanyRoot, ADeletedCompanyComesBackWithTheCurrencyOfItsSettings) {
    // Makes a company folder holding only a param.dbf with the given label and text rows. The
    // table is closed at the end so that later reads find the rows on disk.
    const auto settings = [this](const std::string& folderName,
                                 std::vector<std::pair<std::string, std::string>> rows) {
        folder(folderName);
        const fs::path file = root.path() / folderName / "param.dbf";
        dbf::DBSERVER::DBCREATE(
            file, {{"ETIQUETA", 'C', 20, 0, 0}, {"TEXTO", 'C', 64, 0, 0}, {"MAS", 'L', 1, 0, 0}});
        data::JSERVER table(file);
        for (const auto& [key, value] : rows) {
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT("ETIQUETA", runtime::Value(key));
            table.FIELDPUT("TEXTO", runtime::Value(value));
        }
        table.CLOSE();
    };
    settings("VYR004", {{"PGC", "2007"}, {"EN_EUROS", "P"}});
    settings("VYR005", {{"PGC", "2007"}});
    folder("VYR006");
    // Three outcomes: the stored currency when there is an EN_EUROS row, "E" when the settings
    // lack that row, and no value at all when the folder has no settings file.
    EXPECT_EQ(recoverableCurrency(4), "P");
    EXPECT_EQ(recoverableCurrency(5), "E");
    EXPECT_FALSE(recoverableCurrency(6));
    // Renumbering moves the folder.
    ASSERT_TRUE(renumberCompanyFolder(4, 40));
    EXPECT_TRUE(fs::exists(root.path() / "VYR040" / "param.dbf"));
    // VYR004 became VYR040 just above, so there is no longer a folder to move and the call reports
    // failure.
    EXPECT_FALSE(renumberCompanyFolder(4, 41));
}

TEST_F(CompanyRoot, AReorderKilledBeforeItsSwapLeavesTheOldListWhole) {
    add(12, "Zapatos");
    add(3, "Almacenes");
    // The child gets its own copy of memory but shares the files on disk, so what it leaves there
    // is what a killed program would leave.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The rewrite's work, stopped dead before its swap.
        common::CompanyFileSwap swap(core::CARPETACOMUN, "empresas");
        const auto copy = swap.copyTable("Empresas");
        data::JSERVER table(*copy, false);
        // Empties the copy only; the list itself still holds both rows.
        EXPECT_TRUE(table.ZAP());
        table.CLOSE();
        // Ends the child without running destructors, so the swap gets no chance to tidy up and
        // the temporary root that the parent still needs is not removed.
        _exit(0);
    }
    int status = 0;
    // Recovery must not begin while the child is still writing, so the parent waits for its end.
    waitpid(child, &status, 0);
    recoverCompanyList();
    const auto after = companyRecords();
    // Both rows in their old order, 12 before 3, show that the emptied copy was not taken for the
    // list.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].NUMERO, 12);
    // The next rewrite goes through.
    ASSERT_TRUE(rewriteCompanyList(sortedCompanies(after, 1)));
    EXPECT_EQ(companyRecords()[0].NUMERO, 3);
}

TEST_F(CompanyRoot, ChoosersLeaveOutTheOpenAndArchivedCompaniesOnRequest) {
    add(3, "Almacenes", "E");
    add(7, "Obras", "P", true);
    add(9, "Muebles", " ");
    auto numbers = [](const std::vector<accounting::EmpresaElegida>& rows) {
        std::vector<int> n;
        for (const auto& r : rows) n.push_back(r.numero);
        return n;
    };
    EXPECT_EQ(numbers(multipleChoiceRows(false, true, true)), (std::vector<int>{3, 7, 9}));
    // The last argument admits archived companies: with it false, company 7 drops out.
    EXPECT_EQ(numbers(multipleChoiceRows(false, true, false)), (std::vector<int>{3, 9}));
    const auto rows = multipleChoiceRows(true, true, true);
    // The first argument adds three special rows after the companies, numbered -2, 0 and -1; the
    // one numbered 0 points to the Base folder.
    EXPECT_EQ(numbers(rows), (std::vector<int>{3, 7, 9, -2, 0, -1}));
    EXPECT_EQ(rows[4].carpeta, root.path().string() + "/Base/");
    // The blank row is never returned; peseta and blank currencies are not euro.
    const auto chosen = chosenRows(rows, {4, 2, 3, 9});
    // Choices are positions counted from 1: 2 and 3 give companies 7 and 9, 4 is the blank row and
    // 9 lies beyond the six rows, so both are dropped.
    ASSERT_EQ(numbers(chosen), (std::vector<int>{7, 9}));
    EXPECT_FALSE(chosen[0].euro);
    EXPECT_FALSE(chosen[1].euro);
    EXPECT_EQ(chosen[0].carpeta, root.path().string() + "/VYR007/");
    EXPECT_TRUE(chosenRows(rows, {}).empty());
}

}  // namespace
}  // namespace vyr::shell
