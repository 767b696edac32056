/*
 * Drives the modal accounts list through its callers: EDICIONCUENTAS itself, the code field and
 * label helpers, the filter page's search button and the choosers installed for the settings
 * pages. A modal call blocks until its list closes, so a test first registers with onList what to
 * do once the list shows, and then makes the call that opens it. A choice travels back through the
 * global result array core::GR_DATOS, which the field helper and the filter page empty after use.
 * The last test builds the lists without showing them.
 */
#include "accounting/windows/edicioncuentas.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <functional>
#include <string>

#include "accounting/clpgc.h"
#include "accounting/windows/account_filter_page.h"
#include "accounting/windows/settings_chart_choosers.h"
#include "accounting/windows/slecuenta.h"
#include "accounting/windows/vcuentas.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/fcuentas.h"
#include "data/table_numbers.h"
#include "open_company.h"
#include "runtime/text.h"
#include "settings/windows/chart_choosers.h"
#include "support/files.h"
#include "support/marks.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"

namespace vyr::accounting {
namespace {

// Runs `act` on the accounts list once it shows, after checking its caption
// and the code of the account it starts on.
void onList(std::string startsOn, std::function<void(ui::JDLV&)> act,
            const char* artifact = nullptr) {
    // The lambda runs after onList has returned, so it takes its arguments by value.
    test::whenModalShows([startsOn, act, artifact](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Elija una cuenta"));
        auto* chart = data::OSERVIDORES()->N<data::FCUENTAS>(data::kCuentas);
        // The chart's current record is where the list stands. Codes are padded with spaces, hence
        // the trim.
        EXPECT_EQ(std::string(runtime::rtrim(chart->CUENTA())), startsOn);
        if (artifact) test::grabToArtifact(list, QString::fromLatin1(artifact));
        act(*list);
    });
}
// Return on the grid accepts the current record, while TERMINAR(false) ends the list with no
// result.
void chooseCurrent(ui::JDLV& list) { QTest::keyClick(list.grid(), Qt::Key_Return); }
void closeWithoutChoice(ui::JDLV& list) { list.logic().TERMINAR(false); }

class AccountsChooser : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* code : {"43001", "43002", "57200"})
            company.addAccount(code, std::string("T") + code);
    }
    // Members are initialised in order, so the Qt application exists before the company is made.
    // The comma expression only gives the member a value to hold.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{5};
};

TEST_F(AccountsChooser, StartsOnTheCodeAndHandsBackTheChosenRecord) {
    onList("43002", chooseCurrent, "accounts-chooser");
    // The trailing spaces of the code given do not keep it from matching.
    EDICIONCUENTAS(nullptr, true, false, "43002  ");
    ASSERT_TRUE(core::GR_CONDATOS());
    // Element 1 of the result is the code as stored, padding included.
    EXPECT_EQ((*core::GR_DATOS.asArray())[1].asString(), "43002       ");
    // A code no account begins with starts on the first account.
    onList("43001", closeWithoutChoice);
    EDICIONCUENTAS(nullptr, false, false, "9");
    EXPECT_FALSE(core::GR_CONDATOS());
}

TEST_F(AccountsChooser, FieldAndLabel) {
    QDialog dialog;
    auto* field = new SLECUENTA(&dialog);
    auto* label = new QLabel(&dialog);
    // A bare prefix is enough: "57" starts the list on 57200, the first account that begins with
    // it.
    field->KELDORSLE::TEXTVALUE(std::string("57"));
    onList("57200", chooseCurrent);
    EXPECT_TRUE(BUSCARCUENTASLEFT(*field, label));
    EXPECT_EQ(field->TEXTVALUE(), "57200");
    EXPECT_EQ(label->text().trimmed(), QStringLiteral("T57200"));
    EXPECT_FALSE(core::GR_CONDATOS()) << "the result array is cleared";

    // Closing the list returns false and leaves the field as it was. The label is optional, so
    // null is accepted here.
    onList("57200", closeWithoutChoice);
    EXPECT_FALSE(BUSCARCUENTASLEFT(*field, nullptr));
    EXPECT_EQ(field->TEXTVALUE(), "57200");
}

TEST_F(AccountsChooser, LabelAloneInBothModes) {
    QLabel label;
    // An empty caption starts at the default code.
    onList("57200", chooseCurrent);
    // Mode 1 writes the code alone into the label; mode 2 writes code, " : " and title.
    BUSCARCUENTAFT(label, 1, "57");
    EXPECT_EQ(label.text(), QStringLiteral("57200"));
    // A caption of code, " : " and title starts at the code.
    label.setText(QStringLiteral("43002 : T43002"));
    onList("43002", chooseCurrent);
    // The caption's code takes precedence over the default: "57" would have started on 57200.
    BUSCARCUENTAFT(label, 2, "57");
    EXPECT_EQ(label.text().trimmed(), QStringLiteral("43002 : T43002"));
    onList("43002", closeWithoutChoice);
    // Mode 1 would shorten the caption to the code on a choice, so the full text proves that
    // closing writes nothing.
    BUSCARCUENTAFT(label, 1, "");
    EXPECT_EQ(label.text().trimmed(), QStringLiteral("43002 : T43002"));
}

// The filter page's search button opens the accounts list even on a blank
// row; the chosen code goes into the row with the action opposite to the box.
TEST_F(AccountsChooser, TheFilterPageSearchButtonOpensTheListOnABlankRow) {
    VCUENTASFILTRO page(nullptr);
    page.setAll(true);
    page.rows().table().GOTOP();
    onList("43001", chooseCurrent);
    page.BUSCAR();
    // "T" stands for the box that takes all accounts, and the minus sign marks 43001 as the
    // exception to it.
    EXPECT_EQ(page.CTEXTO(), "T" + test::kDot + "-43001");
    EXPECT_FALSE(core::GR_CONDATOS()) << "the result array is cleared";
    // Closed without a choice, the row stays blank.
    page.rows().table().GOTO(2);
    onList("43001", closeWithoutChoice);
    page.BUSCAR();
    EXPECT_EQ(page.CTEXTO(), "T" + test::kDot + "-43001");
}

TEST_F(AccountsChooser, TheSettingsPageGetsThePlansByTitleAndTheChartAsItsChooser) {
    const test::OpenCompany open{company};
    const std::filesystem::path plans = company.root.path() / "modelos" / "estandar" / "pgcs";
    test::writeFile(plans / "pgc2007" / "pgc.ini", "[GENERAL]\r\nTITULO=Plan General 2007\r\n");
    test::writeFile(plans / "pgcpymes" / "pgc.ini",
                    "[GENERAL]\r\nTITULO=Plan de Pymes\r\nPYG=129\r\nPTE_APLIC=572\r\n"
                    "CLIENTES=430\r\n");
    // A folder without a pgc.ini is not a plan: the listing below has two entries, not three.
    std::filesystem::create_directories(plans / "otros");
    // The choosers are a process-wide pointer, put back at the end of the test.
    settings::ChartChoosers* previous = settings::chartChoosers();
    installSettingsChartChoosers();
    settings::ChartChoosers* choosers = settings::chartChoosers();
    ASSERT_NE(choosers, nullptr);

    // The plans in the listing's order, each by its title, then no plan.
    std::vector<std::pair<std::string, std::string>> expected;
    ASSERT_EQ(CLPGC::ALEELISTA().size(), 2u);
    // The expected list is built from ALEELISTA itself, so the test does not depend on the order
    // in which the folders are read.
    for (const PlanEntry& entry : CLPGC::ALEELISTA()) {
        expected.emplace_back(entry.name == "PGC2007" ? "Plan General 2007" : "Plan de Pymes",
                              entry.name);
    }
    expected.emplace_back(core::TRADUCE_("Sin plan contable asociado"), "SINPLAN");
    std::vector<std::pair<std::string, std::string>> offered;
    for (const settings::ChartChoosers::Plan& plan : choosers->plans())
        offered.emplace_back(plan.title, plan.code);
    EXPECT_EQ(offered, expected);

    const std::string none = core::TRADUCE_("Sin plan contable asociado");
    EXPECT_EQ(choosers->planTitle("PGC2007"), "Plan General 2007");
    // The lookup ignores case: the listing names the plans in upper case and this code is in lower
    // case.
    EXPECT_EQ(choosers->planTitle("pgcpymes"), "Plan de Pymes");
    // No plan, an empty code, an unknown plan and a folder that is not a plan all give the same
    // title and no accounts.
    for (const char* code : {"SINPLAN", "", "PGC1990", "OTROS"}) {
        EXPECT_EQ(choosers->planTitle(code), none) << code;
        EXPECT_TRUE(choosers->planAccounts(code).empty()) << code;
    }
    // The plan's general accounts at the company's digits, those the chart
    // lacks left out (12900 and the heading 43000).
    EXPECT_EQ(choosers->planAccounts("pgcpymes"),
              (std::vector<std::pair<std::string, std::string>>{{"PTE_APLIC", "57200"}}));

    // The chart opens at the code shown; only a choice changes it.
    QLabel label(QStringLiteral("4300"));
    onList("43001", chooseCurrent);
    choosers->chooseAccount(label);
    EXPECT_EQ(label.text(), QStringLiteral("43001"));
    label.setText(QStringLiteral("57"));
    onList("57200", closeWithoutChoice);
    choosers->chooseAccount(label);
    EXPECT_EQ(label.text(), QStringLiteral("57"));
    settings::installChartChoosers(previous);
}

// The second constructor argument separates the plain chooser from the maintenance list: it
// changes the layout key, the caption and the SIAPPFINAL answer. These are read from the built
// objects, so no modal driver is needed.
TEST_F(AccountsChooser, ChooserAndMaintenanceLayouts) {
    AccountsList chooser(nullptr, false, "");
    EXPECT_EQ(chooser.logic().CLAVEVIDEO(), "G 3");
    EXPECT_FALSE(chooser.logic().SIAPPFINAL());
    EXPECT_TRUE(chooser.logic().RETURNELIGESNE);
    AccountsList maintenance(nullptr, true, "");
    EXPECT_EQ(maintenance.logic().CLAVEVIDEO(), "F 3");
    EXPECT_TRUE(maintenance.logic().SIAPPFINAL());
    EXPECT_EQ(maintenance.window().caption(), core::TRADUCE_("Edición de Cuentas"));
    const auto columns = VCUENTAS::columns(true);
    ASSERT_EQ(columns->size(), 5u);
    EXPECT_EQ((*columns)[0].DLV_CABECERA, "*Cuenta");
    EXPECT_EQ((*columns)[1].DLV_LONGITUD, 78);
    EXPECT_EQ((*columns)[3].DLV_SIMBOLO, runtime::Symbol("PENDIENTE"));
    EXPECT_EQ(VCUENTAS::columns(false)->size(), 4u);
}

}  // namespace
}  // namespace vyr::accounting
