#include "invoicing/windows/received_invoice_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QRadioButton>

#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/issued_invoice_batch.h"
#include "invoicing/received_invoice_entry.h"
#include "invoicing/windows/invoicing_commands.h"
#include "invoicing/windows/vimpresioner.h"
#include "journal_fixture.h"
#include "parties/party_side.h"
#include "parties/windows/party_window_services.h"
#include "platform/system_text.h"
#include "printing/document_formats.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"

namespace vyr::invoicing {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;

// The list with its choosers answered by the test.
class ScriptedReceivedList : public VRECIBIDAS {
public:
    using VRECIBIDAS::VRECIBIDAS;
    std::optional<double> supplier;
    std::optional<runtime::DateRange> range;
    std::vector<std::string> dateFields;
    std::vector<printing::FormLine> printed;
    std::string printedTitle;
    int printedJob = 0;

protected:
    void printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                    std::vector<Value>, int job) override {
        printed = lines;
        printedTitle = title;
        printedJob = job;
    }
    std::optional<runtime::DateRange> askRange() override { return range; }
    std::optional<double> askParty() override { return supplier; }
    std::vector<std::string> askDateFields() override { return dateFields; }
};

// Supplier 7; invoice 1 of supplier 7 (January, supplier's number
// "F-2025/118"), invoice 2 of no supplier booked on account 4100009
// (February, ticked, 50.00 still owed), invoice 3 of supplier 7 dated
// before invoice 1, invoice 4 of supplier 8 in March.
class ReceivedInvoiceList : public ::testing::Test {
protected:
    ReceivedInvoiceList() {
        test::ensureQtApplication();
        settings::companySettings().DECIMALES = 2;
        settings::companySettings().PLNUMREC = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}};
        f.addAccount("4000007", "PROVEEDOR SIETE");
        f.addAccount("4100009", "ACREEDORES VARIOS   ");
        auto& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
        for (const auto& [number, name] :
             {std::pair{7.0, "PROVEEDOR SIETE"}, std::pair{8.0, "PROVEEDOR OCHO"}}) {
            EXPECT_TRUE(suppliers.APPEND());
            suppliers.NUMERO(number);
            suppliers.NOMBRE(name);
        }
        add(1, ymd(2025, 1, 10), 7, "4000007");
        invoices().PRFACTURA("F-2025/118");
        invoices().PRFECHA(ymd(2025, 1, 8));
        add(2, ymd(2025, 2, 10), 0, "4100009");
        invoices().ESTADO("P");
        add(3, ymd(2025, 1, 5), 7, "4000007");
        add(4, ymd(2025, 3, 1), 8, "4000008");
        auto& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
        EXPECT_TRUE(dueDates.APPEND());
        dueDates.NUMERO(1);
        dueDates.TIPO("R");
        dueDates.TPNUMERO(2);
        dueDates.FECHA(ymd(2025, 3, 10));
        dueDates.PENDIENTE(-50);
        savedTicked_ = general.FONDOPUNTEADOS;
        savedPending_ = general.FONDOPTEPAGAR;
        general.FONDOPUNTEADOS = ui::gridRgb(0, 200, 0);
        general.FONDOPTEPAGAR = 0;
    }
    ~ReceivedInvoiceList() override {
        general.FONDOPUNTEADOS = savedTicked_;
        general.FONDOPTEPAGAR = savedPending_;
        settings::companySettings().NORDENRECIBIDAS = 2;
        core::endNetwork();
        parties::partyWindowServices().openInvoices = nullptr;
        NPROVEEDORRECIBIDAS = 0;
    }

    data::FRECIBIDAS& invoices() { return *f.registry.N<data::FRECIBIDAS>(data::kRecibidas); }
    void add(double number, runtime::Date date, double supplier, const std::string& account) {
        data::FRECIBIDAS& t = invoices();
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(number);
        t.TIPONUM("0");
        t.FECHA(date);
        t.PROVEEDOR(supplier);
        t.PRCUENTA(account);
        t.TOTAL(121);
    }
    // The internal numbers of the invoices the list shows, in its order.
    std::vector<double> shown() {
        std::vector<double> numbers;
        const std::uint32_t record = invoices().RECNO();
        for (invoices().GOTOP(); !invoices().EOF_(); invoices().SKIP(1))
            numbers.push_back(invoices().NUMERO());
        invoices().GOTO(record);
        return numbers;
    }

    test::JournalFixture f;
    settings::RPARGEN& general = settings::programSettings();

private:
    ui::GridColour savedTicked_ = 0, savedPending_ = 0;
};

// The cells of an invoice with and without supplier, the amount still owed
// shown positive, the column set, and a grab of the list as the menu entry
// opens it.
TEST_F(ReceivedInvoiceList, RowsSuppliersAndGrab) {
    invoices().SETORDER(2);
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    ui::JDLV window(nullptr, logic);
    SETUPRECIBIDAS(window, logic, true, true);
    EXPECT_EQ(window.caption(), "Edici\xF3n de facturas Recibidas");
    EXPECT_EQ(common::LANZAMENUOPCIONULTIMA(VRECIBIDAS::otrosMenu()), 16)
        << "the formats entry, its separator drawn before it";
    const auto columns = VRECIBIDAS::columns();
    ASSERT_EQ(columns->size(), 16u) << "fifteen and the mark";
    EXPECT_EQ((*columns)[0].DLV_SIMBOLO.name(), "FECHA");
    EXPECT_EQ((*columns)[8].DLV_SIMBOLO.name(), "CCAJA");
    EXPECT_EQ((*columns)[15].DLV_SIMBOLO.name(), "MARCA");

    struct Row {
        std::uint32_t record;
        const char* number;
        const char* supplier;
        bool ticked;
        const char* pending;
    };
    const Row rows[] = {
        {1, "1/2025", "PROVEEDOR SIETE", false, ""},
        {2, "2/2025", "* ACREEDORES VARIOS", true, "50,00"},
        {4, "4/2025", "PROVEEDOR OCHO", false, ""},
    };
    for (const Row& row : rows) {
        invoices().GOTO(row.record);
        EXPECT_EQ(logic.COLUMNA(Symbol("NUMFACTURA")).asString(), row.number);
        EXPECT_EQ(logic.COLUMNA(Symbol("NOMPROVEEDOR")).asString(), row.supplier);
        EXPECT_EQ(logic.COLUMNA(Symbol("PUNTEADO")).asLogical(), row.ticked) << row.record;
        EXPECT_EQ(std::string(runtime::alltrim(logic.COLUMNA(Symbol("PENDIENTE")).asString())),
                  row.pending);
    }
    invoices().GOTO(2);
    EXPECT_EQ(logic.COLUMNA(Symbol("VTO")).asString(), ui::dateText(ymd(2025, 3, 10)));
    EXPECT_EQ(logic.AGENTE().substr(0, 21), "* ACREEDORES VARIOS  ")
        << "the agent text keeps the title whole";

    invoices().GOBOTTOM();
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("vrecibidas")));

    general.SIFACTURACION = true;
    ScriptedReceivedList chooser(source, invoices());
    ui::JDLV chooserWindow(nullptr, chooser);
    SETUPRECIBIDAS(chooserWindow, chooser, false, false);
    general.SIFACTURACION = false;
    EXPECT_EQ(chooserWindow.caption(), "Elija una factura Recibida");
    EXPECT_FALSE(chooser.hasButton(5101)) << "no delivery-note buttons in a chooser";
}

// A ticked row takes the ticked colour; one still owing takes the unpaid
// colour over it when that is set.
TEST_F(ReceivedInvoiceList, RowColours) {
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    ui::JDLV window(nullptr, logic);
    SETUPRECIBIDAS(window, logic, true, true);
    ui::GridCore& grid = *logic.grid();
    invoices().GOTO(2);
    grid.TMPCOLORFONDO(0);
    logic.GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, ui::gridRgb(0, 200, 0));
    general.FONDOPTEPAGAR = ui::gridRgb(250, 200, 0);
    logic.GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, ui::gridRgb(250, 200, 0));
    invoices().GOTO(1);
    grid.TMPCOLORFONDO(0);
    logic.GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, 0u) << "nothing owed, not ticked";
}

// The cash-basis box writes "S" or "N" into the clicked invoice while
// another stays current; ticking and the register number likewise.
TEST_F(ReceivedInvoiceList, InPlaceEditsWriteTheInvoice) {
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    invoices().GOTO(4);
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CCAJA"), Value(true)));
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 3, Symbol("CCAJA"), Value(false)));
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("PUNTEADO"), Value(false)));
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("REGISTRO"), Value(25.0)));
    EXPECT_FALSE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("TOTAL"), Value(1.0)));
    EXPECT_EQ(invoices().RECNO(), 4u);
    EXPECT_TRUE(invoices().COMMIT());
    EXPECT_EQ(test::dbfreadFields(invoices().FILESPEC(), "NUMERO,ESTADO,CCAJA,REGISTRO"),
              (std::vector<std::string>{"1||S|25", "2|||None", "3||N|None", "4|||None"}));
}

// "Mostrar todas las facturas" orders as the company says, clears the
// supplier and goes to the last invoice; headers reorder by date and number
// only.
TEST_F(ReceivedInvoiceList, OrdersOfTheList) {
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    NPROVEEDORRECIBIDAS = 7;
    settings::companySettings().NORDENRECIBIDAS = 4;
    logic.OTROS(1);
    EXPECT_EQ(invoices().INDEXORD(), 4);
    EXPECT_EQ(shown(), (std::vector<double>{3, 1, 2, 4}));
    EXPECT_EQ(invoices().NUMERO(), 4);
    EXPECT_EQ(NPROVEEDORRECIBIDAS, 0);

    settings::companySettings().NORDENRECIBIDAS = 2;
    logic.OTROS(1);
    EXPECT_EQ(invoices().INDEXORD(), 2);
    invoices().GOTO(2);
    logic.GRIDCAMBIAORDEN(Symbol("DLV"), Symbol("PRFACTURA"));
    EXPECT_EQ(invoices().INDEXORD(), 2);
    EXPECT_EQ(invoices().RECNO(), 2u);
    logic.GRIDCAMBIAORDEN(Symbol("DLV"), Symbol("FECHA"));
    EXPECT_EQ(invoices().INDEXORD(), 4);
    EXPECT_EQ(invoices().NUMERO(), 4);
}

// "Facturas de un Proveedor" filters on the supplier and, with a range, on
// the accounting dates too; "Mostrar todas" afterwards clears both.
TEST_F(ReceivedInvoiceList, OneSuppliersInvoices) {
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    logic.OTROS(3);
    EXPECT_EQ(shown().size(), 4u) << "no supplier chosen: nothing changes";

    logic.supplier = 7;
    logic.OTROS(3);
    EXPECT_EQ(shown(), (std::vector<double>{1, 3}));
    EXPECT_EQ(NPROVEEDORRECIBIDAS, 7);
    EXPECT_EQ(invoices().filterState().text, "proveedor=7");

    logic.range = runtime::DateRange{ymd(2025, 1, 6), ymd(2025, 1, 31)};
    logic.OTROS(3);
    EXPECT_EQ(shown(), (std::vector<double>{1}));

    logic.OTROS(1);
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(NPROVEEDORRECIBIDAS, 0);
}

// The supplier window opens the list of one supplier's invoices, presetting
// new invoices to that supplier; the customer side goes to what was there.
TEST_F(ReceivedInvoiceList, SupplierWindowOpensTheirInvoices) {
    int customers = 0;
    parties::partyWindowServices().openInvoices =
        [&customers](QWidget*, const parties::PartySide&, data::JSERVER&, double) { ++customers; };
    installReceivedInvoiceList();
    double presetWhileOpen = -1;
    std::string caption;
    test::whenModalShows([&](QWidget* window) {
        presetWhileOpen = NPROVEEDORRECIBIDAS;
        caption = platform::fromQString(window->windowTitle());
        static_cast<QDialog*>(window)->reject();
    });
    parties::partyWindowServices().openInvoices(nullptr, parties::supplierSide(), invoices(), 7);
    EXPECT_EQ(presetWhileOpen, 7);
    EXPECT_EQ(caption, "Edici\xF3n de facturas Recibidas");
    EXPECT_EQ(NPROVEEDORRECIBIDAS, 0) << "cleared when the list closes";
    parties::partyWindowServices().openInvoices(nullptr, parties::customerSide(), invoices(), 1);
    EXPECT_EQ(customers, 1);
}

// "Restar días" moves every chosen date from its own value, leaves an empty
// date empty, and keeps an invoice whose accounting date would fall into
// the year before with its dates, naming it.
TEST_F(ReceivedInvoiceList, DaysTakenOffEachDateFromItsOwnValue) {
    // The fixture's invoices have no lines: with their totals they would post
    // a row on no account, which the journal refuses. The dates are what
    // this test is about.
    for (invoices().GOTOP(); !invoices().EOF_(); invoices().SKIP(1)) invoices().TOTAL(0);
    invoices().GOTO(2);
    invoices().REGFECHA(ymd(2025, 2, 12));
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    logic.dateFields = {"REGFECHA", "FECHA", "PRFECHA"};
    core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
    installInvoicePosting();
    invoices().GOTO(4);
    f.ui.answerNumber(6);
    logic.OTROS(13);
    EXPECT_TRUE(invoices().COMMIT());
    EXPECT_EQ(
        test::dbfreadFields(invoices().FILESPEC(), "NUMERO,FECHA,REGFECHA,PRFECHA"),
        (std::vector<std::string>{"1|2025-01-04|None|2025-01-02", "2|2025-02-04|2025-02-06|None",
                                  "3|2025-01-05|None|None", "4|2025-02-23|None|None"}));
    EXPECT_EQ(invoices().RECNO(), 4u) << "the list stays where it stood";
    const auto errors = f.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("3/2025  05/01/"), std::string::npos) << errors[0];

    logic.dateFields = {"PRFECHA"};
    f.ui.answerDate(ymd(2025, 6, 30));
    logic.OTROS(11);
    EXPECT_TRUE(invoices().COMMIT());
    EXPECT_EQ(test::dbfreadFields(invoices().FILESPEC(), "PRFECHA"),
              (std::vector<std::string>{"2025-06-30", "2025-06-30", "2025-06-30", "2025-06-30"}))
        << "a fixed date fills empty dates too";
    logic.dateFields.clear();
    logic.OTROS(12);
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u)
        << "no field chosen: nothing asked further, nothing changed";
}

// The totals per supplier count only invoices of a supplier record, and
// what is still owed comes out positive; the listing by supplier groups by
// name with the supplier's date and number on each line, an invoice of no
// supplier standing alone at the start.
TEST_F(ReceivedInvoiceList, SupplierTotalsAndListing) {
    auto& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    EXPECT_TRUE(dueDates.APPEND());
    dueDates.NUMERO(2);
    dueDates.TIPO("R");
    dueDates.TPNUMERO(1);
    dueDates.FECHA(ymd(2025, 2, 10));
    dueDates.PENDIENTE(-30);
    ASSERT_TRUE(ACUMULAIMPORTESPROVEEDORES(invoices(), std::nullopt));
    auto& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
    EXPECT_TRUE(suppliers.COMMIT());
    EXPECT_EQ(test::dbfreadFields(suppliers.FILESPEC(), "NUMERO,BRUTO,NETO,PENDIENTE"),
              (std::vector<std::string>{"7|242|242|30", "8|121|121|0"}));
    ASSERT_TRUE(ACUMULAIMPORTESPROVEEDORES(invoices(),
                                           runtime::DateRange{ymd(2025, 1, 6), ymd(2025, 12, 31)}));
    EXPECT_TRUE(suppliers.COMMIT());
    EXPECT_EQ(test::dbfreadFields(suppliers.FILESPEC(), "NUMERO,BRUTO"),
              (std::vector<std::string>{"7|121", "8|121"}))
        << "invoice 3 before the range; the totals start again from 0";

    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    invoices().GOTO(3);
    f.ui.answerYes();
    logic.OTROS(5);
    EXPECT_EQ(logic.printedJob, 209);
    EXPECT_EQ(logic.printedTitle, "Listado de Facturas por Proveedor");
    std::vector<std::string> texts;
    for (const printing::FormLine& line : logic.printed)
        texts.push_back(std::string(runtime::rtrim(line.TEXTO)));
    ASSERT_EQ(texts.size(), 9u) << "alone, two groups of header and titles, closing";
    EXPECT_EQ(texts[0].substr(0, 22), std::string(16, ' ') + "2/2025");
    EXPECT_NE(texts[1].find("PROVEEDOR OCHO"), std::string::npos);
    EXPECT_EQ(std::string(runtime::alltrim(texts[1].substr(55))), "121,00");
    EXPECT_NE(texts[2].find("PTE. PAGO"), std::string::npos);
    EXPECT_NE(texts[4].find("PROVEEDOR SIETE"), std::string::npos);
    EXPECT_EQ(std::string(runtime::alltrim(texts[4].substr(55))), "242,00");
    EXPECT_NE(texts[6].find("F-2025/118"), std::string::npos);
    EXPECT_NE(texts[6].find("30,00"), std::string::npos) << texts[6];
    EXPECT_EQ(texts[7].substr(16, 6), "3/2025");
    EXPECT_EQ(texts[8], "");
    EXPECT_EQ(invoices().RECNO(), 3u) << "the list stays where it stood";
}

// The main window's entry opens the list and leaves the registry's table
// as it found it.
TEST_F(ReceivedInvoiceList, MainWindowEntry) {
    core::EntryFunctions entries;
    installInvoicingCommands(entries);
    const core::EntryFunction* entry = entries.find("RECIBIDAS");
    ASSERT_TRUE(entry);
    std::string shown = "none";
    test::whenModalShows([&](QWidget* window) {
        shown = platform::fromQString(window->windowTitle());
        static_cast<QDialog*>(window)->reject();
    });
    invoices().SETORDER(1);
    invoices().SETFILTER([](dbf::DBSERVER&) { return true; }, "elsewhere");
    (*entry)(nullptr, 0);
    EXPECT_EQ(shown, "Edici\xF3n de facturas Recibidas");
    EXPECT_EQ(invoices().filterState().text, "elsewhere");
    EXPECT_EQ(invoices().INDEXORD(), 1);
}

// The print command and the main window's register entry go through the
// options dialog (without the self-invoice option) to the report window:
// the list in portrait under job 14, the register in landscape under 212.
TEST_F(ReceivedInvoiceList, ListPrintAndRegisterEntry) {
    std::vector<printing::ReportRequest> requests;
    const printing::ReportWindowRunner previous = printing::installReportWindow(
        [&requests](const printing::ReportRequest& r) { requests.push_back(r); });
    bool selfInvoicesHidden = false;
    const auto acceptAll = [&selfInvoicesHidden](QWidget* w) {
        auto* dialog = dynamic_cast<VIMPRESIONER*>(w);
        ASSERT_NE(dialog, nullptr);
        selfInvoicesHidden = dialog->control("AUTOFACTURASFINAL")->isHidden();
        dialog->PULSADO("TODAS");
        dialog->COMANDO(ui::Cmd::Accept);
    };
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    invoices().GOTO(2);
    test::whenModalShows(acceptAll);
    logic.IMPRIME();
    EXPECT_TRUE(selfInvoicesHidden);

    core::EntryFunctions entries;
    installInvoicingCommands(entries);
    const core::EntryFunction* entry = entries.find("ADMONLRECG");
    ASSERT_TRUE(entry);
    selfInvoicesHidden = false;
    test::whenModalShows(acceptAll);
    (*entry)(nullptr, 0);
    printing::installReportWindow(previous);
    EXPECT_TRUE(selfInvoicesHidden);

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].job, 14);
    EXPECT_EQ(requests[0].workTitle, "Listado de Facturas Recibidas");
    EXPECT_EQ(requests[0].orientation, 1);
    EXPECT_EQ(requests[0].columns[4].SCLAVE.name(), "PRFACTURA");
    EXPECT_EQ(requests[1].job, 212);
    EXPECT_EQ(requests[1].orientation, 2);
    EXPECT_EQ(requests[1].workTitle.substr(0, 31), "Registro de Facturas Recibidas ");
    EXPECT_EQ(requests[1].columns[0].SCLAVE.name(), "FECHA");
}

// Otros item 14 lists the payments of the listed invoices in the report
// window under job 234, and the list stays on its invoice.
TEST_F(ReceivedInvoiceList, PaymentsOfTheListedInvoices) {
    std::vector<printing::ReportRequest> requests;
    const printing::ReportWindowRunner previous = printing::installReportWindow(
        [&requests](const printing::ReportRequest& r) { requests.push_back(r); });
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    invoices().GOTO(2);
    logic.OTROS(14);
    printing::installReportWindow(previous);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].job, 234);
    EXPECT_EQ(requests[0].workTitle, "Relaci\xF3n de pagos de facturas recibidas");
    ASSERT_EQ(requests[0].columns.size(), 4u);
    EXPECT_EQ(requests[0].columns[1].SCLAVE.name(), "IMPORTE");
    EXPECT_EQ(invoices().RECNO(), 2u);
}

// "Albarán" and "Asociar" reach the received delivery notes through the
// invoicing seam with the list's supplier, and the list moves to the
// invoice made; without the seam the user is told they are not there.
TEST_F(ReceivedInvoiceList, DeliveryNoteButtons) {
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    logic.OTROS(kInvoiceFromNewNote);
    logic.OTROS(kInvoiceFromChosenNotes);
    EXPECT_EQ(
        f.ui.texts(test::ScriptedUserInterface::What::Message),
        (std::vector<std::string>{"Albaranes: no disponible en esta versi\xF3n del programa.",
                                  "Albaranes: no disponible en esta versi\xF3n del programa."}));

    DeliveryNoteServices& services = deliveryNoteServices();
    std::vector<double> suppliers;
    std::vector<std::uint32_t> made{2, 4};
    std::vector<std::string> kinds;
    services.invoiceNewNote = [&](platform::WindowHandle, std::string_view kind, double supplier) {
        kinds.emplace_back(kind);
        suppliers.push_back(supplier);
        const std::uint32_t record = made.front();
        made.erase(made.begin());
        return record;
    };
    services.invoiceChosenNotes = [&](platform::WindowHandle, std::string_view kind,
                                      double supplier) {
        kinds.emplace_back(kind);
        suppliers.push_back(supplier);
        return std::uint32_t(3);
    };
    NPROVEEDORRECIBIDAS = 7;
    f.ui.answerYes().answerNo();
    logic.OTROS(kInvoiceFromNewNote);
    EXPECT_EQ(invoices().RECNO(), 4u);
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Ask).size(), 2u);
    logic.OTROS(kInvoiceFromChosenNotes);
    EXPECT_EQ(invoices().RECNO(), 3u);
    EXPECT_EQ(suppliers, (std::vector<double>{7, 7, 7}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"R", "R", "R"}));
    services = DeliveryNoteServices{};
}

// The document-format entry prints the listed invoices as document kind
// "RE", each detail line's values coming from the received print: an
// invoice without supplier shows its account's title.
TEST_F(ReceivedInvoiceList, DocumentFormatEntry) {
    struct Formats : printing::CLFORMATOS {
        std::function<void()> print;
        void PORDEFECTOIMPRIME(const std::string&) override {}
        void MENULANZA(bool) override { print(); }
        void MENUEJECUTA(int, const std::string&) override {}
    };
    invoices().SETORDER(2);
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    std::string kind;
    std::vector<std::vector<std::string>> lines;
    const printing::FormatsFactory previous = printing::installFormatsFactory(
        [&](const std::string& k, const std::string&, platform::WindowHandle,
            printing::FormatPrintOwner& owner) {
            kind = k;
            auto formats = std::make_unique<Formats>();
            formats->print = [&owner, &lines] {
                owner.FMINITRABAJO(1);
                for (int i = 0; i < 5; ++i) {
                    std::vector<std::string> line = owner.FMAPUNTE({{Symbol("PROVEEDOR"), ""},
                                                                    {Symbol("PRFACTURA"), ""},
                                                                    {Symbol("TOTAL"), ""}});
                    // Texts come as stored, blanks after them.
                    for (std::string& text : line) text = std::string(runtime::rtrim(text));
                    lines.push_back(std::move(line));
                }
            };
            return formats;
        });
    logic.OTROS(16);
    printing::installFormatsFactory(previous);
    EXPECT_EQ(kind, "RE");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"PROVEEDOR SIETE", "F-2025/118", "121,00"}));
    EXPECT_EQ(lines[1][0], "ACREEDORES VARIOS");
    EXPECT_EQ(lines[3][0], "PROVEEDOR OCHO");
    EXPECT_EQ(lines[4], (std::vector<std::string>{"", "", ""})) << "past the last invoice";
}

}  // namespace
}  // namespace vyr::invoicing
