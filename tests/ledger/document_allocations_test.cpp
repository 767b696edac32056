/*
 * Exercises the split of a document's accounting entry over activities. An entry is first netted
 * to one signed line per account, then amounts are set against those lines in memory, and GRABA
 * writes the result to the analytic table. LEE fills the working amounts from the table and
 * setAmount, allTo, replaceAccount and clear change them, so the table keeps its old rows until
 * GRABA runs. The save tests therefore read the table itself, while the others look at the object.
 */
#include "ledger/document_allocations.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/fanalitica.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"

namespace vyr::ledger {
namespace {

using accounting::EntryLine;

class DocumentAllocationsTest : public ::testing::Test {
protected:
    data::FANALITICA& table() { return *f.registry.N<data::FANALITICA>(data::kAnalitica); }
    // One string per record, fields joined by "|". Records a save has freed stay in the table and
    // show as "*|0||0|0", so the size counts them too.
    std::vector<std::string> rows() {
        return test::readTableRows(table(), "TIPO,NUMERO,CUENTA,ACTIVIDAD,IMPORTE");
    }
    // An entry whose parts the map gives (missing parts are empty).
    static EntrySource entry(std::map<int, std::vector<EntryLine>> parts) {
        // The map is captured by value, because the returned function is called after entry() has
        // ended.
        return [parts](int part) {
            const auto found = parts.find(part);
            return found == parts.end() ? std::vector<EntryLine>{} : found->second;
        };
    }
    // std::to_string writes six decimals, hence texts such as "21.000000" in the expected lists.
    static std::vector<std::string> shown(const std::vector<AccountLine>& lines) {
        std::vector<std::string> out;
        for (const AccountLine& l : lines)
            out.push_back(l.cuenta + " " + std::to_string(l.importe));
        return out;
    }

    test::JournalFixture f;
};

// Invoices add their further parts until one holds no amount; repeated
// accounts are summed, zero lines dropped, debits before credits.
TEST_F(DocumentAllocationsTest, AccountLinesOfTheDocumentsEntry) {
    // Account "6" is filled up to the company's seven digits, so its 100 joins the 10 of part 2 as
    // "6000000 110". The supplier gives -121 - 10 = -131. Part 3 holds 0.0004, which counts as no
    // amount: reading stops there and the 5 of part 4 is not reached.
    const EntrySource received = entry({{1, {{"4000001", -121}, {"6", 100}, {"4720000", 21}}},
                                        {2, {{"4000001", -10}, {"6000000", 10}}},
                                        {3, {{"5720000", 0.0004}}},
                                        {4, {{"6290000", 5}}}});
    EXPECT_EQ(shown(accountLines("R", received)),
              (std::vector<std::string>{"4720000 21.000000", "6000000 110.000000",
                                        "4000001 -131.000000"}));
    EXPECT_EQ(shown(accountLines("X", received)),
              (std::vector<std::string>{"4720000 21.000000", "6000000 100.000000",
                                        "4000001 -121.000000"}))
        << "only invoices have further parts";
    // 50 and -50 on the same account net to zero, which leaves no line at all.
    EXPECT_TRUE(accountLines("B", entry({{1, {{"5720000", 50}, {"5720000", -50}}}})).empty());
}

// Credit lines show and take their figures without sign; "Sin repartir"
// tells what is left of each line.
TEST_F(DocumentAllocationsTest, CellsOfDebitAndCreditLines) {
    const AccountLine expense{"6000000", 100}, supplier{"4000001", -121};
    DocumentAllocations a;
    a.LEE("R", 0);
    // The amount is given without sign and stored with the sign of its line: 21 on a line of -121
    // becomes -21.
    a.setAmount(supplier, 2, 21);
    EXPECT_DOUBLE_EQ(a.IMPORTECUENTAACTIVIDAD("4000001", 2), -21.0);
    struct Cell {
        const AccountLine& line;
        const char* column;
        const char* text;
    };
    a.setAmount(expense, 1, 30);
    a.setAmount(expense, 2, 60);
    // Supplier: 121 - 21 leaves 100,00. Expense: 100 - 30 - 60 leaves 10,00. The side a line does
    // not use and an activity without a row are blank, not "0,00".
    for (const Cell& c : {Cell{supplier, "DEBE", ""}, Cell{supplier, "HABER", "121,00"},
                          Cell{supplier, "ACT2", "21,00"}, Cell{supplier, "SINREPARTO", "100,00"},
                          Cell{expense, "DEBE", "100,00"}, Cell{expense, "HABER", ""},
                          Cell{expense, "SINREPARTO", "10,00"}, Cell{expense, "ACT3", ""}})
        EXPECT_EQ(a.COLUMNA(c.line, c.column), c.text) << c.line.cuenta << " " << c.column;
    // 30 + 70 uses up the line's 100, and a remainder of zero shows as blank. The three rows are
    // the supplier's one and the expense's two.
    a.setAmount(expense, 2, 70);
    EXPECT_EQ(a.COLUMNA(expense, "SINREPARTO"), "");
    EXPECT_EQ(a.working().size(), 3u) << "a typed amount replaces the earlier one";
    // 130 + 70 = 200 against a line of 100, so the remainder turns negative.
    a.setAmount(expense, 1, 130);
    EXPECT_EQ(a.COLUMNA(expense, "SINREPARTO"), "-100,00") << "over-allocation is accepted";

    // allTo drops the earlier split and gives the activity the full signed amount of both lines,
    // one row per line.
    a.allTo({expense, supplier}, 1);
    ASSERT_EQ(a.working().size(), 2u);
    EXPECT_DOUBLE_EQ(a.IMPORTECUENTAACTIVIDAD("6000000", 1), 100.0);
    EXPECT_DOUBLE_EQ(a.IMPORTECUENTAACTIVIDAD("4000001", 1), -121.0);

    // 0.0005 is below what counts as an amount, so both figures are zero and no row stays;
    // BUSCAACT then answers 0.
    a.replaceAccount(supplier, {{1, 0.0}, {2, 0.0005}});
    EXPECT_EQ(a.BUSCAACT("4000001", 1), 0u) << "zero amounts remove the account's rows";
    a.replaceAccount(supplier, {{1, 100}, {2, 21}});
    EXPECT_DOUBLE_EQ(a.IMPORTECUENTAACTIVIDAD("4000001", 2), -21.0);
}

// A save reuses the records the document had, appends what is more and
// deletes what is left; rows of accounts no longer in the entry go.
TEST_F(DocumentAllocationsTest, SavingReusesTheDocumentsRecords) {
    const std::vector<AccountLine> lines{{"6000000", 100}, {"4000001", -100}};
    DocumentAllocations a;
    a.LEE("X", 4);
    // Five activities of 20 use up the line's 100 and create five records.
    for (double activity : {1, 2, 3, 4, 5}) a.setAmount(lines[0], activity, 20);
    EXPECT_TRUE(a.GRABA(4, lines));
    EXPECT_EQ(rows().size(), 5u);

    a.LEE("X", 4);
    // This empties the working amounts, not the document's records in the table, so the next GRABA
    // has five records to reuse.
    a.clear();
    // An amount of 0 set here keeps its row, unlike the zeros given to replaceAccount above.
    a.setAmount(lines[1], 7, 0);
    a.setAmount(lines[0], 8, 60);
    // 7000000 is not among the lines handed to GRABA, so this amount is not written.
    a.setAmount({"7000000", 5}, 9, 5);
    EXPECT_TRUE(a.GRABA(4, lines));
    // Two of the five records are rewritten and three are blanked. The debit account comes first
    // although its amount was set second.
    EXPECT_EQ(rows(), (std::vector<std::string>{"X|4|6000000|8|60", "X|4|4000001|7|0", "*|0||0|0",
                                                "*|0||0|0", "*|0||0|0"}));

    // There is no LEE in between, so activities 7 and 8 are still in the working amounts: 2 + 5 =
    // 7 rows to save, with two live records to take them.
    for (double activity : {1, 2, 3, 4, 5}) a.setAmount(lines[0], activity, 1);
    EXPECT_TRUE(a.GRABA(4, lines));
    std::vector<std::string> live;
    for (const std::string& row : rows())
        if (row[0] != '*') live.push_back(row);
    // The document's two records take its first two rows in save order (the
    // debit account's rows first), the others go to further records.
    EXPECT_EQ(live, (std::vector<std::string>{
                        "X|4|6000000|1|1", "X|4|6000000|8|60", "X|4|6000000|2|1", "X|4|6000000|3|1",
                        "X|4|6000000|4|1", "X|4|6000000|5|1", "X|4|4000001|7|0"}));
    // The row with amount 0 is read back as well, which makes the seven.
    a.LEE("X", 4);
    EXPECT_EQ(a.working().size(), 7u);
}

// The pending figure is the amount less what is allocated: 500 - 200 = 300,00, and 500 - 600 =
// -100,00. A difference of 0.0005 counts as none and leaves the bare account.
TEST_F(DocumentAllocationsTest, DialogCaption) {
    EXPECT_EQ(allocationCaption("4300001", 500, 500.0005), "4300001");
    EXPECT_EQ(allocationCaption("4300001", 500, 200), "4300001 - Pendiente : 300,00");
    EXPECT_EQ(allocationCaption("4300001", 500, 600), "4300001 - Pendiente : -100,00");
}

}  // namespace
}  // namespace vyr::ledger
