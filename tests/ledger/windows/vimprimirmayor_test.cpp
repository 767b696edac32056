/*
 * Checks the ledger print dialog and the two commands that lead from dialogs to the report window,
 * the ledger's and the account statement's. Dialog tests set the widgets, accept, and rebuild the
 * choice from the global result array, where a refusal leaves nothing. Command tests set handlers
 * for the modal dialogs first, then replace the report runner with one that reads the provider's
 * rows, and run the command. What is installed globally, such as the runner or the company
 * settings, is put back after use.
 */
#include "ledger/windows/vimprimirmayor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <functional>

#include "../../printing/format_scopes.h"
#include "accounting/windows/account_filter_page.h"
#include "accounting/windows/accounting_date_range.h"
#include "core/globals.h"
#include "journal_fixture.h"
#include "ledger/windows/account_statement_window.h"
#include "ledger/windows/vimprimirdmdatos.h"
#include "printing/clformatos.h"
#include "printing/format_store.h"
#include "printing/jformreport.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ledger {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

class LedgerPrintDialog : public ::testing::Test {
protected:
    LedgerPrintDialog() {
        test::ensureQtApplication();
        // Clears what an earlier test may have left in the global result array.
        core::GR_LIMPIA();
    }

    // A dialog set up as the print job sets it up.
    std::unique_ptr<VIMPRIMIRMAYOR> open() {
        auto d = std::make_unique<VIMPRIMIRMAYOR>(nullptr);
        d->SETUP(149, std::nullopt, std::nullopt, "ContaMayorImp");
        // The dialog works with the fixture's print job and makes itself the owner window of the
        // job's formats, as a test below checks.
        d->SETUP2(job, periods);
        return d;
    }
    // Accepts; the choice left in the result array, nothing when refused.
    std::optional<LedgerPrintChoice> accept(VIMPRIMIRMAYOR& d) {
        core::GR_LIMPIA();
        d.COMANDO(ui::Cmd::Accept);
        // An empty array means that the dialog refused, so there is no choice to rebuild.
        if (!core::GR_CONDATOS()) return std::nullopt;
        return LedgerPrintChoice::fromArray(core::GR_DATOS);
    }

    test::JournalFixture f;
    IMPRIMIRMAYOR job{nullptr};
    // The last period ends in June, so an end date of 30/06 can only come from the period and not
    // from the end of a year.
    std::vector<accounting::PeriodoContable> periods{{ymd(2023, 1, 1), ymd(2023, 12, 31)},
                                                     {ymd(2024, 1, 1), ymd(2024, 12, 31)},
                                                     {ymd(2025, 1, 1), ymd(2025, 6, 30)}};
};

TEST_F(LedgerPrintDialog, DefaultsAndTheResultOfAccepting) {
    auto d = open();
    EXPECT_EQ(d->windowTitle().toStdString(), "Impresión del Mayor");
    ASSERT_EQ(d->ODCTC->count(), 2);
    EXPECT_EQ(d->ODCTC->tabText(0).toStdString(), "Parámetros");
    EXPECT_EQ(d->ODCTC->tabText(1).toStdString(), "Cuentas");
    EXPECT_EQ(d->ODCTC->currentWidget(), d->ODMDATOS);
    ASSERT_EQ(d->ODCSALDOANTERIOR->count(), 3);
    EXPECT_EQ(d->ODCSALDOANTERIOR->itemText(2).toStdString(),
              "Mostrar saldo ant. si distinto de cero");
    for (QCheckBox* box : {d->ODCNOSALDO0, d->ODCHOJASSUELTAS, d->ODCRENUMERAR, d->ODCACUMULAR})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(job.OFORMATOS().OWNERW(), platform::WindowHandle(d.get()));

    // An account filter is needed in any test that accepts; without one the dialog refuses.
    d->OCUENTASFILTRO->PONTEXTO("+43");
    d->ODCSALDOANTERIOR->setCurrentIndex(1);
    d->ODCACUMULAR->setChecked(true);
    d->ODCNOSALDO0->setChecked(true);
    d->ODMDATOS->ODCRESTO->setChecked(false);
    const std::optional<LedgerPrintChoice> c = accept(*d);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->from, ymd(2025, 1, 1)) << "the latest period";
    EXPECT_EQ(c->to, ymd(2025, 6, 30));
    // Clearing the box for the remaining kinds takes out M, P and Q. The document boxes are all
    // ticked, so their half of the filter is left out altogether.
    EXPECT_EQ(c->journalFilter, "tpAsiento$'ARZ'");
    EXPECT_EQ(accounting::filterText(c->accounts), "+43");
    // Index 1 of the three choices for the previous balance.
    EXPECT_EQ(c->previous, PreviousBalance::Always);
    EXPECT_TRUE(c->joint);
    EXPECT_TRUE(c->skipZero);
    EXPECT_FALSE(c->oneSheetEach);
    EXPECT_FALSE(c->renumber);
    // A plain accept leaves 0; a format number comes from the print entries of the formats menu.
    EXPECT_EQ(c->format, 0);
}

TEST_F(LedgerPrintDialog, AllBoxesTickedGiveNoFilter) {
    auto d = open();
    // The boxes are left as the dialog opens them, all ticked.
    d->OCUENTASFILTRO->PONTEXTO("+57");
    const std::optional<LedgerPrintChoice> c = accept(*d);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->journalFilter, "");
}

TEST_F(LedgerPrintDialog, ChoicesRefusedInOrder) {
    // Each case puts right one more fault than the one before. The first has all three and must
    // still give a single message, which fixes the order of the checks: entry kinds, document
    // kinds, accounts.
    const struct {
        const char* name;
        bool entryKinds;
        bool documentKinds;
        const char* accounts;
        const char* message;
    } cases[] = {
        {"nothing at all", false, false, "",
         "No se ha indicado ning\xFAn tipo de asiento a imprimir"},
        {"no document kind", true, false, "", "No se ha indicado quien genera los asientos"},
        {"no account", true, true, "", "Falta indicar las cuentas a imprimir"},
    };
    for (const auto& c : cases) {
        auto d = open();
        VIMPRIMIRDMDATOS& page = *d->ODMDATOS;
        for (QCheckBox* box :
             {page.ODCAPERTURA, page.ODCREGULARIZACION, page.ODCCIERRE, page.ODCRESTO})
            box->setChecked(c.entryKinds);
        for (QCheckBox* box :
             {page.ODCEMITIDAS, page.ODCRECIBIDAS, page.ODCMOVBANCOS, page.ODCEXTRAS})
            box->setChecked(c.documentKinds);
        d->OCUENTASFILTRO->PONTEXTO(c.accounts);
        f.ui.clear();
        EXPECT_FALSE(accept(*d)) << c.name;
        EXPECT_EQ(f.ui.texts(What::Message), std::vector<std::string>{c.message}) << c.name;
    }
}

TEST_F(LedgerPrintDialog, PeriodMenuEntryWritesThatPeriod) {
    auto d = open();
    // The menu's commands run from 1500 for the first period, so 1502 is the third.
    d->TOOLS(1500);
    EXPECT_EQ(d->ODMDATOS->DESDE(), ymd(2023, 1, 1));
    EXPECT_EQ(d->ODMDATOS->HASTA(), ymd(2023, 12, 31));
    d->TOOLS(1501);
    EXPECT_EQ(d->ODMDATOS->DESDE(), ymd(2024, 1, 1));
    d->TOOLS(1502);
    EXPECT_EQ(d->ODMDATOS->DESDE(), ymd(2025, 1, 1));
    EXPECT_EQ(d->ODMDATOS->HASTA(), ymd(2025, 6, 30));
}

TEST_F(LedgerPrintDialog, FormatPrintEntryClosesWithTheFormatNumber) {
    auto d = open();
    d->OCUENTASFILTRO->PONTEXTO("+4300001");
    d->ODCHOJASSUELTAS->setChecked(true);
    // Called directly, with no accept command: it has to store the whole choice by itself,
    // including the boxes, the accounts and the dates, along with the format number.
    d->IMPRESIONCONTINUA(2);
    ASSERT_TRUE(core::GR_CONDATOS());
    const LedgerPrintChoice c = LedgerPrintChoice::fromArray(core::GR_DATOS);
    EXPECT_EQ(c.format, 2);
    EXPECT_TRUE(c.oneSheetEach);
    EXPECT_EQ(accounting::filterText(c.accounts), "+4300001");
    EXPECT_EQ(c.to, ymd(2025, 6, 30));
}

// The main window's command end to end: the dialog accepted, then the
// report window handed the ledger.
TEST(LedgerPrintCommand, FromTheDialogToTheReportWindow) {
    // There is no fixture here, so the application is created by hand before any window.
    test::ensureQtApplication();
    test::JournalFixture f;
    f.addAccount("4300001", "CLIENTE UNO");
    f.addAccount("7000000", "VENTAS");
    {
        // The company has accounts but no journal rows yet. The command must stop at its message;
        // no handler is set that could close a dialog.
        f.ui.clear();
        IMPRIMIRMAYORDIALOGO(nullptr);
        EXPECT_EQ(f.ui.texts(What::Message),
                  std::vector<std::string>{"No hay datos en contabilidad"});
    }
    // One entry in three rows: a row with no account and no amount, then 121 and -121, which
    // balance.
    f.addRow('X', 1, "", 0, ymd(2025, 3, 1), 1);
    f.addRow('X', 1, "4300001", 121, ymd(2025, 3, 1), 1);
    f.addRow('X', 1, "7000000", -121, ymd(2025, 3, 1), 1);
    // The periods are worked out from the journal, so they are saved after the rows have been
    // added.
    settings::companySettings().GRABARPERIODOSCONTABLES();

    // The handler must be in place before the command, which blocks while its dialog is open.
    test::whenModalOf<VIMPRIMIRMAYOR>([](VIMPRIMIRMAYOR& d) {
        d.OCUENTASFILTRO->PONTEXTO("+4300001");
        d.COMANDO(ui::Cmd::Accept);
    });
    printing::ReportRequest request;
    std::vector<std::string> concepts;
    // The runner stands in for the report window and pulls the rows as a print would, true for the
    // first and false for the next. The rows are read inside the call, while the job that supplies
    // them is at work.
    const auto previous = printing::installReportWindow([&](const printing::ReportRequest& r) {
        request = r;
        // A row's code may be an array or a number. Arrays are tested first and count as rows; the
        // number 0 ends the loop.
        for (runtime::Value code = r.provider->IMPNUEVOREGISTRO(true);
             code.isArray() || code.asNumber() != 0; code = r.provider->IMPNUEVOREGISTRO(false))
            concepts.push_back(r.provider->IMPFUNCION(runtime::Symbol("CONCEPTO")).asString());
    });
    IMPRIMIRMAYORDIALOGO(nullptr);
    printing::installReportWindow(previous);
    EXPECT_EQ(request.job, 228);
    // A heading with the account and its name, the one movement with a blank concept, and the
    // total.
    EXPECT_EQ(concepts,
              (std::vector<std::string>{"4300001 - CLIENTE UNO", "    ", "TOTAL     4300001"}));
    EXPECT_FALSE(core::GR_CONDATOS()) << "the result array is cleared";
}

// "&Formatos": a print entry of the menu closes the dialog with that
// format's number; the formats are the company's of kind "MY".
TEST_F(LedgerPrintDialog, FormatsMenuPrintEntry) {
    // Formats are looked up through the installed company settings, so a company with its own
    // folder is installed. It is a local object, and the earlier settings must return before it
    // goes out of scope.
    test::FormatsCompany company(f.folder().string() + "/");
    const common::CompanySettings* previousCompany = common::installCompanySettings(&company);
    const std::string folder = printing::scopeFolder(printing::kScopeParticular);
    for (const char* name : {"Mayor A", "Mayor B"}) {
        auto table = printing::openFormatTable(folder, true);
        ASSERT_TRUE(table);
        ASSERT_TRUE(table->APPEND());
        table->TIPO("MY");
        // Character 6 is the letter after "Mayor ", so "Mayor A" gets number 1 and "Mayor B"
        // number 2.
        table->NUMERO(name[6] == 'A' ? 1 : 2);
        table->TEXTO(name);
        ASSERT_TRUE(table->COMMIT());
    }
    runtime::Array offered;
    printing::DocumentOutput output;
    // Answers in place of the popup menu and keeps the entries offered. The answer is counted from
    // the first command number it is given.
    output.menu = [&](platform::WindowHandle, const runtime::Array& items, int first) {
        offered = items;
        return first + 1;  // the second format's print entry
    };
    const printing::DocumentOutput previous = printing::installDocumentOutput(output);
    auto d = open();
    d->OCUENTASFILTRO->PONTEXTO("+43");
    d->TOOLS(VIMPRIMIRMAYOR::kFormatsCommand);
    // Both are put back ahead of the checks, because an ASSERT that fails leaves the test at once.
    printing::installDocumentOutput(previous);
    common::installCompanySettings(previousCompany);
    EXPECT_FALSE(offered.empty());
    ASSERT_TRUE(core::GR_CONDATOS());
    EXPECT_EQ(LedgerPrintChoice::fromArray(core::GR_DATOS).format, 2);
    // Choosing the print entry also ends the dialog as accepted, with no accept command sent.
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

// The main window's statement command: accounts, then dates, then the
// report window.
TEST(AccountStatementCommand, FromTheDialogsToTheReportWindow) {
    test::ensureQtApplication();
    test::JournalFixture f;
    f.addAccount("5720001", "BANCO UNO");
    f.addAccount("4000001", "PROVEEDOR UNO");
    f.addRow('X', 1, "", 0, ymd(2025, 3, 1), 1);
    f.addRow('X', 1, "5720001", 121, ymd(2025, 3, 1), 1);
    f.addRow('X', 1, "4000001", -121, ymd(2025, 3, 1), 1);
    // Saved after the rows, for the period comes from their dates: with one day in the journal it
    // runs from 01/03/2025 to the same day.
    settings::companySettings().GRABARPERIODOSCONTABLES();
    test::whenModalOf<accounting::VCUENTASFILTRODW>([](accounting::VCUENTASFILTRODW& accounts) {
        accounts.CTEXTO("+5720001");
        accounts.COMANDO(ui::Cmd::Accept);
    });
    // Both handlers are set up front, each for its own dialog type, since the command opens the
    // two dialogs one after the other within a single call.
    test::whenModalOf<accounting::VDESDEHASTACONTA>([](accounting::VDESDEHASTACONTA& dates) {
        EXPECT_EQ(dates.DESDE(), ymd(2025, 3, 1)) << "the last period";
        dates.COMANDO(ui::Cmd::Accept);
    });
    printing::ReportRequest request;
    std::vector<std::string> accounts;
    const auto previous = printing::installReportWindow([&](const printing::ReportRequest& r) {
        request = r;
        // The codes are plain numbers here, so 0 alone ends the loop.
        for (runtime::Value code = r.provider->IMPNUEVOREGISTRO(true); code.asNumber() != 0;
             code = r.provider->IMPNUEVOREGISTRO(false))
            accounts.push_back(r.provider->IMPFUNCION(runtime::Symbol("CUENTA")).asString());
    });
    EXPECT_TRUE(UNACUENTACORRIENTE(nullptr));
    printing::installReportWindow(previous);
    EXPECT_EQ(request.job, 232);
    EXPECT_EQ(request.workTitle, "CUENTA CORRIENTE DE BANCO UNO  01/03/25 A 01/03/25");
    // The statement names the bank account in its title; its rows show the account on the other
    // side of the entry, after a first row with no account.
    EXPECT_EQ(accounts, (std::vector<std::string>{"", "4000001"}));
}

}  // namespace
}  // namespace vyr::ledger
