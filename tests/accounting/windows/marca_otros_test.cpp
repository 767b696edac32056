#include "accounting/windows/marca_otros.h"
#include "accounting/windows/marca_fr.h"

#include <gtest/gtest.h>

#include "accounting_company.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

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
    chart.GOTO(2);

    EXPECT_FALSE(MARCA_OTROS(nullptr, nullptr, 3));
    test::pickPopupItem(1);  // cancel
    EXPECT_FALSE(MARCA_OTROS(nullptr, &chart, 3));
    test::pickPopupItem(4);  // "OTRA"
    EXPECT_TRUE(MARCA_OTROS(nullptr, &chart, 3));
    EXPECT_EQ(chart.RECNO(), 2u);
    chart.CLEARFILTER();
    const auto marks = [&] {
        std::string all;
        for (std::uint32_t r = 1; r <= 3; ++r) {
            chart.GOTO(r);
            all += chart.MARCA();
        }
        return all;
    };
    EXPECT_EQ(marks(), "CC ");
    test::pickPopupItem(2);  // remove every mark
    EXPECT_TRUE(MARCA_OTROS(nullptr, &chart, 3));
    EXPECT_EQ(marks(), "   ");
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
