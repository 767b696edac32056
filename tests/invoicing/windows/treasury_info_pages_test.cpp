/*
 * Opens the bank movement and remittance editors and checks that they carry the
 * additional-information page just while SIIATESORERIA is on, and that what is typed in its grid
 * is stored with the document. A label and a value go from the grid through Accept into
 * kCodigosInformacion and kDatosInformacion, and a second editor on the same record must read them
 * back. The settings and the installed services are shared by the process, so the fixture sets
 * them before an editor is built and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <QTabWidget>

#include "accounting/posting_services.h"
#include "accounting/windows/info_page.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/veinfoadicional.h"
#include "journal_fixture.h"
#include "platform/system_text.h"
#include "printing/document_formats.h"
#include "runtime/numbers.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/table_rows.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "support/windows/tab_texts.h"
#include "treasury/bank_movements.h"
#include "treasury/bank_settlements.h"
#include "treasury/banks.h"
#include "treasury/remittances.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/vemovbancos.h"
#include "treasury/windows/veremesas.h"
#include "ui/windows/jgride.h"

namespace vyr::invoicing {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;

// The bank movement and remittance editors with the additional information
// of the treasury on (the general setting SIIATESORERIA): bank 1 "CAJA
// RURAL" on 5720001.
class TreasuryInfoPages : public ::testing::Test {
protected:
    // Both settings are read here, before the body overwrites them. This relies on `general` being
    // declared ahead of the two bools, since members are initialised in order of declaration.
    TreasuryInfoPages()
        : previousShown_(general.SIIATESORERIA), previousAsk_(general.PREGENTSUCESIVAS) {
        // Qt needs its application object before the first widget is constructed.
        test::ensureQtApplication();
        general.SIIATESORERIA = true;
        general.PREGENTSUCESIVAS = false;
        installInvoicePosting();
        installInvoiceWindows();
        treasury::installTreasury();
        f.addAccount("5720001", "CAJA RURAL");
        f.addAccount("7000000", "VENTAS");
        f.addAccount("4310000", "EFECTOS COMERCIALES");
        auto& banks = *f.registry.N<data::FBANCOS>(data::kBancos);
        EXPECT_TRUE(banks.APPEND());
        banks.NUMERO(1);
        banks.NOMBRE("CAJA RURAL");
        banks.CUENTA("5720001");
        EXPECT_TRUE(banks.COMMIT());
    }
    // The settings and service tables outlive the test object; left as they are, they would reach
    // the next test run in this process.
    ~TreasuryInfoPages() override {
        general.SIIATESORERIA = previousShown_;
        general.PREGENTSUCESIVAS = previousAsk_;
        accounting::postingServices() = {};
        treasury::bankSettlementServices() = {};
    }

    // The page of an editor: the invoices' additional-information page.
    static VEINFOADICIONAL& pageOf(accounting::InfoPage* page) {
        // The cast yields null for a widget of another class, so the check covers which page it is
        // as well as its presence.
        EXPECT_NE(page, nullptr);
        auto* shown = page ? dynamic_cast<VEINFOADICIONAL*>(page->widget()) : nullptr;
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    // The "+ Datos" tab shown in `tabs`: the page's grid has the focus.
    static void expectGridFocusedWhenShown(QTabWidget* tabs, VEINFOADICIONAL& page) {
        // The window's own focusWidget() is asked, not the application's: it names the child that
        // would have the focus even when the window isn't the active one, as can happen in an
        // unattended run.
        tabs->setCurrentWidget(&page);
        EXPECT_EQ(page.window()->focusWidget(), page.ODCDLV);
    }
    // Movement of 250,00 on 02/03/2025 "COBRO ALQUILER" of bank 1 against
    // sales: its number.
    static double saveMovement() {
        treasury::MovementSave s;
        s.entity = treasury::treasuryEntity(1);
        s.date = ymd(2025, 3, 2);
        s.text = "COBRO ALQUILER";
        treasury::PaymentLine line;
        line.IMPORTE = 250;
        line.DIRSUBCTA = "7000000";
        s.lines = {line};
        return treasury::GRABAMOVBANCO(s);
    }
    // Callers chain SETORDER, SEEK and RECNO through separate calls, so they count on getting the
    // same table, with its order and position kept.
    data::FMOVBANCOS& movements() { return *f.registry.N<data::FMOVBANCOS>(data::kMovBancos); }
    // One string per row, the named fields joined by "|" in the order asked.
    std::vector<std::string> rows(int table, const std::string& fields) {
        return test::liveRows(*f.registry.N(table), fields);
    }

    test::JournalFixture f;
    settings::RPARGEN& general = settings::programSettings();

private:
    bool previousShown_, previousAsk_;
};

TEST_F(TreasuryInfoPages, BothEditorsHaveThePageAfterTheirDataPageWhileItsSettingIsOn) {
    // Given with record 0 it opens a new remittance; a stored one is opened with its record and
    // std::nullopt instead.
    const treasury::NewRemittance remittance{"REMESA MARZO", ymd(2025, 3, 10), "4310000", 0, {}};
    {
        treasury::VEMOVBANCOS movement(nullptr, treasury::treasuryEntity(1));
        EXPECT_EQ(test::tabTexts(movement.tabs()),
                  (std::vector<std::string>{"Datos", "+ Datos", "Contabilidad"}));
        // Called for its checks alone; the page returned isn't used.
        pageOf(movement.infoAdicional());
        treasury::VEREMESAS remittanceEditor(nullptr, 0, remittance);
        EXPECT_EQ(test::tabTexts(remittanceEditor.tabs()),
                  (std::vector<std::string>{"Datos", "+ Datos", "Contabilidad"}));
        pageOf(remittanceEditor.infoAdicional());
    }
    // Editors built from here on must lack the page: infoAdicional() is null and the tab is gone,
    // not merely empty.
    general.SIIATESORERIA = false;
    treasury::VEMOVBANCOS movement(nullptr, treasury::treasuryEntity(1));
    EXPECT_EQ(movement.infoAdicional(), nullptr);
    EXPECT_EQ(test::tabTexts(movement.tabs()), (std::vector<std::string>{"Datos", "Contabilidad"}));
    treasury::VEREMESAS remittanceEditor(nullptr, 0, remittance);
    EXPECT_EQ(remittanceEditor.infoAdicional(), nullptr);
    EXPECT_EQ(test::tabTexts(remittanceEditor.tabs()),
              (std::vector<std::string>{"Datos", "Contabilidad"}));
}

// A label and a value typed in the grid of a movement's page are written
// under kind "B" and the movement's number with it; they print as typed, and
// the reopened movement shows them and lists the label among its print
// variables.
TEST_F(TreasuryInfoPages, AMovementsLabelsAndValuesAreSavedWithIt) {
    const double number = saveMovement();
    movements().SETORDER(1);
    // RECNO means the wanted movement just when the search found it, so a miss ends the test here.
    ASSERT_TRUE(movements().SEEK(Value(number)));
    const std::uint32_t record = movements().RECNO();
    {
        treasury::VEMOVBANCOS dialog(nullptr, treasury::treasuryEntity(1));
        dialog.DBF2VARIABLES_(record);
        dialog.SETUP(9);
        dialog.show();
        VEINFOADICIONAL& page = pageOf(dialog.infoAdicional());
        expectGridFocusedWhenShown(dialog.tabs(), page);
        // The grid row decides the key: row 1 is stored under CLAVE "A" and printed as IA_A, row 3
        // under "C".
        page.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("ETIQUETA"), Value("Proyecto"));
        page.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("DATO"), Value("OBRA NORTE"));
        // Asked before Accept, so the value has to come from the grid and not from the tables.
        EXPECT_EQ(dialog.printProtocol().FMVARIABLE("IA_A"), "OBRA NORTE") << "prints as typed";
        EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vemovbancos_masdatos")));
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_FALSE(dialog.isVisible()) << "saved";
    }
    // The whole table is compared, so the grid rows left blank must add no record.
    EXPECT_EQ(rows(data::kCodigosInformacion, "TIPO,CLAVE,FORMA,CODIGO"),
              (std::vector<std::string>{"B|A|C|Proyecto"}));
    // Width 1 keeps padding out of the number: movement 1 would give "B|1|A|OBRA NORTE".
    EXPECT_EQ(rows(data::kDatosInformacion, "TIPO,NUMERO,CLAVE,TEXTO"),
              (std::vector<std::string>{"B|" + runtime::str(number, 1) + "|A|OBRA NORTE"}));

    // Neither SETUP nor show() is called: loading the record is enough to fill the page.
    treasury::VEMOVBANCOS reopened(nullptr, treasury::treasuryEntity(1));
    reopened.DBF2VARIABLES_(record);
    EXPECT_EQ(pageOf(reopened.infoAdicional()).label(1), "Proyecto");
    EXPECT_EQ(pageOf(reopened.infoAdicional()).value(1), "OBRA NORTE");
    bool listed = false;
    // Name and description must match on the same variable.
    for (const printing::FormatVariable& v : reopened.printProtocol().FMLISTAVARIABLES())
        listed |= v.name == "IA_A" && v.description == "Proyecto";
    EXPECT_TRUE(listed);
}

// The same page on a new remittance: its values are written under the
// number the remittance is given, and the reopened remittance shows them.
TEST_F(TreasuryInfoPages, ANewRemittancesValuesAreSavedUnderItsNumber) {
    // Kept outside the block because the window that reports it is destroyed at its end.
    std::uint32_t record = 0;
    {
        treasury::VEREMESAS window(
            nullptr, 0,
            treasury::NewRemittance{"REMESA MARZO", ymd(2025, 3, 10), "4310000", 0, {}});
        window.SETUP(109);
        window.show();
        VEINFOADICIONAL& page = pageOf(window.infoAdicional());
        expectGridFocusedWhenShown(window.tabs(), page);
        // Rows 1 and 2 stay empty, which shows that the key follows the row and isn't the first
        // free letter.
        page.GRIDPONVALOR(Symbol("DLV"), 3, Symbol("ETIQUETA"), Value("Gestor"));
        page.GRIDPONVALOR(Symbol("DLV"), 3, Symbol("DATO"), Value("ANA"));
        EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("veremesas_masdatos")));
        window.COMANDO(ui::Cmd::Accept);
        // NUEVORECNO is signed; without this check a -1 would become record 4294967295 in the
        // cast.
        ASSERT_GT(window.NUEVORECNO, 0);
        record = static_cast<std::uint32_t>(window.NUEVORECNO);
    }
    // A remittance's record lies in the bank movements table, so its number is read there, and its
    // rows carry kind "B" like a movement's.
    movements().GOTO(record);
    const double number = movements().NUMERO();
    EXPECT_EQ(rows(data::kCodigosInformacion, "TIPO,CLAVE,FORMA,CODIGO"),
              (std::vector<std::string>{"B|C|C|Gestor"}));
    EXPECT_EQ(rows(data::kDatosInformacion, "TIPO,NUMERO,CLAVE,TEXTO"),
              (std::vector<std::string>{"B|" + runtime::str(number, 1) + "|C|ANA"}));

    treasury::VEREMESAS reopened(nullptr, record, std::nullopt);
    EXPECT_EQ(pageOf(reopened.infoAdicional()).label(3), "Gestor");
    EXPECT_EQ(pageOf(reopened.infoAdicional()).value(3), "ANA");
}

}  // namespace
}  // namespace vyr::invoicing
