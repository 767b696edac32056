#include "reports/report_definition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/globals.h"

#include "reports/report_columns.h"
#include "reports/report_lines.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dates.h"
#include "support/temp_dir.h"

namespace vyr::reports {
namespace {

using test::ymd;

const std::string kDot = "\xB7";

std::string row(std::vector<std::string> fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? kDot : "") + fields[i];
    return text;
}

TEST(ColumnRows, ReadPadsRowsAndWriteKeepsFourteenFields) {
    EXPECT_TRUE(readColumnRows("").empty());
    EXPECT_TRUE(readColumnRows(" ").empty());
    const auto rows = readColumnRows(row({"Saldo", "14", "A", "D", "S", "N", "N", "S", "S"}) +
                                     "\r\n" + row({"Diferencia", "12"}) + "\r\n");
    // A memo ending in CR LF has one more, empty row.
    ASSERT_EQ(rows.size(), 3u);
    for (const ColumnRow& r : rows) EXPECT_EQ(r.size(), kColumnRowFields);
    EXPECT_EQ(rows[0][8], "S");
    EXPECT_EQ(rows[0][9], "");
    EXPECT_EQ(rows[2][0], "");

    const std::string written = columnRowsText(
        {{"Saldo   ", "14", "A", "D", "S", "N", "N", "S", "S", " 1 1 0313 3 0", "3", "N", "", ""}});
    EXPECT_EQ(written, row({"Saldo", "14", "A", "D", "S", "N", "N", "S", "S", " 1 1 0313 3 0", "3",
                            "N", "", ""}));
    EXPECT_EQ(readColumnRows(written)[0].size(), kColumnRowFields);
    EXPECT_EQ(columnRowsText({}), "");
    EXPECT_EQ(columnRowsText({{"A", "x"}}),
              row({"A", "0", "", "", "", "", "", "", "", "", "", "", "", ""}));
}

TEST(ColumnRows, FilterKeepsItsSeparatorsAsColons) {
    EXPECT_EQ(columnFilterText("T"), "");
    EXPECT_EQ(columnFilterText("T" + kDot + "-4300001"), "T:-4300001");
    EXPECT_EQ(filterOfColumn("T:-4300001"), "T" + kDot + "-4300001");
}

TEST(ColumnPeriod, PairsReadWithBlanksAndOffsets) {
    // The first quarter as the automatic split writes it.
    const ColumnPeriod quarter = readPeriod("011 00313 00");
    EXPECT_EQ(periodDates(quarter, 2025), std::make_pair(ymd(2025, 1, 1), ymd(2025, 3, 31)));
    // A period from the year before the base year, pairs right-aligned.
    const ColumnPeriod spanning = readPeriod(" 1 7-13112 0");
    EXPECT_EQ(periodDates(spanning, 2025), std::make_pair(ymd(2024, 7, 1), ymd(2025, 12, 31)));
    // Days past a month's end are lowered; days and months out of range are 1.
    EXPECT_EQ(periodDates(readPeriod("3213 0292  0"), 2025),
              std::make_pair(ymd(2025, 1, 1), ymd(2025, 2, 28)));
    EXPECT_EQ(periodDates(readPeriod("012  0292  0"), 2024).second, ymd(2024, 2, 29));
}

// A base year that gives no date (empty while typed, or an offset taking it
// below year 1) puts today in its place; the other end keeps its own date.
TEST(ColumnPeriod, DateWithoutAYearIsToday) {
    const runtime::Date today = runtime::Date::today();
    EXPECT_EQ(periodDates(readPeriod("011 00313 00"), 0), std::make_pair(today, today));
    EXPECT_EQ(periodDates(readPeriod(" 1 7-13112 0"), 1), std::make_pair(today, ymd(1, 12, 31)));
}

TEST(ReportKinds, DocumentKindsKeepTheirOrder) {
    EXPECT_EQ(documentKindsText(true, true, true, true), "REBX");
    EXPECT_EQ(documentKindsText(false, true, false, true), "EX");
    EXPECT_EQ(lineDocumentKinds(true, true, true, true), "");
    EXPECT_EQ(lineDocumentKinds(false, false, false, false), "");
    EXPECT_EQ(lineDocumentKinds(true, false, true, false), "EB");
}

TEST(LineOperations, DecodeWholeRecordsAndWriteThemBack) {
    const std::string record = "1 1 7 VENTAS        0 ";
    ASSERT_EQ(record.size(), 22u);
    const auto one = INFLEEOP(record);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], (LineOperation{1, 1, 7, "VENTAS        ", 0}));
    // 45 characters: two records, the last character ignored.
    EXPECT_EQ(INFLEEOP(record + record + "X").size(), 2u);
    EXPECT_TRUE(INFLEEOP("").empty());
    // Right-aligned numbers read the same.
    EXPECT_EQ(INFLEEOP(" 5 1 3430            5")[0].block, 5);
    EXPECT_EQ(INFLEEOP(" 5 1 3430            5")[0].column, 5);
    EXPECT_EQ(operationsText(one), record);
    EXPECT_EQ(operationsText({{0, 2, 3, "4300000000000000", 12}}), "0 2 3 4300000000000012");
}

TEST(AccountLineText, TemplateOrCodeAndTitle) {
    const std::string title = "CLIENTE UNO    ";
    EXPECT_EQ(accountLineText("Clientes {%c %T}", "4300001", "430.0001", title),
              "4300001 CLIENTE UNO    ");
    EXPECT_EQ(accountLineText("{%C - %t}", "4300001", "430.0001", title), "4300001 - CLIENTE UNO");
    EXPECT_EQ(accountLineText("Clientes", "4300001", "430.0001", title),
              "430.0001 - CLIENTE UNO    ");
    EXPECT_EQ(accountLineText("Clientes {%c", "4300001", "430.0001", title),
              "430.0001 - CLIENTE UNO    ");
}

TEST(ReportColumns, TokensOfFormulas) {
    using T = FormulaToken;
    struct Case {
        const char* formula;
        std::vector<T> tokens;
    };
    const Case cases[] = {
        {"C1+C2", {{true, "", 1}, {false, "+", 0}, {true, "", 2}, {false, "", 0}}},
        {"C3 * 100 / C12", {{true, "", 3}, {false, "*100/", 0}, {true, "", 12}, {false, "", 0}}},
        {"C1 + c2", {{true, "", 1}, {false, "+c2", 0}}},
        {"100*C2/C1",
         {{false, "100*", 0}, {true, "", 2}, {false, "/", 0}, {true, "", 1}, {false, "", 0}}},
        {"C123", {{true, "", 12}, {false, "3", 0}}},
        {"Cx", {{false, "C", 0}, {false, "x", 0}}},
    };
    for (const Case& c : cases) {
        std::vector<T> tokens;
        X01_PREPARACALCULO(c.formula, tokens);
        EXPECT_EQ(tokens, c.tokens) << c.formula;
    }
}

TEST(ReportColumns, ErroneousAmounts) {
    EXPECT_TRUE(ESIMPORTEERRONEO(kErrorAmount));
    EXPECT_TRUE(ESIMPORTEERRONEO(1234567890123.0));
    EXPECT_FALSE(ESIMPORTEERRONEO(123456789012.99));
    EXPECT_TRUE(ESIMPORTEERRONEO(-123456789012.0));
    EXPECT_FALSE(ESIMPORTEERRONEO(-12345678901.5));
}

TEST(ReportColumns, ReadFromTheMemoWithKindsAndEntryKinds) {
    const auto columns =
        readReportColumns(row({"Ejercicio", "14", "A", "D", "S", "N", "N", "S", "S",
                               "011 0031120 0", "3", "N", "", ""}) +
                          "\r\n" + row({"Dif", "12", "2", "D", "", "", "", "", "O", "C1 - C1"}) +
                          "\r\n" + row({"s", "10", "0", "D", "", "", "", "", "s"}));
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].ANCHURA, 14);
    EXPECT_EQ(columns[0].entryKinds(), "AMPQ");
    EXPECT_TRUE(columns[0].sums());
    EXPECT_EQ(columns[1].NDECIMALES, 2);
    EXPECT_FALSE(columns[2].sums());
    EXPECT_FALSE(columns[2].calculated());
    const auto calculated = calculatedColumns(columns);
    ASSERT_EQ(calculated.size(), 1u);
    EXPECT_EQ(calculated[0].column, 2);
}

// The standard set comes from the company's plan folder when it holds
// report definitions, else from the models folder.
TEST(ReportPlaces, StandardSetFallsBackToTheModels) {
    test::TempDir root;
    const std::string savedRoot = core::CARPETARAIZ;
    const settings::RPARAMETROS saved = settings::companySettings();
    core::CARPETARAIZ = root.path().string() + "/";
    settings::companySettings().PGC = "PGC2007";
    settings::companySettings().PATH = core::CARPETARAIZ + "VYR001/";
    EXPECT_EQ(reportFolder(ReportPlace::Company), core::CARPETARAIZ + "VYR001/");
    EXPECT_EQ(reportFolder(ReportPlace::Standard), core::CARPETARAIZ + "modelos/");
    const auto plan = root.path() / "modelos" / "estandar" / "PGCs" / "PGC2007";
    std::filesystem::create_directories(plan);
    std::ofstream(plan / "informes.dbf") << "";
    EXPECT_EQ(reportFolder(ReportPlace::Standard),
              core::CARPETARAIZ + "modelos/estandar/PGCs/PGC2007/");
    settings::companySettings() = saved;
    core::CARPETARAIZ = savedRoot;
}

// The data root's models folder is "Modelos/": the standard set is found
// there though the program names it in its own spelling.
TEST(ReportPlaces, TheStandardSetIsFoundInTheModelsFolderWhateverItsCase) {
    test::TempDir root;
    const std::string savedRoot = core::CARPETARAIZ;
    const settings::RPARAMETROS saved = settings::companySettings();
    core::CARPETARAIZ = root.path().string() + "/";
    settings::companySettings().PGC = "SINPLAN";
    std::filesystem::create_directories(root.path() / "Modelos");
    for (const char* file : {"Informes.dbf", "Infapun.dbf"})
        std::ofstream(root.path() / "Modelos" / file) << "";
    EXPECT_TRUE(provideReportTables(reportFolder(ReportPlace::Standard)));
    settings::companySettings() = saved;
    core::CARPETARAIZ = savedRoot;
}

}  // namespace
}  // namespace vyr::reports
