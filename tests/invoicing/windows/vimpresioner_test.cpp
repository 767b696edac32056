/*
 * Drives the print options dialog of the invoice register without a user: a test builds the
 * window, calls SETUP, presses its buttons through PULSADO or COMANDO and reads the outcome from
 * result(). The tax label and the accounting periods come from the process-wide company settings,
 * which the tests that need them fill before the dialog is built.
 */
#include "invoicing/windows/vimpresioner.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "accounting_company.h"
#include "platform/system_text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {
namespace {

using runtime::Date;

class RegisterPrintOptionsDialog : public ::testing::Test {
protected:
    // The label lives in global settings that outlast a test, so it is saved before a test can
    // change it.
    RegisterPrintOptionsDialog() : company(7), previousLabel_(settings::companySettings().ETIIVA) {
        test::ensureQtApplication();
    }
    ~RegisterPrintOptionsDialog() override {
        settings::companySettings().ETIIVA = previousLabel_;
        // The periods are emptied, not restored: left in place, they would feed the preset of a
        // later test.
        settings::companySettings().APERIODOSCONTABLES.clear();
    }

    test::AccountingCompany company;

private:
    std::string previousLabel_;
};

TEST_F(RegisterPrintOptionsDialog, OpensOnAllTheInvoicesWithNothingTicked) {
    VIMPRESIONER dialog(nullptr);
    dialog.SETUP(135);
    dialog.show();
    EXPECT_TRUE(dialog.ODCTODAS->isChecked());
    // Qt reports a widget as not visible until its window is shown, so this check means something
    // only after show().
    EXPECT_FALSE(dialog.ODCDESDE->isVisible());
    for (const char* name :
         {"IVASEPARADO", "NODEDUCIBLE", "ORDENFECHAS", "AUTOFACTURASFINAL", "AGRUPARALTERNATIVOS"})
        EXPECT_FALSE(dialog.control<QCheckBox>(name)->isChecked()) << name;
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.result());
    EXPECT_TRUE(dialog.result()->all);
}

TEST_F(RegisterPrintOptionsDialog, TheRegisterPresetTakesTheLastPeriodAndTicksEverything) {
    settings::companySettings().ETIIVA = "IGIC";
    // Two periods tell the last from the first: the result must start on 1 January 2024, not 2023.
    settings::companySettings().APERIODOSCONTABLES = {
        {Date::fromYmd(2023, 1, 1), Date::fromYmd(2023, 12, 31)},
        {Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31)}};
    VIMPRESIONER dialog(nullptr);
    dialog.SETUP(135);
    dialog.SIREGISTRO();
    dialog.show();
    EXPECT_EQ(platform::fromQString(dialog.ODCTODAS->text()), "Todas las facturas");
    EXPECT_EQ(platform::fromQString(dialog.control<QGroupBox>("GBIVA")->title()), "IGIC");
    EXPECT_EQ(platform::fromQString(dialog.control<QCheckBox>("NODEDUCIBLE")->text()),
              "Imprimir IGIC no deducible");
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vimpresioner_registro")));
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.result());
    EXPECT_FALSE(dialog.result()->all);
    EXPECT_EQ(dialog.result()->from, Date::fromYmd(2024, 1, 1));
    EXPECT_EQ(dialog.result()->to, Date::fromYmd(2024, 12, 31));
    EXPECT_TRUE(dialog.result()->groupSeries && dialog.result()->nonDeductible);
}

TEST_F(RegisterPrintOptionsDialog, APeriodEndingBeforeItStartsIsRefused) {
    settings::companySettings().APERIODOSCONTABLES = {
        {Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31)}};
    VIMPRESIONER dialog(nullptr);
    dialog.SETUP(135);
    // The dates typed below both lie inside the one accounting period, so their order is the sole
    // thing wrong with them.
    dialog.PULSADO("UNPERIODO", true);
    dialog.show();
    dialog.ODCDESDE->TEXTVALUE("31/12/2024");
    dialog.ODCHASTA->TEXTVALUE("01/01/2024");
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.result());
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{"No se han indicado bien las fechas"}));
}

}  // namespace
}  // namespace vyr::invoicing
