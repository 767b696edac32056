/*
 * Exercises putting a mark on every record an account list shows, taking the marks off again,
 * marking a single row, and the report column for the mark. Each marking test swaps in its own
 * list of marks, queues the pop-up choice before calling MARCA_OTROS, and then reads the MARCA
 * letters back record by record as one string. The list of marks is a program-wide setting, so the
 * saved one is put back at the end.
 */
#include "accounting/windows/marca_otros.h"
#include "accounting/windows/marca_fr.h"

#include <gtest/gtest.h>

#include "accounting/record_marks.h"
#include "accounting_company.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/held_record.h"

namespace vyr::accounting {
namespace {

TEST(MarkAll, MarksOrUnmarksEveryRecordTheListShows) {
    test::ensureQtApplication();
    const auto saved = settings::programSettings().MARCAS;
    settings::programSettings().MARCAS = {{"CUE", "A", "REVISAR", 0}, {"CUE", "C", "OTRA", 0}};
    test::AccountingCompany company(5);
    for (const char* code : {"43001", "43002", "57200"}) company.addAccount(code, code);
    auto& chart = company.accounts();
    chart.SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("CUENTA").asString()[0] == '4'; },
                    "accounts of group 4");
    // Record 2 is the row the list stands on, and marking has to leave the cursor here when it is
    // done.
    chart.GOTO(2);

    EXPECT_FALSE(MARCA_OTROS(nullptr, nullptr, 3));
    test::pickPopupItem(1);  // cancel
    EXPECT_FALSE(MARCA_OTROS(nullptr, &chart, 3));
    // The pop-up has cancel first and removal second, so the configured marks start at item 3:
    // "REVISAR" is 3 and "OTRA" is 4.
    test::pickPopupItem(4);  // "OTRA"
    EXPECT_TRUE(MARCA_OTROS(nullptr, &chart, 3));
    EXPECT_EQ(chart.RECNO(), 2u);
    // The filter goes before the letters are read, so that record 3, hidden from the marking, can
    // be inspected too.
    chart.CLEARFILTER();
    const auto marks = [&] {
        std::string all;
        for (std::uint32_t r = 1; r <= 3; ++r) {
            chart.GOTO(r);
            all += chart.MARCA();
        }
        return all;
    };
    // Accounts 43001 and 43002 pass the filter and get C; 57200 starts with 5 and keeps its blank.
    EXPECT_EQ(marks(), "CC ");
    test::pickPopupItem(2);  // remove every mark
    EXPECT_TRUE(MARCA_OTROS(nullptr, &chart, 3));
    EXPECT_EQ(marks(), "   ");
    settings::programSettings().MARCAS = saved;
}

// A record another user holds, or a read-only table: nothing is marked,
// the user is told which record or table, and the list stays on its row;
// the in-place edit of one row refuses the same way.
TEST(MarkAll, AHeldRecordOrAReadOnlyTableMarksNothing) {
    test::ensureQtApplication();
    const auto saved = settings::programSettings().MARCAS;
    settings::programSettings().MARCAS = {{"CUE", "A", "REVISAR", 0}};
    test::AccountingCompany company(5);
    for (const char* code : {"43001", "43002", "57200"}) company.addAccount(code, code);
    auto& chart = company.accounts();
    ASSERT_TRUE(chart.COMMIT());
    chart.UNLOCK();  // this user's own locks let go, as between two saves
    const auto marks = [&] {
        std::string all;
        for (std::uint32_t r = 1; r <= 3; ++r) {
            chart.GOTO(r);
            all += chart.MARCA();
        }
        return all;
    };
    {
        const test::HeldRecord other(chart.FILESPEC(), 3);
        ASSERT_TRUE(other.held());
        chart.GOTO(2);
        company.ui.clear();
        test::pickPopupItem(3);  // "REVISAR"
        // Records 1 and 2 are free, yet the one held record is enough to refuse the whole run, so
        // no partial marking is left.
        EXPECT_FALSE(MARCA_OTROS(nullptr, &chart, 3));
        // Checked before marks() runs, because marks() itself moves the cursor and leaves it on
        // record 3.
        EXPECT_EQ(chart.RECNO(), 2u);
        const auto told = company.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("El registro 3 "), std::string::npos) << told[0];
        EXPECT_EQ(marks(), "   ");
        company.ui.clear();
        EXPECT_FALSE(MARCA_GRABA(chart, 3, "A"));
        EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
        EXPECT_EQ(marks(), "   ");
    }
    chart.SOLOLECTURA(true);
    company.ui.clear();
    test::pickPopupItem(3);
    EXPECT_FALSE(MARCA_OTROS(nullptr, &chart, 3));
    EXPECT_FALSE(MARCA_GRABA(chart, 1, "A"));
    chart.SOLOLECTURA(false);
    const auto told = company.ui.texts(test::ScriptedUserInterface::What::Message);
    // One message for the whole-list attempt and one for the single row; told[0] belongs to the
    // first.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("lectura"), std::string::npos) << told[0];
    EXPECT_EQ(marks(), "   ");
    // Once free and writable, the same choice marks every record.
    test::pickPopupItem(3);
    EXPECT_TRUE(MARCA_OTROS(nullptr, &chart, 3));
    EXPECT_EQ(marks(), "AAA");
    settings::programSettings().MARCAS = saved;
}

TEST(MarkReportColumn, IsComputedAndHiddenByDefault) {
    std::vector<printing::CLCOLREPORT> report;
    MARCA_FR(report);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_FALSE(report[0].SICAMPO);
    EXPECT_EQ(report[0].SCLAVE, runtime::Symbol("MARCA"));
    EXPECT_EQ(report[0].CCABECERA, "Marca");
    EXPECT_EQ(report[0].NANCHODBF, 30);
    EXPECT_DOUBLE_EQ(report[0].DANCHO, 20);
    EXPECT_FALSE(report[0].SIPORDEFECTO);
    EXPECT_EQ(report[0].NALINEACION, 3);
}

}  // namespace
}  // namespace vyr::accounting
