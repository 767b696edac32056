#include "invoicing/windows/invoice_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "common/windows/lanzamenu.h"
#include "core/entry_functions.h"
#include "dbf/dbserver.h"
#include "invoice_list_fixture.h"
#include "invoicing/windows/invoice_list_common.h"
#include "invoicing/windows/invoicing_commands.h"
#include "parties/party_side.h"
#include "parties/windows/party_window_services.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "support/dbfread.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::invoicing {
namespace {

using lists::Book;
using runtime::Symbol;
using runtime::Value;
using test::ymd;

// One row of the list as its cells show it.
struct Row {
    std::uint32_t record;
    const char* number;
    const char* party;
    bool ticked;
    const char* pending;
};

// One edit in place: the record clicked, the cell and the value.
struct Edit {
    std::uint32_t record;
    const char* field;
    Value value;
};

// What each book's list shows of the fixture's invoices.
struct Twin {
    const Book& (*book)();
    const char* caption;
    const char* chooserCaption;
    const char* partyColumn;
    std::vector<Row> rows;
    const char* agent;
    const char* grab;
    int formatsItem;
    std::vector<Edit> edits;
    std::vector<std::string> edited;
    double party;
    std::vector<double> partyInvoices;
    const char* partyFilter;
    void (*install)();
    const char* entry;
};

const Twin kTwins[] = {
    {lists::issuedBook,
     "Edici\xF3n de facturas Emitidas",
     "Elija una factura Emitida",
     "NOMCLIENTE",
     {{1, "1/2025", "CLIENTE UNO", false, ""},
      {2, "2/2025", "* CLIENTES CONTADO", true, "50,00"},
      {3, "3/2025", "Autofactura : PROVEEDOR SIETE", false, ""}},
     "* CLIENTES CONTADO   ",
     "vemitidas",
     21,
     // Unticking writes a blank; so does a cleared cash-basis box.
     {{1, "PUNTEADO", Value(true)},
      {2, "PUNTEADO", Value(false)},
      {3, "CCAJA", Value(true)},
      {4, "CCAJA", Value(false)},
      {1, "REGISTRO", Value(25.0)}},
     {"1|P||25", "2|||None", "3||S|None", "4|||None"},
     1,
     {1, 4},
     "cliente=1",
     installIssuedInvoiceList,
     "EMITIDAS"},
    {lists::receivedBook,
     "Edici\xF3n de facturas Recibidas",
     "Elija una factura Recibida",
     "NOMPROVEEDOR",
     {{1, "1/2025", "PROVEEDOR SIETE", false, ""},
      {2, "2/2025", "* ACREEDORES VARIOS", true, "50,00"},
      {4, "4/2025", "PROVEEDOR OCHO", false, ""}},
     "* ACREEDORES VARIOS  ",
     "vrecibidas",
     16,
     // A cleared cash-basis box writes "N" on a received invoice.
     {{1, "CCAJA", Value(true)},
      {3, "CCAJA", Value(false)},
      {2, "PUNTEADO", Value(false)},
      {1, "REGISTRO", Value(25.0)}},
     {"1||S|25", "2|||None", "3||N|None", "4|||None"},
     7,
     {1, 3},
     "proveedor=7",
     installReceivedInvoiceList,
     "RECIBIDAS"},
};

class InvoiceListTwins : public ::testing::TestWithParam<const Twin*>,
                         public lists::InvoiceListFixture {
protected:
    InvoiceListTwins() : InvoiceListFixture(GetParam()->book()) {}
    const Twin& twin() const { return *GetParam(); }
};

// "Sumar días" and "Restar días" ask the day count in a field of four
// digits; the count taken off is negated.
TEST(InvoiceDateChange, TheDayCountIsAskedInFourDigits) {
    struct Case {
        int mode;
        std::optional<double> typed;
        const char* prompt;
        std::optional<int> days;
    };
    const Case cases[] = {
        {2, 10, "Dias a sumar :", 10},
        {3, 10, "Dias a restar :", -10},
        {2, 9999, "Dias a sumar :", 9999},
        {3, std::nullopt, "Dias a restar :", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        test::ScriptedUserInterface ui;
        ui.answerNumber(c.typed);
        const std::optional<InvoiceDateChange> change = askDateChange(c.mode, {"FECHA"});
        EXPECT_EQ(ui.numberWidths(), std::vector<unsigned>{4});
        EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::AskNumber),
                  std::vector<std::string>{c.prompt});
        ASSERT_EQ(change.has_value(), c.days.has_value());
        if (change) {
            EXPECT_EQ(change->days, *c.days);
            EXPECT_EQ(change->fields, std::vector<std::string>{"FECHA"});
        }
    }
}

// The cells of every kind of party, the ticked column and what is pending
// (shown positive on both books), the captions standing alone and as a
// chooser, the delivery-note buttons only standing alone, and a grab of the
// list as the menu entry opens it.
TEST_P(InvoiceListTwins, RowsPartiesAndGrab) {
    invoices().SETORDER(2);
    general.SIFACTURACION = true;
    ui::TableListSource source(invoices());
    const auto logic = list(source);
    ui::JDLV window(nullptr, *logic);
    logic->setUpWindow(window, true, true);
    EXPECT_EQ(window.caption(), twin().caption);
    EXPECT_TRUE(logic->hasButton(5101));
    EXPECT_TRUE(logic->hasButton(5102));
    EXPECT_EQ(
        common::LANZAMENUOPCIONULTIMA(book().kind == std::string("R") ? VRECIBIDAS::otrosMenu()
                                                                      : VEMITIDAS::otrosMenu()),
        twin().formatsItem)
        << "the formats entry, its separator drawn before it";

    for (const Row& row : twin().rows) {
        invoices().GOTO(row.record);
        EXPECT_EQ(logic->COLUMNA(Symbol("NUMFACTURA")).asString(), row.number);
        EXPECT_EQ(logic->COLUMNA(Symbol(twin().partyColumn)).asString(), row.party);
        EXPECT_EQ(logic->COLUMNA(Symbol("PUNTEADO")).asLogical(), row.ticked) << row.record;
        EXPECT_EQ(std::string(runtime::alltrim(logic->COLUMNA(Symbol("PENDIENTE")).asString())),
                  row.pending);
    }
    invoices().GOTO(2);
    EXPECT_EQ(logic->COLUMNA(Symbol("VTO")).asString(), ui::dateText(ymd(2025, 3, 10)));
    EXPECT_EQ(logic->AGENTE().substr(0, 21), twin().agent)
        << "the agent text keeps the title whole";
    EXPECT_EQ(logic->COLUMNA(Symbol("REGISTRO")).asString(), "");

    invoices().GOBOTTOM();
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(test::grabToArtifact(&window, QString::fromLatin1(twin().grab)));

    const auto chooser = list(source);
    ui::JDLV chooserWindow(nullptr, *chooser);
    chooser->setUpWindow(chooserWindow, false, false);
    general.SIFACTURACION = false;
    EXPECT_EQ(chooserWindow.caption(), twin().chooserCaption);
    EXPECT_FALSE(chooser->hasButton(5101)) << "no delivery-note buttons in a chooser";
}

// The list is sized by the invoices of its order, with at least 15 lines.
TEST_P(InvoiceListTwins, TheListTakesALineForEachInvoiceAndAtLeastFifteen) {
    invoices().SETORDER(2);
    for (const auto& [count, lines] : {std::pair{4, 15}, std::pair{20, 20}}) {
        SCOPED_TRACE(count);
        for (int n = static_cast<int>(invoices().LASTREC()); n < count; ++n) {
            ASSERT_TRUE(invoices().APPEND());
            invoices().FIELDPUT("NUMERO", Value(double(n + 1)));
            invoices().FIELDPUT("CNUMERO", Value(double(n + 1)));
        }
        ui::TableListSource source(invoices());
        const auto logic = list(source);
        ui::JDLV window(nullptr, *logic);
        logic->setUpWindow(window, true, true);
        EXPECT_EQ(logic->MINLINEAS, lines);
    }
}

// Ticked rows take the ticked colour; an invoice with something pending
// takes the pending colour over it when one is set.
TEST_P(InvoiceListTwins, RowColours) {
    ui::TableListSource source(invoices());
    const auto logic = list(source);
    ui::JDLV window(nullptr, *logic);
    logic->setUpWindow(window, true, true);
    ui::GridCore& grid = *logic->grid();
    invoices().GOTO(2);
    grid.TMPCOLORFONDO(0);
    logic->GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, ui::gridRgb(0, 200, 0));
    general.*book().pendingColour = ui::gridRgb(250, 200, 0);
    logic->GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, ui::gridRgb(250, 200, 0));
    invoices().GOTO(1);
    grid.TMPCOLORFONDO(0);
    logic->GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, 0u) << "nothing pending, not ticked";
}

// Ticking writes "P"; the cash-basis flag and the register number are
// written into the clicked invoice as their columns show them, while the
// list stays on the record it stood on.
TEST_P(InvoiceListTwins, InPlaceEditsWriteTheInvoice) {
    ui::TableListSource source(invoices());
    const auto logic = list(source);
    invoices().GOTO(4);
    for (const Edit& edit : twin().edits)
        EXPECT_TRUE(logic->GRIDPONVALOR(Symbol("DLV"), edit.record, Symbol(edit.field), edit.value))
            << edit.field;
    EXPECT_FALSE(logic->GRIDPONVALOR(Symbol("DLV"), 1, Symbol("TOTAL"), Value(1.0)));
    EXPECT_EQ(invoices().RECNO(), 4u);
    EXPECT_TRUE(invoices().COMMIT());
    EXPECT_EQ(test::dbfreadFields(invoices().FILESPEC(), "NUMERO,ESTADO,CCAJA,REGISTRO"),
              twin().edited);
    for (const Edit& edit : twin().edits) {
        if (std::string(edit.field) != "CCAJA") continue;
        invoices().GOTO(edit.record);
        EXPECT_EQ(logic->COLUMNA(Symbol("CCAJA")).asLogical(), edit.value.asLogical())
            << edit.record;
    }
}

// "Mostrar todas las facturas" orders as the company says, clears the party
// and goes to the last invoice; the column headers reorder only by number
// and date.
TEST_P(InvoiceListTwins, OrdersOfTheList) {
    ui::TableListSource source(invoices());
    const auto logic = list(source);
    *book().preset = twin().party;
    settings::companySettings().*book().listOrder = 4;
    logic->OTROS(1);
    EXPECT_EQ(invoices().INDEXORD(), 4);
    EXPECT_EQ(invoices().FIELDGET("NUMERO").asNumber(), 4);
    EXPECT_EQ(shown(), (std::vector<double>{3, 1, 2, 4}));
    EXPECT_EQ(*book().preset, 0);

    settings::companySettings().*book().listOrder = 2;
    logic->OTROS(1);
    EXPECT_EQ(invoices().INDEXORD(), 2);
    invoices().GOTO(2);
    for (const char* other : {"TOTAL", "PRFACTURA"}) {
        logic->GRIDCAMBIAORDEN(Symbol("DLV"), Symbol(other));
        EXPECT_EQ(invoices().INDEXORD(), 2) << other;
        EXPECT_EQ(invoices().RECNO(), 2u);
    }
    logic->GRIDCAMBIAORDEN(Symbol("DLV"), Symbol("FECHA"));
    EXPECT_EQ(invoices().INDEXORD(), 4);
    EXPECT_EQ(invoices().FIELDGET("NUMERO").asNumber(), 4);
}

// "Facturas de un Cliente/Proveedor": by party, and by dates too when a
// range is given; the party stays the list's for new invoices. A date range
// alone replaces the party, and "Mostrar todas" clears both.
TEST_P(InvoiceListTwins, OnePartysInvoices) {
    ui::TableListSource source(invoices());
    const auto logic = list(source);
    lists::ListScript& script = InvoiceListFixture::script(*logic);
    logic->OTROS(3);
    EXPECT_EQ(shown().size(), 4u) << "no party chosen: nothing changes";

    script.party = twin().party;
    logic->OTROS(3);
    EXPECT_EQ(shown(), twin().partyInvoices);
    EXPECT_EQ(*book().preset, twin().party);
    EXPECT_EQ(invoices().filterState().text, twin().partyFilter);
    EXPECT_EQ(invoices().FIELDGET("NUMERO").asNumber(), twin().partyInvoices.back())
        << "on the party's last invoice";

    script.range = runtime::DateRange{ymd(2025, 1, 6), ymd(2025, 1, 31)};
    logic->OTROS(3);
    EXPECT_EQ(shown(), (std::vector<double>{1}));
    EXPECT_EQ(*book().preset, twin().party);

    script.range = runtime::DateRange{ymd(2025, 2, 1), ymd(2025, 2, 28)};
    logic->OTROS(2);
    EXPECT_EQ(shown(), (std::vector<double>{2})) << "a date range replaces the party";

    logic->OTROS(1);
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(*book().preset, 0);
}

// The party window opens the list of one party's invoices, presetting new
// invoices to that party; the other side goes to what was there.
TEST_P(InvoiceListTwins, PartyWindowOpensTheirInvoices) {
    int others = 0;
    parties::partyWindowServices().openInvoices = [&others](QWidget*, const parties::PartySide&,
                                                            data::JSERVER&, double) { ++others; };
    twin().install();
    double presetWhileOpen = -1;
    std::string caption;
    test::whenModalShows([&](QWidget* window) {
        presetWhileOpen = *book().preset;
        caption = platform::fromQString(window->windowTitle());
        static_cast<QDialog*>(window)->reject();
    });
    const bool customers = !received();
    const parties::PartySide own = customers ? parties::customerSide() : parties::supplierSide();
    const parties::PartySide other = customers ? parties::supplierSide() : parties::customerSide();
    parties::partyWindowServices().openInvoices(nullptr, own, invoices(), twin().party);
    EXPECT_EQ(presetWhileOpen, twin().party);
    EXPECT_EQ(caption, twin().caption);
    EXPECT_EQ(*book().preset, 0) << "cleared when the list closes";
    parties::partyWindowServices().openInvoices(nullptr, other, invoices(), 1);
    EXPECT_EQ(others, 1);
}

// The main window's entry opens the list and leaves the registry's table as
// it found it.
TEST_P(InvoiceListTwins, MainWindowEntry) {
    core::EntryFunctions entries;
    installInvoicingCommands(entries);
    const core::EntryFunction* entry = entries.find(twin().entry);
    ASSERT_TRUE(entry);
    std::string shown = "none";
    test::whenModalShows([&](QWidget* window) {
        shown = platform::fromQString(window->windowTitle());
        static_cast<QDialog*>(window)->reject();
    });
    invoices().SETORDER(1);
    invoices().SETFILTER([](dbf::DBSERVER&) { return true; }, "elsewhere");
    (*entry)(nullptr, 0);
    EXPECT_EQ(shown, twin().caption);
    EXPECT_EQ(invoices().filterState().text, "elsewhere")
        << "the registry's table goes back as it was";
    EXPECT_EQ(invoices().INDEXORD(), 1);
}

INSTANTIATE_TEST_SUITE_P(Books, InvoiceListTwins, ::testing::Values(&kTwins[0], &kTwins[1]),
                         [](const ::testing::TestParamInfo<const Twin*>& info) {
                             return std::string(info.param->book().name);
                         });

}  // namespace
}  // namespace vyr::invoicing
