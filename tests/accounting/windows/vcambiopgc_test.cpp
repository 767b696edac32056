/*
 * Checks the window that adapts a company to another chart of accounts, from what it shows on
 * opening to what it saves. The fixture sets up neighbouring companies, a plan with its conversion
 * text and a stored PGC2007 setting. The test then edits equivalences in the grid, watches the
 * list of accounts without one follow, and accepts, which writes the setting back.
 */
#include "accounting/windows/vcambiopgc.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "accounting/accounting_company.h"
#include "accounting/open_company.h"
#include "core/shell_open.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/scratch_tmp.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jlistview.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;

class PlanAdaptationWindow : public ::testing::Test {
protected:
    PlanAdaptationWindow() {
        test::ensureQtApplication();
        test::useScratchTmp();
        // Only company 2 is on PGC1990, the plan converted from, so it alone is expected in the
        // window's list.
        open_.companyList({{1, "PROPIA"}, {2, "SIETE"}, {3, "OTRO PLAN"}});
        open_.otherCompany(2, {{"PGC", "PGC1990"}},
                           {{"5700001", "CAJA"}, {"5800001", "MONEDA"}, {"5900001", "OTRA"}});
        open_.otherCompany(3, {{"PGC", "PGC2000"}});
        plan_.leeTexto("[GENERAL]\r\nTITULO=Plan 2007\r\n[CONVERSION]\r\nPGC1990=57,;58,\r\n",
                       false);
        previousOpener_ = core::installDesktopOpener([this](const std::string& target) {
            opened_.push_back(target);
            return true;
        });
        // The string is split after \xB7 because a hex escape takes in every hex digit that
        // follows, and the E and the digits of "E58" would join it.
        settings::programSettings().ESCRIBIRCOMANDO("PGC2007",
                                                    "C1,UNO" + std::string("\xB7") + "E58,580");
    }
    // The opener captures this fixture and the setting is program-wide, so both are put back
    // before the members go and the next test starts.
    ~PlanAdaptationWindow() override {
        core::installDesktopOpener(previousOpener_);
        settings::programSettings().ESCRIBIRCOMANDO("PGC2007", "");
    }
    std::vector<std::string> listed(VCAMBIOPGC& w) {
        std::vector<std::string> codes;
        QTreeWidget* tree = w.listaSinEquivalencia().control();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            codes.push_back(tree->topLevelItem(i)->text(0).toStdString());
        return codes;
    }

    test::AccountingCompany company_{5};
    test::OpenCompany open_{company_};
    CLPGC plan_{false};
    std::vector<std::string> opened_;
    core::DesktopOpener previousOpener_;
};

TEST_F(PlanAdaptationWindow, ShowsTheAdaptationAndTheAccountsLeftWithoutEquivalence) {
    VCAMBIOPGC w(nullptr);
    w.SETUP2({{"PGC2007", ""}, "PGC1990"}, plan_);
    w.show();
    EXPECT_EQ(platform::fromQString(w.windowTitle()), runtime::w1252("Adaptación del Plan 2007"));
    EXPECT_EQ(platform::fromQString(w.control<QLabel>("CONVERSION")->text()),
              runtime::w1252("Conversión desde el PGC1990"));
    ASSERT_EQ(w.listaEmpresas().count(), 1);
    EXPECT_EQ(w.listaEmpresas().itemText(0), "SIETE");
    EXPECT_EQ(w.adaptation().DBEQUIVALENCIAS().RECCOUNT(), 23);
    // The plan leaves 57 and 58 without a target, but the stored setting gives 58 the target 580.
    // 5900001 has no source row yet, so only 5700001 is left.
    EXPECT_EQ(listed(w), std::vector<std::string>{"5700001"});
    EXPECT_TRUE(test::grabToArtifact(&w, QStringLiteral("vcambiopgc")));

    // Giving 57 a target empties the list; a new source without target adds
    // its accounts.
    EXPECT_TRUE(w.GRIDPONVALOR(Symbol("DLVEQUIVALENCIAS"), 2, Symbol("DESTINO"), Value("570")));
    EXPECT_TRUE(listed(w).empty());
    EXPECT_TRUE(w.GRIDPONVALOR(Symbol("DLVEQUIVALENCIAS"), 3, Symbol("ORIGEN"), Value("59")));
    EXPECT_EQ(listed(w), std::vector<std::string>{"5900001"});

    // The installed opener records the target and answers true, so nothing opens on the desktop.
    w.INFORME();
    EXPECT_EQ(opened_.size(), 1u);
    w.COMANDO(ui::Cmd::Accept);
    // 57,570 joins the stored pair, while 59, still without a target, is not written; the part
    // before \xB7 is kept as it was.
    EXPECT_EQ(settings::programSettings().VALORCOMANDO("PGC2007"),
              "C1,UNO" + std::string("\xB7") + "E58,580;57,570");
}

}  // namespace
}  // namespace vyr::accounting
