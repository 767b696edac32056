/*
 * Runs the template window VPLANTTESORERIA without a modal loop: each test builds it, calls SETUP,
 * then SETUP2 with a date and the template store, sets off an action and reads choice(). An empty
 * choice() means the window has nothing to hand back. A filled one carries an option code: 0 for
 * Enter in the amount, 13 for PREDEFINIDOS, -1 for a template run, which also brings its entry.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "accepted_template_runs.h"
#include "accounting/entry_template_list.h"
#include "accounting_company.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "treasury/treasury_days.h"
#include "treasury/windows/vplanttesoreria.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {
namespace {

using vyr::test::day;

class TreasuryTemplates : public ::testing::Test {
protected:
    TreasuryTemplates() : store((company.folder() / "PLA_BAN.DAT").string(), "") {
        store.SIBANCOS = true;
        // The template that SELECCIONA(1) picks in the last test; its account gives the run a line
        // to put the typed amount on.
        accounting::CTAPLANTILLAS rent("ALQUILER", false);
        rent.PONCUENTANUEVA("6210000");
        store.NUEVA(rent);
    }

    // Members are built in this order: the Qt application comes before any window, and the company
    // before the store, whose path lies in the company's folder.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{7};
    accounting::CTAPLANTILLASCONTROL store;
    test::AcceptedTemplateRuns dialogs;
};

TEST_F(TreasuryTemplates, EnterInTheAmountSearchesByIt) {
    VPLANTTESORERIA window(nullptr);
    window.SETUP(161);
    window.SETUP2(day(10), store, false);
    window.PULSADOENTER(window.amount());  // empty amount: stays open
    EXPECT_FALSE(window.choice());
    window.amount()->VALUE__(runtime::Value(150.0));
    window.show();
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("vplanttesoreria")));
    window.PULSADOENTER(window.amount());
    ASSERT_TRUE(window.choice());
    EXPECT_EQ(window.choice()->option, 0);
    EXPECT_EQ(window.choice()->amount, 150);
    EXPECT_EQ(window.choice()->date, day(10));
}

TEST_F(TreasuryTemplates, OptionButtonsAndTheCompensationEntity) {
    VPLANTTESORERIA window(nullptr);
    window.SETUP(161);
    window.SETUP2(day(10), store, true);
    // isVisibleTo asks whether the button would appear once the window is shown, so the window
    // itself can stay hidden.
    EXPECT_FALSE(window.control<QPushButton>("TRASVASE")->isVisibleTo(&window));
    window.amount()->VALUE__(runtime::Value(60.0));
    window.control<QPushButton>("PREDEFINIDOS")->click();
    ASSERT_TRUE(window.choice());
    EXPECT_EQ(window.choice()->option, 13);
    EXPECT_EQ(window.choice()->amount, 60);
}

TEST_F(TreasuryTemplates, ATemplateRunTakesTheTypedAmountOnTheCreditSide) {
    VPLANTTESORERIA window(nullptr);
    window.SETUP(161);
    window.SETUP2(day(10), store, false);
    window.amount()->VALUE__(runtime::Value(80.0));
    window.templates().SELECCIONA(1);
    window.EJECUTAPLANTILLA();
    ASSERT_TRUE(window.choice());
    EXPECT_EQ(window.choice()->option, -1);
    ASSERT_TRUE(window.choice()->entry);
    // Checked before back(), which is undefined on an empty container.
    ASSERT_EQ(dialogs.runs.size(), 1u);
    EXPECT_EQ(dialogs.runs.back().AAPUNTES.front().IMPORTE, 80);
    EXPECT_TRUE(dialogs.runs.back().AAPUNTES.front().SIHABER);

    VPLANTTESORERIA undated(nullptr);
    undated.SETUP(161);
    undated.SETUP2(runtime::Date(), store, false);
    undated.templates().SELECCIONA(1);
    undated.EJECUTAPLANTILLA();
    EXPECT_FALSE(undated.choice());  // no date: nothing runs
}

}  // namespace
}  // namespace vyr::treasury
