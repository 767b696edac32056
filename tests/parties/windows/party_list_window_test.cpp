#include "parties/windows/party_list_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <fstream>
#include <optional>

#include "accounting_company.h"
#include "common/company_routines.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "installed_party_windows.h"
#include "parties/clrecibos.h"
#include "parties/party_tables.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_columns.h"
#include "parties/windows/party_menus.h"
#include "parties/windows/party_window_services.h"
#include "parties/windows/party_windows.h"
#include "parties/windows/vclientes.h"
#include "parties/windows/vcpocasional.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {
namespace {

using Events = test::ScriptedUserInterface::What;
using runtime::Symbol;
using runtime::Value;

// A customers list as the program opens it, for maintenance or as a
// chooser, over the registry's customers.
struct CustomersList {
    explicit CustomersList(bool maintenance = true)
        : list(nullptr, "C", true, maintenance, 0),
          logic(dynamic_cast<VCLIENTES&>(list.logic())),
          window(list.window()) {}
    PartyList list;
    VCLIENTES& logic;
    ui::JDLV& window;
};

class PartyListWindowTest : public ::testing::Test {
protected:
    PartyListWindowTest() {
        test::ensureQtApplication();
        company.addAccount("4300001", "CLIENTE UNO");
        company.addRow('X', 1, "4300001", 1210, runtime::Date::fromYmd(2025, 1, 2));
        data::FCLIENTES& t = customers();
        appendParty(t, "4300001");
        t.NOMBRE("ALMACENES GARCIA SL");
        t.COMERCIAL("GARCIA");
        t.NIF("B12345674");
        t.DOMICILIO("CALLE MAYOR 1");
        t.BANCO_NOM("BANCO UNO");
        t.CONTACTOS("T911111111\r\nPAna\r\n");
        t.NOTAS("Cliente preferente desde hace muchos a\xF1os, paga siempre al contado");
        appendParty(t, "4300002");
        t.NOMBRE("BODEGAS RUIZ");
        t.SETORDER(data::orders::terceros::kNombre);
        t.GOTOP();
    }
    data::FCLIENTES& customers() { return *company.registry.N<data::FCLIENTES>(data::kClientes); }

    test::InstalledPartyWindows windows;
    test::AccountingCompany company{7};
};

TEST_F(PartyListWindowTest, CellsAndAGrabOfTheList) {
    CustomersList list;
    VCLIENTES& logic = list.logic;
    EXPECT_EQ(logic.COLUMNA(Symbol("CUENTA")).asString(), "4300001");
    EXPECT_EQ(logic.COLUMNA(Symbol("SALDO")).asString(), "1.210,00");
    EXPECT_EQ(logic.COLUMNA(Symbol("PENDIENTE")).asString(), "");
    EXPECT_EQ(logic.COLUMNA(Symbol("TELEFONOS")).asString(), "911111111");
    EXPECT_EQ(logic.COLUMNA(Symbol("EX_3")).asString(), "") << "not a column of the set";
    EXPECT_TRUE(logic.BUSCA("ruiz"));
    EXPECT_EQ(std::string(runtime::rtrim(customers().NOMBRE())), "BODEGAS RUIZ");
    logic.PULSADOBOTON(1);
    EXPECT_EQ(std::string(runtime::rtrim(customers().NOMBRE())), "ALMACENES GARCIA SL");

    list.window.show();
    EXPECT_TRUE(test::grabToArtifact(&list.window, QStringLiteral("vclientes")));
    EXPECT_EQ(list.window.caption(), "Edici\xF3n de Clientes");
}

// A tax id shows whole in the list's NIF column: an intra-community number
// as long as any member state gives one, not one digit short.
// Calculated date cells show their date as the program writes dates, and an
// empty date as nothing; amounts with the company's decimals.
TEST_F(PartyListWindowTest, CalculatedCellsByTheTypeOfTheirColumn) {
    ASSERT_TRUE(CLRECIBOS("C").GRABAR(customers().NUMERO(), runtime::Date::fromYmd(2025, 2, 1),
                                      runtime::Date()));
    CustomersList list;
    const runtime::ExpressionSettings saved = runtime::Expression::settings();
    runtime::ExpressionSettings shown = saved;
    for (const bool century : {true, false}) {
        shown.century = century;
        runtime::Expression::setSettings(shown);
        EXPECT_EQ(list.logic.COLUMNA(Symbol("FALTA")).asString(),
                  century ? "01/02/2025" : "01/02/25");
    }
    runtime::Expression::setSettings(saved);
    EXPECT_EQ(list.logic.COLUMNA(Symbol("FBAJA")).asString(), "");
    EXPECT_EQ(list.logic.COLUMNA(Symbol("BRUTO")).asString(), "") << "no invoices: no amount";
}

TEST_F(PartyListWindowTest, TheNifColumnShowsATaxIdWhole) {
    PartyList list(nullptr, "P", true, true, 0);
    list.window().show();
    QCoreApplication::processEvents();
    ui::JGRIDE* grid = list.window().grid();
    int width = 0;
    for (const auto& [symbol, pixels] : grid->core().ACOLUMNAS())
        if (symbol == Symbol("NIF")) width = pixels;
    ASSERT_GT(width, 0) << "the NIF column is shown";
    const QFontMetrics metrics(grid->cellFont());
    // The text starts three pixels in and the column's line takes the last.
    for (const char* id : {"B12345674", "DE129273398", "IT12345678901", "NL123456789B01"})
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(id)), width - 4) << id;
}

// The list is read again once the transfer's export has walked the table:
// a name another copy changed meanwhile shows at once.
TEST_F(PartyListWindowTest, TheExportLeavesTheListReadAgain) {
    CustomersList list;
    VCLIENTES& logic = list.logic;
    list.window.show();
    logic.SHOWN();
    ui::GridCore* grid = logic.grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(std::string(runtime::rtrim(grid->BUFFERVALOR(1, 1).asString())),
              "ALMACENES GARCIA SL");
    data::FCLIENTES& t = customers();
    const std::uint32_t at = t.RECNO();
    t.GOTOP();
    t.NOMBRE("ALMACENES GARCIA E HIJOS SL");
    ASSERT_TRUE(t.COMMIT());
    t.GOTO(at);
    logic.OTROS(5);
    EXPECT_EQ(std::string(runtime::rtrim(grid->BUFFERVALOR(1, 1).asString())),
              "ALMACENES GARCIA E HIJOS SL");
}

// The pop-up of the current party: its data, then "Facturas"; without
// accounting periods no ledger options, without the pending column no
// due-date options.
TEST_F(PartyListWindowTest, PopUpOfTheCurrentParty) {
    CustomersList list;
    VCLIENTES& logic = list.logic;
    logic.SHOWN();
    runtime::Array shown;
    logic.showMenu = [&](const runtime::Array& items, int first) {
        shown = items;
        EXPECT_EQ(first, 5200);
        return 0;
    };
    logic.BOTONDERECHO();
    ASSERT_GE(shown.size(), 8u);
    EXPECT_EQ(shown[0].asString(), "%ALMACENES GARCIA SL");
    EXPECT_EQ((*shown[1].asArray())[1].asString(), "Domicilio : CALLE MAYOR 1");
    EXPECT_EQ(shown[2].asString(), "Contacto : Ana");
    EXPECT_EQ(shown[3].asString(),
              "Tel\xE9"
              "fonos : 911111111");
    EXPECT_EQ(shown[4].asString(), "NIF : B12345674           ") << "as stored";
    EXPECT_EQ((*shown[5].asArray())[1].asString(), "Nombre : BANCO UNO");
    EXPECT_EQ(shown[8].asString(), "%Cliente preferente desde hace muchos a\xF1os, ");
    // "Facturas", then the ledger submenu of the company's periods.
    std::size_t invoices = 0;
    while (invoices < shown.size() &&
           !(shown[invoices].isString() && shown[invoices].asString() == "%Facturas"))
        ++invoices;
    ASSERT_LT(invoices, shown.size());
    const runtime::Array before(shown.begin(), shown.begin() + long(invoices));
    EXPECT_EQ(logic.invoicesOption, 200 + common::LANZAMENUOPCIONULTIMA(before));
    EXPECT_EQ(logic.firstLedgerOption, logic.invoicesOption + 1);
    EXPECT_EQ(logic.lastLedgerOption - logic.firstLedgerOption + 1, logic.ledgerOptionCount);
    EXPECT_EQ(logic.lastLedgerOption, 199 + common::LANZAMENUOPCIONULTIMA(shown));
    EXPECT_EQ(logic.firstDueOption, 9999);

    logic.OTROS(logic.invoicesOption);
    ASSERT_FALSE(company.ui.texts(Events::Message).empty());
    EXPECT_NE(company.ui.texts(Events::Message).back().find("Facturas emitidas"), std::string::npos)
        << "the issued invoices list is not part of this build";

    // The name at the head of the pop-up opens the party's editor.
    QString caption;
    test::whenModalShows([&](QWidget* editor) {
        caption = editor->windowTitle();
        editor->close();
    });
    logic.OTROS(200);
    EXPECT_EQ(caption, QStringLiteral("Modificación de un cliente"));

    EXPECT_EQ(logic.COLUMNA(Symbol("PENDIENTE")).asString(), "");
    logic.popupItems();
    EXPECT_NE(logic.firstDueOption, 9999) << "after the pending column was shown";
}

// An entry of the pending submenu opens the pending due dates of the
// party's account where the treasury installed them; before that the user
// is told they are not in this build.
TEST_F(PartyListWindowTest, PendingDueDatesOfTheCurrentParty) {
    auto& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    ASSERT_TRUE(dueDates.APPEND());
    dueDates.NUMERO(1);
    dueDates.TIPO("E");
    dueDates.CUENTADEF("4300001");
    dueDates.IMPORTE(100);
    dueDates.PENDIENTE(100);
    dueDates.FECHA(runtime::Date::fromYmd(2025, 1, 31));
    CustomersList list;
    VCLIENTES& logic = list.logic;
    EXPECT_EQ(logic.COLUMNA(Symbol("PENDIENTE")).asString(), "100,00");
    logic.popupItems();
    ASSERT_LE(logic.firstDueOption, logic.lastDueOption);

    logic.OTROS(logic.lastDueOption);
    ASSERT_FALSE(company.ui.texts(Events::Message).empty());
    EXPECT_NE(company.ui.texts(Events::Message).back().find("Vencimientos pendientes"),
              std::string::npos);

    std::vector<std::string> opened;
    partyWindowServices().pendingDueDates = [&opened](QWidget*, const std::string& account) {
        opened.push_back(account);
    };
    logic.OTROS(logic.firstDueOption);
    logic.OTROS(logic.lastDueOption);
    EXPECT_EQ(opened, (std::vector<std::string>{"4300001", "4300001"}));
}

// A registered occasional customer stays in a maintenance list and closes a
// chooser with its record.
TEST_F(PartyListWindowTest, OccasionalCustomers) {
    company.addAccount("4300009", "OCASIONALES");
    settings::companySettings().CLOCASIONALES = "4300009";
    auto fill = [](const char* nif) {
        test::whenModalShows([nif](QWidget* window) {
            auto* dialog = dynamic_cast<VCPOCASIONAL*>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nuevo cliente ocasional"));
            dialog->NOMBRE->TEXTVALUE("OCASIONAL");
            dialog->NIF->TEXTVALUE(nif);
            dialog->COMANDO(5);
        });
    };
    {
        fill("X1234567L");
        CustomersList list;
        list.logic.SHOWN();
        // Without customer types or a plan, the first item says where types
        // are made: "Registrando datos" is the fourth.
        list.logic.showMenu = [](const runtime::Array&, int first) { return first + 3; };
        list.logic.LANZAMENUNUEVO();
        EXPECT_FALSE(list.logic.CERRANDO());
        EXPECT_EQ(customers().RECCOUNT(), 3u);
    }
    {
        CustomersList chooser(false);
        chooser.logic.SHOWN();
        fill("Y1234567X");
        chooser.logic.showMenu = [](const runtime::Array&, int first) { return first + 3; };
        chooser.logic.LANZAMENUNUEVO();
        EXPECT_TRUE(chooser.logic.CERRANDO());
        const runtime::Array& chosen = *core::GR_DATOS.asArray();
        EXPECT_EQ(chosen[1].asNumber(), 4);
        EXPECT_EQ(std::string(runtime::rtrim(chosen[2].asString())), "OCASIONAL");
    }
    settings::companySettings().CLOCASIONALES.clear();
}

// Occasional customers without data: the stored account, asked for once
// when missing, or an account chosen now; either closes the chooser with a
// customer made from the account.
// "Nuevo" shows the new-record menu once its command has finished.
TEST_F(PartyListWindowTest, NewShowsTheNewRecordMenuAfterTheCommand) {
    CustomersList list;
    list.logic.SHOWN();
    int shown = 0;
    list.logic.showMenu = [&](const runtime::Array& items, int first) {
        ++shown;
        EXPECT_EQ(first, 5750);
        EXPECT_EQ(items.back().asString(), "%Modificaci\xF3n de tipos");
        return 0;
    };
    list.logic.COMANDO(ui::Cmd::New);
    EXPECT_EQ(shown, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
}

TEST_F(PartyListWindowTest, OccasionalAccountWithoutData) {
    int asked = 0;
    partyWindowServices().chooseAccount = [&](QWidget*) {
        ++asked;
        return std::string("4300001");
    };
    settings::companySettings().PATH = company.folder().string() + "/";
    CustomersList chooser(false);
    chooser.logic.SHOWN();
    EXPECT_EQ(chooser.logic.EDITANUEVOVARIOS(true), "4300001");
    EXPECT_EQ(settings::companySettings().CLVARIOS, "4300001");
    EXPECT_EQ(company.ui.texts(Events::Message).size(), 1u) << "told once that none is stored";
    EXPECT_EQ(chooser.logic.EDITANUEVOVARIOS(true), "4300001");
    EXPECT_EQ(asked, 1) << "a stored account that exists is used at once";

    // After the item that says where customer types are made.
    chooser.logic.showMenu = [](const runtime::Array&, int first) { return first + 2; };
    chooser.logic.LANZAMENUNUEVO();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(chooser.logic.CERRANDO());
    const runtime::Array& chosen = *core::GR_DATOS.asArray();
    EXPECT_EQ(chosen[0].asNumber(), -1);
    EXPECT_EQ(std::string(runtime::rtrim(chosen[2].asString())), "CLIENTE UNO");
    settings::companySettings().CLVARIOS.clear();
    settings::companySettings().PATH.clear();
}

TEST_F(PartyListWindowTest, PrintJobChoosesTheColumnSet) {
    CustomersList list;
    EXPECT_EQ(list.logic.printColumns().size(), FR_CLIENTES().size() + 1) << "with the mark column";
    EXPECT_EQ(list.logic.TRABAJOIMPRESION(214), 214);
    EXPECT_EQ(list.logic.printColumns().front().SCLAVE, Symbol("BRUTO"));
}

// The "Otros" orders, the invoices of the current party (the table keeps its
// place, the figures are read again) and printing's write of the pending
// amounts once the pending column was shown.
TEST_F(PartyListWindowTest, OrdersInvoicesAndPendingWrites) {
    CustomersList list;
    VCLIENTES& logic = list.logic;
    data::FCLIENTES& t = customers();
    const std::pair<int, int> orders[] = {{3, data::orders::terceros::kComercial},
                                          {4, data::orders::terceros::kCuenta},
                                          {2, data::orders::terceros::kNombre}};
    for (const auto& [option, order] : orders) {
        logic.OTROS(option);
        EXPECT_EQ(t.INDEXORD(), order) << option;
    }
    t.SETFILTER([](dbf::DBSERVER& d) { return d.FIELDGET("NUMERO").asNumber() == 2; }, "NUMERO=2");
    logic.OTROS(1);
    EXPECT_EQ(std::string(runtime::rtrim(t.NOMBRE())), "ALMACENES GARCIA SL") << "filter cleared";

    // The grid has shown the pending column: its list is a snapshot that
    // the invoices lookup drops.
    auto& dueDates = *company.registry.N<data::JSERVER>(data::kVencimientos);
    ASSERT_TRUE(dueDates.APPEND());
    dueDates.FIELDPUT("CUENTA", Value("4300001"));
    dueDates.FIELDPUT("PENDIENTE", Value(75.5));
    EXPECT_EQ(logic.COLUMNA(Symbol("PENDIENTE")).asString(), "");
    EXPECT_TRUE(logic.figures().pendingShown());

    auto& invoices = *company.registry.N<data::JSERVER>(data::kEmitidas);
    double seen = -1;
    partyWindowServices().openInvoices = [&](QWidget*, const PartySide& side, data::JSERVER& shown,
                                             double number) {
        EXPECT_TRUE(side.customer);
        EXPECT_EQ(&shown, &invoices);
        EXPECT_EQ(shown.INDEXORD(), 4);
        seen = number;
    };
    const std::uint32_t record = t.RECNO();
    logic.MIRAFACTURAS();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(t.RECNO(), record);
    EXPECT_NE(invoices.INDEXORD(), 4) << "the invoices get their order back";
    EXPECT_EQ(logic.COLUMNA(Symbol("PENDIENTE")).asString(), "75,50");

    EXPECT_EQ(logic.IMPNUEVOREGISTRO(true), Value(1));
    EXPECT_DOUBLE_EQ(t.PENDIENTE(), 75.5) << "printing stores the pending amount";
    EXPECT_EQ(logic.IMPNUEVOREGISTRO(false), Value(1));
    EXPECT_EQ(logic.IMPNUEVOREGISTRO(false), Value(0));
}

// "Borrar" and "Importar desde fichero CSV" from the list's commands.
TEST_F(PartyListWindowTest, DeleteAndImportFromTheList) {
    CustomersList list;
    VCLIENTES& logic = list.logic;
    logic.SHOWN();
    data::FCLIENTES& t = customers();
    t.GOTOP();
    t.SKIP(1);  // BODEGAS RUIZ, in name order
    company.ui.answerYes();
    logic.COMANDO(9);
    EXPECT_EQ(company.ui.texts(Events::Ask).back(), "\xBF Borramos este cliente ?");
    t.CLEARFILTER();
    int left = 0;
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) ++left;
    EXPECT_EQ(left, 1);

    const std::string path = (company.root.path() / "clientes.csv").string();
    std::ofstream(path, std::ios::binary) << "Nombre;NIF\r\nNUEVO;B00000000\r\n";
    company.ui.answerYes().answerFile(path);
    logic.COMANDO(5000 + 7);
    t.SETORDER(data::orders::terceros::kNumero);
    t.GOBOTTOM();
    EXPECT_EQ(std::string(runtime::rtrim(t.NOMBRE())), "NUEVO");
    EXPECT_EQ(t.CUENTA(), "4300002") << "after the highest customer account left";
}

// A mark edited in its cell is stored under the company write lock and
// shows by its label; other cells are not written.
TEST_F(PartyListWindowTest, MarksEditedInTheList) {
    const std::vector<settings::Marca> saved = settings::programSettings().MARCAS;
    settings::programSettings().MARCAS = {
        {common::CLAVESEGUNDBF(data::kClientes), "A", "PREFERENTE", 255}};
    CustomersList list;
    VCLIENTES& logic = list.logic;
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("MARCA"), Value("A")));
    EXPECT_FALSE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("NOMBRE"), Value("OTRO")));
    data::FCLIENTES& t = customers();
    t.GOTO(1);
    EXPECT_EQ(t.MARCA(), "A");
    EXPECT_EQ(std::string(runtime::rtrim(t.NOMBRE())), "ALMACENES GARCIA SL");
    EXPECT_EQ(logic.COLUMNA(Symbol("MARCA")).asString(), "PREFERENTE");
    settings::programSettings().MARCAS = saved;
}

// The suppliers' pop-up: no bank, payment wording, negated balance.
TEST_F(PartyListWindowTest, SuppliersList) {
    auto& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    appendParty(suppliers, "4300001");
    suppliers.NOMBRE("SUMINISTROS");
    ui::TableListSource source(suppliers);
    VPROVEEDORES logic(source, suppliers);
    logic.ACOLSFR = FR_PROVEEDORES();
    EXPECT_EQ(logic.COLUMNA(Symbol("SALDO")).asString(), "-1.210,00");
    EXPECT_EQ(logic.printJob(), 13);
    const runtime::Array items = logic.popupItems();
    for (const Value& item : items) {
        if (item.isArray()) {
            EXPECT_NE((*item.asArray())[0].asString(), "Banco");
        }
    }
    EXPECT_EQ(logic.printColumns().size(), FR_PROVEEDORES().size() + 1);
}

}  // namespace
}  // namespace vyr::parties
