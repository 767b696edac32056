/*
 * Drives the party dialogs in code, without a modal loop: a test builds a dialog, loads it through
 * SETUP2 or its constructor, sets the controls and sends COMANDO(ui::Cmd::Accept). VCONTACTOS,
 * VGENRECIBOS and VCPOCASIONAL hand their outcome back in `result`, which stays empty when a check
 * refuses, while VERECIBOS writes straight into the CLRECIBOS it was given. Refusal messages are
 * read from company.ui, which gathers them until it is cleared, so a test that expects one exact
 * message clears it before each accept.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounting_company.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "parties/clrecibos.h"
#include "parties/party_tables.h"
#include "parties/windows/vcontactos.h"
#include "parties/windows/vcpocasional.h"
#include "parties/windows/verecibos.h"
#include "parties/windows/vgenrecibos.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {
namespace {

using What = test::ScriptedUserInterface::What;

// googletest builds a new fixture object for each test, so `company` is made afresh each time. As
// a member it is constructed before SetUp runs, and so before the Qt application is ensured here;
// widgets belong in the test bodies, after both.
class PartyDialogs : public ::testing::Test {
protected:
    void SetUp() override { test::ensureQtApplication(); }
    test::AccountingCompany company{7};
};

// The adjustment line comes back with the amount's blanks removed and the
// VAT-base flag the negation of its box; the three checks refuse in order.
TEST_F(PartyDialogs, AdjustmentLineDialog) {
    company.addAccount("4370001", "PORTES");
    company.addAccount("4370002", "EMBALAJES");
    AdjustmentLine line;
    line.account = "4370001";
    line.text = "PORTES";
    // The codes come back as list texts below: "I" selects "Cuenta de Ingreso" and '2' selects "Si
    // con importe". Neither list is touched afterwards, so the result must carry the same two
    // codes.
    line.counterpart = "I";
    line.entryChange = '2';
    line.amount = "TOTAL";
    line.dueRule = "30 D";
    VCONTACTOS dialog(nullptr);
    dialog.SETUP(139);
    dialog.SETUP2("C", line);
    EXPECT_EQ(platform::fromQString(dialog.TEXTOCUENTA->text()), "PORTES");
    EXPECT_EQ(platform::fromQString(dialog.CONTRAPARTIDA->currentText()), "Cuenta de Ingreso");
    EXPECT_EQ(dialog.CONTRAPARTIDA->count(), 2);
    EXPECT_EQ(platform::fromQString(dialog.CAMBIOASIENTO->currentText()), "Si con importe");
    EXPECT_TRUE(dialog.IVA->isChecked());
    EXPECT_EQ(platform::fromQString(dialog.IVA->text()), "Incluir en la base del IVA");
    // The account and due-date searches show the search picture.
    for (const char* name : {"BUSCARCUENTA", "BUSCARVTO"}) {
        // findChild looks the button up by its Qt object name, so renaming that object makes this
        // null; the assertion stops the test before the pointer is used.
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_TRUE(button->text().isEmpty()) << name;
    }
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vcontactos")));

    // Blanks inside the formula go too, not just those at the ends: "TOTAL * 0,1 + 5" is returned
    // as "TOTAL*0,1+5".
    dialog.IMPORTE->TEXTVALUE("TOTAL * 0,1 + 5");
    dialog.IVA->setChecked(false);
    // Drops the due rule loaded from the line, so "30 D" must come back as an empty string.
    dialog.BORRARVTO();
    dialog.HABER->setChecked(true);
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.result);
    EXPECT_EQ(dialog.result->amount, "TOTAL*0,1+5");
    EXPECT_TRUE(dialog.result->outsideVatBase);
    EXPECT_EQ(dialog.result->dueRule, "");
    EXPECT_EQ(dialog.result->counterpart, "I");
    EXPECT_EQ(dialog.result->entryChange, '2');
    EXPECT_TRUE(dialog.result->credit);

    // Each row breaks a single check. "437" is a prefix of both accounts in the chart and is still
    // refused, so accepting neither completes a partial code nor takes it as an account.
    const struct {
        const char* account;
        const char* description;
        const char* message;
    } refusals[] = {{"", "X", "Falta indicar la cuenta"},
                    {"4379999", "X", "La cuenta indicada no existe"},
                    {"437", "X", "La cuenta indicada no existe"},
                    {"4370002", "", "Falta indicar el texto descriptivo"}};
    for (const auto& r : refusals) {
        VCONTACTOS refused(nullptr);
        refused.SETUP(139);
        refused.SETUP2("P", AdjustmentLine{});
        // The qualified call runs KELDORSLE's own setter, whatever the field's class may define
        // under the same name.
        refused.CUENTA->KELDORSLE::TEXTVALUE(r.account);
        refused.AYUDA->TEXTVALUE(r.description);
        company.ui.clear();
        refused.COMANDO(ui::Cmd::Accept);
        EXPECT_FALSE(refused.result) << r.account;
        // Comparing the whole list also proves that a refusal shows one message and no more.
        EXPECT_EQ(company.ui.texts(What::Message), std::vector<std::string>{r.message});
    }
}

// Typing an account with Enter names it; a wrong one leaves the name empty.
TEST_F(PartyDialogs, AdjustmentLineAccountTyped) {
    company.addAccount("4370001", "PORTES");
    VCONTACTOS dialog(nullptr);
    dialog.SETUP2("C", AdjustmentLine{});
    // Calls the handler directly with the field's name and the new text, in place of real key
    // presses. The second call must clear the "PORTES" left by the first.
    dialog.CUENTACAMBIADA("CUENTA", "4370001");
    EXPECT_EQ(platform::fromQString(dialog.TEXTOCUENTA->text()), "PORTES");
    dialog.CUENTACAMBIADA("CUENTA", "437");
    EXPECT_EQ(dialog.TEXTOCUENTA->text(), QString());
}

// A new receipt accepted untouched is "every month, every year, defaults";
// the amount is upper-cased with its blanks collapsed; the boxes govern
// their fields.
TEST_F(PartyDialogs, ReceiptEditor) {
    CLRECIBOS schedule("C");
    {
        // Index 0 adds a receipt to the schedule, and a number from 1 up edits the one in that
        // place: after this block ANUEVOS holds one entry, and accepting with index 1 later leaves
        // it at one. The block also destroys the first dialog before another opens on the same
        // schedule.
        VERECIBOS dialog(nullptr);
        dialog.SETUP2(schedule, 0);
        EXPECT_TRUE(dialog.TODOSMESES->isChecked());
        EXPECT_FALSE(dialog.MESES->isEnabled());
        EXPECT_FALSE(dialog.RECSEPARADO->isChecked());
        dialog.show();
        EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("verecibos")));
        dialog.COMANDO(ui::Cmd::Accept);
    }
    ASSERT_EQ(schedule.ANUEVOS.size(), 1u);
    // Zero stands for "every" in both the month and the year.
    EXPECT_EQ(schedule.MES(1), 0);
    EXPECT_EQ(schedule.EJE(1), 0);
    EXPECT_EQ(schedule.IMPORTE(1), "");
    EXPECT_FALSE(schedule.RSEPARADO(1));

    VERECIBOS dialog(nullptr);
    dialog.SETUP2(schedule, 1);
    // click() flips the box as a user would and emits clicked() as well as toggled(); setChecked()
    // would emit only toggled().
    dialog.TODOSMESES->click();
    EXPECT_TRUE(dialog.MESES->isEnabled());
    dialog.MESES->TEXTVALUE("13");
    dialog.IMPCOMUN->click();
    // The ends are trimmed and each inner run of blanks shrinks to one, giving "{CUOTA1} * 1,21".
    // The adjustment line's amount differs: it loses all its blanks.
    dialog.IMPORTE->setText(QStringLiteral("  {cuota1}   *  1,21 "));
    dialog.CONCOMUN->click();
    dialog.CONCEPTO->setText(QStringLiteral("cuota {MES}"));
    dialog.RECSEPARADO->setChecked(true);
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(schedule.ANUEVOS.size(), 1u);
    EXPECT_EQ(schedule.MES(1), 13) << "any month is taken";
    EXPECT_EQ(schedule.IMPORTE(1), "{CUOTA1} * 1,21");
    EXPECT_EQ(schedule.CONCEPTO(1), "CUOTA {MES}");
    EXPECT_TRUE(schedule.RSEPARADO(1));

    VERECIBOS again(nullptr);
    again.SETUP2(schedule, 1);
    EXPECT_FALSE(again.TODOSMESES->isChecked());
    EXPECT_EQ(runtime::alltrim(again.MESES->TEXTVALUE()), "13");
    again.TODOSMESES->click();
    EXPECT_EQ(runtime::alltrim(again.MESES->TEXTVALUE()), "")
        << "checking it again empties the field";
}

// The generation dialog: the proposal, the remembered defaults, suppliers'
// invoices only, and the checks.
TEST_F(PartyDialogs, ReceiptGenerationDialog) {
    settings::RPARAMETROS& settingsOfCompany = settings::companySettings();
    // Both defaults are written before the dialog is set up, because SETUP2 fills the concept from
    // them.
    settingsOfCompany.ESCRIBIRCOMANDO("RCB_IMPORTE", "");
    settingsOfCompany.ESCRIBIRCOMANDO("RCB_CONCEPTO", "CUOTA MENSUAL");
    VGENRECIBOS customers(nullptr);
    // On 14 March the proposal is the month before, issued on its last day: month 2 and 28
    // February 2025. The suppliers' dialog below is given the 15th and proposes March itself, with
    // the 31st as its date.
    customers.SETUP2("C", runtime::Date::fromYmd(2025, 3, 14));
    EXPECT_EQ(customers.MES->VALUE().asNumber(), 2);
    EXPECT_EQ(customers.EMISION->dateValue(), runtime::Date::fromYmd(2025, 2, 28));
    EXPECT_TRUE(customers.ALBFACT->isChecked());
    EXPECT_EQ(runtime::alltrim(customers.CONCEPTO->TEXTVALUE()), "CUOTA MENSUAL");
    customers.show();
    EXPECT_TRUE(test::grabToArtifact(&customers, QStringLiteral("vgenrecibos")));
    customers.EJERCICIO->VALUE__(runtime::Value(1999));
    customers.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(customers.result);
    // \xF1 is the Windows-1252 byte for "ñ". The escape ends at "o", which is no hex digit; before
    // a letter from a to f the literal would have to be split.
    EXPECT_EQ(company.ui.texts(What::Message), std::vector<std::string>{"Error en el a\xF1o"});
    // The refused dialog stays usable: with the year corrected, the same object accepts.
    customers.EJERCICIO->VALUE__(runtime::Value(2025));
    customers.CONCEPTO->TEXTVALUE("");
    customers.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(customers.result);
    EXPECT_TRUE(customers.result->deliveryNotes);
    EXPECT_TRUE(customers.result->invoices);
    EXPECT_EQ(customers.result->defaultConcept, "");
    EXPECT_EQ(runtime::alltrim(settingsOfCompany.VALORCOMANDO("RCB_CONCEPTO")), "")
        << "an empty concept is remembered";

    VGENRECIBOS suppliers(nullptr);
    suppliers.SETUP2("P", runtime::Date::fromYmd(2025, 3, 15));
    EXPECT_EQ(suppliers.MES->VALUE().asNumber(), 3);
    EXPECT_TRUE(suppliers.SOLOFACT->isChecked());
    EXPECT_FALSE(suppliers.ALBFACT->isEnabled());
    EXPECT_FALSE(suppliers.SOLOALB->isEnabled());
    suppliers.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(suppliers.result);
    EXPECT_FALSE(suppliers.result->deliveryNotes);
    EXPECT_TRUE(suppliers.result->invoices);
    EXPECT_EQ(suppliers.result->registered, runtime::Date::fromYmd(2025, 3, 31));
}

// The occasional party's checks, the NIF looked for in every record of the
// list's table while the list keeps its filter and record.
TEST_F(PartyDialogs, OccasionalParty) {
    data::FCLIENTES& t = *company.registry.N<data::FCLIENTES>(data::kClientes);
    for (auto [name, nif] : {std::pair{"VISIBLE", "11111111H"}, std::pair{"OCULTO", "22222222J"}}) {
        appendParty(t, "4300000");
        t.NOMBRE(name);
        t.NIF(nif);
    }
    company.addAccount("4300099", "CLIENTES VARIOS");
    // Leaves only record 1, "VISIBLE", in view, so "OCULTO" can be found only by a search that
    // ignores the filter. The second argument is the filter's text, which FILTER() must still
    // return after each case.
    t.SETFILTER([](dbf::DBSERVER& table) { return table.RECNO() == 1; }, "RECNO() == 1");
    t.GOTOP();

    // Each refused row has one thing wrong. A NIF of blanks counts as missing, and the leading
    // blank in " 22222222J" does not stop it from matching the hidden record.
    const struct {
        const char* name;
        const char* nif;
        const char* account;
        const char* message;  // "" when accepted
    } cases[] = {{"", "33333333P", "4300099", "Falta indicar el nombre"},
                 {"NUEVO", "  ", "4300099", "El NIF es obligatorio"},
                 {"NUEVO", " 22222222J", "4300099", "Ya existe : OCULTO con el mismo NIF"},
                 {"NUEVO", "33333333P", "", "Falta indicar la cuenta"},
                 {"NUEVO", "33333333P", "4300099", ""}};
    for (const auto& c : cases) {
        VCPOCASIONAL dialog(nullptr, t);
        // The account is chosen with the search picture, not typed.
        auto* search = dialog.findChild<QPushButton*>(QStringLiteral("BUSCARCUENTA"));
        ASSERT_NE(search, nullptr);
        EXPECT_FALSE(search->icon().isNull());
        EXPECT_TRUE(search->text().isEmpty());
        dialog.PONCUENTA(c.account);
        dialog.NOMBRE->TEXTVALUE(c.name);
        dialog.NIF->TEXTVALUE(c.nif);
        company.ui.clear();
        dialog.COMANDO(ui::Cmd::Accept);
        if (std::string(c.message).empty()) {
            ASSERT_TRUE(dialog.result);
            EXPECT_EQ(dialog.result->account, "4300099");
            EXPECT_EQ(platform::fromQString(dialog.TEXTOCUENTA->text()), "4300099 CLIENTES VARIOS");
        } else {
            EXPECT_FALSE(dialog.result) << c.message;
            EXPECT_EQ(company.ui.texts(What::Message), std::vector<std::string>{c.message});
        }
        // Checked after the accepted case as well as the refused ones: the search must put the
        // table back on record 1 whatever the outcome.
        EXPECT_EQ(t.RECNO(), 1u);
        EXPECT_EQ(t.FILTER(), "RECNO() == 1");
    }
}

}  // namespace
}  // namespace vyr::parties
