/*
 * Checks the state kept for the columns of a report between choosing a base year and running it.
 * BASEACTUALIZA fills one state per column with a default period and title, and can be called
 * again on the same states for another year. What the user changed is held beside the defaults,
 * with flags that decide which is active. applyRunColumns finally writes the active values into
 * the columns.
 */
#include "reports/run_columns.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dates.h"

namespace vyr::reports {
namespace {

using vyr::test::ymd;

ReportColumn column(std::string header, std::string period, std::string contents = "S") {
    ReportColumn c;
    c.CABECERA = std::move(header);
    c.OPERACION = std::move(period);
    c.CONTENIDO = std::move(contents);
    c.DECIMALES = "A";
    return c;
}

// Default titles have to be worked out again for each base year, because a header may contain
// {año}.
std::vector<std::string> titles(const std::vector<ReportColumn>& columns, int year) {
    std::vector<std::string> t;
    for (const ReportColumn& c : columns) t.push_back(columnDefaultTitle(c, year, {}));
    return t;
}

TEST(RunColumns, ANewBaseYearMovesWhatTheUserLeftAlone) {
    settings::programSettings().SIANALITICA = false;
    std::vector<ReportColumn> columns = {column(runtime::w1252("Año {año}"), "011 00313 00"),
                                         column(runtime::w1252("Cambiada {año}"), "011 00313 00"),
                                         column("Diferencia", "C2-C1", "O")};
    // The states start empty, and the first call creates one for each column.
    std::vector<RunColumnState> states;
    BASEACTUALIZA(columns, states, 2023, titles(columns, 2023));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states[0].hasPeriod);
    EXPECT_FALSE(states[2].hasPeriod);
    EXPECT_EQ(states[0].activePeriod(), (RunPeriod{ymd(2023, 1, 1), ymd(2023, 3, 31)}));
    EXPECT_EQ(states[0].activeTitle(), runtime::w1252("Año 2023"));
    // The user changes the second column's period and title.
    states[1].periodChanged = true;
    states[1].changedPeriod = {ymd(2022, 5, 1), ymd(2022, 5, 31)};
    states[1].titleChanged = true;
    states[1].changedTitle = "Mayo";
    // Same states, new year: the first column moves to 2024, while the second keeps the user's May
    // 2022 and title. Its defaults still move behind them.
    BASEACTUALIZA(columns, states, 2024, titles(columns, 2024));
    EXPECT_EQ(states[0].activePeriod(), (RunPeriod{ymd(2024, 1, 1), ymd(2024, 3, 31)}));
    EXPECT_EQ(states[0].activeTitle(), runtime::w1252("Año 2024"));
    EXPECT_EQ(states[1].activePeriod(), (RunPeriod{ymd(2022, 5, 1), ymd(2022, 5, 31)}));
    EXPECT_EQ(states[1].defaultPeriod, (RunPeriod{ymd(2024, 1, 1), ymd(2024, 3, 31)}));
    EXPECT_EQ(states[1].activeTitle(), "Mayo");
    EXPECT_EQ(states[1].defaultTitle, "Cambiada 2024");
    EXPECT_EQ(states[2].activeTitle(), "Diferencia");
}

TEST(RunColumns, PeriodDatesFromTheColumnText) {
    const struct {
        const char* period;
        int year;
        RunPeriod expected;
    } cases[] = {
        {"312 0 312 0 ", 2024, {ymd(2024, 2, 29), ymd(2024, 2, 29)}},
        {"312 0 312 0 ", 2023, {ymd(2023, 2, 28), ymd(2023, 2, 28)}},
        {"0101-13112 0", 2025, {ymd(2024, 1, 1), ymd(2025, 12, 31)}},
        {"", 2025, {ymd(2025, 1, 1), ymd(2025, 1, 1)}},
    };
    for (const auto& c : cases) {
        std::vector<ReportColumn> columns = {column("X", c.period)};
        std::vector<RunColumnState> states;
        BASEACTUALIZA(columns, states, c.year, {"X"});
        EXPECT_EQ(states[0].activePeriod(), c.expected) << c.period << " " << c.year;
    }
}

TEST(RunColumns, MovingPeriodsKeepsMonthEnds) {
    std::vector<ReportColumn> columns = {column("T", "0101 03103 0"), column("O", "", "O")};
    std::vector<RunColumnState> states;
    BASEACTUALIZA(columns, states, 2025, {"T", "O"});
    // Three months on, 31 March becomes 30 June. The result is marked as a user change, so a later
    // base year would not replace it. The column without a period is passed over and stays
    // unmarked.
    moveRunPeriods(states, 3);
    EXPECT_TRUE(states[0].periodChanged);
    EXPECT_EQ(states[0].activePeriod(), (RunPeriod{ymd(2025, 4, 1), ymd(2025, 6, 30)}));
    EXPECT_FALSE(states[1].hasPeriod);
    EXPECT_FALSE(states[1].periodChanged);
}

TEST(RunColumns, AcceptingFillsDecimalsPeriodAndTitle) {
    std::vector<ReportColumn> columns = {column("E", "0101 03103 0"), column("P", "0101 03103 0"),
                                         column("F", "C1", "P")};
    columns[0].ENEUROSCOLUMNA = true;
    columns[1].ENEUROSCOLUMNA = false;
    columns[2].DECIMALES = "1";
    std::vector<RunColumnState> states;
    BASEACTUALIZA(columns, states, 2025, {"E", "P", "F"});
    // The flag decides, not the text: a title changed to empty must stay empty and not fall back
    // to "P".
    states[1].titleChanged = true;
    states[1].changedTitle = "";
    applyRunColumns(columns, states);
    // With DECIMALES "A" the count follows ENEUROSCOLUMNA, 2 when true and 0 when false; "1" is
    // taken as the number itself.
    EXPECT_EQ(columns[0].NDECIMALES, 2);
    EXPECT_EQ(columns[1].NDECIMALES, 0);
    EXPECT_EQ(columns[2].NDECIMALES, 1);
    EXPECT_EQ(columns[0].DESDE, ymd(2025, 1, 1));
    EXPECT_EQ(columns[0].HASTA, ymd(2025, 3, 31));
    EXPECT_EQ(columns[0].TITULOCOLUMNA, "E");
    EXPECT_EQ(columns[1].TITULOCOLUMNA, "");
    // A column without a period gets no dates.
    EXPECT_TRUE(columns[2].DESDE.empty());
}

TEST(RunColumns, CompaniesTextPutsTheOpenCompanyFirst) {
    ReportColumn c = column("X", "");
    c.EMPRESAS = {{7, "SIETE", true}, {1, "UNA", true}, {9, "NUEVE", true}};
    // The open company, 1, is moved to the front under the given name, and the others follow by
    // number in their stored order. When it is not among them, the name does not appear.
    EXPECT_EQ(companiesText(c, 1, "ACTUAL"), "ACTUAL+7+9");
    c.EMPRESAS = {{7, "SIETE", true}};
    EXPECT_EQ(companiesText(c, 1, "ACTUAL"), "7");
    c.EMPRESAS = {};
    EXPECT_EQ(companiesText(c, 1, "ACTUAL"), "");
    EXPECT_EQ(CAMBIASN("S"), "N");
    EXPECT_EQ(CAMBIASN("N"), "S");
    // A blank counts as not "S", so switching it gives "S".
    EXPECT_EQ(CAMBIASN(" "), "S");
}

}  // namespace
}  // namespace vyr::reports
