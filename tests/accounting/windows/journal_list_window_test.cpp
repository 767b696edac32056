/*
 * Checks the journal list window on a small company whose journal holds eight rows from three
 * documents. The window's logic answers for the row the journal's cursor stands on, so a test
 * moves the cursor with GOTO, calls the logic and then looks at the cell, the returned record or
 * the new cursor position. Document editors are reached through a program-wide table of functions,
 * which a test fills with its own lambdas and TearDown empties. Menus, messages and questions are
 * answered and recorded, so nothing waits for a user.
 */
#include "accounting/windows/journal_list_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounting/inter_company_transfer.h"
#include "accounting/journal_codes.h"
#include "accounting/journal_head_first.h"
#include "accounting/journal_row_colours.h"
#include "accounting/source_documents.h"
#include "accounting_company.h"
#include "common/company_settings.h"
#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/globals.h"
#include "data/fbancos.h"
#include "data/fextras.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "read_only_company.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "support/windows/scripted_menus.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using runtime::Symbol;
using runtime::Value;
using Ui = test::ScriptedUserInterface;

Date marchDay(int d) { return Date::fromYmd(2024, 3, d); }

// The window with its pop-up menus answered by the test and its deferred
// tasks run at once.
class ScriptedJournal : public test::ScriptedMenus<VDIARIO> {
public:
    using ScriptedMenus::ScriptedMenus;
    // The colour the user would have picked. CAMBIACOLOR returns it whatever the current colour
    // is.
    std::uint32_t chosenColour = 0;

protected:
    // Work that the window puts off is finished when the call returns, so a test can check its
    // effect without processing events.
    void deferred(std::function<void()> task) override { task(); }
    std::uint32_t CAMBIACOLOR(std::uint32_t) override { return chosenColour; }
};

class JournalListWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        core::INIRED({});
        // The settings are shared by the whole process, so the colours are set to their defaults
        // here: two tests compare them with exact RGB values.
        PONCOLORESDIARIODEFECTO(settings::programSettings());
        company.addAccount("43000", "Cliente A");
        company.addAccount("70000", "Ventas");
        company.addAccount("57200", "Banco");
        // An extra movement, an issued invoice with a credit line shown
        // reversed, and a bank movement of bank 2.
        company.addRow('X', 1, "", 0, marchDay(1), 1);
        // Amounts carry their side in the sign: 100 is a debit and -100 a credit. A head row has
        // no account and no amount. The rows become records 1 to 8 in the order they are added,
        // and the tests use those numbers.
        company.addRow('X', 1, "43000", 100, marchDay(1), 1);
        company.addRow('X', 1, "70000", -100, marchDay(1), 1);
        company.addText('X', 1, " ", "", "COBRO ANTICIPADO", "DOC-1");
        // Document number 3 belongs to entry number 2, so the two numbers can't be mistaken for
        // each other in a check.
        company.addRow('E', 3, "", 0, marchDay(2), 2);
        company.addRow('E', 3, "43000", 100, marchDay(2), 2);
        company.addRow('E', 3, "70000", -100, marchDay(2), 2);
        // This text belongs to account "70000" alone, and its last value, "S", is what turns the
        // credit of record 6 into a negative debit.
        company.addText('E', 3, " ", "70000", "ABONO", "", "", "S");
        data::FBANCOS& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
        ASSERT_TRUE(banks.APPEND());
        banks.NUMERO(2);
        banks.NOMBRE("Banco Uno");
        banks.CUENTA("57200");
        data::FMOVBANCOS& movements = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
        ASSERT_TRUE(movements.APPEND());
        movements.NUMERO(5);
        // The journal rows of kind 'B' carry the movement's number, 5, not the bank's. The bank is
        // reached through this record, which is how record 8 comes to show "B2".
        movements.BANCO(2);
        company.addRow('B', 5, "", 0, marchDay(3), 3);
        company.addRow('B', 5, "57200", 50, marchDay(3), 3);

        journal().SETORDER(1);
        journal().GOBOTTOM();
        window = std::make_unique<ui::JDLV>(nullptr, logic);
        SETUPDIARIO(*window, logic);
        window->show();
        // A few rounds of events let the window finish its layout and first painting before a test
        // looks at it.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The window goes first, while the logic it refers to still exists. The service table outlives
    // the test and may hold lambdas that refer to its locals, so it is emptied too.
    void TearDown() override {
        window.reset();
        sourceDocumentServices() = {};
        core::endNetwork();
    }
    data::FDIARIO& journal() { return company.journal(); }
    // Reads a cell as the grid would, from the row under the cursor. It leaves the journal on that
    // record, so a test that relies on the position has to set it again afterwards.
    std::string cell(std::uint32_t record, const char* key) {
        journal().GOTO(record);
        return logic.COLUMNA(Symbol(key)).asString();
    }
    std::vector<std::string> messages() { return company.ui.texts(Ui::What::Message); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The source and the logic refer to the company's journal, and the window to the
    // logic.
    test::AccountingCompany company;
    JournalListSource source{company.journal(), data::orders::diario::kFecha};
    ScriptedJournal logic{source, company.journal()};
    std::unique_ptr<ui::JDLV> window;
};

TEST_F(JournalListWindow, ToolbarColumnsAndLook) {
    EXPECT_EQ(window->objectName(), QStringLiteral("K017"));
    const std::vector<int> commands = window->toolbar()->itemCommands();
    // Checks that each command is present and leaves their order in the toolbar open. A missing
    // one is named in the failure.
    for (int command : {4, 7, 8, 9, 10, 11, 12, 500, 14, 15})
        EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end()) << command;
    ASSERT_NE(window->searchField(), nullptr);
    EXPECT_TRUE(vyr::test::grabToArtifact(window.get(), QStringLiteral("journal_list")));
}

TEST_F(JournalListWindow, TheOtrosMenuNumbersThirteenItems) {
    const runtime::Array menu = VDIARIO::otrosMenu();
    // The count goes through the submenus as well: the exchange commands, 12 and 13, sit in an
    // array nested inside the menu.
    EXPECT_EQ(common::LANZAMENUOPCIONULTIMA(menu), 13);
    // Item 4 carries the danger picture before its separator, item 13 after.
    EXPECT_EQ(menu[1].asString().substr(0, 2), "?%");
    const runtime::Array& exchange = *menu[3].asArray();
    EXPECT_EQ(exchange[2].asString().substr(0, 2), "%?");
}

TEST_F(JournalListWindow, CellsOfHeadRowsAndLines) {
    // The entry number and the date appear on the head row only. Record 2 belongs to the same
    // entry and leaves both blank.
    EXPECT_EQ(cell(1, "ASIENTO"), "1");
    EXPECT_EQ(cell(2, "ASIENTO"), "");
    EXPECT_EQ(cell(1, "FECHA"), ui::dateText(marchDay(1)));
    EXPECT_EQ(cell(2, "FECHA"), "");
    EXPECT_EQ(cell(2, "BTIPO"), "Ext");
    EXPECT_EQ(cell(8, "BTIPO"), "B2");
    EXPECT_EQ(cell(2, "CONCEPTO"), "COBRO ANTICIPADO");
    EXPECT_EQ(cell(2, "DOC"), "DOC-1");
    // The account column shows the account's title, not its number, and stays blank on a head row,
    // which has no account.
    EXPECT_EQ(cell(2, "CCUENTA"), "Cliente A");
    EXPECT_EQ(cell(1, "CCUENTA"), "");
    EXPECT_EQ(cell(2, "DEBE"), "100,00");
    EXPECT_EQ(cell(3, "HABER"), "100,00");
    // The reversed credit line of the invoice shows in "Debe" with a minus.
    EXPECT_EQ(cell(6, "DEBE"), "-100,00");
    EXPECT_EQ(cell(6, "HABER"), "");
    // An unknown column gives nil, which differs from the empty text of a known column with
    // nothing to show.
    EXPECT_TRUE(logic.COLUMNA(Symbol("OTRA")).isNil());
}

// The entry writer leaves an entry's head row between its debits and its
// credits: the list still shows it first.
TEST_F(JournalListWindow, AnEntrysHeadRowIsShownBeforeItsLines) {
    // The three rows are records 9, 10 and 11, written as debit, head and credit. The list has to
    // show them as 10, 9, 11.
    const std::uint32_t debit = company.addRow('E', 4, "43000", 121, marchDay(4), 4);
    const std::uint32_t head = company.addRow('E', 4, "", 0, marchDay(4), 4);
    const std::uint32_t credit = company.addRow('E', 4, "70000", -121, marchDay(4), 4);
    journal().GOTOP();
    // The grid was filled in SetUp, before these rows existed, so it has to read the journal
    // again.
    logic.grid()->REFRESH();
    QApplication::processEvents();
    std::vector<std::uint32_t> rows;
    for (std::uint32_t r : logic.grid()->state().AREGISTROS)
        if (r == debit || r == head || r == credit) rows.push_back(r);
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{head, debit, credit}));
}

TEST_F(JournalListWindow, TheSearchLooksInTheCellsTheRowShows) {
    // The search runs back from the last row, so of the extra movement's three rows it meets
    // record 3 first.
    journal().GOTO(8);
    ASSERT_TRUE(logic.BUSCA("ANTICIPADO"));  // the concept of the extra movement's rows
    EXPECT_EQ(journal().RECNO(), 3u);
    // Titles are stored in mixed case and the search text is upper case.
    EXPECT_FALSE(logic.BUSCA("VENTAS"));
    // A search that fails leaves the cursor where it was.
    EXPECT_EQ(journal().RECNO(), 3u);
    journal().GOTO(8);
    ASSERT_TRUE(logic.BUSCA("2"));  // a row of entry 2, met before any account "2..."
    EXPECT_EQ(journal().RECNO(), 6u);
}

TEST_F(JournalListWindow, HeadRowsArePaintedDarker) {
    ui::GridCore& grid = window->grid()->core();
    journal().GOTO(1);
    // The grid takes the colour of the row under the cursor and keeps it in its state, so the
    // cursor has to be on the head row before the call.
    logic.GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, settings::RGB(207, 217, 217));
}

TEST_F(JournalListWindow, OnlyHeadRowsTakeAFixedNumber) {
    const Symbol grid("DLV"), key("ASIENTO");
    EXPECT_TRUE(logic.GRIDSIEDITAMOS(grid, 4, key));
    EXPECT_FALSE(logic.GRIDSIEDITAMOS(grid, 5, key));
    // The new number is given on the head row but belongs to the whole entry. Record 6 still shows
    // a blank cell, yet its stored number is 12 as well, which the last check reads from the table
    // itself.
    EXPECT_TRUE(logic.GRIDPONVALOR(grid, 4, key, Value(12.0)));
    for (std::uint32_t r : {4u, 5u, 6u}) EXPECT_EQ(cell(r, "ASIENTO"), r == 4 ? "12" : "");
    journal().GOTO(6);
    EXPECT_EQ(journal().ASIENTO(), 12);
}

TEST_F(JournalListWindow, NewDocumentsOfKindsNotBuiltAreNotAvailable) {
    // The pick is queued before the menu opens. No editor has been put in the service table, so
    // choosing 5101 ends in a message.
    logic.answers = {5101};
    logic.EDITA(0);
    ASSERT_EQ(logic.menus.size(), 1u);
    // Issued, received, the extra movements' submenu and the banks'.
    ASSERT_EQ(logic.menus[0].size(), 4u);
    EXPECT_EQ(logic.banks().size(), 1u);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("no disponible"), std::string::npos);
}

TEST_F(JournalListWindow, EditingARowOpensItsDocumentAndComesBackToTheSameAccount) {
    std::vector<std::uint32_t> opened;
    sourceDocumentServices().MB1EDITA = [&](platform::WindowHandle, std::uint32_t record,
                                            const BankEntry& bank) {
        // The editor receives the record of the bank movement's own table, 1, and not the
        // journal's record 8.
        opened.push_back(record);
        EXPECT_EQ(bank.number, 2);
    };
    journal().GOTO(8);
    // The value returned is the journal record the list should go back to after editing.
    EXPECT_EQ(logic.MODIFICA(8, 0).asNumber(), 8);
    EXPECT_EQ(opened, (std::vector<std::uint32_t>{1}));

    // A movement whose bank is gone: a message, no editor.
    data::FMOVBANCOS& movements = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    movements.GOTO(1);
    // There is no bank 7. The movement itself is still found, but without its bank the editor is
    // not called, so the count of opened documents stays at 1.
    movements.BANCO(7);
    journal().GOTO(8);
    EXPECT_TRUE(logic.MODIFICA(8, 0).isNil());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(messages().size(), 1u);
}

// The fixture's extra movement and issued invoice have no record in their
// tables: nothing is opened, and the window goes back to the row of the
// same account in the document's rows; a bank movement not found goes
// nowhere.
TEST_F(JournalListWindow, ADocumentNotFoundOpensNothingAndComesBackToItsRow) {
    int opened = 0;
    sourceDocumentServices().EMI1EDITA = [&](platform::WindowHandle, std::uint32_t) { ++opened; };
    sourceDocumentServices().EXT1EDITA = [&](platform::WindowHandle, std::uint32_t) { ++opened; };
    sourceDocumentServices().MB1EDITA = [&](platform::WindowHandle, std::uint32_t,
                                            const BankEntry&) { ++opened; };
    data::FMOVBANCOS& movements = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    movements.GOTO(1);
    // The journal still says movement 5, so giving the stored movement number 6 breaks the link
    // between them.
    movements.NUMERO(6);
    struct Case {
        std::uint32_t row;
        double shown;  // 0: nothing
    };
    // Rows of the extra movement and the invoice come back to themselves, head rows included. Row
    // 8, the bank movement, gives nil.
    for (const Case& c : std::vector<Case>{{3, 3}, {1, 1}, {6, 6}, {4, 4}, {8, 0}}) {
        journal().GOTO(c.row);
        const Value shown = logic.MODIFICA(c.row, 0);
        if (c.shown == 0)
            EXPECT_TRUE(shown.isNil()) << c.row;
        else
            EXPECT_EQ(shown.asNumber(), c.shown) << c.row;
    }
    EXPECT_EQ(opened, 0);
}

TEST_F(JournalListWindow, ColoursFromTheOtrosMenu) {
    // The colours are saved in the program-wide settings of this data root,
    // never in the folder the test runs from.
    const std::string savedCommon = core::CARPETACOMUN;
    // The folder has to exist before a colour is changed, because the change is saved at once.
    std::filesystem::create_directories(company.root.path() / "Comun");
    core::CARPETACOMUN = (company.root.path() / "Comun").string() + "/";
    settings::RPARGEN& general = settings::programSettings();
    logic.chosenColour = settings::RGB(1, 2, 3);
    // Command 10 takes the colour from CAMBIACOLOR and keeps it in the settings. Command 5 then
    // puts the default colour back over it.
    logic.OTROS(10);
    EXPECT_EQ(general.FONDODREMESAS, settings::RGB(1, 2, 3));
    logic.OTROS(5);
    EXPECT_EQ(general.FONDODREMESAS, settings::RGB(255, 200, 145));
    // A bare file name is looked up in the folder the test runs from, which is where the settings
    // must not appear.
    EXPECT_FALSE(std::filesystem::exists("Pargen.dbf"));
    // The folder's path is shared by the whole process, so later tests need the old one back.
    core::CARPETACOMUN = savedCommon;
}

TEST_F(JournalListWindow, TheExchangeWithAnotherCompanyIsNotAvailable) {
    logic.OTROS(12);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("no disponible"), std::string::npos);
}

TEST_F(JournalListWindow, TheRightButtonDescribesTheRowAndNothingOffTheRows) {
    journal().GOTO(2);
    logic.BOTONDERECHO();
    ASSERT_EQ(logic.menus.size(), 1u);
    EXPECT_FALSE(logic.menus[0].empty());
    // One step past the last row leaves the cursor on no row at all. The right button then opens
    // no menu, so the count stays at 1.
    journal().GOBOTTOM();
    journal().SKIP(1);
    logic.BOTONDERECHO();
    EXPECT_EQ(logic.menus.size(), 1u);
}

TEST_F(JournalListWindow, DeletingAnEntryAsksWithItsDescriptionAndShowsTheEntryBefore) {
    std::vector<double> deleted;
    // The window has already put the question, so the service is told not to ask again. It reads
    // the number from the extras table's current record, which means the window must have moved
    // that table to the document first.
    sourceDocumentServices().BORRA1EXTRA = [&](platform::WindowHandle, bool ask) {
        EXPECT_FALSE(ask);
        deleted.push_back(company.registry.N<data::FEXTRAS>(data::kExtras)->NUMERO());
        return true;
    };
    data::FEXTRAS& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
    // The fixture has journal rows for extra movement 1 but no record of its own. Without this one
    // there would be no document to delete.
    ASSERT_TRUE(extras.APPEND());
    extras.NUMERO(1);
    company.ui.answerYes();
    journal().GOTO(2);
    EXPECT_EQ(logic.BORRA().asNumber(), 0);  // the first entry: the end of the journal
    EXPECT_EQ(deleted, (std::vector<double>{1}));
    const std::vector<std::string> asked = company.ui.texts(Ui::What::Ask);
    ASSERT_EQ(asked.size(), 1u);
    // A search limited to position 0 tests the beginning of the text, and the description of the
    // row follows it. The byte \xBF is the inverted question mark in Latin-1.
    EXPECT_EQ(asked[0].rfind("\xBF Borramos completamente el siguiente registro ?", 0), 0u);

    // A refusal gives a logical false, while a deletion gives a record number, so a caller can
    // tell a refusal from the 0 above.
    company.ui.answerNo();
    journal().GOTO(5);
    EXPECT_FALSE(logic.BORRA().asLogical());
}

TEST_F(JournalListWindow, RowsOfANewDocumentStayVisibleUnderARecordFilter) {
    printing::FilterDefinition invoices{"Facturas", {{"TIPO", printing::Comparison::Equal, "E"}}};
    ASSERT_TRUE(logic.OFILTRO()->APLICA(invoices));
    // Walks the journal itself, not the grid, so it lists what the filter lets the cursor reach.
    const auto visible = [this] {
        std::vector<std::uint32_t> out;
        for (journal().GOTOP(); !journal().EOF_(); journal().SKIP(1))
            out.push_back(journal().RECNO());
        return out;
    };
    EXPECT_EQ(visible(), (std::vector<std::uint32_t>{4, 5, 6}));
    // Plays an editor that saves a document: the two new rows, records 9 and 10, are of kind 'X'
    // and would not pass the filter on 'E'.
    sourceDocumentServices().EXT1EDITA = [this](platform::WindowHandle, std::uint32_t) {
        company.addRow('X', 9, "", 0, marchDay(4), 4);
        company.addRow('X', 9, "57200", 10, marchDay(4), 4);
    };
    logic.answers = {5103};  // "Un movimiento"
    logic.EDITA(0);
    EXPECT_EQ(visible(), (std::vector<std::uint32_t>{4, 5, 6, 9, 10}));
    // Without the filter all rows come back: the eight of the fixture and the two new ones.
    logic.OFILTRO()->MOSTRARTODOS();
    EXPECT_EQ(visible().size(), 10u);
}

TEST_F(JournalListWindow, AnImportFromAnotherCompanyClosesTheWindowToPostEverythingAgain) {
    EXPECT_TRUE(logic.OTROS(13).isNil());  // no exchange in this build
    EXPECT_FALSE(logic.repostOnClosing());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("no disponible"), std::string::npos);

    std::vector<int> imported;
    interCompanyTransfer().IMPORTA = [&](platform::WindowHandle, int table, const std::string&) {
        imported.push_back(table);
        return true;
    };
    // With read-only settings installed the import must not even start. The earlier settings are
    // put back straight after the call, so that the next one may go through.
    test::ReadOnlyCompany readOnly;
    const common::CompanySettings* previous = common::installCompanySettings(&readOnly);
    EXPECT_TRUE(logic.OTROS(13).isNil());
    common::installCompanySettings(previous);
    EXPECT_TRUE(imported.empty());

    // The text "TERMINAR" is how the command tells the window to close. The posting is not done
    // here: repostOnClosing just records that it is due.
    const Value result = logic.OTROS(13);
    EXPECT_EQ(imported, (std::vector<int>{17}));
    ASSERT_TRUE(result.isString());
    EXPECT_EQ(result.asString(), "TERMINAR");
    EXPECT_TRUE(logic.repostOnClosing());
    // TearDown does not empty this table, and the lambda in it refers to a local of this test.
    interCompanyTransfer() = {};
}

}  // namespace
}  // namespace vyr::accounting
