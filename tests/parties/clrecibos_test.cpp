/*
 * Exercises a party's receipt schedule from editing to expansion. Lines live in ANUEVOS, GRABAR
 * writes them to table 43 together with one row for the dates, and the constructor with a kind and
 * number reads them back. A list attached with PONLV supplies the selected line for deleting,
 * copying and moving. AGREGACLAVES then turns the schedule into receipt rows for one month,
 * numbered on from the last receipt given.
 */
#include "parties/clrecibos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting_company.h"
#include "data/fadjuntos.h"
#include "data/table_numbers.h"
#include "parties/receipt_work_table.h"
#include "recording_list.h"
#include "runtime/text.h"
#include "support/dates.h"
#include "table_rows.h"

namespace vyr::parties {
namespace {

using vyr::test::ymd;

// Month 0 stands for every month and year 0 for every year; the flag asks for a receipt of its own
// from this line on.
ReceiptLine line(double month, double year, std::string amount, std::string description,
                 bool separate = false) {
    ReceiptLine l;
    l.MES = month;
    l.EJERCICIO = year;
    l.IMPORTE = std::move(amount);
    l.CONCEPTO = std::move(description);
    l.RSEPARADO = separate;
    return l;
}

// The live rows of table 43 as an independent reader sees them.
std::vector<std::string> scheduleRows(test::AccountingCompany& company) {
    return test::tableRows(*company.registry.N<data::FRECIBOS>(data::kRecibos),
                           "TIPO,AGENTE,TIPOAP,MES,EJERCICIO,IMPORTE,CONCEPTO,RSEPARADO");
}

using test::RecordingList;

TEST(Clrecibos, SavingTwiceRewritesTheSameRecordsAndDatesReadBack) {
    test::AccountingCompany company(7);
    CLRECIBOS schedule("C", 7);
    schedule.ANUEVOS = {line(0, 0, "{CUOTA1}", "CUOTA"), line(3, 2024, "50", ""),
                        line(0, 0, "", "EXTRA", true)};
    EXPECT_TRUE(schedule.GRABAR(7, ymd(2024, 3, 15), {}));
    schedule.ANUEVOS[1].IMPORTE = "60";
    // The second save uses the records of the first: there are still four rows, with 60 in place
    // of 50 and the end date filled in.
    EXPECT_TRUE(schedule.GRABAR(7, ymd(2024, 3, 15), ymd(2024, 12, 31)));

    // The row of type F holds both dates in its description and comes before the A rows, one for
    // each line. The separator shows as C2 B7 because the rows are read back as UTF-8, whereas the
    // stored text has the single byte B7.
    EXPECT_EQ(scheduleRows(company),
              (std::vector<std::string>{"C|7|F|None|None||15/03/2024\xC2\xB7"
                                        "31/12/2024|None",
                                        "C|7|A|0|0|{CUOTA1}|CUOTA|None", "C|7|A|3|2024|60||None",
                                        "C|7|A|0|0||EXTRA|1"}));
    const CLRECIBOS again("C", 7);
    EXPECT_EQ(again.ALTA, ymd(2024, 3, 15));
    EXPECT_EQ(again.BAJA, ymd(2024, 12, 31));
    ASSERT_EQ(again.ANUEVOS.size(), 3u);
    EXPECT_EQ(again.IMPORTE(2), "60");
    EXPECT_TRUE(again.RSEPARADO(3));
    EXPECT_EQ(again.MES(9), 0) << "a line that does not exist";
    EXPECT_EQ(again.CONCEPTO(0), "");
    EXPECT_TRUE(CLRECIBOS("P", 7).ANUEVOS.empty()) << "a supplier with the same number";
}

TEST(Clrecibos, RemovingMovingAndEmptyingTheSchedule) {
    test::AccountingCompany company(7);
    {
        CLRECIBOS schedule("P", 2);
        schedule.ANUEVOS = {line(1, 0, "1", "A"), line(2, 0, "2", "B"), line(3, 0, "3", "C")};
        EXPECT_TRUE(schedule.GRABAR(2, ymd(2024, 1, 1), {}));
    }
    // A new object, so the lines edited below come from the table and not from the one that saved
    // them.
    CLRECIBOS schedule("P", 2);
    RecordingList list;
    schedule.PONLV(&list);
    list.selection = 2;
    // B goes and the selection stays at 2, now on C; moving that up gives C, A. The next save must
    // therefore also drop the third line's old row.
    schedule.BORRAACTUAL();  // the second of three
    EXPECT_EQ(list.selection, 2);
    schedule.ARRIBA();  // the old third line goes to the top
    EXPECT_EQ(list.selection, 1);
    EXPECT_TRUE(schedule.GRABAR(2, ymd(2024, 1, 1), {}));
    EXPECT_EQ(scheduleRows(company),
              (std::vector<std::string>{"P|2|F|None|None||01/01/2024\xC2\xB7  /  /|None",
                                        "P|2|A|3|0|3|C|None", "P|2|A|1|0|1|A|None"}));
    schedule.ANUEVOS.clear();
    // Without lines and dates even the F row is removed, so an emptied schedule leaves no trace in
    // the table.
    EXPECT_TRUE(schedule.GRABAR(2, {}, {}));
    EXPECT_TRUE(scheduleRows(company).empty()) << "no lines and no dates: nothing left";
}

TEST(Clrecibos, DatesRowsOfOtherFormsStillRead) {
    // Two-digit years are read into this century, a text without the separator is a start date
    // alone, and blank dates give empty ones. Writing always uses four-digit years and keeps a
    // blank end at full width.
    const struct {
        const char* text;
        runtime::Date start, end;
    } cases[] = {
        {"15/03/24\xB7  /  /  ", ymd(2024, 3, 15), {}},
        {"15/03/2024\xB7"
         "10/08/2024",
         ymd(2024, 3, 15), ymd(2024, 8, 10)},
        {"  /  /    \xB7  /  /    ", {}, {}},
        {"01/02/2024", ymd(2024, 2, 1), {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        const auto [start, end] = readReceiptDates(c.text);
        EXPECT_EQ(start, c.start) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
    EXPECT_EQ(receiptDatesText(ymd(2024, 3, 15), {}), "15/03/2024\xB7  /  /    ");
}

TEST(Clrecibos, ListShowsAllMonthsAutomaticAmountsAndFlags) {
    test::AccountingCompany company(7);
    CLRECIBOS schedule("C");
    RecordingList list;
    schedule.PONLV(&list);
    schedule.ANUEVOS = {line(0, 0, "", "  ", true), line(4, 2025, "12,5", " CUOTA ")};
    // The lines were set after the list was attached, so they appear only with this call; its
    // argument is the line to select.
    schedule.MUESTRALV(2);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0], (std::vector<std::string>{"1", "Todos", "Todos", "<autom\xE1tico>",
                                                      "<autom\xE1tico>", "SI"}));
    EXPECT_EQ(list.rows[1], (std::vector<std::string>{"2", "4", "2025", "12,5", "CUOTA", "NO"}));
    EXPECT_EQ(list.selection, 2);
    ASSERT_EQ(list.columns.size(), 6u);
    EXPECT_EQ(list.columns[4].width, 41);

    list.selection = 1;
    schedule.COPIAACTUAL();
    EXPECT_EQ(schedule.ANUEVOS.size(), 3u);
    EXPECT_EQ(list.selection, 3);
    list.selection = 3;
    schedule.ABAJO();  // the last line cannot go down
    EXPECT_EQ(schedule.ANUEVOS.back().MES, 0);
}

// Expansion of one party for a month: {receipt, from, to, amount} per row.
struct Row {
    double receipt;
    runtime::Date from, to;
    std::string amount;
    bool operator==(const Row&) const = default;
};

// `last` goes in as the last receipt number used and comes out as the new one, so several parties
// can be numbered in sequence. The 9 is the party's record, expected in REGISTRO of each row.
std::vector<Row> expand(const CLRECIBOS& schedule, int month, int year, double& last) {
    ReceiptWorkTable work;
    last = schedule.AGREGACLAVES(work.table(), 9, month, year, last);
    std::vector<Row> rows;
    for (work.table().GOTOP(); !work.table().EOF_(); work.table().SKIP(1)) {
        EXPECT_EQ(work.table().FIELDGET("REGISTRO").asNumber(), 9);
        rows.push_back({work.table().FIELDGET("RECIBO").asNumber(),
                        work.table().FIELDGET("FINICIO").asDate(),
                        work.table().FIELDGET("FFINAL").asDate(),
                        std::string(runtime::rtrim(work.table().FIELDGET("CIMPORTE").asString()))});
    }
    return rows;
}

TEST(Clrecibos, ExpansionFollowsTheScheduleDates) {
    test::AccountingCompany company(7);
    // A receipt starts on the later of the 1st and the schedule's start: 15 March in the first
    // case. Its end is the month's last day, or the schedule's end date if there is one, even in a
    // later month: May with an end of 10 August runs to that day. A month outside the dates, or a
    // schedule without a start, adds no row and leaves `last` at 4.
    const struct {
        runtime::Date start, end;
        int month;
        std::vector<Row> rows;
        double last;
    } cases[] = {
        {ymd(2024, 3, 15), {}, 3, {{5, ymd(2024, 3, 15), ymd(2024, 3, 31), "10"}}, 5},
        {ymd(2024, 3, 15), {}, 2, {}, 4},
        {ymd(2024, 1, 1), ymd(2024, 5, 10), 5, {{5, ymd(2024, 5, 1), ymd(2024, 5, 10), "10"}}, 5},
        {ymd(2024, 1, 1), ymd(2024, 5, 10), 6, {}, 4},
        {ymd(2024, 1, 1), ymd(2024, 8, 10), 5, {{5, ymd(2024, 5, 1), ymd(2024, 8, 10), "10"}}, 5},
        {{}, {}, 5, {}, 4},
    };
    for (const auto& c : cases) {
        CLRECIBOS schedule("C");
        schedule.ALTA = c.start;
        schedule.BAJA = c.end;
        schedule.ANUEVOS = {line(0, 0, "10", "")};
        double last = 4;
        EXPECT_EQ(expand(schedule, c.month, 2024, last), c.rows) << c.month;
        EXPECT_EQ(last, c.last) << c.month;
    }
}

TEST(Clrecibos, FlaggedLinesOpenReceiptsAndLinesApplyByMonthAndYear) {
    test::AccountingCompany company(7);
    CLRECIBOS schedule("C");
    schedule.ALTA = ymd(2020, 1, 1);
    schedule.ANUEVOS = {line(0, 0, "1", "", true),  // a flag on the first line does nothing
                        line(3, 0, "2", "", true),    line(0, 2024, "3", ""),   line(4, 0, "4", ""),
                        line(0, 2023, "5", "", true), line(0, 0, "6", "", true)};
    double last = 0;
    const std::vector<Row> rows = expand(schedule, 3, 2024, last);
    std::vector<std::pair<double, std::string>> got;
    for (const Row& r : rows) got.emplace_back(r.receipt, r.amount);
    EXPECT_EQ(
        got, (std::vector<std::pair<double, std::string>>{{1, "1"}, {2, "2"}, {2, "3"}, {3, "6"}}));
    EXPECT_EQ(last, 3);
}

}  // namespace
}  // namespace vyr::parties
