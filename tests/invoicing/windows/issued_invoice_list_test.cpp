#include "invoicing/windows/issued_invoice_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "accounting/related_entity_services.h"
#include "accounting/windows/vreferencias.h"
#include "common/windows/lanzamenu.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "invoicing/issued_invoice_list.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/invoicing_commands.h"
#include "journal_fixture.h"
#include "parties/party_side.h"
#include "parties/windows/party_window_services.h"
#include "platform/system_text.h"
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
#include "ui/windows/jdlv.h"

namespace vyr::invoicing {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;

// The list with its dialogs answered by the test and its outputs caught.
class ScriptedIssuedList : public VEMITIDAS {
public:
    using VEMITIDAS::VEMITIDAS;
    std::optional<double> customer;
    std::optional<runtime::DateRange> range;
    int rangesAsked = 0;
    std::optional<std::pair<std::string, double>> condition;
    std::vector<double> accumulatedShown;
    int shownOrder = 0;
    std::string printedTitle;
    int printedJob = 0;
    std::size_t printedLines = 0;

protected:
    std::optional<runtime::DateRange> askRange() override {
        ++rangesAsked;
        return range;
    }
    std::optional<double> askParty() override { return customer; }
    std::optional<std::pair<std::string, double>> askAmountCondition() override {
        return condition;
    }
    void showAccumulated() override {
        auto& customers = *data::OSERVIDORES()->N<data::FCLIENTES>(data::kClientes);
        shownOrder = customers.INDEXORD();
        for (customers.GOTOP(); !customers.EOF_(); customers.SKIP(1))
            accumulatedShown.push_back(customers.NUMERO());
    }
    void printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                    std::vector<Value>, int job) override {
        printedTitle = title;
        printedJob = job;
        printedLines = lines.size();
    }
};

// Customer 1 and supplier 7; invoice 1 of customer 1 (January), invoice 2
// of an occasional customer (February, ticked, 50.00 pending), invoice 3 a
// self-invoice of supplier 7 dated before invoice 1, invoice 4 of customer
// 1 in March.
class IssuedInvoiceList : public ::testing::Test {
protected:
    IssuedInvoiceList() {
        test::ensureQtApplication();
        settings::companySettings().DECIMALES = 2;
        settings::companySettings().PLNUMEMI = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}};
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("4300009", "CLIENTES CONTADO   ");
        auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(1);
        customers.NOMBRE("CLIENTE UNO");
        customers.CUENTA("4300001");
        auto& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
        EXPECT_TRUE(suppliers.APPEND());
        suppliers.NUMERO(7);
        suppliers.NOMBRE("PROVEEDOR SIETE");
        add(1, ymd(2025, 1, 10), 1, "4300001");
        add(2, ymd(2025, 2, 10), 0, "4300009");
        invoices().ESTADO("P");
        add(3, ymd(2025, 1, 5), -7, "4000007");
        add(4, ymd(2025, 3, 1), 1, "4300001");
        auto& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
        EXPECT_TRUE(dueDates.APPEND());
        dueDates.NUMERO(1);
        dueDates.TIPO("E");
        dueDates.TPNUMERO(2);
        dueDates.FECHA(ymd(2025, 3, 10));
        dueDates.PENDIENTE(50);
        savedTicked_ = general.FONDOPUNTEADOS;
        savedPending_ = general.FONDOPTECOBRAR;
        general.FONDOPUNTEADOS = ui::gridRgb(0, 200, 0);
        general.FONDOPTECOBRAR = 0;
    }
    ~IssuedInvoiceList() override {
        general.FONDOPUNTEADOS = savedTicked_;
        general.FONDOPTECOBRAR = savedPending_;
        settings::companySettings().NORDENEMITIDAS = 2;
        parties::partyWindowServices().openInvoices = nullptr;
        accounting::relatedEntityColumnsMaker() = nullptr;
        NCLIENTEEMITIDAS = 0;
    }

    data::FEMITIDAS& invoices() { return *f.registry.N<data::FEMITIDAS>(data::kEmitidas); }
    void add(double number, runtime::Date date, double customer, const std::string& account) {
        data::FEMITIDAS& t = invoices();
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(number);
        t.TIPONUM("0");
        t.FECHA(date);
        t.CLIENTE(customer);
        t.CLCUENTA(account);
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

// The cells of every kind of party, the ticked column, and a grab of the
// list as the menu entry opens it.
TEST_F(IssuedInvoiceList, RowsPartiesAndGrab) {
    invoices().SETORDER(2);
    ui::TableListSource source(invoices());
    ScriptedIssuedList logic(source, invoices());
    ui::JDLV window(nullptr, logic);
    SETUPEMITIDAS(window, logic, true, true);
    EXPECT_EQ(window.caption(), "Edici\xF3n de facturas Emitidas");
    EXPECT_TRUE(logic.hasButton(5101));
    EXPECT_TRUE(logic.hasButton(5102));
    EXPECT_EQ(common::LANZAMENUOPCIONULTIMA(VEMITIDAS::otrosMenu()), 21)
        << "the formats entry, its separator drawn before it";

    struct Row {
        std::uint32_t record;
        const char* number;
        const char* party;
        bool ticked;
        const char* pending;
    };
    const Row rows[] = {
        {1, "1/2025", "CLIENTE UNO", false, ""},
        {2, "2/2025", "* CLIENTES CONTADO", true, "50,00"},
        {3, "3/2025", "Autofactura : PROVEEDOR SIETE", false, ""},
    };
    for (const Row& row : rows) {
        invoices().GOTO(row.record);
        EXPECT_EQ(logic.COLUMNA(Symbol("NUMFACTURA")).asString(), row.number);
        EXPECT_EQ(logic.COLUMNA(Symbol("NOMCLIENTE")).asString(), row.party);
        EXPECT_EQ(logic.COLUMNA(Symbol("PUNTEADO")).asLogical(), row.ticked) << row.record;
        EXPECT_EQ(std::string(runtime::alltrim(logic.COLUMNA(Symbol("PENDIENTE")).asString())),
                  row.pending);
    }
    invoices().GOTO(2);
    EXPECT_EQ(logic.COLUMNA(Symbol("VTO")).asString(), ui::dateText(ymd(2025, 3, 10)));
    EXPECT_EQ(logic.AGENTE().substr(0, 21), "* CLIENTES CONTADO   ")
        << "the agent text keeps the title whole";
    EXPECT_EQ(logic.COLUMNA(Symbol("REGISTRO")).asString(), "");

    invoices().GOBOTTOM();
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("vemitidas")));

    ScriptedIssuedList chooser(source, invoices());
    ui::JDLV chooserWindow(nullptr, chooser);
    SETUPEMITIDAS(chooserWindow, chooser, false, false);
    EXPECT_EQ(chooserWindow.caption(), "Elija una factura Emitida");
    EXPECT_FALSE(chooser.hasButton(5101)) << "no delivery-note buttons in a chooser";
}

// Ticked rows take the ticked colour; an invoice with something pending
// takes the pending colour when one is set, even when ticked.
TEST_F(IssuedInvoiceList, RowColours) {
    ui::TableListSource source(invoices());
    ScriptedIssuedList logic(source, invoices());
    ui::JDLV window(nullptr, logic);
    SETUPEMITIDAS(window, logic, true, true);
    ui::GridCore& grid = *logic.grid();
    invoices().GOTO(2);
    grid.TMPCOLORFONDO(0);
    logic.GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, ui::gridRgb(0, 200, 0));
    general.FONDOPTECOBRAR = ui::gridRgb(250, 200, 0);
    logic.GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, ui::gridRgb(250, 200, 0));
    invoices().GOTO(1);
    grid.TMPCOLORFONDO(0);
    logic.GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, 0u) << "nothing pending, not ticked";
}

// Ticking writes "P" and unticking a blank; the cash-basis flag and the
// register number are written as their columns show them, and the list
// stays on the record it stood on.
TEST_F(IssuedInvoiceList, InPlaceEditsWriteTheInvoice) {
    ui::TableListSource source(invoices());
    ScriptedIssuedList logic(source, invoices());
    invoices().GOTO(4);
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("PUNTEADO"), Value(true)));
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("PUNTEADO"), Value(false)));
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 3, Symbol("CCAJA"), Value(true)));
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("REGISTRO"), Value(25.0)));
    EXPECT_FALSE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("TOTAL"), Value(1.0)));
    EXPECT_EQ(invoices().RECNO(), 4u);
    EXPECT_TRUE(invoices().COMMIT());
    EXPECT_EQ(test::dbfreadFields(invoices().FILESPEC(), "NUMERO,ESTADO,CCAJA,REGISTRO"),
              (std::vector<std::string>{"1|P||25", "2|||None", "3||S|None", "4|||None"}));
    invoices().GOTO(3);
    EXPECT_TRUE(logic.COLUMNA(Symbol("CCAJA")).asLogical());
}

// "Mostrar todas las facturas" orders as the company says and goes to the
// last invoice; the column headers reorder only by number and date.
TEST_F(IssuedInvoiceList, OrdersOfTheList) {
    ui::TableListSource source(invoices());
    ScriptedIssuedList logic(source, invoices());
    NCLIENTEEMITIDAS = 1;
    settings::companySettings().NORDENEMITIDAS = 4;
    logic.OTROS(1);
    EXPECT_EQ(invoices().INDEXORD(), 4);
    EXPECT_EQ(invoices().NUMERO(), 4);
    EXPECT_EQ(shown(), (std::vector<double>{3, 1, 2, 4}));
    EXPECT_EQ(NCLIENTEEMITIDAS, 0);

    settings::companySettings().NORDENEMITIDAS = 2;
    logic.OTROS(1);
    EXPECT_EQ(invoices().INDEXORD(), 2);
    invoices().GOTO(2);
    logic.GRIDCAMBIAORDEN(Symbol("DLV"), Symbol("TOTAL"));
    EXPECT_EQ(invoices().INDEXORD(), 2);
    EXPECT_EQ(invoices().RECNO(), 2u);
    logic.GRIDCAMBIAORDEN(Symbol("DLV"), Symbol("FECHA"));
    EXPECT_EQ(invoices().INDEXORD(), 4);
    EXPECT_EQ(invoices().NUMERO(), 4);
}

// "Facturas de un Cliente": by customer, and by dates too when a range is
// given; the customer stays the list's for new invoices.
TEST_F(IssuedInvoiceList, OneCustomersInvoices) {
    ui::TableListSource source(invoices());
    ScriptedIssuedList logic(source, invoices());
    logic.OTROS(3);
    EXPECT_EQ(shown().size(), 4u) << "no customer chosen: nothing changes";

    logic.customer = 1;
    logic.OTROS(3);
    EXPECT_EQ(shown(), (std::vector<double>{1, 4}));
    EXPECT_EQ(NCLIENTEEMITIDAS, 1);
    EXPECT_EQ(invoices().NUMERO(), 4);

    logic.range = runtime::DateRange{ymd(2025, 1, 1), ymd(2025, 1, 31)};
    logic.OTROS(3);
    EXPECT_EQ(shown(), (std::vector<double>{1}));
    EXPECT_EQ(NCLIENTEEMITIDAS, 1);

    logic.range = runtime::DateRange{ymd(2025, 2, 1), ymd(2025, 2, 28)};
    logic.OTROS(2);
    EXPECT_EQ(shown(), (std::vector<double>{2})) << "a date range replaces the customer";
}

// "Acumular importes por Cliente" asks no dates over a filtered list and
// shows the customers whose gross total passes the condition; "Listado por
// Clientes" prints under its own job.
TEST_F(IssuedInvoiceList, CustomerTotalsAndListing) {
    auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
    EXPECT_TRUE(customers.APPEND());
    customers.NUMERO(2);
    customers.NOMBRE("CLIENTE DOS");
    ui::TableListSource source(invoices());
    ScriptedIssuedList logic(source, invoices());
    logic.condition = std::pair<std::string, double>{">", 100};
    logic.customer = 1;
    logic.OTROS(3);
    logic.OTROS(4);
    EXPECT_EQ(logic.rangesAsked, 1) << "only the customer command's range";
    EXPECT_EQ(logic.accumulatedShown, (std::vector<double>{1}));
    EXPECT_EQ(logic.shownOrder, 4) << "by gross total";
    EXPECT_EQ(customers.filterState().text, "") << "the customers' table keeps no filter";
    customers.SETORDER(1);
    customers.GOTOP();
    EXPECT_EQ(customers.FIELDGET("BRUTO").asNumber(), 242);

    f.ui.answerYes();
    logic.OTROS(5);
    EXPECT_EQ(logic.printedTitle, "Listado de Facturas por cliente");
    EXPECT_EQ(logic.printedJob, 208);
    EXPECT_EQ(logic.printedLines, 5u) << "header, titles, two invoices, closing";
}

// The customer window opens the list of one customer's invoices, presetting
// new invoices to that customer; the supplier side goes to what was there.
TEST_F(IssuedInvoiceList, CustomerWindowOpensTheirInvoices) {
    int suppliers = 0;
    parties::partyWindowServices().openInvoices =
        [&suppliers](QWidget*, const parties::PartySide&, data::JSERVER&, double) { ++suppliers; };
    installIssuedInvoiceList();
    double presetWhileOpen = -1;
    std::string caption;
    test::whenModalShows([&](QWidget* window) {
        presetWhileOpen = NCLIENTEEMITIDAS;
        caption = platform::fromQString(window->windowTitle());
        static_cast<QDialog*>(window)->reject();
    });
    parties::partyWindowServices().openInvoices(nullptr, parties::customerSide(), invoices(), 1);
    EXPECT_EQ(presetWhileOpen, 1);
    EXPECT_EQ(caption, "Edici\xF3n de facturas Emitidas");
    EXPECT_EQ(NCLIENTEEMITIDAS, 0) << "cleared when the list closes";
    parties::partyWindowServices().openInvoices(nullptr, parties::supplierSide(), invoices(), 7);
    EXPECT_EQ(suppliers, 1);
}

// Where other windows choose an issued invoice (the references, the
// remittances), the list answers the chosen invoice's internal number.
TEST_F(IssuedInvoiceList, AChosenInvoiceIsAnsweredByItsNumber) {
    installIssuedInvoiceList();
    std::string caption;
    test::whenModalShows([&](QWidget* window) {
        auto* list = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(list, nullptr);
        caption = platform::fromQString(window->windowTitle());
        invoices().GOTO(2);
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    invoices().GOTO(4);
    EXPECT_EQ(accounting::chooseCarrier(nullptr, "E"), std::optional<double>(2));
    EXPECT_EQ(invoices().RECNO(), 4u) << "the table goes back where it was";
    EXPECT_FALSE(core::GR_CONDATOS());
    EXPECT_NE(caption, "Edici\xF3n de facturas Emitidas") << "a chooser";

    test::whenModalShows([](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
    EXPECT_EQ(accounting::chooseCarrier(nullptr, "E"), std::nullopt);
    accounting::installCarrierChooser('E', {});
}

// "Albarán", "Asociar" and the continuous print go to the delivery notes'
// subsystem for the list's customer; without it they say so.
TEST_F(IssuedInvoiceList, DeliveryNoteCommands) {
    ui::TableListSource source(invoices());
    ScriptedIssuedList logic(source, invoices());
    NCLIENTEEMITIDAS = 1;
    logic.OTROS(101);
    ASSERT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u)
        << "not available without delivery notes";

    std::vector<double> customers;
    std::vector<std::uint32_t> made{2, 3};
    std::vector<std::uint32_t> printed;
    DeliveryNoteServices& services = deliveryNoteServices();
    services.invoiceNewNote = [&](platform::WindowHandle, std::string_view, double customer) {
        customers.push_back(customer);
        const std::uint32_t record = made.empty() ? 0 : made.front();
        if (!made.empty()) made.erase(made.begin());
        return record;
    };
    services.invoiceChosenNotes = [&](platform::WindowHandle, std::string_view, double customer) {
        customers.push_back(customer);
        return std::uint32_t(4);
    };
    services.printWithNotes = [&](platform::WindowHandle, const std::vector<std::uint32_t>& r) {
        printed = r;
    };
    f.ui.answerYes().answerNo();
    logic.OTROS(101);
    EXPECT_EQ(invoices().RECNO(), 3u) << "on the last invoice made";
    logic.OTROS(102);
    EXPECT_EQ(invoices().RECNO(), 4u) << "on the invoice of the chosen notes";
    EXPECT_EQ(customers, (std::vector<double>{1, 1, 1}));
    invoices().GOTO(2);
    f.ui.answerYes();
    logic.OTROS(18);
    EXPECT_EQ(printed, (std::vector<std::uint32_t>{1, 4})) << "invoices of a customer record";
    EXPECT_EQ(invoices().RECNO(), 2u);
    services = DeliveryNoteServices{};
}

// The main window reaches the list and the register through its entries.
TEST_F(IssuedInvoiceList, MainWindowEntries) {
    core::EntryFunctions entries;
    installInvoicingCommands(entries);
    for (const auto& [method, title] :
         {std::pair<const char*, const char*>{"EMITIDAS", "Edici\xF3n de facturas Emitidas"},
          {"ADMONLEMIG", ""}}) {
        const core::EntryFunction* entry = entries.find(method);
        ASSERT_TRUE(entry) << method;
        std::string shown = "none";
        test::whenModalShows([&](QWidget* window) {
            shown = platform::fromQString(window->windowTitle());
            static_cast<QDialog*>(window)->reject();
        });
        invoices().SETORDER(1);
        invoices().SETFILTER([](dbf::DBSERVER&) { return true; }, "elsewhere");
        (*entry)(nullptr, 0);
        if (std::string(method) == "EMITIDAS") {
            EXPECT_EQ(invoices().filterState().text, "elsewhere")
                << "the registry's table goes back as it was";
            EXPECT_EQ(invoices().INDEXORD(), 1);
        }
        if (*title)
            EXPECT_EQ(shown, title) << method;
        else
            EXPECT_NE(shown, "none") << method << ": the register's options";
    }
}

}  // namespace
}  // namespace vyr::invoicing
