#include "invoicing/windows/received_invoice_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QRadioButton>

#include "accounting/windows/vreferencias.h"
#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "invoice_list_fixture.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/issued_invoice_batch.h"
#include "invoicing/received_invoice_entry.h"
#include "invoicing/windows/invoice_list_common.h"
#include "invoicing/windows/invoicing_commands.h"
#include "invoicing/windows/vimpresioner.h"
#include "parties/party_side.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_window_services.h"
#include "parties/windows/party_windows.h"
#include "platform/system_text.h"
#include "printing/document_formats.h"
#include "printing/jformreport.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"

namespace vyr::invoicing {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;

using lists::ScriptedReceivedList;

// Supplier 7; invoice 1 of supplier 7 (January, supplier's number
// "F-2025/118"), invoice 2 of no supplier booked on account 4100009
// (February, ticked, 50.00 still owed), invoice 3 of supplier 7 dated
// before invoice 1, invoice 4 of supplier 8 in March.
class ReceivedInvoiceList : public ::testing::Test, public lists::InvoiceListFixture {
protected:
    ReceivedInvoiceList() : InvoiceListFixture(lists::receivedBook()) {}

    data::FRECIBIDAS& invoices() { return *f.registry.N<data::FRECIBIDAS>(data::kRecibidas); }
};

// The column set: fifteen columns and the mark, the date first and the
// cash-basis box before the ticked one.
TEST_F(ReceivedInvoiceList, ColumnSet) {
    const auto columns = VRECIBIDAS::columns();
    ASSERT_EQ(columns->size(), 16u) << "fifteen and the mark";
    EXPECT_EQ((*columns)[0].DLV_SIMBOLO.name(), "FECHA");
    EXPECT_EQ((*columns)[8].DLV_SIMBOLO.name(), "CCAJA");
    EXPECT_EQ((*columns)[15].DLV_SIMBOLO.name(), "MARCA");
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

// A received invoice's entry follows its accounting date alone: in a
// closed year, moving only the registration or the supplier's date asks
// nothing about closed years and moves the date; moving the accounting
// date asks (and No keeps it).
TEST_F(ReceivedInvoiceList, OnlyTheAccountingDateCountsForClosedYears) {
    // Without lines the totals would post a row on no account.
    for (invoices().GOTOP(); !invoices().EOF_(); invoices().SKIP(1)) invoices().TOTAL(0);
    f.closeYear({{ymd(2025, 1, 1), ymd(2025, 12, 31)}}, ymd(2025, 12, 31));
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
    installInvoicePosting();
    for (const char* field : {"REGFECHA", "PRFECHA"}) {
        SCOPED_TRACE(field);
        logic.dateFields = {field};
        f.ui.clear();
        f.ui.answerDate(ymd(2025, 6, 30));
        logic.OTROS(11);
        EXPECT_TRUE(f.ui.texts(test::ScriptedUserInterface::What::Ask).empty());
        EXPECT_TRUE(invoices().COMMIT());
        EXPECT_EQ(test::dbfreadFields(invoices().FILESPEC(), field),
                  (std::vector<std::string>(4, "2025-06-30")));
    }
    logic.dateFields = {"FECHA"};
    f.ui.clear();
    f.ui.answerDate(ymd(2025, 6, 30)).answerNo();
    logic.OTROS(11);
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Ask).size(), 1u);
    EXPECT_TRUE(invoices().COMMIT());
    EXPECT_EQ(test::dbfreadFields(invoices().FILESPEC(), "FECHA"),
              (std::vector<std::string>{"2025-01-10", "2025-02-10", "2025-01-05", "2025-03-01"}));
}

// The totals per supplier count only invoices of a supplier record, and
// what is still owed comes out positive; the listing by supplier groups by
// name with the supplier's date and number on each line, an invoice of no
// supplier first under a blank header with its total.
TEST_F(ReceivedInvoiceList, SupplierTotalsAndListing) {
    auto& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    EXPECT_TRUE(dueDates.APPEND());
    dueDates.NUMERO(2);
    dueDates.TIPO("R");
    dueDates.TPNUMERO(1);
    dueDates.FECHA(ymd(2025, 2, 10));
    dueDates.PENDIENTE(-30);
    invoices().GOTO(1);
    ASSERT_TRUE(ACUMULAIMPORTESPROVEEDORES(invoices(), std::nullopt));
    EXPECT_TRUE(invoices().EOF_()) << "the invoices are left at their end";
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
    ASSERT_EQ(texts.size(), 11u) << "three groups of header, titles and invoices, closing";
    EXPECT_EQ(texts[0], std::string(55, ' ') + "121,00") << "no supplier: a blank header";
    EXPECT_EQ(logic.printed[0].NUMFORM, 1);
    EXPECT_NE(texts[1].find("PTE. PAGO"), std::string::npos);
    EXPECT_EQ(texts[2].substr(0, 22), std::string(16, ' ') + "2/2025");
    EXPECT_NE(texts[3].find("PROVEEDOR OCHO"), std::string::npos);
    EXPECT_EQ(std::string(runtime::alltrim(texts[3].substr(55))), "121,00");
    EXPECT_NE(texts[6].find("PROVEEDOR SIETE"), std::string::npos);
    EXPECT_EQ(std::string(runtime::alltrim(texts[6].substr(55))), "242,00");
    EXPECT_NE(texts[8].find("F-2025/118"), std::string::npos);
    EXPECT_NE(texts[8].find("30,00"), std::string::npos) << texts[8];
    EXPECT_EQ(texts[9].substr(16, 6), "3/2025");
    EXPECT_EQ(texts[10], "");
    EXPECT_EQ(invoices().RECNO(), 3u) << "the list stays where it stood";
}

// Two suppliers whose names agree far beyond their first characters sort
// apart by the whole name, one group each; two whose invoices are booked on
// one account sort as that account, their invoices interleaved by number,
// each change of supplier opening a group of its own.
TEST_F(ReceivedInvoiceList, SuppliersSharingAnAccountInterleaveByNumber) {
    const std::string name = "DISTRIBUCIONES Y SUMINISTROS ELECTRICOS DEL NORTE, SOCIEDAD ";
    auto& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
    for (const auto& [number, tail] : {std::pair{9.0, "ANONIMA"}, std::pair{10.0, "LIMITADA"}}) {
        ASSERT_TRUE(suppliers.APPEND());
        suppliers.NUMERO(number);
        suppliers.NOMBRE(name + tail);
    }
    // Invoices 5 to 8, by turns of suppliers 9 and 10, all on one account.
    for (int n = 5; n <= 8; ++n) {
        ASSERT_TRUE(invoices().APPEND());
        invoices().NUMERO(n);
        invoices().CNUMERO(n);
        invoices().TIPONUM("0");
        invoices().FECHA(ymd(2025, 4, n));
        invoices().PROVEEDOR(n % 2 ? 9 : 10);
        invoices().PRCUENTA("4000009");
        invoices().TOTAL(n * 10.0);
    }
    invoices().SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("NUMERO").asNumber() >= 5; },
                         "numero>=5");
    const struct {
        bool byName;
        std::vector<std::string> totals;  // of the groups, in order
    } cases[] = {
        {true, {"120,00", "140,00"}},                   // 50 + 70, 60 + 80
        {false, {"50,00", "60,00", "70,00", "80,00"}},  // one group an invoice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byName);
        std::vector<std::string> totals;
        for (const printing::FormLine& line : LINEASLISTADOPORPROVEEDORES(invoices(), c.byName)) {
            if (line.NUMFORM == 1 && !runtime::alltrim(line.TEXTO).empty())
                totals.emplace_back(runtime::alltrim(line.TEXTO.substr(55)));
        }
        EXPECT_EQ(totals, c.totals);
    }
    invoices().CLEARFILTER();
}

// The suppliers' accumulated totals open with the columns the user last
// left them with.
TEST_F(ReceivedInvoiceList, AccumulatedSuppliersOpenWithTheirSavedColumns) {
    test::TempDir dir;
    ui::DATOSVIDEO store((dir.path() / "Video").string());
    ui::setDatosVideo(&store);
    const parties::PartyListFactories savedLists = parties::partyListFactories();
    parties::installPartyWindows();
    auto& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
    std::vector<std::vector<int>> shown;
    for (const bool dropLast : {true, false}) {
        test::whenModalShows([&shown, dropLast](QWidget* window) {
            auto* list = dynamic_cast<ui::JDLV*>(window);
            ASSERT_NE(list, nullptr);
            if (dropLast) list->logic().GRIDCONFIGURACION(3 + 6);  // "Nombre comercial" off
            shown.push_back(list->logic().grid()->ACOLUMNASN());
            list->logic().TERMINAR(false);
        });
        showAccumulatedParties(nullptr, suppliers, false);
    }
    parties::partyListFactories() = savedLists;
    ui::setDatosVideo(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(shown[1], shown[0]);
}

// The Proveedor column names a supplier by a positive number only; any
// other shows "* " and the title of the invoice's account. The agent text
// of formats names every supplier number but 0.
TEST_F(ReceivedInvoiceList, TheSupplierColumnNamesOnlyAPositiveSupplier) {
    auto& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
    ASSERT_TRUE(suppliers.APPEND());
    suppliers.NUMERO(-8);
    suppliers.NOMBRE("NUMERO NEGATIVO");
    ui::TableListSource source(invoices());
    ScriptedReceivedList logic(source, invoices());
    invoices().GOTO(2);  // on account 4100009
    const struct {
        double supplier;
        const char* column;
        const char* agent;
    } cases[] = {{8, "PROVEEDOR OCHO", "PROVEEDOR OCHO"},
                 {0, "* ACREEDORES VARIOS", "* ACREEDORES VARIOS"},
                 {-8, "* ACREEDORES VARIOS", "NUMERO NEGATIVO"}};
    for (const auto& c : cases) {
        invoices().PROVEEDOR(c.supplier);
        EXPECT_EQ(logic.COLUMNA(Symbol("NOMPROVEEDOR")).asString(), c.column) << c.supplier;
        EXPECT_EQ(std::string(runtime::rtrim(logic.AGENTE())), c.agent) << c.supplier;
    }
}

// Where the bank movements, the remittances and the investment goods
// choose a received invoice, the list offers new, edit, delete and its
// Otros menu; where the reference editor chooses, it only chooses. Both are
// choosers, without the delivery-note buttons.
TEST_F(ReceivedInvoiceList, TheChoosersOfPaymentsOfferTheListsMaintenance) {
    installReceivedInvoiceList();
    general.SIFACTURACION = true;
    for (const bool maintenance : {true, false}) {
        SCOPED_TRACE(maintenance);
        std::vector<bool> offered;
        std::string caption;
        test::whenModalShows([&](QWidget* window) {
            auto* list = dynamic_cast<ui::JDLV*>(window);
            ASSERT_NE(list, nullptr);
            caption = platform::fromQString(window->windowTitle());
            for (const int command : {int(ui::Cmd::New), int(ui::Cmd::Edit), int(ui::Cmd::Delete),
                                      int(ui::Cmd::OthersMenu), 5000 + kInvoiceFromNewNote})
                offered.push_back(list->logic().hasButton(command));
            invoices().GOTO(3);
            list->logic().COMANDO(ui::Cmd::Accept);
        });
        EXPECT_EQ(accounting::chooseCarrier(nullptr, "R", maintenance), std::optional<double>(3));
        EXPECT_EQ(caption, "Elija una factura Recibida");
        EXPECT_EQ(offered,
                  (std::vector<bool>{maintenance, maintenance, maintenance, maintenance, false}));
    }
    general.SIFACTURACION = false;
    accounting::installCarrierChooser('R', {});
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
    const auto asked = f.ui.texts(test::ScriptedUserInterface::What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0],
              runtime::w1252("Factura grabada\r\n\r\n¿ Seguimos introduciendo facturas ?"));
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
                                                                    {Symbol("TOTAL"), ""}},
                                                                   1);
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
