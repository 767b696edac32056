/*
 * Exercises the printing of the journal from its options to the rows handed to the report. The job
 * can be given its options, or it asks a callback for them, offering the periods to choose from;
 * an empty answer cancels. It then does the balance check and the renumbering if asked to, filters
 * the journal and gives out its rows with page breaks and rules. The fixture records the report
 * requests, and its rows() turns the last print into text, "SP" being a page break and "+LE" a
 * line ruled above the row.
 */
#include "ledger/journal_print_job.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "journal_print_test_support.h"
#include "ui/desformatea.h"

namespace vyr::ledger {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;
using Rows = std::vector<std::string>;

class JournalPrintJob : public ::testing::Test {
protected:
    // Two balanced entries in January: 121 goes to the customer's debit, and ten days later the
    // same 121 is collected through account 5720000.
    JournalPrintJob() {
        f.entry(1, ymd(2025, 1, 10), {{"4300001", 121}, {"7000000", -121}}, 'M', 'X', 1,
                "VENTA UNO");
        f.entry(2, ymd(2025, 1, 20), {{"5720000", 121}, {"4300001", -121}}, 'M', 'B', 7,
                "COBRO UNO");
    }

    // Prints with `options`, no dialog asked.
    bool print(const JournalPrintOptions& options) {
        // No callback is needed, because the options come from the caller.
        IMPRIMIRDIARIO job(nullptr, nullptr);
        return job.IMPRIMIR(options);
    }
    static std::string date(int y, int m, int d) { return ui::dateText(ymd(y, m, d)); }

    test::JournalPrintCompany f;
};

TEST_F(JournalPrintJob, ColumnSets) {
    const std::vector<printing::CLCOLREPORT> columns = IMPRIMIRDIARIO::FR_DIARIO();
    std::string keys;
    // An asterisk marks the columns printed by default.
    for (const auto& c : columns) keys += c.SCLAVE.name() + (c.SIPORDEFECTO ? "* " : " ");
    EXPECT_EQ(keys,
              "ASIENTO* FECHA* CONCEPTO* CUENTA* TXTCUENTA* DEBE* HABER* DOCU TIPO NOTAS "
              "NOTASORI CNUMERO ");
    // The entry number carries the value 2 here and is still not totalled, while DEBE is.
    EXPECT_EQ(columns[0].SISUMABLE, 2);
    EXPECT_FALSE(columns[0].totalled());
    EXPECT_TRUE(columns[5].totalled());
    EXPECT_EQ(columns[5].NDECIMALES, -1);
    EXPECT_EQ(columns[8].CCABECERA, "T");
    EXPECT_EQ(columns[4].CCABECERA, "Descripci\xF3n");
    EXPECT_DOUBLE_EQ(columns[3].DANCHO, 12.3);
    EXPECT_EQ(columns[3].NANCHODBF, 7);
    for (const auto& c : columns) EXPECT_FALSE(c.SICAMPO) << c.SCLAVE.name();
    core::NDIGITOSCUENTA = 9;
    // Each account digit adds 1.75 to the width: 12.3 + 2 * 1.75 = 15.8 for nine digits.
    EXPECT_DOUBLE_EQ(IMPRIMIRDIARIO::FR_DIARIO()[3].DANCHO, 15.8);
    EXPECT_EQ(IMPRIMIRDIARIO::FR_DIARIO()[3].NANCHODBF, 9);
    const std::vector<printing::CLCOLREPORT> summary = IMPRIMIRDIARIO::FR_DIARIORESUMEN();
    EXPECT_DOUBLE_EQ(summary[1].DANCHO, 15.8);
    std::string fields;
    // "=field" marks the columns read straight from a table field; in the full layout above there
    // are none.
    for (const auto& c : summary) fields += c.SCLAVE.name() + (c.SICAMPO ? "=field " : " ");
    EXPECT_EQ(fields, "ASIENTO CUENTA=field TITULO DEBE=field HABER=field ");
    // The digits are global to the program, so they go back to seven for the tests that follow.
    core::NDIGITOSCUENTA = 7;
}

// The classic layout prints no head row and rules a line above each
// entry's first line; the other prints the heads with their date, number
// and text over lines with neither.
TEST_F(JournalPrintJob, ClassicAndHeadRowLayouts) {
    ASSERT_TRUE(print(test::year2025()));
    const printing::ReportRequest& r = f.requests.back();
    EXPECT_EQ(r.job, 226);
    EXPECT_EQ(r.workTitle, "DIARIO DE " + date(2025, 1, 1) + " A " + date(2025, 12, 31));
    EXPECT_TRUE(r.withDirectives && r.withoutLines);
    EXPECT_EQ(r.orientation, 1) << "portrait";
    const std::vector<std::string> keys{"ASIENTO",   "FECHA", "CONCEPTO", "CUENTA",
                                        "TXTCUENTA", "DEBE",  "HABER",    "TIPO"};
    const std::string d1 = "10/01/2025", d2 = "20/01/2025";
    // In this layout the entry's number, date and text are repeated on each of its lines. "+LE"
    // follows the last column asked for and shows on the first line of each entry.
    EXPECT_EQ(f.rows(keys), (Rows{
                                "1|1|" + d1 + "|VENTA UNO|4300001|CLIENTE UNO|121,00|0,00|Ext+LE",
                                "1|1|" + d1 + "|VENTA UNO|7000000|VENTAS|0,00|121,00|Ext",
                                "1|2|" + d2 + "|COBRO UNO|5720000|BANCO|121,00|0,00|B+LE",
                                "1|2|" + d2 + "|COBRO UNO|4300001|CLIENTE UNO|0,00|121,00|B",
                            }));
    JournalPrintOptions heads = test::year2025();
    heads.formatoClasico = false;
    // A text of its own for one line, with a document number. In the layout with heads it prints
    // on that line and leaves the entry's text on the head row.
    f.addText('X', 1, " ", "7000000", "LINEA DE VENTAS", "DOC-7");
    ASSERT_TRUE(print(heads));
    EXPECT_EQ(f.rows({"ASIENTO", "FECHA", "CONCEPTO", "DOCU", "CUENTA", "DEBE", "HABER", "TIPO"}),
              (Rows{
                  "1|1|" + d1 + "|VENTA UNO|||0,00|0,00|+LE",
                  "1|0||||4300001|121,00|0,00|Ext",
                  "1|0||LINEA DE VENTAS|DOC-7|7000000|0,00|121,00|Ext",
                  "1|2|" + d2 + "|COBRO UNO|||0,00|0,00|+LE",
                  "1|0||||5720000|121,00|0,00|B",
                  "1|0||||4300001|0,00|121,00|B",
              }));
}

TEST_F(JournalPrintJob, NegativeTextLinePrintsOnTheOtherSide) {
    // The last argument, "S", marks the text as negative. The debit of 121 prints as a credit of
    // -121, which leaves debit less credit at 121, and the other line is not touched.
    f.addText('X', 1, " ", "4300001", "ABONO", "", "", "S");
    ASSERT_TRUE(print(test::year2025()));
    const Rows rows = f.rows({"CUENTA", "DEBE", "HABER"});
    EXPECT_EQ(rows[0], "1|4300001|0,00|-121,00+LE");
    EXPECT_EQ(rows[1], "1|7000000|0,00|121,00");
}

// Page breaks: before the row that meets the rule, which the next call
// hands on; only "Cada asiento" restarts the carried totals.
TEST_F(JournalPrintJob, PageBreakRules) {
    // Entries 2 and 3 share 20 January, entry 4 falls in April and entry 5 in May, so that each
    // rule gives a different set of breaks.
    f.entry(3, ymd(2025, 1, 20), {{"5720000", 5}, {"7000000", -5}});
    f.entry(4, ymd(2025, 4, 2), {{"5720000", 6}, {"7000000", -6}});
    f.entry(5, ymd(2025, 5, 2), {{"5720000", 7}, {"7000000", -7}});
    // "+LE" rules the first line of an entry, but not one printed right
    // after a page break.
    const struct {
        int rule;
        Rows rows;
    } cases[] = {
        {1, {"1|1+LE", "1|1", "1|2+LE", "1|2", "1|3+LE", "1|3", "1|4+LE", "1|4", "1|5+LE", "1|5"}},
        {2,
         {"1|1+LE", "1|1", "1|2+LE", "1|2", "1|3+LE", "1|3", "SP", "1|4", "1|4", "SP", "1|5",
          "1|5"}},
        {3,
         {"1|1+LE", "1|1", "1|2+LE", "1|2", "1|3+LE", "1|3", "SP", "1|4", "1|4", "1|5+LE", "1|5"}},
        {4,
         {"1|1+LE", "1|1", "SP", "51|2", "1|2", "SP", "51|3", "1|3", "SP", "51|4", "1|4", "SP",
          "51|5", "1|5"}},
        {5,
         {"1|1+LE", "1|1", "SP", "1|2", "1|2", "1|3+LE", "1|3", "SP", "1|4", "1|4", "SP", "1|5",
          "1|5"}},
    };
    for (const auto& c : cases) {
        JournalPrintOptions o = test::year2025();
        // Rule 1 never breaks, 2 breaks on a new month, 3 on a new quarter, 4 on each entry and 5
        // on a new day. April and May are one quarter, so rule 3 breaks before entry 4 alone;
        // entries 2 and 3 share their day, so rule 5 keeps them together. Under rule 4 the first
        // row after a break starts with 51 in place of 1, which is where the carried totals
        // restart.
        o.saltoHoja = c.rule;
        ASSERT_TRUE(print(o));
        EXPECT_EQ(f.rows({"ASIENTO"}), c.rows) << "rule " << c.rule;
    }
}

TEST_F(JournalPrintJob, MonthBreaksAcrossTheYear) {
    f.entry(3, ymd(2024, 11, 5), {{"5720000", 5}, {"7000000", -5}});
    f.entry(4, ymd(2024, 12, 5), {{"5720000", 6}, {"7000000", -6}});
    f.entry(5, ymd(2025, 2, 5), {{"5720000", 7}, {"7000000", -7}});
    JournalPrintOptions o = test::year2025();
    // The range spans two years, and the rows come by date and not by number: 3, 4, 1, 2, 5. From
    // December to January the month goes down from 12 to 1, and this still has to count as a new
    // month.
    o.desde = ymd(2024, 11, 1);
    o.hasta = ymd(2025, 2, 28);
    o.saltoHoja = 2;
    ASSERT_TRUE(print(o));
    EXPECT_EQ(f.rows({"ASIENTO"}), (Rows{"1|3+LE", "1|3", "SP", "1|4", "1|4", "SP", "1|1", "1|1",
                                         "1|2+LE", "1|2", "SP", "1|5", "1|5"}));
}

// Renumbering first numbers the range's entries by date.
TEST_F(JournalPrintJob, RenumbersBeforePrinting) {
    // The numbers run against the dates: 9 comes the day before 4. Without renumbering they print
    // as they are, in date order.
    f.entry(9, ymd(2025, 3, 1), {{"5720000", 5}, {"7000000", -5}});
    f.entry(4, ymd(2025, 3, 2), {{"5720000", 6}, {"7000000", -6}});
    JournalPrintOptions o = test::year2025();
    ASSERT_TRUE(print(o));
    EXPECT_EQ(f.rows({"ASIENTO"}),
              (Rows{"1|1+LE", "1|1", "1|2+LE", "1|2", "1|9+LE", "1|9", "1|4+LE", "1|4"}));
    o.renumerar = true;
    ASSERT_TRUE(print(o));
    // Entry 9 becomes 3, and the one after it keeps the number 4, now by its date.
    EXPECT_EQ(f.rows({"ASIENTO"}),
              (Rows{"1|1+LE", "1|1", "1|2+LE", "1|2", "1|3+LE", "1|3", "1|4+LE", "1|4"}));
}

// The range and the kinds' filter choose the rows; a date past the range
// ends the print even when later rows would pass the filter.
TEST_F(JournalPrintJob, RangeAndFilter) {
    f.entry(3, ymd(2024, 12, 31), {{"5720000", 5}, {"7000000", -5}});
    f.entry(4, ymd(2025, 1, 15), {{"5720000", 6}, {"7000000", -6}}, 'M', 'E', 40);
    JournalPrintOptions o = test::year2025();
    // The last day belongs to the range: entry 4, dated 15 January, prints. Entry 3 lies one day
    // before the start.
    o.hasta = ymd(2025, 1, 15);
    o.filtro = "tipo$'EX'";
    ASSERT_TRUE(print(o));
    EXPECT_EQ(f.rows({"ASIENTO"}), (Rows{"1|1+LE", "1|1", "1|4+LE", "1|4"}));
    EXPECT_EQ(f.journal().FILTER(), "tipo$'EX'") << "left for the caller to put back";
    // The start is now later than the end, so no row can be in range. The print still succeeds,
    // with nothing in it.
    o.desde = ymd(2025, 2, 1);
    ASSERT_TRUE(print(o));
    EXPECT_TRUE(f.rows({"ASIENTO"}).empty());
}

// From a filtering journal window (an expression, or the list's record
// filter, a predicate without text): no periods, no page, every filtered
// row of any date.
TEST_F(JournalPrintJob, FilteredJournalPrintsItsRows) {
    f.entry(3, ymd(2019, 6, 1), {{"5720000", 5}, {"7000000", -5}});
    const std::function<void()> filters[] = {
        [this] { ASSERT_TRUE(f.journal().SETFILTER("asiento<>2")); },
        [this] {
            // Entries take three records each, a head and two lines, so records 4 to 6 are entry
            // 2. Both ways of filtering thus hide the same entry.
            f.journal().SETFILTER([](dbf::DBSERVER& t) { return t.RECNO() < 4 || t.RECNO() > 6; });
        },
    };
    for (const auto& filter : filters) {
        filter();
        bool asked = false;
        IMPRIMIRDIARIO job(
            nullptr, [&](const std::vector<accounting::PeriodoContable>& periods, bool byPeriod) {
                asked = true;
                EXPECT_TRUE(periods.empty());
                EXPECT_FALSE(byPeriod);
                JournalPrintOptions o = test::year2025();
                // A range wide enough for the entry of 2019, so that the filter alone decides
                // which rows print.
                o.desde = ymd(1900, 1, 1);
                o.hasta = ymd(2100, 12, 31);
                return std::optional<JournalPrintOptions>(o);
            });
        ASSERT_TRUE(job.IMPRIMIR());
        EXPECT_TRUE(asked);
        EXPECT_EQ(f.rows({"ASIENTO"}), (Rows{"1|3+LE", "1|3", "1|1+LE", "1|1"}));
        // The next round sets its own filter and must not inherit this one.
        f.journal().CLEARFILTER();
    }
}

TEST_F(JournalPrintJob, NothingPrinted) {
    std::vector<accounting::PeriodoContable> offered;
    IMPRIMIRDIARIO cancelled(nullptr,
                             [&](const std::vector<accounting::PeriodoContable>& periods, bool) {
                                 // Copied, because the list is looked at after the job has
                                 // returned.
                                 offered = periods;
                                 return std::optional<JournalPrintOptions>();
                             });
    EXPECT_FALSE(cancelled.IMPRIMIR());
    ASSERT_EQ(offered.size(), 1u);
    // The one period offered starts on the date of the first entry, not on 1 January.
    EXPECT_EQ(offered[0].inicio, ymd(2025, 1, 10));
    EXPECT_TRUE(f.ui.events().empty()) << "a cancelled dialog shows nothing";

    // Stopped at the balance check.
    f.addRow('X', 2, "5720000", 0.5, ymd(2025, 1, 20), 2);
    JournalPrintOptions checked = test::year2025();
    checked.controlDescuadre = true;
    f.ui.answerNo();
    EXPECT_FALSE(print(checked));
    // The answer "no" ends the job after one question. The wait message must be closed on this way
    // out too, and no report has been requested by either job.
    EXPECT_EQ(f.ui.texts(What::Ask).size(), 1u);
    EXPECT_FALSE(f.ui.waitIsOpen());
    EXPECT_TRUE(f.requests.empty());
}

// An empty journal still has the current year as its period: the print
// offers it and comes out empty.
TEST(JournalPrintJobWithoutData, PrintsAnEmptyReport) {
    test::JournalPrintCompany f;
    // The period is taken from today's date, so the expected year is worked out and not written
    // down.
    const int year = runtime::Date::today().year();
    IMPRIMIRDIARIO job(nullptr, [year](const std::vector<accounting::PeriodoContable>& periods,
                                       bool byPeriod) {
        // The choice by period is offered here, while a journal that comes in with a filter is
        // offered no periods.
        EXPECT_TRUE(byPeriod);
        EXPECT_EQ(periods,
                  (std::vector<accounting::PeriodoContable>{{ymd(year, 1, 1), ymd(year, 12, 31)}}));
        JournalPrintOptions o = test::year2025();
        o.desde = periods[0].inicio;
        o.hasta = periods[0].fin;
        // With no rows the amounts add up to zero, so the check passes without a question.
        o.controlDescuadre = true;
        return std::optional<JournalPrintOptions>(o);
    });
    EXPECT_TRUE(job.IMPRIMIR());
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    // The report is still requested, with no rows in it, which sets it apart from a cancelled
    // print.
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_TRUE(f.data.rows.empty());
}

}  // namespace
}  // namespace vyr::ledger
