/*
 * Runs the document editor and the document list as windows over a company's tables on disk, for
 * the five kinds named by the letters "E", "R", "P", "C" and "F". Cells are filled through
 * GRIDPONVALOR, or by keys and numbered commands, and the result is read from the window's labels,
 * the lines table, the printed text or the DBF file. Modal windows and menus block the call that
 * opens them, so their answers are queued beforehand. Lists and tables share one cursor per table,
 * which makes the current record part of many steps. Several tests change process-wide settings,
 * factories or the result array and put them back before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "commerce/document_list_report.h"
#include "commerce/windows/commerce_commands.h"
#include "commerce/windows/valbaranes.h"
#include "commerce/windows/varticulos.h"
#include "commerce/windows/vealbaranes.h"
#include "common/company_routines.h"
#include "core/clinfo.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "core/traduce.h"
#include "data/ffacturas.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "document_company.h"
#include "invoicing/additional_information.h"
#include "invoicing/attachments.h"
#include "invoicing/windows/veinfoadicional.h"
#include "parties/party_format_variables.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_windows.h"
#include "printing/clformatos.h"
#include "printing/format_store.h"
#include "printing/jformreport.h"
#include "printing/print_jobs.h"
#include "printing/report_rows.h"
#include "printing/spool.h"
#include "printing/standard_formats.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/artifacts.h"
#include "support/dbfread.h"
#include "support/pdf_formats.h"
#include "support/run_program.h"
#include "support/shipped_help.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/large_notes_editor.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/jtabla.h"
#include "ui/list_source.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/list_window_core.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::day;

// A window-layout store in a folder of its own, installed for one test.
struct LayoutStore {
    // The members are built before this body runs, so the pointer installed is to a finished
    // store. The destructor's body clears it again before the store is destroyed.
    LayoutStore() { ui::setDatosVideo(&store); }
    ~LayoutStore() { ui::setDatosVideo(nullptr); }
    // Must stay ahead of the store, whose path comes from it: members are built in this order and
    // destroyed in reverse, so the folder outlasts the store.
    test::TempDir dir;
    ui::DATOSVIDEO store{(dir.path() / "Video").string()};
};

// Every test starts with two items, T-4 sold at 0.25 and bought at 0.1, and E-1 sold at 12, plus
// one customer and one supplier. The amounts expected further down follow from these prices and
// from a VAT of 21 %, so a change here moves most of them.
class DocumentWindows : public ::testing::Test {
protected:
    DocumentWindows() {
        shop.addItem(1, "TORNILLO M4", "T-4");
        // The prices are written on the current record, which is the item just added; each pair of
        // price lines must therefore directly follow its own addItem.
        shop.items().PVENTA(0.25);
        shop.items().PCOMPRA(0.1);
        shop.addItem(2, "ESMALTE BLANCO", "E-1");
        shop.items().PVENTA(12);
        // Customer and supplier share the number 3, so one party number serves the sales and the
        // purchase kinds alike. The differing names show which of the two tables an editor looked
        // in.
        for (int table : {data::kClientes, data::kProveedores}) {
            data::JSERVER& parties = *shop.company.registry.N<data::JSERVER>(table);
            EXPECT_TRUE(parties.APPEND());
            parties.FIELDPUT("NUMERO", Value(3));
            parties.FIELDPUT("NOMBRE", Value(table == data::kClientes ? "FERRETERIA LOPEZ"
                                                                      : "ACEROS DEL NORTE"));
            parties.FIELDPUT("IVA", Value(1));
        }
    }
    data::JSERVER& issuedNotes() {
        return *shop.company.registry.N<data::JSERVER>(data::kAlbaranesEmitidos);
    }
    // The next items list shown ticks the items of `records`, in that order,
    // and closes with them chosen.
    void tickOnNextItemsList(std::vector<std::uint32_t> records) {
        data::FARTICULOS& table = shop.items();
        // The records are captured by copy because the callback runs later, when a list opens,
        // long after this function has returned. The table is captured by reference, as it belongs
        // to the shop and lives as long as the test.
        test::whenModalShows([&table, records](QWidget* shown) {
            auto* window = dynamic_cast<ui::JDLV*>(shown);
            ASSERT_NE(window, nullptr);
            auto* items = dynamic_cast<VARTICULOS*>(&window->logic());
            ASSERT_NE(items, nullptr);
            for (std::uint32_t record : records) {
                // The tick applies to the row the shared table stands on, so each one needs the
                // move first. Their order is the order in which the items are handed back.
                table.GOTO(record);
                items->tick();
            }
            window->logic().TERMINAR(true);
        });
    }
    // Issued notes 1 (14/03), 2 (10/03, customer 4, 250) and 3 (12/03): in
    // date order 2, 3, 1.
    void addThreeNotes() {
        // This customer becomes record 2, after the one the constructor added; the party list test
        // counts on that record number.
        data::JSERVER& customers = *shop.company.registry.N<data::JSERVER>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.FIELDPUT("NUMERO", Value(4));
        customers.FIELDPUT("NOMBRE", Value("PINTURAS GARCIA"));
        shop.addNote("E", 1, 3, day("14/03/2025"));
        shop.addNote("E", 2, 4, day("10/03/2025"));
        // Written on the note just added, number 2, so it must come before the next addNote moves
        // the table on. The other two notes are given no amount here.
        issuedNotes().FIELDPUT("IMPORTE", Value(250));
        shop.addNote("E", 3, 3, day("12/03/2025"));
    }
    // Two notes of customer 3 typed in the editor, 14/03 and 15/03, each of
    // ten tins of enamel: base 120, VAT 25,20.
    void saveTwoNotes() {
        for (const char* text : {"14/03/2025", "15/03/2025"}) {
            VEALBARANES editor(nullptr, "E", 0, 3);
            setDate(editor, "ODCFECHA", text);
            // No price is typed: the code brings the item's 12, and ten of them make the 120, of
            // which 21 % is 25.20. The quantity comes after the code because the line has to be an
            // item's by then.
            editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
            editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(10));
            ASSERT_TRUE(editor.ACEPTAR());
        }
    }
    // Shows `window` as the active window, so that the focus moves in it.
    static void activate(QWidget& window) {
        // Qt gives widgets the keyboard focus only within the active window, so tests that check
        // focus need the wait as well as the show. The ASSERT leaves just this function; callers
        // that must stop too wrap the call in ASSERT_NO_FATAL_FAILURE.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Gives null when no descendant has both that name and that type. Tests rely on this to check
    // that a kind's editor has no such field, and check the pointer first where the field is
    // required.
    template <class W>
    static W* child(QWidget& parent, const char* name) {
        return parent.findChild<W*>(QString::fromLatin1(name));
    }
    // Shows `text`'s date in the editor's date field `name`.
    static void setDate(QWidget& editor, const char* name, const char* text) {
        auto* field = child<ui::KELDORSLE>(editor, name);
        ASSERT_NE(field, nullptr) << name << " is a masked field";
        // Sets the value directly, without typing or leaving the field. What the editor does when
        // a date is left, such as showing a new number, therefore has to be set off separately.
        field->VALUE__(Value(day(text)));
    }
    // The comma expression runs the Qt set-up while the members are being built. Being declared
    // ahead of the shop, it makes the application exist before the company does.
    const bool application_ = (test::ensureQtApplication(), true);
    test::DocumentCompany shop;
};

TEST_F(DocumentWindows, ANewDeliveryNoteIsTypedTotalledAndSaved) {
    VEALBARANES editor(nullptr, "E", 0);
    EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("VENTAS : Nuevo albarán"));
    EXPECT_EQ(child<QLabel>(editor, "ODCTITAGENTE")->text(), QStringLiteral("Cliente :"));
    EXPECT_FALSE(child<QLineEdit>(editor, "ODCALBARANPROV")) << "issued notes have none";
    setDate(editor, "ODCFECHA", "14/03/2025");
    // The search is a masked field of twenty places typed in capitals.
    auto* search = child<ui::KELDORSLE>(editor, "ODCCBUSCARAGENTE");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->PICTURE(), std::string(20, '!'));
    editor.show();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("ferr"));
    // Checks that the capitals come from the field's mask, since the letters are typed small. The
    // search then matches the start of the party's name and empties the field once the party is
    // found.
    EXPECT_EQ(search->TEXTVALUE().substr(0, 4), "FERR");
    EXPECT_TRUE(editor.CBUSCARAGENTE());
    EXPECT_EQ(child<QLabel>(editor, "ODCNOMAGENTE")->text(), QStringLiteral("FERRETERIA LOPEZ"));
    EXPECT_TRUE(search->text().trimmed().isEmpty());

    // Three lines, two of items and one free: 100 x 0.25 = 25, 2 x 12 = 24 and 1 x 6 = 6 give the
    // sum 55.00. VAT of 21 % on it is 11.55, and the total 66.55, as the labels show further on.
    const Symbol grid("DLV");
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(grid, 1, Symbol("CANTIDAD"), Value(100));
    editor.GRIDPONVALOR(grid, 2, Symbol("CODIGO"), Value("E-1"));
    editor.GRIDPONVALOR(grid, 2, Symbol("CANTIDAD"), Value(2));
    editor.GRIDPONVALOR(grid, 3, Symbol("TEXTO"), Value("PORTES"));
    editor.GRIDPONVALOR(grid, 3, Symbol("PRECIO"), Value(6));
    editor.GRIDPONVALOR(grid, 3, Symbol("CANTIDAD"), Value(1));
    // COLUMNA answers for the line the table stands on and takes no row, so the move must come
    // first.
    editor.document().lines().GOTO(3);
    EXPECT_EQ(editor.COLUMNA(Symbol("TIPO")).asString(), "Libre");
    EXPECT_EQ(editor.COLUMNA(Symbol("RECNO")).asString(), "3");
    // A price can be typed over, but an amount follows from quantity and price and stays closed to
    // editing.
    EXPECT_TRUE(editor.GRIDSIEDITAMOS(grid, 1, Symbol("PRECIO")));
    EXPECT_FALSE(editor.GRIDSIEDITAMOS(grid, 1, Symbol("IMPORTE")));
    EXPECT_EQ(child<QLabel>(editor, "ODCSUMA")->text(), QStringLiteral("55,00 "));
    EXPECT_EQ(child<QLabel>(editor, "ODCIVA")->text(), QStringLiteral("11,55 "));
    EXPECT_EQ(child<QLabel>(editor, "ODCTOTAL")->text(), QStringLiteral("66,55 "));
    EXPECT_TRUE(child<QLabel>(editor, "ODCTOTALFINAL")->isHidden());
    child<QPlainTextEdit>(editor, "ODCNOTAS")
        ->setPlainText(QStringLiteral("Entregar por la tarde"));
    editor.document().lines().GOTOP();
    editor.show();
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("vealbaranes")));
    ASSERT_TRUE(editor.ACEPTAR());
    // The saved record reads back as note 1 of customer 3 with the total including VAT, 66.55, and
    // 3 for its three lines. Saving also moves the stock counters: item 1 has 100 more sold.
    EXPECT_EQ(editor.saved(), 1u);
    EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_albEmi.dbf",
                                  "NUMERO,CNUMERO,FECHA,CLIENTE,IMPORTE,APUNTES,NOTAS"),
              (std::vector<std::string>{"1|1|2025-03-14|3|66.55|3|Entregar por la tarde"}));
    EXPECT_DOUBLE_EQ(shop.counters(1).sales, 100);
}

// A double click on the notes opens them in the large editor "Texto"; what
// is accepted there becomes the notes.
TEST_F(DocumentWindows, NotesOpenInTheLargeEditorOnADoubleClick) {
    VEALBARANES editor(nullptr, "E", 0, 3);
    auto* notes = child<QPlainTextEdit>(editor, "ODCNOTAS");
    ASSERT_NE(notes, nullptr);
    notes->setPlainText(QStringLiteral("Entregar por la tarde"));
    editor.show();
    const QString typed = QStringLiteral("Entregar por la tarde\nLlamar antes");
    // The helper answers the large editor by accepting the typed text, and reports the caption and
    // the text it opened with. The old notes must be in it at the start, or accepting would lose
    // them.
    const test::LargeEditorSeen seen =
        test::answerLargeNotesEditor(notes, typed, true, QStringLiteral("vealbaranes_notas"));
    EXPECT_EQ(seen.caption, QStringLiteral("Texto"));
    EXPECT_EQ(seen.text, QStringLiteral("Entregar por la tarde"));
    EXPECT_EQ(notes->toPlainText(), typed);
}

// "Aceptar" tells which document it wrote: its kind, number and party.
TEST_F(DocumentWindows, AcceptingSaysWhichDocumentItWrote) {
    struct Case {
        const char* kind;
        // A pointer to member lets each row of the table name the numbering list of its own kind,
        // which the loop then reads from the one company settings object.
        settings::NumberingSeriesList settings::RPARAMETROS::*series;
        const char* number;  // the numbering's word for the kind
        const char* told;
    };
    using settings::RPARAMETROS;
    for (const Case& c : {Case{"E", &RPARAMETROS::PLNUMALBEMI, "ALBARAN",
                               "Grabado el albarán 1/2025, cliente FERRETERIA LOPEZ"},
                          Case{"R", &RPARAMETROS::PLNUMALBREC, "ALBARAN",
                               "Grabado el albarán 1/2025, proveedor ACEROS DEL NORTE"},
                          Case{"P", &RPARAMETROS::PLNUMALBPRE, "PRESUPUESTO",
                               "Grabado el presupuesto 1/2025, cliente FERRETERIA LOPEZ"},
                          Case{"C", &RPARAMETROS::PLNUMALBPED, "PEDIDO",
                               "Grabado el pedido 1/2025, proveedor ACEROS DEL NORTE"},
                          Case{"F", &RPARAMETROS::PLNUMALBPEDE, "PEDIDO",
                               "Grabado el pedido 1/2025, cliente FERRETERIA LOPEZ"}}) {
        SCOPED_TRACE(c.kind);
        // A reference to the live setting, followed by a copy of it: the editor must see the new
        // series, and the copy puts the old one back at the end of the round.
        settings::NumberingSeriesList& series = settings::companySettings().*c.series;
        const settings::NumberingSeriesList saved = series;
        // The pattern joins the kind's word and the year, so the first document dated in 2025 is
        // numbered 1/2025. Settings hold Windows-1252 text, hence the conversion, which the
        // expected message needs too.
        series = {{"0", "Serie", runtime::w1252("{" + std::string(c.number) + "}/{AÑO}"), "S"}};
        VEALBARANES editor(nullptr, c.kind, 0, 3);
        setDate(editor, "ODCFECHA", "14/03/2025");
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(1));
        editor.COMANDO(5);
        EXPECT_EQ(editor.saved(), 1u);
        const auto told = shop.company.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_FALSE(told.empty());
        // Messages pile up over the rounds, since the shop is shared, so the one for this document
        // is the last.
        EXPECT_EQ(told.back(), runtime::w1252(c.told));
        series = saved;
    }
}

TEST_F(DocumentWindows, AReceivedNoteAsksForItsSupplierAndShowsItsOwnNumber) {
    VEALBARANES editor(nullptr, "R", 0);
    EXPECT_EQ(child<QLabel>(editor, "ODCTITAGENTE")->text(), QStringLiteral("Proveedor :"));
    ASSERT_TRUE(child<QLineEdit>(editor, "ODCALBARANPROV"));
    // With no supplier the save is refused and asks for one; the message is checked before a
    // supplier is set.
    EXPECT_FALSE(editor.ACEPTAR());
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              "Falta indicar el proveedor");
    // Fixing the party also closes the ways to change it: the search button goes away and the
    // search field is disabled.
    editor.FIJAAGENTE(3);
    EXPECT_TRUE(child<QPushButton>(editor, "OCCBUSCARAGENTE")->isHidden());
    EXPECT_FALSE(child<QLineEdit>(editor, "ODCCBUSCARAGENTE")->isEnabled());
    // The supplier's note number takes twenty places at most.
    QTest::keyClicks(child<QLineEdit>(editor, "ODCALBARANPROV"),
                     QStringLiteral("AN-2025/77-0000000000123"));
    // Of the 24 characters typed the first 20 stay: the eleven up to the second hyphen and nine of
    // the zeros. The last four are dropped.
    EXPECT_EQ(child<QLineEdit>(editor, "ODCALBARANPROV")->text().trimmed(),
              QStringLiteral("AN-2025/77-000000000"));
    setDate(editor, "ODCFECHAPROV", "10/03/2025");
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("T-4"));
    // A received note takes the purchase price: 500 x 0.1 = 50, and with 21 % VAT the 60.5 found
    // in the table. It is the purchases counter that rises here, where an issued note raises the
    // sales one.
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(500));
    ASSERT_TRUE(editor.ACEPTAR());
    EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_albRec.dbf",
                                  "PROVEEDOR,PRALBARAN,PRFECHA,IMPORTE"),
              (std::vector<std::string>{"3|AN-2025/77-000000000|2025-03-10|60.5"}));
    EXPECT_DOUBLE_EQ(shop.counters(1).purchases, 500);
}

// The mark list shows the note's stored mark and saves the one chosen: a
// note saved again keeps its mark, a new one takes the chosen mark.
TEST_F(DocumentWindows, TheEditorKeepsTheNotesMarkAndSavesTheOneChosen) {
    const std::vector<settings::Marca> saved = settings::programSettings().MARCAS;
    // Marks are kept in one list for all tables, each entry naming its table by this key. Entries
    // with another key would not be offered for issued notes.
    const std::string key = common::CLAVESEGUNDBF(data::kAlbaranesEmitidos);
    settings::programSettings().MARCAS = {{key, "A", "URGENTE", 255}, {key, "B", "REVISADO", 0}};
    shop.addNote("E", 1, 3, day("14/03/2025"));
    issuedNotes().FIELDPUT("MARCA", Value("B"));
    // The editor opens an existing document by its record number, not by the note's own number,
    // and takes 0 as a new document. The record is read here while the note just added is still
    // current.
    const std::uint32_t marked = issuedNotes().RECNO();
    {
        VEALBARANES editor(nullptr, "E", marked);
        auto* mark = child<QComboBox>(editor, "ODCMARCA");
        ASSERT_NE(mark, nullptr);
        // The record holds the letter B and the list shows the name that goes with it; saving
        // writes the letter back, as the last check reads it.
        EXPECT_EQ(mark->currentText(), QStringLiteral("REVISADO"));
        editor.show();
        EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("vealbaranes_marca")));
        EXPECT_TRUE(editor.ACEPTAR());
    }
    {
        VEALBARANES editor(nullptr, "E", 0, 3);
        auto* mark = child<QComboBox>(editor, "ODCMARCA");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->currentText(), QStringLiteral("Sin marca"));
        mark->setCurrentIndex(mark->findText(QStringLiteral("URGENTE")));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
        EXPECT_TRUE(editor.ACEPTAR());
    }
    settings::programSettings().MARCAS = saved;
    EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_albEmi.dbf", "NUMERO,MARCA"),
              (std::vector<std::string>{"1|B", "2|A"}));
}

// The party list opens on the document's party; closing it without a
// choice leaves the party as it was.
TEST_F(DocumentWindows, ThePartyListOpensOnTheDocumentsParty) {
    addThreeNotes();  // customer 4, PINTURAS GARCIA, is the second record
    // Copied before installPartyWindows replaces the factories, and put back at the end of the
    // test.
    const parties::PartyListFactories lists = parties::partyListFactories();
    parties::installPartyWindows();
    VEALBARANES editor(nullptr, "E", 0);
    ASSERT_TRUE(editor.document().PONAGENTE(4));
    std::uint32_t shownOn = 0;
    test::whenModalShows([&shownOn](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        // Writing to a local by reference is sound here because the list runs inside BUSCARAGENTE,
        // while this test is still waiting on that call.
        shownOn = window->logic().source().cursor().recordNumber();
        window->logic().TERMINAR(false);
    });
    // The list has to stand on record 2, the customer with number 4. Closed with false it hands
    // nothing back, so the name set by PONAGENTE stays.
    editor.BUSCARAGENTE();
    EXPECT_EQ(shownOn, 2u);
    EXPECT_EQ(editor.document().partyName(), "PINTURAS GARCIA");
    parties::partyListFactories() = lists;
}

// "Buscar - Prov" on a received note lists the items of its supplier at
// once, without asking for a supplier first.
TEST_F(DocumentWindows, FSixOnAReceivedNoteListsItsSuppliersItems) {
    VEALBARANES editor(nullptr, "R", 0, 3);
    QString shownTitle;
    test::whenModalShows([&shownTitle](QWidget* shown) {
        shownTitle = shown->windowTitle();
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        window->logic().TERMINAR(false);
    });
    // 117 is the virtual-key code of F6. Had the editor asked for a supplier first, the window
    // caught here would have been the supplier list, and its title would differ.
    editor.GRIDTECLACONTROL({}, 117);
    EXPECT_EQ(shownTitle, QString::fromUtf8("Elija un Artículo"));
}

TEST_F(DocumentWindows, EachKindShowsItsOwnPanelsAndFields) {
    struct Case {
        const char* kind;
        bool invoices, supplierNote, orders, quotes;
        const char* title;
    };
    // The flags differ by kind: the supplier's own note number belongs to "R" alone, the invoices
    // and the links to orders to both delivery notes, and the links to quotes to "E" and "F".
    for (const Case& c : {Case{"E", true, false, true, true, "VENTAS : Nuevo albarán"},
                          Case{"R", true, true, true, false, "COMPRAS : Nuevo albarán"},
                          Case{"P", false, false, false, false, "Nuevo Presupuesto"},
                          Case{"C", false, false, false, false, "Nuevo pedido a un proveedor"},
                          Case{"F", false, false, false, true, "Nuevo pedido de un cliente"}}) {
        VEALBARANES editor(nullptr, c.kind, 0);
        EXPECT_EQ(editor.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(child<QWidget>(editor, "ODCLVFACTURAS") != nullptr, c.invoices) << c.kind;
        EXPECT_EQ(child<QWidget>(editor, "ODCALBARANPROV") != nullptr, c.supplierNote) << c.kind;
        EXPECT_EQ(child<QWidget>(editor, "OCCVINCULOSPEDIDOMAS") != nullptr, c.orders) << c.kind;
        EXPECT_EQ(child<QWidget>(editor, "OCCVINCULOSPRESUPUESTOMAS") != nullptr, c.quotes)
            << c.kind;
        auto* toolbar = child<ui::JTOOLBAR>(editor, "TOOLBAR");
        const std::vector<int> tools = {0, 5, 0, 6, 0, 200, 0, 201, 0, 16, 0};
        // The toolbar is compared as an ordered list, so the additions go in at their places: 17,
        // the labels, between 16 and 19 on received notes, and 14 at the very end when the screen
        // configuration is switched on in the list defaults.
        std::vector<int> expected = tools;
        if (c.supplierNote) expected.insert(expected.end(), {17, 0});
        expected.insert(expected.end(), {19, 0, 1500});
        if (ui::ListWindowCore::defaults().SIICOCONFIGURACION) {
            expected.push_back(14);
            EXPECT_EQ(toolbar->commandAction(14)->toolTip(), "Configuración de la pantalla");
        }
        EXPECT_EQ(toolbar->itemCommands(), expected) << "labels on received notes only: " << c.kind;
        EXPECT_EQ(toolbar->commandAction(5)->iconText(), "Aceptar");
        EXPECT_FALSE(toolbar->commandAction(19)->icon().isNull());
        if (c.supplierNote) {
            editor.show();
            // Lets Qt deal with the pending show and layout events before the picture is taken.
            QApplication::processEvents();
            test::saveArtifact(editor.grab().toImage(), QStringLiteral("received_note_editor"));
        }
    }
}

// The editor starts with the result array cleared: a choice made before
// it opened is no answer to its own questions.
TEST_F(DocumentWindows, TheEditorClearsTheResultArray) {
    const Value before = core::GR_DATOS;
    // An array left over from an earlier choice. If the editor kept it, a question cancelled in
    // the editor could be read as answered with this old data.
    core::GR_DATOS = Value::array({Value(5.0), Value("ELEGIDO")});
    VEALBARANES editor(nullptr, "E", 0);
    EXPECT_FALSE(core::GR_CONDATOS());
    core::GR_DATOS = before;
}

TEST_F(DocumentWindows, TheListShowsEachNoteWithItsPartyAndTotals) {
    saveTwoNotes();
    DocumentList list(nullptr, "E");
    VALBARANES& logic = list.logic();
    data::JSERVER& notes = *shop.company.registry.N<data::JSERVER>(data::kAlbaranesEmitidos);
    // The columns are worked out from the record the table stands on, here the second saved note;
    // moving the table is what selects the row.
    notes.GOTO(2);
    EXPECT_EQ(logic.COLUMNA(Symbol("AGENTE")).asString(), "FERRETERIA LOPEZ");
    EXPECT_EQ(logic.COLUMNA(Symbol("BASE")).asString(), "120,00");
    EXPECT_EQ(logic.COLUMNA(Symbol("IVA")).asString(), "25,20");
    EXPECT_EQ(logic.COLUMNA(Symbol("FACTURA")).asString(), "");
    // Nothing has been ticked yet, so the checks after the refused and the accepted tick each have
    // a known start.
    EXPECT_FALSE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());
    // A note another user holds keeps its mark, told.
    shop.company.registry.UNLOCK();
    {
        // A second server on the same file plays the other user. While it holds the record, the
        // tick is refused with one message and the value stays false.
        data::JSERVER other(notes.FILESPEC(), true);
        ASSERT_TRUE(other.RLOCK(2));
        shop.company.ui.clear();
        EXPECT_FALSE(logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("PUNTEADO"), Value(true)));
        EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
        notes.GOTO(2);
        EXPECT_FALSE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());
    }
    // The same call now succeeds: the other server went out of scope with the block above and its
    // lock went with it.
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("PUNTEADO"), Value(true)));
    notes.GOTO(2);
    EXPECT_TRUE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());
    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("valbaranes")));
}

// Each kind's list keeps its layout under its table number ("X" and the
// number when it ticks several documents) and shows by default the columns
// up to the amount, with a delivery note's invoice.
TEST_F(DocumentWindows, EachListKeepsItsLayoutUnderItsTableNumber) {
    // A store of its own, so the columns seen are the defaults and not a layout kept by some other
    // test.
    LayoutStore layouts;
    struct Case {
        const char* kind;
        DocumentListMode mode;
        const char* key;
        const char* columns;
    };
    const char* const note = "NUMERO FECHA AGENTE APUNTES IMPORTE FACTURA";
    const char* const other = "NUMERO FECHA AGENTE APUNTES IMPORTE";
    // The key is the table number on three places, 030 for issued notes, and in choose mode an X
    // takes the first place, X30. That mode puts the tick column ELEGIDO in front and leaves the
    // rest of the default columns as they are.
    const Case cases[] = {
        {"E", DocumentListMode::Edit, "030", note},
        {"R", DocumentListMode::Edit, "031", note},
        {"P", DocumentListMode::Edit, "033", other},
        {"C", DocumentListMode::Edit, "040", other},
        {"F", DocumentListMode::Edit, "047", other},
        {"E", DocumentListMode::Choose, "X30",
         "ELEGIDO NUMERO FECHA AGENTE APUNTES IMPORTE FACTURA"},
        {"C", DocumentListMode::Choose, "X40", "ELEGIDO NUMERO FECHA AGENTE APUNTES IMPORTE"},
        {"F", DocumentListMode::Choose, "X47", "ELEGIDO NUMERO FECHA AGENTE APUNTES IMPORTE"},
    };
    for (const Case& c : cases) {
        DocumentList list(nullptr, c.kind, c.mode);
        EXPECT_EQ(list.logic().CLAVEVIDEO(), c.key) << c.kind;
        std::string shown;
        for (const auto& [name, width] : list.logic().grid()->ACOLUMNAS())
            shown += (shown.empty() ? "" : " ") + name.name();
        EXPECT_EQ(shown, c.columns) << c.kind << " " << int(c.mode);
    }
}

// A note in the list opens in its editor on a double click and on Enter, as
// an issued invoice does in its list.
TEST_F(DocumentWindows, ANoteOpensFromTheListOnADoubleClickAndOnEnter) {
    saveTwoNotes();
    DocumentList list(nullptr, "E");
    // The window has to be active for the Enter case, whose key goes to the grid.
    activate(list.window());
    ui::JGRIDE* grid = list.window().grid();
    const ui::GridState& rows = grid->core().state();
    ASSERT_GE(rows.NFILASPAGINA, 2);
    // A point on the first row, in the party's column (not one edited in
    // place).
    const ui::GridColumn& party = rows.ACOLUMNASGRID[2];
    // Halfway across the party's column and half a row below the header, so the point stays inside
    // the first row whatever font the system uses.
    const QPoint first((party.left + party.right) / 2, rows.TAMCABECERA + rows.TAMFILA / 2);
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"double click", [&] { QTest::mouseDClick(grid, Qt::LeftButton, {}, first); }},
        {"Enter", [&] { QTest::keyClick(grid, Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain click puts the list on the first row. Enter acts on the current row, so without
        // it the two cases might start from different notes.
        QTest::mouseClick(grid, Qt::LeftButton, {}, first);
        const std::uint32_t current = issuedNotes().RECNO();
        std::string opened;
        bool invoices = false;
        // Queued before the press, because the press does not return until the editor closes.
        // Command 6 closes it without saving.
        test::whenModalOf<VEALBARANES>([&](VEALBARANES& editor) {
            opened = editor.windowTitle().toStdString();
            invoices = child<QWidget>(editor, "ODCLVFACTURAS") != nullptr;
            editor.COMANDO(6);
        });
        c.press();
        EXPECT_EQ(opened, "VENTAS : Edici\xC3\xB3n de un albar\xC3\xA1n");
        EXPECT_TRUE(invoices) << "a note opened from the list shows its invoices";
        // Opening and leaving the editor must not move the list: the table stands where the click
        // had put it.
        EXPECT_EQ(issuedNotes().RECNO(), current);
    }
}

TEST_F(DocumentWindows, TheMainWindowReachesTheListOfEveryKind) {
    core::EntryFunctions entries;
    installCommerceCommands(entries);
    // find gives null for a name that was not registered. The main window reaches the lists by
    // these names, so a missing one would leave a menu entry without its list.
    for (const char* name : {"ALBEMITIDOS", "ALBRECIBIDOS", "PRESUPUESTOS", "PEDIDOS", "PEDIDOSE"})
        EXPECT_NE(entries.find(name), nullptr) << name;
    DocumentList orders(nullptr, "C");
    EXPECT_EQ(orders.window().windowTitle(), QString::fromUtf8("COMPRAS : Edición de Pedidos"));
}

TEST_F(DocumentWindows, OtrosReloadsThePricesOfTheItemLines) {
    VEALBARANES editor(nullptr, "E", 0, 3);
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(1));
    // A typed price that differs from the item's 12, so that a reload can be seen: the line goes
    // from 99 to 12, and the sum with it.
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("PRECIO"), Value(99));
    shop.company.ui.answerYes();
    // The menu runs its own event loop inside OTROSMENU. A timer of zero fires in that loop, when
    // the menu is the active popup, and clicks its first entry. The yes queued just above answers
    // the question that follows.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* first = menu->actions().at(0);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(first).center());
    });
    editor.OTROSMENU();
    editor.document().lines().GOTO(1);
    EXPECT_DOUBLE_EQ(editor.document().lines().FIELDGET(Value("PRECIO")).asNumber(), 12);
    EXPECT_EQ(child<QLabel>(editor, "ODCSUMA")->text(), QStringLiteral("12,00 "));
}

TEST_F(DocumentWindows, TodosMarksOnlyTheItemLinesAndHandsTheGridTheFocus) {
    VEALBARANES editor(nullptr, "E", 0, 3);
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
    editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(Symbol("DLV"), 3, Symbol("TEXTO"), Value("PORTES"));
    activate(editor);
    ui::JTABLA& t = editor.document().lines();
    // One letter per row, X where the update flag is set. Reading moves the table, which is
    // harmless here as nothing later depends on the row.
    const auto marks = [&t] {
        std::string out;
        for (long r = 1; r <= 3; ++r) {
            t.GOTO(r);
            out += t.FIELDGET(Value("ACTUALIZAR")).asLogical() ? "X" : "-";
        }
        return out;
    };
    for (const auto& [button, expected] :
         {std::pair{"OCCPONACTTODOS", "XX-"}, std::pair{"OCCPONACTNINGUNO", "---"}}) {
        auto* pressed = child<QPushButton>(editor, button);
        ASSERT_NE(pressed, nullptr) << button;
        // The focus is put on the button first, so finding it on the grid afterwards proves that
        // the button's action moved it.
        pressed->setFocus();
        pressed->click();
        EXPECT_EQ(marks(), expected) << button;
        EXPECT_TRUE(editor.grid()->hasFocus()) << button;
    }
}

TEST_F(DocumentWindows, TheOnlyWarehouseGoesToEveryItemLine) {
    std::vector<settings::Almacen>& warehouses = settings::companySettings().AALMACENES;
    const std::vector<settings::Almacen> saved = warehouses;
    // With a single warehouse there is nothing to choose from, so the button writes its code, 1,
    // straight away. A window opened here would have no answer waiting.
    warehouses = {{"Central", "1"}};
    VEALBARANES editor(nullptr, "E", 0, 3);
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
    editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("TEXTO"), Value("PORTES"));
    editor.GRIDPONVALOR(Symbol("DLV"), 3, Symbol("CODIGO"), Value("T-4"));
    activate(editor);
    auto* pressed = child<QPushButton>(editor, "OCCALMACEN");
    ASSERT_NE(pressed, nullptr);
    pressed->setFocus();
    pressed->click();
    ui::JTABLA& t = editor.document().lines();
    std::string codes;
    for (long r = 1; r <= 3; ++r) {
        t.GOTO(r);
        // The field is read back with its padding, so the blanks are trimmed; the brackets make an
        // empty code visible as a pair with nothing inside.
        codes += "[" + std::string(runtime::rtrim(t.FIELDGET(Value("ALMACEN")).asString())) + "]";
    }
    EXPECT_EQ(codes, "[1][][1]") << "no question with one warehouse; free lines keep theirs";
    EXPECT_TRUE(editor.grid()->hasFocus());
    warehouses = saved;
}

// A delivery note printed through a format of its kind ("AE") to the PDF
// pseudo printer: its lines and its total as the editor shows them.
TEST_F(DocumentWindows, ADeliveryNotePrintsThroughItsFormatToPdf) {
    // The format's memo holds one printed element per line, its name and its numbers separated by
    // this one byte, middle dot in Windows-1252. It is added as a piece of its own because a hex
    // escape followed by a digit would swallow that digit.
    const std::string dot = "\xB7";
    const std::string sheetMemo =
        "APUNTE=TEXTO" + dot + "2" + dot + "2" + dot + "30\r\n" + "APUNTE=IMPORTE" + dot + "1" +
        dot + "40" + dot + "15\r\n" + "TEXTO=ALBARAN" + dot + "4" + dot + "2" + dot + "40" + dot +
        "2\r\n" + "VARIABLE=TOTAL" + dot + "60" + dot + "40" + dot + "15\r\n" +
        "VARIABLE=CL_NOMBRE" + dot + "62" + dot + "2" + dot + "40\r\nAPNUMERO=20\r\n";
    test::storePdfFormat("AE", "Albaran de prueba", "Albaran", sheetMemo);
    test::TempDir out;
    const std::filesystem::path file = out.path() / "albaran.pdf";
    {
        // The PDF output is installed for this block, in which the print takes place; the file is
        // read after it has ended.
        const test::PdfDocumentOutput pdf(file);
        VEALBARANES editor(nullptr, "E", 0, 3);
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(3));
        // A line of type H with 0.01 is a rounding line, which the editor shows but the print has
        // to leave out. The checks below look for 0,01 and must not find it.
        editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("TIPO"), Value("H"));
        editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("IMPORTE"), Value(0.01));
        editor.IMPRIMIR();
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    std::string text;
    // The text comes from the external pdftotext, written to its standard output by the final
    // dash. The layout option keeps the words in their printed places. The test needs the program
    // at this path and stops here without it.
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", file.string(), "-"}, text), 0);
    EXPECT_NE(text.find("ESMALTE BLANCO"), std::string::npos) << text;
    EXPECT_NE(text.find("36,00"), std::string::npos) << text;
    // Three tins at 12 make 36.00, and with 7.56 of VAT the total is 43.56.
    EXPECT_NE(text.find("43,56"), std::string::npos) << "the total with VAT: " << text;
    EXPECT_EQ(text.find("0,01"), std::string::npos) << "no rounding line: " << text;
}

// A company with no format of its own prints a delivery note through the
// standard one the installation ships: the preview shows the customer, the
// lines, the VAT line and the total, and no due date.
TEST_F(DocumentWindows, ADeliveryNotePrintsThroughTheStandardFormat) {
    // The standard formats are written where the program looks for them; the shop has no format of
    // its own, so the print has to fall back on these.
    ASSERT_TRUE(printing::writeStandardFormats(printing::scopeFolder(printing::kScopeEstandar)));
    std::string shown;
    printing::DocumentOutput output;
    // Takes the place of the preview window and gathers the text of all the spooled pages. Pages
    // are numbered from 1.
    output.preview = [&](platform::WindowHandle, const std::string&, data::JSERVER& spool,
                         printing::JPRINTEXTRA&, bool) {
        for (int p = 1; p <= printing::spoolPageCount(spool); ++p)
            shown += printing::spoolPage(spool, p, false);
    };
    const printing::DocumentOutput previous = printing::installDocumentOutput(output);
    // The installer hands back what was there before, so putting in an empty set and then the old
    // one again is how a copy is got without changing anything. It has to be done before the party
    // variables are installed.
    const printing::DocumentVariableServices variables =
        printing::installDocumentVariableServices({});
    printing::installDocumentVariableServices(variables);
    parties::installPartyFormatVariables();
    printing::installDocumentFormats();
    {
        VEALBARANES editor(nullptr, "E", 0, 3);
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(3));
        editor.IMPRIMIR();
    }
    printing::installFormatsFactory({});
    // Puts back the copy taken before the party variables went in. The editor is gone by now, its
    // block having ended, so nothing still prints through the test's set-up.
    printing::installDocumentVariableServices(variables);
    printing::installDocumentOutput(previous);
    for (const char* text : {"FERRETERIA LOPEZ", "ESMALTE BLANCO", "36,00", "7,56", "43,56"})
        EXPECT_NE(shown.find(text), std::string::npos) << text << " in " << shown;
    EXPECT_EQ(shown.find(runtime::w1252("Vencimiento")), std::string::npos);
}

// The "Otros" entries as the list acts on them, in menu order: the lines of
// the editor's grid come before deleting every listed document.
TEST_F(DocumentWindows, TheListsOtrosEntriesAreNumberedAsTheListActsOnThem) {
    std::vector<std::string> leaves;
    const std::function<void(const runtime::Array&, std::size_t)> walk =
        [&](const runtime::Array& items, std::size_t first) {
            for (std::size_t i = first; i < items.size(); ++i) {
                if (items[i].isArray()) {
                    // A submenu is an array whose first element is its own title, so its entries
                    // start at index 1. The top level has no title and is walked from 0.
                    walk(*items[i].asArray(), 1);
                    continue;
                }
                std::string text = items[i].asString();
                // Strips the leading percent and question marks that some texts carry, leaving
                // what the user reads.
                text.erase(0, text.find_first_not_of("%?"));
                leaves.push_back(text);
            }
        };
    walk(VALBARANES::otrosMenu(), 0);
    std::vector<std::string> expected;
    for (const char* text : {"Mostrar todos", "Cambio de número", "Exportar", "Importar",
                             "En cantidades", "En precios", "Ancho máximo del texto en apuntes",
                             "Número de lineas de apuntes al editar un albarán/presup./ped...",
                             "Borrar todos los registros activos", "Marcar/Desmarcar todos"})
        expected.push_back(core::TRADUCE_(text));
    EXPECT_EQ(leaves, expected);
}

TEST_F(DocumentWindows, TheListsSearchFindsAnAmountADateOrAPartysName) {
    addThreeNotes();
    DocumentList list(nullptr, "E");
    VALBARANES& logic = list.logic();
    data::JSERVER& notes = issuedNotes();
    const auto number = [&] { return notes.FIELDGET("NUMERO").asNumber(); };
    // An amount is searched with a comparison sign: note 2 with its 250 is above 200. The next two
    // searches go by the date of note 3 and by part of the name of note 2's customer, so each kind
    // of text has its own way to a match.
    EXPECT_TRUE(logic.BUSCA(">200"));
    EXPECT_EQ(number(), 2);
    EXPECT_TRUE(logic.BUSCA("12/03/2025"));
    EXPECT_EQ(number(), 3);
    EXPECT_TRUE(logic.BUSCA("GARCIA"));
    EXPECT_EQ(number(), 2);
    EXPECT_FALSE(logic.BUSCA("NADIE"));
    EXPECT_EQ(number(), 2) << "a search without result stays";
    EXPECT_TRUE(list.window().searchField()->toolTip().endsWith(
        QStringLiteral("Si el texto est\u00e1 en el nombre del")))
        << "the help as stored: " << list.window().searchField()->toolTip().toStdString();
}

TEST_F(DocumentWindows, TheListEditsTheAdditionalInformationInPlace) {
    addThreeNotes();
    invoicing::CLINFOADICIONAL::Letters labels{};
    invoicing::CLINFOADICIONAL::Letters values{};
    // The letters count from A at index 0, so index 1 is B: the list's column and the stored field
    // are both called IAB.
    labels[1] = "Transportista";
    values[1] = "SEUR";
    EXPECT_TRUE(invoicing::CLINFOADICIONAL("I", 0).GRABA(1, labels, values, {}));
    // A reference to the live setting, switched off and on below; the last line gives it its old
    // value.
    bool& shown = settings::programSettings().SIIAALBEMI;
    const bool before = shown;
    shown = false;
    // The columns are asked for afresh on each call, so the same check can be made before and
    // after the setting changes. It also compares the heading, which is the label stored for that
    // letter.
    const auto hasColumn = [] {
        const auto columns = VALBARANES::columns("E", false);
        for (const ui::GridDefinition& d : *columns)
            if (d.DLV_SIMBOLO == Symbol("IAB")) return d.DLV_CABECERA == "Transportista";
        return false;
    };
    EXPECT_FALSE(hasColumn()) << "only when the notes show their additional information";
    shown = true;
    EXPECT_TRUE(hasColumn());
    DocumentList list(nullptr, "E");
    VALBARANES& logic = list.logic();
    issuedNotes().GOTO(1);
    EXPECT_EQ(logic.COLUMNA(Symbol("IAB")).asString(), "SEUR");
    EXPECT_TRUE(logic.GRIDSIEDITAMOS(Symbol("DLV"), 1, Symbol("IAB")));
    // The table stands on note 3 while the value is set for row 1. The value must reach note 1,
    // and the table must come back to 3, or the list would jump while a cell is edited.
    issuedNotes().GOTO(3);
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("IAB"), Value("MRW")));
    EXPECT_EQ(issuedNotes().RECNO(), 3u) << "the list stays on its row";
    EXPECT_EQ(invoicing::CLINFOADICIONAL("I", 0).LEECAMPO(1, "IAB"), "MRW");
    shown = before;
}

TEST_F(DocumentWindows, ChoosingSeveralNotesHandsThemBackInTheOrderTicked) {
    addThreeNotes();
    data::JSERVER& notes = issuedNotes();
    // An order chosen beforehand, so that the last check can tell whether the list, which sorts
    // the notes its own way, has put it back.
    notes.SETORDER(1);
    test::whenModalShows([](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8("VENTAS : Elija un Albarán"));
        auto& logic = dynamic_cast<VALBARANES&>(window->logic());
        EXPECT_TRUE(logic.GRIDSIEDITAMOS(Symbol("DLV"), 3, Symbol("ELEGIDO")));
        // The ticks go 3, 1, 2 and then 2 is taken off, which leaves 3 and 1 in the order they
        // were ticked rather than by number or date.
        for (auto [record, on] : {std::pair{3u, true}, {1u, true}, {2u, true}, {2u, false}})
            EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), record, Symbol("ELEGIDO"), Value(on)));
        EXPECT_TRUE(logic.COLUMNA(Symbol("ELEGIDO")).asLogical()) << "the last note, ticked";
        logic.TERMINAR(true);
    });
    EDICIONALBFACT(nullptr, "E", DocumentListMode::Choose);
    ASSERT_TRUE(core::GR_DATOS.isArray());
    const runtime::Array& rows = *core::GR_DATOS.asArray();
    ASSERT_EQ(rows.size(), 2u);
    // Each chosen note is a row of the result array, with its number in first place.
    EXPECT_EQ(rows[0].asArray()->at(0).asNumber(), 3);
    EXPECT_EQ(rows[1].asArray()->at(0).asNumber(), 1);
    EXPECT_EQ(notes.INDEXORD(), 1) << "the table's order is put back";
    // The result array is global, so it is emptied here and not left for the next reader.
    core::GR_LIMPIA();
}

// Ticking a note waits for the company write lock as every cell of the list
// does: while another copy of the program holds it, a tick the user gives up
// on changes nothing.
TEST_F(DocumentWindows, TickingANoteTakesTheCompanyWriteLock) {
    addThreeNotes();
    const std::filesystem::path root = shop.company.root.path();
    // The network control needs a root with these folders, and they must exist before setFolders
    // and INIRED use them.
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "Comun");
    core::setFolders(root.string(), (root / "bin").string());
    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    network.ABRIR();
    {
        DocumentList list(nullptr, "E", DocumentListMode::Choose);
        VALBARANES& logic = list.logic();
        // A first tick while nobody holds the lock shows that ticking works under the network
        // control; what follows differs only by the lock.
        EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("ELEGIDO"), Value(true)));
        // Another copy of the program is imitated by its row in the control table: marked as
        // blocking, committed so that others can read it, and kept under a record lock, which is
        // what tells a running copy from a row left behind.
        dbf::DBSERVER other(root / "Comun" / "ControlRed.dbf", true);
        ASSERT_TRUE(other.APPEND());
        other.FIELDPUT("USUARIO", Value(std::string("OTRO")));
        other.FIELDPUT("EMPRESA_BL", Value(0.0));
        other.FIELDPUT("BLOQUEADA", Value(true));
        ASSERT_TRUE(other.COMMIT());
        ASSERT_TRUE(other.RLOCK(other.RECNO()));
        // The answer no gives up waiting for the lock. The tick then fails and the choice still
        // holds just note 1.
        shop.company.ui.answerNo();
        EXPECT_FALSE(logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("ELEGIDO"), Value(true)));
        EXPECT_EQ(logic.AELEGIDOS(), (std::vector<double>{1}));
        other.UNLOCK();
    }
    // The network control is ended after the list's block, so the list has closed by then, and the
    // folders are cleared last.
    core::endNetwork();
    core::setFolders("", "");
}

TEST_F(DocumentWindows, MarkingAllChoosesTheListedNotesInDateOrder) {
    addThreeNotes();
    DocumentList list(nullptr, "E", DocumentListMode::Choose);
    VALBARANES& logic = list.logic();
    EXPECT_EQ(list.window().windowTitle(), QString::fromUtf8("VENTAS : Elija un Albarán"));
    issuedNotes().GOTO(1);
    // Item 1 of the menu marks all the listed notes. They come in by date, 10/03, 12/03 and 14/03,
    // so the numbers read 2, 3, 1.
    test::pickPopupItem(1);
    logic.MARCAR();
    EXPECT_EQ(logic.AELEGIDOS(), (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(issuedNotes().RECNO(), 1u) << "back on the row it was on";
    test::pickPopupItem(2);
    logic.MARCAR();
    EXPECT_TRUE(logic.AELEGIDOS().empty());
    logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("ELEGIDO"), Value(true));
    // Closes the menu without choosing. The timer fires inside the menu's own loop; queued later
    // it would come too late, as MARCAR waits for the menu.
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    logic.MARCAR();
    EXPECT_EQ(logic.AELEGIDOS(), (std::vector<double>{2})) << "a closed list changes nothing";
}

// The printed list: the kind's columns (those shown by default first), the
// rows of the list with the base, VAT and IRPF as numbers that total.
TEST_F(DocumentWindows, TheListPrintsItsDocumentsThroughTheReportWindow) {
    struct Kind {
        const char* kind;
        std::vector<std::string> keys;
    };
    // The order of the keys matters, since the columns shown by default come first. A received
    // note has six of these, because of its invoice, and the two kinds of order have five.
    for (const Kind& k : {Kind{"R",
                               {"FECHA", "NUMERO", "AGENTE", "IMPORTE", "FACTURA", "APUNTES",
                                "NOTAS", "BASE", "IVA", "IRPF", "PRALBARAN", "PEDIDOS"}},
                          Kind{"C",
                               {"FECHA", "NUMERO", "AGENTE", "IMPORTE", "APUNTES", "NOTAS", "BASE",
                                "IVA", "ALBARANESPED"}},
                          Kind{"F",
                               {"FECHA", "NUMERO", "AGENTE", "IMPORTE", "APUNTES", "NOTAS", "BASE",
                                "IVA", "PRESUPUESTOS", "ALBARANESPEDE"}}}) {
        std::vector<std::string> keys;
        int byDefault = 0;
        for (const printing::CLCOLREPORT& c : documentListReportColumns(k.kind)) {
            keys.push_back(c.SCLAVE.name());
            byDefault += c.SIPORDEFECTO ? 1 : 0;
            if (keys.back() == "APUNTES") {
                EXPECT_FALSE(c.SISUMAR) << "never totalled";
            }
            if (keys.back() == "BASE") {
                // The base is summed at the foot of the report, whereas the number of lines is
                // not.
                EXPECT_TRUE(c.SISUMAR);
            }
        }
        EXPECT_EQ(keys, k.keys) << k.kind;
        EXPECT_EQ(byDefault, std::string(k.kind) == "R" ? 6 : 5) << k.kind;
    }

    saveTwoNotes();
    printing::ReportData printed;
    std::string title;
    std::vector<std::string> keys;
    const printing::ReportWindowRunner previous =
        printing::installReportWindow([&](const printing::ReportRequest& request) {
            title = request.workTitle;
            for (const printing::CLCOLREPORT& c : request.columns) keys.push_back(c.SCLAVE.name());
            printed =
                printing::collectReport(*request.provider, request.table, request.columns, false);
        });
    DocumentList list(nullptr, "E");
    list.logic().IMPRIME();
    printing::installReportWindow(previous);
    EXPECT_EQ(title, "Listado de albaranes emitidos");
    EXPECT_EQ(keys.back(), "MARCA");
    ASSERT_EQ(printed.rows.size(), 2u);
    // Finds a column's place by its key, so the checks do not depend on the order of the columns.
    // Values and totals use the same places as the keys.
    const auto at = [&keys](const char* key) {
        return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    };
    EXPECT_EQ(printed.rows[0].values[at("AGENTE")].asString(), "FERRETERIA LOPEZ");
    EXPECT_DOUBLE_EQ(printed.rows[1].values[at("BASE")].asNumber(), 120);
    // A total is possible because the report gets numbers, 25.2 twice, where the list's own column
    // gives the text 25,20.
    EXPECT_DOUBLE_EQ(printed.totals[at("IVA")], 50.4) << "two notes of 25,20";
}

TEST_F(DocumentWindows, CopiasTakesOverADeliveryNoteChosenInItsList) {
    saveTwoNotes();
    VEALBARANES quote(nullptr, "P", 0);
    test::whenModalShows([](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8("VENTAS : Elija un Albarán"));
        // With no row ticked, accepting takes the note the list stands on.
        window->logic().TERMINAR(true);  // the latest note
    });
    quote.COPIAR("E");
    EXPECT_EQ(child<QLabel>(quote, "ODCNOMAGENTE")->text(), QStringLiteral("FERRETERIA LOPEZ"));
    // The copy brings the party and the lines along, so the quote, opened with no party, now shows
    // the customer and the base of 120.
    EXPECT_EQ(child<QLabel>(quote, "ODCSUMA")->text(), QStringLiteral("120,00 "));
    EXPECT_FALSE(core::GR_CONDATOS()) << "the result array is emptied";
    // Of the notes ticked, the first one ticked is copied.
    shop.addNote("E", 3, 3, day("16/03/2025"));
    issuedNotes().FIELDPUT("NOTAS", Value("TERCERA"));
    test::whenModalShows([](QWidget* shown) {
        auto& logic = dynamic_cast<VALBARANES&>(dynamic_cast<ui::JDLV&>(*shown).logic());
        EXPECT_EQ(logic.grid()->ACOLUMNAS().front().first, Symbol("ELEGIDO"));
        // Note 3 is ticked before note 1, so the one copied has to be the note whose text is
        // TERCERA, although 1 comes first by number.
        for (std::uint32_t record : {3u, 1u})
            EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), record, Symbol("ELEGIDO"), Value(true)));
        logic.TERMINAR(true);
    });
    VEALBARANES other(nullptr, "P", 0);
    other.COPIAR("E");
    EXPECT_EQ(other.document().notes, "TERCERA");
    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<ui::JDLV&>(*shown).logic().TERMINAR(false); });
    // The same quote is used again, and its sum of 120 shows that closing the list of received
    // notes with false left the lines as they were.
    quote.COPIAR("R");
    EXPECT_EQ(child<QLabel>(quote, "ODCSUMA")->text(), QStringLiteral("120,00 "))
        << "a cancelled choice changes nothing";
}

// With the notes' additional information on, the editor shows it on a
// "+ Datos" tab after "Datos" (which stays selected); its values print as
// typed, are saved with the note, and a copy fills the empty ones from the
// copied note's values of the same label. Quotes keep none here.
TEST_F(DocumentWindows, TheAdditionalInformationTabIsSavedPrintedAndCopied) {
    settings::RPARGEN& general = settings::programSettings();
    const bool before = general.SIIAALBEMI;
    general.SIIAALBEMI = true;
    invoicing::CLINFOADICIONAL::Letters labels{};
    labels[0] = "Obra";
    labels[1] = "Transportista";
    // Stores the labels alone; the values come later, when a note is saved. The labels are what
    // give the page its rows: "Obra" is row 1 and letter A, "Transportista" row 2 and letter B.
    EXPECT_TRUE(invoicing::CLINFOADICIONAL("I", 0).GRABA(0, labels, {}, {}));
    {
        VEALBARANES quote(nullptr, "P", 0);
        // The setting covers issued notes. A quote has the data tab alone, and its page pointer is
        // null, so infoPage has to be checked unless the kind and the setting are known.
        EXPECT_EQ(quote.tabs()->count(), 1);
        EXPECT_EQ(quote.infoPage(), nullptr);
    }
    const Symbol grid("DLV");
    {
        VEALBARANES editor(nullptr, "E", 0, 3);
        ASSERT_EQ(editor.tabs()->count(), 2);
        EXPECT_EQ(editor.tabs()->tabText(0), QStringLiteral("Datos  "));
        EXPECT_EQ(editor.tabs()->tabText(1), QStringLiteral("+ Datos"));
        EXPECT_EQ(editor.tabs()->currentIndex(), 0);
        invoicing::VEINFOADICIONAL& page = *editor.infoPage();
        page.GRIDPONVALOR(grid, 1, Symbol("DATO"), Value("NAVE 2"));
        page.GRIDPONVALOR(grid, 2, Symbol("DATO"), Value("SEUR"));
        editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("E-1"));
        DocumentPrintProtocol& protocol = editor.printProtocol();
        // Print variables are called IA_ and the letter, while the stored field has no underscore.
        // The value comes from the page, as nothing has been saved yet.
        EXPECT_EQ(protocol.FMVARIABLE("IA_B"), "SEUR") << "unsaved values print";
        const std::vector<printing::FormatVariable> variables = protocol.FMLISTAVARIABLES();
        EXPECT_TRUE(std::any_of(variables.begin(), variables.end(), [](const auto& v) {
            return v.name == "IA_B" && v.description == "Transportista";
        }));
        editor.tabs()->setCurrentWidget(&page);
        EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("vealbaranes_masdatos")));
        EXPECT_EQ(invoicing::CLINFOADICIONAL("I", 0).LEECAMPO(1, "IAB"), "")
            << "nothing before the save";
        // Only the save writes the page's values, under the number the note receives, here 1.
        ASSERT_TRUE(editor.ACEPTAR());
    }
    EXPECT_EQ(invoicing::CLINFOADICIONAL("I", 0).LEECAMPO(1, "IAA"), "NAVE 2");
    EXPECT_EQ(invoicing::CLINFOADICIONAL("I", 0).LEECAMPO(1, "IAB"), "SEUR");

    VEALBARANES copy(nullptr, "E", 0);
    invoicing::VEINFOADICIONAL& page = *copy.infoPage();
    // One value is typed before the copy and the other left empty, so both outcomes can be seen:
    // row 1 keeps NAVE 5, and row 2 takes SEUR from the copied note.
    page.GRIDPONVALOR(grid, 1, Symbol("DATO"), Value("NAVE 5"));
    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<ui::JDLV&>(*shown).logic().TERMINAR(true); });
    copy.COPIAR("E");
    EXPECT_EQ(page.value(1), "NAVE 5") << "a value typed stays";
    EXPECT_EQ(page.value(2), "SEUR");
    general.SIIAALBEMI = before;
}

// The grid starts on the type column, and its function keys are the row
// buttons' commands.
TEST_F(DocumentWindows, TheLinesGridTakesTheRowKeysAndStartsOnTheType) {
    VEALBARANES editor(nullptr, "E", 0, 3);
    ASSERT_NO_FATAL_FAILURE(activate(editor));
    ui::JTABLA& lines = editor.document().lines();
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("TEXTO"), Value("UNO"));
    editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("TEXTO"), Value("DOS"));
    // Reads the first three rows, which leaves the table on row 3. This is why each key press
    // below needs a GOTO before it, as the row commands act on the current row.
    const auto texts = [&lines] {
        std::string all;
        for (long r = 1; r <= 3; ++r) {
            lines.GOTO(r);
            all += std::string(runtime::rtrim(lines.FIELDGET(Value("TEXTO")).asString())) + "|";
        }
        return all;
    };
    // The grid starts on its second column, the type, rather than the first.
    EXPECT_EQ(editor.grid()->core().state().COLUMNAACTIVA, 2);
    editor.grid()->setFocus();
    lines.GOTO(2);
    // UNO and DOS change places. F8 then deletes DOS, now in row 1, and UNO moves up into its
    // place.
    QTest::keyClick(editor.grid(), Qt::Key_F2);
    EXPECT_EQ(texts(), "DOS|UNO||") << "F2 moves the row up";
    lines.GOTO(1);
    QTest::keyClick(editor.grid(), Qt::Key_F8);
    EXPECT_EQ(texts(), "UNO|||") << "F8 deletes it";
    // Fills row 2 again, so that the Delete key has a row to bring up, as F8 had.
    editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("TEXTO"), Value("DOS"));
    lines.GOTO(1);
    QTest::keyClick(editor.grid(), Qt::Key_Delete);
    EXPECT_EQ(texts(), "DOS|||") << "Delete deletes it as F8";
}

// The lines grid shows the current row in the list colours only while it
// has the focus (exchanged while the focus is elsewhere), and the row
// buttons carry their keys only then: once each, however often the focus
// comes and goes.
TEST_F(DocumentWindows, TheLinesGridShowsItsKeysAndRowColoursOnlyWithTheFocus) {
    const settings::DLVCONFIGURACION& look = settings::defaultListOptions();
    VEALBARANES editor(nullptr, "E", 0, 3);
    ASSERT_NO_FATAL_FAILURE(activate(editor));
    auto* date = child<QLineEdit>(editor, "ODCFECHA");
    auto* up = child<QPushButton>(editor, "OCCF2");
    auto* erase = child<QPushButton>(editor, "OCCF8");
    const ui::GridState& state = editor.grid()->core().state();
    auto focusedLook = [&] {
        return state.COLORTEXTOCA == look.COLORTEXTOCA && state.COLORFONDOCA == look.COLORFONDOCA;
    };
    // Without the focus the two colours are swapped, text for background, so the row still stands
    // out but differs from the focused look.
    auto unfocusedLook = [&] {
        return state.COLORTEXTOCA == look.COLORFONDOCA && state.COLORFONDOCA == look.COLORTEXTOCA;
    };
    date->setFocus();
    EXPECT_TRUE(unfocusedLook());
    EXPECT_EQ(up->text(), QStringLiteral("Subir"));
    auto* supplierSearch = child<QPushButton>(editor, "OCCF6");
    // Measured while the captions are without their keys. The longer captions must not widen the
    // buttons, or the row would shift at every change of focus.
    const int width = supplierSearch->width();
    // The second round would show a key put in front of a caption that already had it, or one not
    // taken off.
    for (int round = 0; round < 2; ++round) {
        editor.grid()->setFocus();
        EXPECT_TRUE(focusedLook()) << round;
        EXPECT_EQ(up->text(), QStringLiteral("F2 - Subir")) << round;
        EXPECT_EQ(erase->text(), QStringLiteral("F8 - Borrar")) << round;
        QApplication::processEvents();
        EXPECT_EQ(supplierSearch->width(), width) << "the buttons keep their width";
        date->setFocus();
        EXPECT_TRUE(unfocusedLook()) << round;
        EXPECT_EQ(up->text(), QStringLiteral("Subir")) << round;
        EXPECT_EQ(erase->text(), QStringLiteral("Borrar")) << round;
    }
}

// "Pres" of a note lists the customer's quotes only; the chosen one is
// linked and its lines copied when the user says yes. Linking it again with
// a no keeps one link and the lines; a cancelled list changes nothing. The
// quotes' table keeps no filter afterwards.
TEST_F(DocumentWindows, LinkingAQuoteOffersToCopyItsLines) {
    // Without the party filter this quote of customer 4 would be the one the list stands on, and
    // accepting it would link the wrong one.
    shop.addOrder("P", 6, 4, "9", 6);  // another customer's, first in the table
    shop.addOrder("P", 5, 3, "9", 5);
    shop.addDocumentLine("P", 5, test::DocumentCompany::itemLine(40));
    data::JSERVER& quotes = *shop.company.registry.N<data::JSERVER>(data::kPresupuestos);
    // Quotes numbered long enough to pass fourteen letters.
    struct Numbering {
        // The guard copies the numbering when it is built, ahead of the assignment below, and its
        // destructor puts it back even when an ASSERT leaves the test early.
        settings::NumberingSeriesList kept = settings::companySettings().PLNUMALBPRE;
        ~Numbering() { settings::companySettings().PLNUMALBPRE = kept; }
    } numbering;
    settings::companySettings().PLNUMALBPRE = {{"9", "", "PRES-2025-00{PRESUPUESTO}", "S"}};
    // Counts what the table lets through, so a filter left on after the choice would give 1 in
    // place of 2.
    const auto listed = [&quotes] {
        int count = 0;
        for (quotes.GOTOP(); !quotes.EOF_(); quotes.SKIP()) ++count;
        return count;
    };
    VEALBARANES editor(nullptr, "E", 0, 3);
    auto* links = child<QTreeWidget>(editor, "ODCLVVINCULOS");
    // Answers the next list by accepting the row it opens on, and checks by the title that it is
    // the list of quotes.
    const auto chooseFirst = [] {
        test::whenModalShows([](QWidget* shown) {
            auto* window = dynamic_cast<ui::JDLV*>(shown);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), QString::fromUtf8("VENTAS : Elija un Presupuesto"));
            window->logic().TERMINAR(true);
        });
    };
    chooseFirst();
    // Queued before the call, because the question about copying the lines comes while VINCULOSMAS
    // is still running. The yes brings in the quote's line of 40.
    shop.company.ui.answerYes();
    editor.VINCULOSMAS(false);
    ASSERT_EQ(links->topLevelItemCount(), 1);
    EXPECT_TRUE(links->topLevelItem(0)->text(0).startsWith(QStringLiteral("Presupuesto ")));
    EXPECT_EQ(links->headerItem()->text(0), QString::fromUtf8("Relación"));
    EXPECT_TRUE(links->topLevelItem(0)->isSelected()) << "the first link is selected";
    // The link's row is read whole: its column takes the list's width, at
    // least the fourteen letters it is given.
    editor.show();
    QApplication::processEvents();
    const QString row = links->topLevelItem(0)->text(0);
    // Qt leaves the style's focus margin and one pixel more on either side of an item's text, so
    // the column has to exceed the bare text by this much to show it uncut.
    const int margins = 2 * (links->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    EXPECT_GE(links->columnWidth(0), links->fontMetrics().horizontalAdvance(row) + margins)
        << row.toStdString();
    EXPECT_GE(links->columnWidth(0), 14 * links->fontMetrics().averageCharWidth());
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Ask).back(),
              runtime::w1252("¿ Copiamos sus apuntes ?"));
    EXPECT_EQ(child<QLabel>(editor, "ODCSUMA")->text(), QStringLiteral("40,00 "));
    EXPECT_FALSE(core::GR_CONDATOS());
    EXPECT_EQ(listed(), 2) << "no filter is left on the quotes";

    chooseFirst();
    // The second link to quote 5 is answered with no, and the sum stays at 40. A second copy of
    // the line would make it 80.
    shop.company.ui.answerNo();
    editor.VINCULOSMAS(false);
    EXPECT_EQ(links->topLevelItemCount(), 1) << "the same quote is linked once";
    EXPECT_EQ(child<QLabel>(editor, "ODCSUMA")->text(), QStringLiteral("40,00 "));

    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<ui::JDLV&>(*shown).logic().TERMINAR(false); });
    // The questions asked are kept for the whole test, so the count is taken before the call and
    // compared after it.
    const std::size_t asked = shop.company.ui.texts(test::ScriptedUserInterface::What::Ask).size();
    editor.VINCULOSMAS(false);
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Ask).size(), asked)
        << "a cancelled list asks nothing";
    ASSERT_TRUE(editor.ACEPTAR());
    // One row links the two documents: P for the quote, its number 5, and 1, the number the note
    // was saved under.
    EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_albRep.dbf", "TIPO,ALBARAN,FACTURA"),
              (std::vector<std::string>{"P|5|1"}));
    editor.VINCULOSMENOS();
    EXPECT_EQ(links->topLevelItemCount(), 0) << "the selected link is removed";
}

// Enter in the header: the date goes on past the number the series gives
// to the party search, the number to the party search, or to the lines when
// the party is fixed; a party found goes on to the lines. Escape there
// leaves the editor open.
TEST_F(DocumentWindows, EnterInTheHeaderMovesOnInItsOrder) {
    // The two rounds differ in what Enter leads to: with no party the search field, with party 3
    // fixed the lines grid, since the search is disabled then.
    for (const bool fixed : {false, true}) {
        VEALBARANES editor(nullptr, "E", 0, fixed ? 3 : 0);
        ASSERT_NO_FATAL_FAILURE(activate(editor));
        auto* date = child<QLineEdit>(editor, "ODCFECHA");
        auto* number = child<QLineEdit>(editor, "ODCCNUMERO");
        auto* search = child<QLineEdit>(editor, "ODCCBUSCARAGENTE");
        QWidget* next = fixed ? static_cast<QWidget*>(editor.grid()) : search;
        date->setFocus();
        setDate(editor, "ODCFECHA", "14/03/2025");
        QTest::keyClick(date, Qt::Key_Return);
        // The number is skipped because the series gives it and nothing can be typed there; the
        // check makes sure the test is in that situation.
        ASSERT_TRUE(number->isReadOnly()) << "the series numbers it";
        EXPECT_EQ(QApplication::focusWidget(), next) << fixed;
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << fixed;
        QTest::keyClick(number, Qt::Key_Escape);
        EXPECT_TRUE(editor.isVisible()) << "Escape on the data page closes nothing";
        // The rest types in the search field, which is not open to typing when the party is fixed.
        if (fixed) continue;
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("Ferr"));
        // Enter in the search both looks the party up and, as it is found, moves on to the lines.
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), editor.grid());
        EXPECT_EQ(child<QLabel>(editor, "ODCNOMAGENTE")->text(),
                  QStringLiteral("FERRETERIA LOPEZ"));
    }
}

// A date typed and left with Tab, Enter or the mouse shows the number its
// own year gives at once, as the note will be saved under: the next one of
// that year, whatever the year the editor opened on.
TEST_F(DocumentWindows, LeavingAChangedDateShowsTheNumberOfItsYear) {
    settings::NumberingSeriesList& series = settings::companySettings().PLNUMALBEMI;
    const settings::NumberingSeriesList saved = series;
    // A numbering with the year in it, so that the number shown depends on the date. Two notes are
    // then saved under it in 2025, which makes 3/2025 the next one of that year, while 2024 has
    // none and starts at 1.
    series = {{"0", "Albaranes", runtime::w1252("{ALBARAN}/{AÑO}"), "S"}};
    saveTwoNotes();
    enum class Leave { Tab, Enter, Mouse };
    for (const Leave leave : {Leave::Tab, Leave::Enter, Leave::Mouse}) {
        SCOPED_TRACE(static_cast<int>(leave));
        VEALBARANES editor(nullptr, "E", 0, 3);
        setDate(editor, "ODCFECHA", "10/01/2024");
        // Called by hand because setDate puts the date in without leaving the field, and it is the
        // leaving that renews the number.
        editor.PONCNUMERO();
        auto* number = child<QLineEdit>(editor, "ODCCNUMERO");
        EXPECT_EQ(number->text().trimmed(), QStringLiteral("1/2024"));
        ASSERT_NO_FATAL_FAILURE(activate(editor));
        auto* date = child<ui::KELDORSLE>(editor, "ODCFECHA");
        // The double click prepares the field so that the typed date replaces the old one whole,
        // which the check of the text confirms.
        QTest::mouseDClick(date, Qt::LeftButton, {}, date->rect().center());
        QTest::keyClicks(date, QStringLiteral("16/03/2025"));
        EXPECT_EQ(date->text(), QStringLiteral("16/03/2025"));
        if (leave == Leave::Mouse) {
            auto* notes = child<QPlainTextEdit>(editor, "ODCNOTAS");
            // A text edit receives the mouse in its viewport, so the click goes there, while the
            // focus is taken by the edit itself.
            QTest::mouseClick(notes->viewport(), Qt::LeftButton);
            EXPECT_EQ(QApplication::focusWidget(), notes);
        } else {
            QTest::keyClick(date, leave == Leave::Tab ? Qt::Key_Tab : Qt::Key_Return);
        }
        EXPECT_EQ(number->text().trimmed(), QStringLiteral("3/2025"));
    }
    series = saved;
}

// The dates are masked date fields: clicked at their start while empty,
// they fill with the date typed, and the note is saved with it: its own
// date, and the supplier's note date of a received note.
TEST_F(DocumentWindows, ADateTypedAfterAClickInTheEmptyFieldIsSaved) {
    struct Case {
        const char* kind;
        const char* field;
        const char* table;
        const char* column;
    };
    // The second case types the supplier's date of a received note, not the note's own date, and
    // so looks in another column of another table.
    for (const Case& c : {Case{"E", "ODCFECHA", "F_albEmi.dbf", "FECHA"},
                          Case{"R", "ODCFECHAPROV", "F_albRec.dbf", "PRFECHA"}}) {
        SCOPED_TRACE(c.field);
        VEALBARANES editor(nullptr, c.kind, 0, 3);
        ASSERT_NO_FATAL_FAILURE(activate(editor));
        auto* date = child<ui::KELDORSLE>(editor, c.field);
        ASSERT_NE(date, nullptr);
        // An empty date clears what the editor proposes. The click then lands one pixel from the
        // left edge, where the first digit belongs.
        date->VALUE__(Value(runtime::Date()));
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(1, date->height() / 2));
        QTest::keyClicks(date, QStringLiteral("18/03/2025"));
        EXPECT_EQ(date->text(), QStringLiteral("18/03/2025"));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("T-4"));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(10));
        ASSERT_TRUE(editor.ACEPTAR());
        // Each kind saves one note into its own table, so the column holds this one date.
        EXPECT_EQ(test::dbfreadFields(shop.company.folder() / c.table, c.column),
                  (std::vector<std::string>{"2025-03-18"}));
    }
}

// A blank typed in a date empties it, it is never taken as text: the save
// then asks for the date. A date left half typed is refused with what it
// lacks and the focus on it. Nothing is written either way.
TEST_F(DocumentWindows, ABlankOrAHalfTypedDateIsNoDate) {
    const auto messages = [this] {
        return shop.company.ui.texts(test::ScriptedUserInterface::What::Message);
    };
    {
        VEALBARANES editor(nullptr, "E", 0, 3);
        ASSERT_NO_FATAL_FAILURE(activate(editor));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("T-4"));
        auto* date = child<ui::KELDORSLE>(editor, "ODCFECHA");
        setDate(editor, "ODCFECHA", "14/03/2025");
        // Clicks into the middle of a full date: the blank has to empty the whole field, not just
        // the place under the cursor, and leave the mask with its two slashes.
        QTest::mouseClick(date, Qt::LeftButton, {}, date->rect().center());
        QTest::keyClick(date, Qt::Key_Space);
        EXPECT_EQ(date->text(), QStringLiteral("  /  /    "));
        EXPECT_TRUE(date->dateValue().empty());
        EXPECT_FALSE(editor.ACEPTAR());
        // The refused save names what is missing and puts the focus on the field to be filled. The
        // line typed first makes sure that the date is the thing lacking.
        EXPECT_EQ(messages().back(), "Falta indicar la fecha");
        EXPECT_EQ(QApplication::focusWidget(), date);
    }
    for (const auto& [kind, field] : {std::pair{"E", "ODCFECHA"}, std::pair{"R", "ODCFECHAPROV"}}) {
        SCOPED_TRACE(field);
        VEALBARANES editor(nullptr, kind, 0, 3);
        ASSERT_NO_FATAL_FAILURE(activate(editor));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("T-4"));
        auto* date = child<ui::KELDORSLE>(editor, field);
        date->VALUE__(Value(runtime::Date()));
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(1, date->height() / 2));
        QTest::keyClicks(date, QStringLiteral("18/03/"));
        // Moves the focus away first, so the half date is left before the save is tried. The field
        // then shows empty, yet the message still quotes 18/03/, so the refused text has to be
        // remembered beyond what the field shows.
        editor.grid()->setFocus();
        EXPECT_FALSE(editor.ACEPTAR());
        EXPECT_EQ(messages().back(), runtime::w1252("Fecha incorrecta : 18/03/\r\nFalta el año"));
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->text(), QStringLiteral("  /  /    "))
            << "a date left unreadable shows empty";
    }
    // Looked at after all the attempts: neither table may have a record, whichever date was at
    // fault.
    for (const char* table : {"F_albEmi.dbf", "F_albRec.dbf"})
        EXPECT_TRUE(test::dbfreadFields(shop.company.folder() / table, "NUMERO").empty()) << table;
}

// The line rules follow the columns the grid shows: with the quantity
// hidden a typed price counts once; with the second discount shown an
// item's two discounts stay apart instead of being combined in the first.
TEST_F(DocumentWindows, TheLineRulesFollowTheColumnsShown) {
    // The items table still stands on E-1, the last item the fixture added, so both discounts go
    // to it.
    shop.items().FIELDPUT("DCTO", Value(10));
    shop.items().FIELDPUT("DCTO2", Value(10));
    VEALBARANES editor(nullptr, "E", 0, 3);
    ui::GridCore& grid = editor.grid()->core();
    const Symbol lines("DLV");
    auto row = [&editor](long n, const char* field) {
        editor.document().lines().GOTO(n);
        return editor.document().lines().FIELDGET(Value(field)).asNumber();
    };
    editor.GRIDPONVALOR(lines, 1, Symbol("CODIGO"), Value("E-1"));
    // 10 % and then 10 % of the rest leave 0.9 x 0.9 = 0.81 of the price, one discount of 19 %. It
    // is put in the first discount, as the second has no column to show it.
    EXPECT_DOUBLE_EQ(row(1, "DCTO1"), 19) << "10 and 10 combined";
    EXPECT_DOUBLE_EQ(row(1, "DCTO2"), 0);

    // The two asserts that follow make sure these calls took the quantity out and brought the
    // second discount in, which the rest of the test depends on.
    grid.BORRACOLUMNA(5);
    grid.NUEVACOLUMNA(11);
    ASSERT_FALSE(grid.SIESTACAMPO(Symbol("CANTIDAD")));
    ASSERT_TRUE(grid.SIESTACAMPO(Symbol("DCTO2")));
    editor.GRIDPONVALOR(lines, 2, Symbol("CODIGO"), Value("E-1"));
    EXPECT_DOUBLE_EQ(row(2, "DCTO1"), 10);
    EXPECT_DOUBLE_EQ(row(2, "DCTO2"), 10);
    editor.GRIDPONVALOR(lines, 3, Symbol("TEXTO"), Value("PORTES"));
    editor.GRIDPONVALOR(lines, 3, Symbol("PRECIO"), Value(6));
    // With no quantity column there is nowhere to type one, so the price alone must give a line
    // that counts: quantity 1 and amount 6.
    EXPECT_DOUBLE_EQ(row(3, "CANTIDAD"), 1);
    EXPECT_DOUBLE_EQ(row(3, "IMPORTE"), 6);
}

// A print of an issued note carries the customer's e-mail and the subject
// and message the company's settings keep for notes, with the number and
// date filled in, for the length of the print only; received notes prepare
// none; without a customer the search is offered and nothing prints.
TEST_F(DocumentWindows, APrintOfAnIssuedNoteCarriesItsMailData) {
    core::CLINFO& store = core::createClinfo();
    settings::RPARAMETROS& company = settings::companySettings();
    company.ESCRIBIRCOMANDO("ALBE_ASUNTO", runtime::w1252("Albarán {NUMERO}"));
    company.ESCRIBIRCOMANDO("ALBE_MENSAJE", "Entregado el {FECHA}");
    data::JSERVER& customers = *shop.company.registry.N<data::JSERVER>(data::kClientes);
    customers.GOTOP();
    // The contacts are a text with one entry per line, whose first letter tells its sort. The
    // entry beginning with C gives the address, without that letter; the one beginning with P is
    // passed over.
    customers.FIELDPUT("CONTACTOS", Value("PJuan\r\nCpedidos@lopez.example\r\n"));
    {
        VEALBARANES editor(nullptr, "E", 0, 3);
        setDate(editor, "ODCFECHA", "14/03/2025");
        child<ui::KELDORSLE>(editor, "ODCCNUMERO")->TEXTVALUE("A-17");
        // The mail data lives in this optional: while it holds a value the shared store has the
        // address, the subject and the message, and resetting it empties the store. Kept longer,
        // it would lend one note's address to the next print.
        std::optional<MailData> mail;
        ASSERT_TRUE(editor.DATOSCORREOPON(mail));
        EXPECT_EQ(store.VALOR("DESTINO"), "pedidos@lopez.example");
        EXPECT_EQ(store.VALOR("ASUNTO"), runtime::w1252("Albarán A-17"));
        EXPECT_EQ(store.VALOR("MENSAJE"), "Entregado el 14/03/2025");
        mail.reset();
        EXPECT_TRUE(store.entries().empty()) << "gone after the print";
    }
    {
        VEALBARANES received(nullptr, "R", 0);
        std::optional<MailData> mail;
        // True with no mail data means that the print may go on without it, as for a received
        // note. The false further down, for an issued note without a customer, means that nothing
        // is to be printed.
        EXPECT_TRUE(received.DATOSCORREOPON(mail));
        EXPECT_FALSE(mail.has_value());
    }
    VEALBARANES unnamed(nullptr, "E", 0);
    std::optional<MailData> mail;
    EXPECT_FALSE(unnamed.DATOSCORREOPON(mail)) << "no customer chosen";
    EXPECT_FALSE(mail.has_value());
    // Empties both templates, which were written into the company settings shared with other
    // tests.
    company.ESCRIBIRCOMANDO("ALBE_ASUNTO", "");
    company.ESCRIBIRCOMANDO("ALBE_MENSAJE", "");
}

// The formats objects the editor reaches: each menu hands back the entry
// `chosen`, and what runs is recorded with the mail address the print
// carries.
class NoteFormatsSpy : public printing::CLFORMATOS {
public:
    // The record is held by reference, as the spy belongs to the code that asked for it and may be
    // gone when the test reads what was called. The kind is kept by value, its argument being
    // temporary.
    NoteFormatsSpy(std::string kind, std::string& calls, int chosen)
        : kind_(std::move(kind)), calls_(calls), chosen_(chosen) {}
    void PORDEFECTOIMPRIME(const std::string& title) override {
        calls_ += kind_ + " default " + title + ";";
    }
    void MENULANZA(bool) override { calls_ += kind_ + " own menu;"; }
    // Answers at once as if the user had picked the prepared entry. Whether that entry is then
    // carried out is up to the function passed in, which is why the menu and the run are recorded
    // separately.
    void chooseFromMenu(bool, const std::function<void(int)>& run) override {
        calls_ += kind_ + " menu;";
        run(chosen_);
    }
    void MENUEJECUTA(int item, const std::string& title) override {
        // The address is read at the moment of running, so it shows whether the mail data is in
        // place during the print. This needs a store, which the test creates first.
        calls_ += kind_ + " " + std::to_string(item) + " " + title + " to " +
                  core::clinfo()->VALOR("DESTINO") + ";";
    }

private:
    std::string kind_;
    std::string& calls_;
    int chosen_;
};

// An entry of the formats menu (or of the labels' menu) runs only with the
// document's mail data, asking for a party when there is none, and names
// its print by the kind's print prefix and the number, as "Imprimir" does.
TEST_F(DocumentWindows, FormatsMenuEntriesRunWithTheMailDataAndThePrintsName) {
    data::JSERVER& customers = *shop.company.registry.N<data::JSERVER>(data::kClientes);
    customers.GOTOP();
    customers.FIELDPUT("CONTACTOS", Value("PJuan\r\nCpedidos@lopez.example\r\n"));
    core::createClinfo();
    std::string calls;
    int chosen = 0;
    // The factory captures the prepared entry by reference, so that a spy made in a later case
    // gets that case's number.
    const printing::FormatsFactory previous = printing::installFormatsFactory(
        [&](const std::string& kind, const std::string&, platform::WindowHandle,
            printing::FormatPrintOwner&) -> std::unique_ptr<printing::CLFORMATOS> {
            return std::make_unique<NoteFormatsSpy>(kind, calls, chosen);
        });
    struct Case {
        const char* kind;
        double party;
        int command;
        int chosen;
        const char* calls;
    };
    const Case cases[] = {
        {"E", 3, 201, 203, "AE menu;AE 203 ALB_A-17 to pedidos@lopez.example;"},
        {"E", 0, 201, 205, "AE menu;"},
        {"P", 3, 201, 202, "AP menu;AP 202 PRE_A-17 to pedidos@lopez.example;"},
        {"R", 0, 17, 204, "ER menu;ER 204 ALBREC_A-17 to ;"},
        {"R", 0, 201, 202, "AR menu;AR 202 ALBREC_A-17 to ;"},
    };
    for (const Case& c : cases) {
        calls.clear();
        chosen = c.chosen;
        VEALBARANES editor(nullptr, c.kind, 0, c.party);
        child<ui::KELDORSLE>(editor, "ODCCNUMERO")->TEXTVALUE("A-17");
        // Command 201 opens the formats menu and 17 the labels' one, whose kind for a received
        // note is ER. The names of the prints, such as ALB_A-17, join the kind's prefix and the
        // number typed above.
        editor.COMANDO(c.command);
        EXPECT_EQ(calls, c.calls) << c.kind << " " << c.command;
    }
    printing::installFormatsFactory(previous);
}

// A double click on an invoice of the note's panel gives it the next split
// key of the note's lines, as "R" does.
TEST_F(DocumentWindows, ADoubleClickedInvoiceTakesTheNextSplitKey) {
    VEALBARANES editor(nullptr, "E", 0, 3);
    const Symbol lines("DLV");
    for (long row : {1, 2}) {
        editor.GRIDPONVALOR(lines, row, Symbol("CODIGO"), Value("E-1"));
        // The lines carry the keys 1 and 2, which are the ones an invoice can take. Both invoices
        // start on 1, so the next key for the second one is 2.
        editor.GRIDPONVALOR(lines, row, Symbol("REPARTO"), Value(row == 1 ? "1" : "2"));
    }
    DocumentInvoices& invoices = *editor.document().invoices();
    invoices.addInvoice(70, "1");
    invoices.addInvoice(71, "1");
    auto* list = child<QTreeWidget>(editor, "ODCLVFACTURAS");
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Shows the invoices added straight to the document, which the window has not seen yet, and
    // stands on the second.
    editor.FACTURASPON(2);
    // Two columns: the invoice's number text and its split key, centred.
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), "Factura");
    EXPECT_EQ(list->headerItem()->text(1), "Rep");
    EXPECT_EQ(list->headerItem()->textAlignment(1) & Qt::AlignHCenter, Qt::AlignHCenter);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1), "1");
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    const QPoint at = list->visualItemRect(list->topLevelItem(1)).center();
    // A real double click begins with a single one, so both are sent, to the viewport, where the
    // list takes the mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // The row positions count from 1, hence the less one. The document's data and the text on
    // screen are both checked, since one could change without the other.
    EXPECT_EQ(invoices.AFACTURAS()[1][split_row::kReparto - 1].asString(), "2");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "2");
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("vealbaranes_facturas")));
}

// "Ninguno" and "Todos" set the update flag of every item line and leave
// the focus on the lines grid.
TEST_F(DocumentWindows, TheUpdateButtonsFlagEveryItemLineAndFocusTheGrid) {
    VEALBARANES editor(nullptr, "E", 0, 3);
    for (long row : {1, 2}) editor.GRIDPONVALOR(Symbol("DLV"), row, Symbol("CODIGO"), Value("E-1"));
    ASSERT_NO_FATAL_FAILURE(activate(editor));
    const auto flags = [&editor] {
        std::vector<bool> out;
        ui::JTABLA& lines = editor.document().lines();
        for (long r = 1; r <= lines.RECCOUNT(); ++r) {
            lines.GOTO(r);
            // Type "0" is an item line; other rows, the empty ones at the end included, are left
            // out of the answer.
            if (lines.FIELDGET(Value("TIPO")).asString() == "0")
                out.push_back(lines.FIELDGET(Value("ACTUALIZAR")).asLogical());
        }
        return out;
    };
    child<QPushButton>(editor, "OCCPONACTNINGUNO")->click();
    EXPECT_EQ(flags(), (std::vector<bool>{false, false}));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(editor, "ODCDLV"));
    child<QPushButton>(editor, "OCCPONACTTODOS")->click();
    EXPECT_EQ(flags(), (std::vector<bool>{true, true}));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(editor, "ODCDLV"));
}

// "+" chooses the invoice in the issued-invoice list: only the party's
// invoices, by date, standing on the latest; the list's filter and order go
// back afterwards, and an invoice already in the panel is not added again.
TEST_F(DocumentWindows, ThePlusButtonChoosesThePartysInvoiceInTheInvoiceList) {
    data::FEMITIDAS& issued = *shop.company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    const struct {
        // By date customer 3 has 72 and then 70, and 71 is another customer's. The numbers run
        // against the dates, so a list sorted by number would be noticed.
        double number, customer;
        const char* date;
    } rows[] = {{70, 3, "20/03/2025"}, {71, 4, "25/03/2025"}, {72, 3, "10/03/2025"}};
    for (const auto& r : rows) {
        ASSERT_TRUE(issued.APPEND());
        issued.NUMERO(r.number);
        issued.CLIENTE(r.customer);
        issued.FECHA(day(r.date));
    }
    // An order set beforehand, to be found again after the list has sorted the invoices by date.
    issued.PONORDEN(1);
    VEALBARANES editor(nullptr, "E", 0, 3);
    std::vector<double> shown;
    double standing = 0;
    test::whenModalShows([&](QWidget* window) {
        auto* list = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(list, nullptr);
        data::Cursor& cursor = list->logic().source().cursor();
        standing = cursor.field(Symbol("NUMERO")).asNumber();
        for (bool more = cursor.goTop(); more; more = cursor.skip(1))
            shown.push_back(cursor.field(Symbol("NUMERO")).asNumber());
        // Reading the rows has moved the cursor, so it goes back to the latest invoice, 70, before
        // accepting; the accepted row is the current one.
        cursor.goBottom();
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    EXPECT_TRUE(editor.FACTURAMAS());
    EXPECT_EQ(shown, (std::vector<double>{72, 70}));
    EXPECT_EQ(standing, 70);
    ASSERT_EQ(editor.document().invoices()->AFACTURAS().size(), 1u);
    EXPECT_EQ(editor.document().invoices()->AFACTURAS()[0][split_row::kFactura - 1].asNumber(), 70);
    EXPECT_EQ(issued.INDEXORD(), 1);
    EXPECT_TRUE(issued.FILTER().empty());
    auto* list = child<QTreeWidget>(editor, "ODCLVFACTURAS");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The note's line has no split key, so the invoice is added with a blank one.
    EXPECT_EQ(list->topLevelItem(0)->text(1), " ");
}

// "R" leaves the invoice it keyed selected with the focus on the list;
// removing the last invoice leaves none selected, and "R" then acts on the
// first.
TEST_F(DocumentWindows, TheInvoiceListKeepsARowSelectedForItsButtons) {
    VEALBARANES editor(nullptr, "E", 0, 3);
    for (long row : {1, 2, 3}) {
        editor.GRIDPONVALOR(Symbol("DLV"), row, Symbol("CODIGO"), Value("E-1"));
        // Three lines with the keys 1, 2 and 3, while the invoices use 1, 2 and 1: key 3 is the
        // one left free.
        editor.GRIDPONVALOR(Symbol("DLV"), row, Symbol("REPARTO"), Value(std::to_string(row)));
    }
    DocumentInvoices& invoices = *editor.document().invoices();
    invoices.addInvoice(70, "1");
    invoices.addInvoice(71, "2");
    invoices.addInvoice(72, "1");
    ASSERT_NO_FATAL_FAILURE(activate(editor));
    auto* list = child<QTreeWidget>(editor, "ODCLVFACTURAS");
    const auto currentRow = [list] { return list->indexOfTopLevelItem(list->currentItem()); };
    // The keys now read 3, 2, 1. Removing the third invoice frees key 1, and the next call gives
    // that to the first, for 1, 2.
    editor.FACTURAREPARTO();  // none selected: the first takes the free key
    EXPECT_EQ(invoices.AFACTURAS()[0][split_row::kReparto - 1].asString(), "3");
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(currentRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), list);
    list->setCurrentItem(list->topLevelItem(2));
    editor.FACTURAMENOS();
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(list->selectedItems().empty());
    editor.FACTURAREPARTO();
    EXPECT_EQ(invoices.AFACTURAS()[0][split_row::kReparto - 1].asString(), "1")
        << "the first takes the key set free";
    EXPECT_EQ(invoices.AFACTURAS()[1][split_row::kReparto - 1].asString(), "2");
    EXPECT_EQ(currentRow(), 0);
}

// The editor of each kind opens where the last one of its kind closed.
TEST_F(DocumentWindows, TheEditorOpensWhereItsKindLastClosed) {
    LayoutStore layouts;
    ui::DATOSVIDEO& store = layouts.store;
    // A work area large enough for the position the window is moved to below.
    store.MAXCLX = 1600;
    store.MAXCLY = 1200;
    QPoint closedAt;
    {
        VEALBARANES editor(nullptr, "E", 0);
        // While the editor is open the store's current key is E and the table number. It is empty
        // again after closing, so that a window opened later is not kept under this one's key.
        EXPECT_EQ(store.MX(), "E30");
        editor.show();
        editor.move(140, 90);
        // Read after the move and with the frame, as the window system may place the window a
        // little off the point asked for.
        closedAt = editor.frameGeometry().topLeft();
        editor.reject();
        EXPECT_EQ(store.MX(), "") << "off the sequence once closed";
    }
    {
        VEALBARANES again(nullptr, "E", 0);
        again.show();
        EXPECT_EQ(again.frameGeometry().topLeft(), closedAt);
        again.reject();
    }
    { VEALBARANES never(nullptr, "P", 0); }
    EXPECT_EQ(store.MX(), "") << "an editor never shown leaves the sequence too";
}

// Items chosen together with F4 fill one line each, every one after the
// continuation lines of the one before.
TEST_F(DocumentWindows, ItemsChosenTogetherKeepEachOnesContinuationLines) {
    // The line break in the name makes two rows: PINTURA on the item's line and BOTE 4 L on a
    // continuation line of type B. The item after it must start below both.
    shop.addItem(3, "PINTURA\r\nBOTE 4 L", "P-4");
    VEALBARANES editor(nullptr, "E", 0, 3);
    tickOnNextItemsList({3, 1, 2});
    // 115 is the virtual-key code of F4. The items were queued as records 3, 1 and 2, and the
    // lines have to follow that order.
    editor.GRIDTECLACONTROL({}, 115);
    ui::JTABLA& t = editor.document().lines();
    const ui::GridCore& cursor = editor.grid()->core();
    EXPECT_EQ(cursor.state().COLUMNAACTIVA, cursor.MIRACOLCAMPO(Symbol("CANTIDAD")))
        << "the first item's quantity is typed next";
    EXPECT_EQ(t.RECNO(), 1);
    std::vector<std::string> rows;
    for (t.GOTOP(); !t.EOF_(); t.SKIP()) {
        const std::string type(runtime::alltrim(t.FIELDGET(Value("TIPO")).asString()));
        // Rows with no type are the grid's empty ones and are left out.
        if (!type.empty())
            rows.push_back(type + "|" +
                           std::string(runtime::rtrim(t.FIELDGET(Value("TEXTO")).asString())));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"0|PINTURA", "B|BOTE 4 L", "0|TORNILLO M4",
                                              "0|ESMALTE BLANCO"}));
}

// An item chosen with F4 while new lines update their items marks the row
// of its name and the first continuation row, which the save's item update
// joins into the item's name.
TEST_F(DocumentWindows, AnItemChosenMarksItsNameRowsForTheItemUpdate) {
    settings::RPARAMETROS& company = settings::companySettings();
    // Twelve characters to a text row are too few for the 14 of ESMALTE BLANCO, so the name runs
    // on into a second row, which is what this test needs.
    company.ESCRIBIRCOMANDO("E_ANCHOTEXTO", "12");
    VEALBARANES editor(nullptr, "E", 0, 3);
    // New lines are to be marked by default; without that neither row would carry the flag, and
    // the checks below would fail for another reason.
    ASSERT_TRUE(editor.document().updateDefault());
    tickOnNextItemsList({2});
    editor.GRIDTECLACONTROL({}, 115);
    // Put back as soon as the line is made, since the setting is the company's.
    company.ESCRIBIRCOMANDO("E_ANCHOTEXTO", "");
    ui::JTABLA& t = editor.document().lines();
    for (long row : {1, 2}) {
        t.GOTO(row);
        EXPECT_TRUE(t.FIELDGET(Value("ACTUALIZAR")).asLogical())
            << row << " " << t.FIELDGET(Value("TEXTO")).asString();
    }
    // The loop has left the table on row 2, which has to be the continuation of the name.
    EXPECT_EQ(t.FIELDGET(Value("TIPO")).asString(), "B");
}

// Inserting, copying or moving a row down pushes the last counted line one
// row further: the totals still count it. A copy goes after the last
// counted line, wherever the row copied is.
TEST_F(DocumentWindows, RowsInsertedCopiedOrMovedDownKeepTheTotals) {
    VEALBARANES editor(nullptr, "E", 0, 3);
    const Symbol grid("DLV");
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("E-1"));
    // Two tins at 12 and four screws at 0.25 make 24 + 1 = 25.
    editor.GRIDPONVALOR(grid, 1, Symbol("CANTIDAD"), Value(2));
    editor.GRIDPONVALOR(grid, 2, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(grid, 2, Symbol("CANTIDAD"), Value(4));
    EXPECT_EQ(child<QLabel>(editor, "ODCSUMA")->text(), QStringLiteral("25,00 "));
    struct Case {
        long row;
        int key;
        const char* sum;
    };
    // The cases build on each other. Inserting at row 1 puts the items in rows 2 and 3; moving row
    // 3 down puts the screws in row 4; copying row 2 adds another 24 after it, in row 5, for 49.
    for (const Case& c : {Case{1, 116, "25,00 "}, Case{3, 114, "25,00 "}, Case{2, 118, "49,00 "}}) {
        editor.document().lines().GOTO(c.row);
        editor.GRIDTECLACONTROL({}, c.key);
        EXPECT_EQ(child<QLabel>(editor, "ODCSUMA")->text(), QString::fromLatin1(c.sum))
            << "key " << c.key << " on row " << c.row;
    }
    EXPECT_EQ(editor.document().lines().RECNO(), 2) << "the cursor stays on the row copied";
    ui::JTABLA& t = editor.document().lines();
    t.GOTO(5);
    EXPECT_EQ(t.FIELDGET(Value("ARTICULO")).asNumber(), 2) << "the copy follows the last line";

    const long rows = t.RECCOUNT();
    // Row 4 holds the screws, worth 1, so deleting it leaves 48. The table keeps its number of
    // rows, as an empty one takes the place at the end.
    t.GOTO(4);
    editor.GRIDTECLACONTROL({}, 119);
    EXPECT_EQ(t.RECCOUNT(), rows);
    EXPECT_EQ(t.RECNO(), 4) << "the cursor stays on the row deleted";
    EXPECT_EQ(child<QLabel>(editor, "ODCSUMA")->text(), QStringLiteral("48,00 "));
}

// F1 opens the help page of the kind's editor.
TEST_F(DocumentWindows, FOneOpensTheHelpPageOfTheKindsEditor) {
    test::ShippedHelp help;
    for (const char* kind : {"R", "P"}) {
        VEALBARANES editor(nullptr, kind, 0);
        // The action is triggered directly, so no key has to be sent to a window that is not
        // shown. The pages opened are kept in order, and each kind must have named its own.
        child<QAction>(editor, "AYUDA")->trigger();
    }
    EXPECT_EQ(help.opened(),
              (std::vector<std::string>{help.page("AlbRecEdita"), help.page("PresupEdita")}));
}

TEST_F(DocumentWindows, TheAttachedFilesAreSavedWithTheDocument) {
    namespace fs = std::filesystem;
    const std::string root = core::CARPETARAIZ;
    const std::string common = core::CARPETACOMUN;
    const fs::path folder = shop.company.root.path();
    // The program's folders are global texts that end in a slash, as paths are made by adding to
    // them. Both are pointed at the test's company and put back at the end.
    core::CARPETARAIZ = folder.string() + "/";
    fs::create_directories(folder / "Comun");
    core::CARPETACOMUN = (folder / "Comun").string() + "/";
    std::ofstream(folder / "entrega firmada.pdf") << "firmado";
    {
        VEALBARANES editor(nullptr, "E", 0, 3);
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
        ASSERT_TRUE(editor.attachments().NUEVO((folder / "entrega firmada.pdf").string()));
        // A file attached to a new note has no number to be stored under until the save gives the
        // note one, so before it nothing is found under number 1.
        EXPECT_TRUE(invoicing::CLJUSTIFICANTES("I", 1).names().empty()) << "not before the save";
        ASSERT_TRUE(editor.ACEPTAR());
    }
    EXPECT_EQ(invoicing::CLJUSTIFICANTES("I", 1).shownNames(),
              (std::vector<std::string>{"entrega firmada.pdf"}));
    core::CARPETARAIZ = root;
    core::CARPETACOMUN = common;
}

// The lines grid keeps its columns under its kind's key: the configuration
// adds and removes them, closing saves them, the next editor opens with
// them, and the dialog takes the columns' width up to the screen's.
TEST_F(DocumentWindows, TheLinesGridKeepsItsColumnsUnderItsKindsKey) {
    LayoutStore layouts;
    ui::DATOSVIDEO& store = layouts.store;
    store.BORDEX = 4;
    store.MAXCLX = 1100;
    const auto shown = [](VEALBARANES& editor) { return editor.grid()->core().ACOLUMNASN(); };
    {
        VEALBARANES editor(nullptr, "E", 0);
        EXPECT_EQ(editor.layoutKey(), "G30");
        EXPECT_EQ(shown(editor), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // Automatic saving: no "save" entry, so column n is option n + 2.
        editor.GRIDCONFIGURACION(4 + 2);
        // The same option adds a column that is hidden and removes one that is shown: 4 goes away
        // here and 25 comes in at the end.
        editor.GRIDCONFIGURACION(25 + 2);
        EXPECT_EQ(shown(editor), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 25}));
        editor.reject();
    }
    {
        VEALBARANES editor(nullptr, "E", 0);
        EXPECT_EQ(shown(editor), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 25}));
        for (int column = 1; column <= 25; ++column) {
            // Read afresh on every turn, as each addition changes the list. Columns already shown
            // are passed over, since the option would take them away.
            const std::vector<int> now = shown(editor);
            if (std::find(now.begin(), now.end(), column) == now.end())
                editor.GRIDCONFIGURACION(column + 2);
        }
        EXPECT_EQ(shown(editor).size(), 25u);
        editor.PANTALLAREHACERANCHO();
        EXPECT_EQ(editor.width(), 1100) << "no wider than the screen";
        // Option 1 brings the default columns back, and the window becomes narrower again, though
        // not below its least width of 788.
        editor.GRIDCONFIGURACION(1);
        EXPECT_EQ(shown(editor), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_LT(editor.width(), 1100);
        EXPECT_GE(editor.width(), 788);
    }
    QWidget window;
    // A layout saved under the received notes' key, with one column the grid does not have. The
    // editor must open with the other two, the amount, 8, and the text, 4, in the saved order.
    store.AGREGAGRID(&window, {{"GONE", 60}, {"IMPORTE", 90}, {"TEXTO", 300}}, 10, 70, "G31");
    {
        VEALBARANES received(nullptr, "R", 0);
        EXPECT_EQ(shown(received), (std::vector<int>{8, 4})) << "a column no longer there skipped";
    }
    settings::RPARGEN& program = settings::programSettings();
    // A copy of all the program's settings, as two of them change below.
    const settings::RPARGEN before = program;
    program.SIMAXALBARANES = false;
    program.NUMLINEASALBARAN = 20;
    {
        VEALBARANES editor(nullptr, "P", 0);
        const ui::GridCore& grid = editor.grid()->core();
        // With the stretching off, the height is the set 20 rows, the header and 8 pixels more.
        EXPECT_EQ(editor.grid()->minimumHeight(), 20 * grid.ALTURAREG() + grid.ALTURACAB() + 8);
    }
    program.SIMAXALBARANES = true;
    store.MAXCLY = 1400;
    {
        VEALBARANES editor(nullptr, "P", 0);
        const int height = editor.grid()->minimumHeight();
        EXPECT_GT(height, 20 * editor.grid()->core().ALTURAREG()) << "stretched to the screen";
        // Taking off the same 8 pixels must leave a multiple of the row height, or the last row
        // would show cut.
        EXPECT_EQ((height - 8) % editor.grid()->core().ALTURAREG(), 0) << "in whole rows";
    }
    program = before;
}

// The editor's commands by number: 4951 to 4999 are the grid
// configuration's options (the command less 4950; with automatic saving
// column n is option n + 2), numbers around them do nothing.
TEST_F(DocumentWindows, CommandNumbersReachTheGridConfigurationOptions) {
    const std::vector<int> initial{1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        int command;
        std::vector<int> shown;
    };
    // 4975 less 4950 is option 25, which is column 23 and gets added; 4953 is option 3, column 1,
    // which is shown and so goes away. 4950 and 5000 lie just outside the range at either end.
    for (const Case& c :
         {Case{4975, {1, 2, 3, 4, 5, 6, 7, 8, 9, 23}}, Case{4953, {2, 3, 4, 5, 6, 7, 8, 9}},
          Case{5000, initial}, Case{4950, initial}, Case{2, initial}}) {
        LayoutStore layouts;  // each case from the default columns
        VEALBARANES editor(nullptr, "E", 0);
        ASSERT_EQ(editor.grid()->core().ACOLUMNASN(), initial);
        editor.TOOLS(c.command);
        EXPECT_EQ(editor.grid()->core().ACOLUMNASN(), c.shown) << c.command;
        editor.reject();
    }
}

// On a 1360x860 work area every kind of document opens stretched to the
// screen with its frame: the whole window, caption and borders included,
// fits, and every control lies inside it.
TEST_F(DocumentWindows, TheEditorFitsTheScreenFrameAndAll) {
    LayoutStore layouts;
    ui::DATOSVIDEO& store = layouts.store;
    store.MAXCLX = 1360;
    // The frame's sizes are given by the test, so the result does not depend on the window system
    // that runs it.
    store.CABECERAY = 30;
    store.BORDEY = 4;
    settings::RPARGEN& program = settings::programSettings();
    const settings::RPARGEN before = program;
    program.SIMAXALBARANES = true;
    for (int screen : {860, 700}) {
        store.MAXCLY = screen;
        for (const char* kind : {"E", "R", "P", "C", "F"}) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(screen));
            VEALBARANES editor(nullptr, kind, 0);
            const int row = editor.grid()->core().ALTURAREG();
            // The widget's height leaves out the frame, so the caption of 30 and the two borders
            // of 4 are added to get the window as it stands on the screen.
            const int outer = editor.height() + 30 + 2 * 4;
            EXPECT_LE(outer, screen);
            // Together with the check above this pins the height: the window fits, and one more
            // row would not.
            EXPECT_GT(outer + row, screen) << "no room left for another row";
            EXPECT_LE(editor.width(), 1360);
            for (QWidget* child : editor.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Separate windows have coordinates of their own, and hidden controls take up no
                // room. isVisibleTo asks whether a control would show with the editor, which has
                // not been shown here.
                if (child->isWindow() || !child->isVisibleTo(&editor)) continue;
                EXPECT_TRUE(editor.rect().contains(child->geometry()))
                    << child->objectName().toStdString();
            }
        }
    }
    program = before;
}

}  // namespace
}  // namespace vyr::commerce
