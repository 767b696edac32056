/*
 * Prints summary journals of 2025 and compares the rows sent to the report with the expected ones.
 * A summary gathers the entries of a day, month or quarter into a numbered block: a title, one row
 * per account or account group and side, and a total. The helper summary() queues the answer to
 * the starting number, runs the job and returns the rows as text; titles() then reads the block
 * titles of that same run. Opening, regularisation and closing entries are expected as blocks of
 * their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "journal_print_test_support.h"
#include "ledger/journal_print_job.h"
#include "ui/desformatea.h"

namespace vyr::ledger {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;
using Lines = std::vector<std::string>;

class SummaryJournal : public ::testing::Test {
protected:
    // Prints the summary of 2025 of `type` at `level`, page-break item
    // `breaks`, the first block numbered `start`.
    Lines summary(const char* type, int level, bool sameLine = false, int breaks = 1,
                  std::optional<double> start = 1) {
        // Queued before the job runs, because the job asks for the first block number while
        // printing. An empty optional stands for a cancelled question.
        f.ui.answerNumber(start);
        JournalPrintOptions o = test::year2025();
        o.resumen = true;
        o.tipoResumen = type;
        o.nivel = level;
        o.mismaLinea = sameLine;
        o.saltoHoja = breaks;
        IMPRIMIRDIARIO job(nullptr, nullptr);
        EXPECT_TRUE(job.IMPRIMIR(o));
        return f.rows({"ASIENTO", "CUENTA", "TITULO", "DEBE", "HABER"});
    }
    // The titles of the blocks, in order.
    Lines titles() const {
        // A title row looks like "1|DIA x+NE". Dropping two characters in front and three behind
        // leaves the title, hence size - 5. Total rows end in "+NE" as well, so they are told
        // apart by their "+LE+NE".
        Lines out;
        for (const std::string& row : f.rows({"TITULO"}))
            if (row.ends_with("+NE") && !row.ends_with("+LE+NE"))
                out.push_back(row.substr(2, row.size() - 5));
        return out;
    }
    static std::string date(int y, int m, int d) { return ui::dateText(ymd(y, m, d)); }

    test::JournalPrintCompany f;
};

// Monthly at level 3: the opening entry is a block of its own before
// January; each block lists its 3-digit groups, debits first, then credits,
// over a total kept out of the report's totals.
TEST_F(SummaryJournal, MonthlyBlocksAtAGroupLevel) {
    // Kind 'A' takes this entry out of January although it is dated in that month: January adds up
    // to 242, not 1.242.
    f.entry(1, ymd(2025, 1, 1), {{"5720000", 1000}, {"7000000", -1000}}, 'A', 'X', 900);
    f.entry(2, ymd(2025, 1, 10), {{"4300001", 121}, {"7000000", -121}});
    f.entry(3, ymd(2025, 1, 20), {{"5720000", 121}, {"4300001", -121}});
    f.entry(4, ymd(2025, 2, 5), {{"4300000", 50}, {"7000000", -50}});
    const std::string opening = "ASIENTO DE APERTURA (" + date(2025, 1, 1) + ")";
    // In a row the leading 1 or 50 tells block rows from totals, and "LI" stands between blocks
    // but not after the last. In January group 430 has 121 on each side and gets two rows, since
    // sameLine is false.
    EXPECT_EQ(summary("M", 3, false, 1, 100),
              (Lines{
                  "1|100||" + opening + "||+NE",
                  "1|100|572||1.000,00|0,00",
                  "1|100|700||0,00|1.000,00",
                  "50|100||TOTAL " + opening + "|1.000,00|1.000,00+LE+NE",
                  "LI",
                  "1|101||MES DE ENERO DE 2025||+NE",
                  "1|101|430|CLIENTES (GRUPO)|121,00|0,00",
                  "1|101|572||121,00|0,00",
                  "1|101|430|CLIENTES (GRUPO)|0,00|121,00",
                  "1|101|700||0,00|121,00",
                  "50|101||TOTAL MES DE ENERO DE 2025|242,00|242,00+LE+NE",
                  "LI",
                  "1|102||MES DE FEBRERO DE 2025||+NE",
                  "1|102|430|CLIENTES (GRUPO)|50,00|0,00",
                  "1|102|700||0,00|50,00",
                  "50|102||TOTAL MES DE FEBRERO DE 2025|50,00|50,00+LE+NE",
              }));
    // The account rows debit 1.000, 242 and 50 in the three blocks, 1.292 together. If the total
    // rows were added too, the report's total checked at the end would come out doubled.
    const printing::ReportRequest& r = f.requests.back();
    EXPECT_EQ(r.job, 225);
    EXPECT_EQ(r.workTitle,
              "DIARIO RESUMEN MENSUAL DE " + date(2025, 1, 1) + " A " + date(2025, 12, 31));
    ASSERT_EQ(f.ui.texts(What::AskNumber), Lines{"Asiento inicial :"});
    // A five-digit field showing 1.
    EXPECT_EQ(f.ui.numberWidths(), std::vector<unsigned>{5});
    // The question proposes 1 even though the answer given is 100.
    for (const auto& e : f.ui.events()) {
        if (e.what == What::AskNumber) {
            EXPECT_EQ(e.initial, 1);
        }
    }
    // Only the account rows add into the report's totals.
    EXPECT_DOUBLE_EQ(f.data.totals[3], 1292);
}

TEST_F(SummaryJournal, SameLineAndFullAccounts) {
    f.entry(2, ymd(2025, 1, 10), {{"4300001", 121}, {"7000000", -121}});
    f.entry(3, ymd(2025, 1, 20), {{"5720000", 121}, {"4300001", -121}});
    // With sameLine the two sides of 4300001 share one row, 121 and 121, where the monthly test
    // above has two. The block total stays at 242.
    EXPECT_EQ(summary("M", 7, true), (Lines{
                                         "1|1||MES DE ENERO DE 2025||+NE",
                                         "1|1|4300001|CLIENTE UNO|121,00|121,00",
                                         "1|1|5720000|BANCO|121,00|0,00",
                                         "1|1|7000000|VENTAS|0,00|121,00",
                                         "50|1||TOTAL MES DE ENERO DE 2025|242,00|242,00+LE+NE",
                                     }));
}

// Regularisation and closing after the last ordinary entry make two blocks
// after December's; an entry of another document kind is taken whole too.
TEST_F(SummaryJournal, YearEndEntriesStandAlone) {
    f.entry(5, ymd(2025, 12, 30), {{"5720000", 10}, {"7000000", -10}});
    // Kind 'R' is regularisation and 'Z' closing. The letter after it is the document kind, which
    // differs between the two closing entries, and both still get their own block.
    f.entry(6, ymd(2025, 12, 31), {{"7000000", 10}, {"5720000", -10}}, 'R', 'X', 901);
    f.entry(7, ymd(2025, 12, 31), {{"5720000", 5}, {"4300000", -5}}, 'Z', 'E', 77);
    f.entry(8, ymd(2025, 12, 31), {{"5720000", 3}, {"4300000", -3}}, 'Z', 'X', 902);
    summary("T", 3);
    EXPECT_EQ(titles(),
              (Lines{"TRIMESTRE 4\xBA DE 2025",
                     "ASIENTO DE REGUL. DE INGRESOS Y GASTOS (" + date(2025, 12, 31) + ")",
                     "ASIENTO DE CIERRE (" + date(2025, 12, 31) + ")",
                     "ASIENTO DE CIERRE (" + date(2025, 12, 31) + ")"}));
    const Lines rows = f.rows({"CUENTA", "DEBE", "HABER"});
    // The last block is the closing of 3, so the one of 5 came before it.
    EXPECT_EQ(rows.back(), "50||3,00|3,00+LE+NE");
}

TEST_F(SummaryJournal, PeriodTitlesAndSeparators) {
    f.entry(1, ymd(2025, 1, 5), {{"5720000", 1}, {"7000000", -1}});
    f.entry(2, ymd(2025, 2, 5), {{"5720000", 2}, {"7000000", -2}});
    f.entry(3, ymd(2025, 4, 5), {{"5720000", 3}, {"7000000", -3}});
    // Page-break item 2 puts "SP" between blocks in place of the "LI" seen with item 1.
    summary("D", 3, false, 2);
    EXPECT_EQ(titles(), (Lines{"DIA " + date(2025, 1, 5), "DIA " + date(2025, 2, 5),
                               "DIA " + date(2025, 4, 5)}));
    Lines separators;
    // Without columns a row is reduced to its leading mark, so separators can be compared whole.
    for (const std::string& row : f.rows({}))
        if (row == "SP" || row == "LI") separators.push_back(row);
    EXPECT_EQ(separators, (Lines{"SP", "SP"})) << "a new page for every block but the first";
    // titles() now sees the second run alone: January and February merge into the first quarter,
    // and April opens the second.
    summary("T", 3);
    EXPECT_EQ(titles(), (Lines{"TRIMESTRE 1\xBA DE 2025", "2 TRIM/2025"}));
}

TEST_F(SummaryJournal, CancelledStartNumbersFromOne) {
    f.entry(1, ymd(2025, 1, 5), {{"5720000", 1}, {"7000000", -1}});
    f.entry(2, ymd(2025, 2, 5), {{"5720000", 2}, {"7000000", -2}});
    Lines numbers;
    // Cancelling the question does not cancel the print: summary() still expects IMPRIMIR to
    // succeed, and the blocks are numbered 1 and 2.
    for (const std::string& row : summary("M", 3, false, 1, std::nullopt))
        numbers.push_back(row.substr(0, 3));
    // Three characters are enough to show mark and number of a block row, "1|2" for the second
    // block. For a total they stop at "50|", and "LI" is shorter than three.
    EXPECT_EQ(numbers, (Lines{"1|1", "1|1", "1|1", "50|", "LI", "1|2", "1|2", "1|2", "50|"}));
}

}  // namespace
}  // namespace vyr::ledger
