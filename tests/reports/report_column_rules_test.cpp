#include <gtest/gtest.h>

#include "reports/report_column_form.h"
#include "reports/report_column_list.h"
#include "reports/report_header.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::reports {
namespace {

using runtime::w1252;

ColumnRow sumRow(std::string heading, std::string period) {
    return {std::move(heading), "14", "A", "D", "S", "N", "N", "S", "S",
            std::move(period),  "1",  "N", "",  ""};
}

TEST(ColumnListCells, PeriodOffsetsDecimalsAndFormulas) {
    const settings::RPARAMETROS saved = settings::companySettings();
    settings::companySettings().DECIMALES = 2;
    const auto kinds = amountKindLabels();
    // The first quarter as the split writes it.
    const auto quarter = columnListCells(sumRow("T1", "011 00313 00"), 1, kinds);
    EXPECT_EQ(quarter[0], "C1");
    EXPECT_EQ(quarter[3], "Auto : 2");
    EXPECT_EQ(quarter[4], "Derecha");
    EXPECT_EQ(quarter[9], "Debe cuenta(s)");
    EXPECT_EQ(quarter[11], "+Cuentas :   1/01/Base  hasta  31/03/Base");
    // Offsets before and after the base year; pairs as the column editor
    // writes them.
    EXPECT_EQ(columnListCells(sumRow("X", " 1 7-13112 1"), 2, kinds)[11],
              "+Cuentas :   1/07/Base-1  hasta  31/12/Base+1");
    ColumnRow formula = sumRow("Dif", "C2-C1   ");
    formula[8] = "O";
    formula[2] = "0";
    formula[3] = "Q";
    formula[10] = "9";
    const auto cells = columnListCells(formula, 3, kinds);
    EXPECT_EQ(cells[11], w1252("Operación : C2-C1"));
    EXPECT_EQ(cells[3], "0");
    EXPECT_EQ(cells[4], "");
    EXPECT_EQ(cells[9], "");
    settings::companySettings() = saved;
}

TEST(ColumnSplit, PeriodsOfTheYear) {
    for (const int months : {0, 5, 7, 24}) EXPECT_TRUE(splitYearColumns(months).empty());
    const auto quarters = splitYearColumns(3);
    ASSERT_EQ(quarters.size(), 4u);
    EXPECT_EQ(quarters[0], sumRow("1. Trimestre", "011 00313 00"));
    EXPECT_EQ(quarters[1][9], "014 00306 00");
    EXPECT_EQ(quarters[3][0], "4. Trimestre");
    EXPECT_EQ(quarters[3][9], "011000311200");
    const auto months = splitYearColumns(1);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[0][0], "Enero");
    EXPECT_EQ(months[1][9], "012 00292 00");
    const auto year = splitYearColumns(12);
    ASSERT_EQ(year.size(), 1u);
    EXPECT_EQ(year[0][0], w1252("Ejercicio {año}"));
    EXPECT_EQ(year[0][9],
              "011 003112"
              "00");
    EXPECT_EQ(splitYearColumns(6)[1][0], "2. Semestre");
}

TEST(ColumnFormCheck, FirstFailingRuleNamesIt) {
    struct Case {
        std::array<int, 6> period;
        int content;
        std::string operation;
        std::string message;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 1, "", "Error en el periodo DESDE"},
        {{1, 13, 0, 31, 12, 0}, 1, "", "Error en el periodo DESDE"},
        {{1, 1, 0, 32, 12, 0}, 1, "", "Error en el periodo HASTA"},
        {{1, 1, 1, 31, 12, 0},
         1,
         "",
         w1252("El año es inferior en el periodo HASTA que en el periodo DESDE")},
        {{1, 6, 0, 30, 5, 0},
         1,
         "",
         "El mes es inferior en el periodo HASTA que en el periodo DESDE"},
        {{15, 3, 0, 10, 3, 0},
         1,
         "",
         "El dia es inferior en el periodo HASTA que en el periodo DESDE"},
        {{1, 1, 0, 31, 12, 0}, 2, "", w1252("Falta la operación a realizar con las columnas")},
        {{1, 1, 0, 31, 12, 0}, 3, " ", w1252("Falta la operación a realizar con las columnas")},
        // Any day up to 31 passes whatever its month; a later year passes.
        {{31, 2, -1, 31, 1, 0}, 1, "", ""},
        {{0, 0, 0, 0, 0, 0}, 2, "C1", ""},
        {{0, 0, 0, 0, 0, 0}, 0, "", ""},
    };
    for (const Case& c : cases) {
        ColumnForm form = newColumnForm();
        form.period = c.period;
        form.contentItem = c.content;
        form.operation = c.operation;
        const auto error = checkColumnForm(form);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(error ? error->message : std::string(), c.message);
    }
}

TEST(ColumnFormRows, WrittenAndReadBack) {
    ColumnForm form = newColumnForm();
    form.period = {1, 1, 0, 31, 12, -1};
    form.filter = "T\xB7-4300001";
    form.activities = "3:7";
    ColumnRow row;
    writeColumnForm(form, row, false);
    EXPECT_EQ(row, (ColumnRow{"", "14", "A", "D", "S", "N", "N", "S", "S", " 1 1  3112-1", "1", "N",
                              "T:-4300001", ""}));
    writeColumnForm(form, row, true);
    EXPECT_EQ(row[13], "3:7");
    const ColumnForm back = columnForm(row);
    EXPECT_EQ(back.period, form.period);
    EXPECT_EQ(back.filter, form.filter);
    // A kind of none of the three keeps its fields; an unknown alignment
    // reads as left.
    ColumnRow odd = sumRow("Rara", "XYZ");
    odd[8] = "Z";
    odd[3] = "Q";
    const ColumnForm oddForm = columnForm(odd);
    EXPECT_EQ(oddForm.contentItem, 0);
    EXPECT_EQ(oddForm.alignmentItem, 1);
    writeColumnForm(oddForm, odd, false);
    EXPECT_EQ(odd[8], "Z");
    EXPECT_EQ(odd[9], "XYZ");
    EXPECT_EQ(odd[3], "I");
    // A formula loses its blanks; a filter of all accounts is stored empty.
    form.contentItem = 3;
    form.operation = "C1 * 100 / C2";
    form.filter = "T";
    writeColumnForm(form, row, false);
    EXPECT_EQ(row[8], "P");
    EXPECT_EQ(row[9], "C1*100/C2");
    EXPECT_EQ(row[12], "");
}

TEST(ReportHeaderCheck, NameWidthAndMultiPeriodColumns) {
    ReportHeader h = newReportHeader();
    EXPECT_EQ(checkReportHeader(h)->field, ReportHeaderError::Name);
    h.NOMBRE = "Balance";
    EXPECT_FALSE(checkReportHeader(h));
    h.ANCHO_TXT = 0;
    EXPECT_EQ(checkReportHeader(h)->message,
              "El ancho de la columna de texto ha de ser mayor que 0");
    h.ANCHO_TXT = 40;
    h.SI_MULTI = true;
    ColumnRow percent = sumRow("%", "C1");
    percent[8] = "P";
    h.columns = {sumRow("A", "011 003112 0"), percent};
    EXPECT_FALSE(checkReportHeader(h));
    h.columns[1][8] = "O";
    EXPECT_EQ(checkReportHeader(h)->field, ReportHeaderError::Columns);
    EXPECT_EQ(accountsCaption("T\xB7-43\xB7+4300001"), "Todas, -43, +4300001");
}

}  // namespace
}  // namespace vyr::reports
