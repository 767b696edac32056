/*
 * Drives the item list and chooser, the item editor, the family tree and its dialog, the picture
 * button and the stock card, then checks both what the windows show and what reaches the tables.
 * The tests share one fixture whose company tables are the same ones the windows read and move, so
 * the current record and the index order at the moment of a call decide what that call acts on.
 * Modal windows and pop-up menus block their caller, so the code that answers them is queued
 * before the call that opens them. Questions, messages and file requests go to a scripted
 * interface that replies from a queue and records what was asked. Tests that replace global
 * settings, services or the report window put the earlier state back themselves.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <tuple>

#include "accounting/windows/accounting_date_range.h"
#include "commerce/clstock.h"
#include "commerce/items.h"
#include "commerce/stock_counters.h"
#include "commerce/windows/picture_button.h"
#include "commerce/windows/stock_card_window.h"
#include "commerce/windows/varticulos.h"
#include "commerce/windows/vearticulos.h"
#include "commerce/windows/vfamilias.h"
#include "commerce_company.h"
#include "common/company_routines.h"
#include "common/windows/lanzamenu.h"
#include "common/windows/vimagen.h"
#include "data/company_tables.h"
#include "data/fapuntes.h"
#include "data/ffamilias.h"
#include "data/fiva.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoicing/vat_types.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_window_services.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "printing/clfiltro.h"
#include "printing/jformreport.h"
#include "runtime/codepage.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/program_state.h"
#include "support/scratch_tmp.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "support/windows/tab_walk.h"
#include "ui/desformatea.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/vjlee.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::day;

// The company behind the tests: family 2 hangs from family 1, which carries a 10 % discount, and
// family 3 stands alone. Item 1 has two purchases and one sale, so its stock is 10 + 10 - 5 = 15
// at an average cost of (50 + 70) / 20 = 6. Item 2 has no movements. Numbers expected further down
// come from these rows, so a change here moves them.
class ItemWindows : public ::testing::Test {
protected:
    ItemWindows() {
        test::useScratchTmp();
        shop.addFamily(1, 0, "FERRETERIA", 10, "A");
        shop.addFamily(2, 1, "TORNILLERIA");
        shop.addFamily(3, 0, "PINTURA");
        // The field calls after an addItem write to the item just added, so they must follow it
        // before another item is added.
        shop.addItem(1, "TORNILLO M4", "T-4");
        shop.items().FAMILIA(2);
        shop.items().PVENTA(0.25);
        shop.addItem(2, "ESMALTE BLANCO", "E-1");
        shop.items().FAMILIA(3);
        // All three lines belong to item 1: 10 bought at 5, 10 bought at 7, then 5 sold at 9, on
        // three consecutive days.
        shop.addLine("R", 1, day("02/01/2025"), 1, 10, 5);
        shop.addLine("R", 2, day("03/01/2025"), 1, 10, 7);
        shop.addLine("E", 1, day("04/01/2025"), 1, 5, 9);
        // Family 1 owns row 2, and item 1 is in its child family 2, so this label reaches the item
        // only by inheritance.
        addLabel(1, 2, "Material");
    }
    // A characteristic label of a family, in its row.
    void addLabel(int family, int row, const char* text) {
        data::FFAMILIASC& labels = shop.familyCharacteristics();
        // An ASSERT needs a function returning void, which is why this lives outside the
        // constructor. A failure leaves only this helper, and the constructor carries on.
        ASSERT_TRUE(labels.APPEND());
        labels.FAMILIA(family);
        labels.CARNUM(row);
        labels.TEXTO(text);
    }
    // Declared before the company because members are built in order of declaration: the Qt
    // application must exist before anything in the company can need it, and it is the company
    // that is destroyed first.
    const bool application_ = (test::ensureQtApplication(), true);
    test::CommerceCompany shop;
};

// The stock column reads stored counters, so the recount has to run before the list is read. The
// fixture only writes movement lines, and the counters stay empty until then.
TEST_F(ItemWindows, TheListShowsPricesStockAndFamilies) {
    EXPECT_TRUE(RECALCULACOMPLETO());
    ItemList list(nullptr, true, true, "", 0);
    EXPECT_EQ(list.window().caption(), runtime::w1252("Edición de Artículos"));
    VARTICULOS& logic = list.logic();
    data::FARTICULOS& items = shop.items();
    EXPECT_EQ(runtime::rtrim(items.NOMBRE()), "ESMALTE BLANCO") << "in name order";
    // From ESMALTE BLANCO, first by name, to TORNILLO M4, the item that has movements.
    items.SKIP();
    EXPECT_EQ(logic.COLUMNA(Symbol("STOCK")).asString(), "15");
    EXPECT_EQ(logic.COLUMNA(Symbol("PVENTA")).asString(), "0,25") << "4 price decimals, unfixed";
    EXPECT_EQ(runtime::rtrim(logic.COLUMNA(Symbol("FAMILIA")).asString()), "TORNILLERIA");
    EXPECT_TRUE(logic.BUSCA("E-1"));
    EXPECT_EQ(runtime::rtrim(items.NOMBRE()), "ESMALTE BLANCO");
    // The last entry number is 24, the one the VAT change test passes to OTROS, while the purchase
    // price test passes 14. Adding a menu entry shifts these numbers together.
    EXPECT_EQ(common::LANZAMENUOPCIONULTIMA(VARTICULOS::menu()), 24)
        << "the marks are entry 13, the global changes 14 to 24";
    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("varticulos")));
}

// The headers whose click orders the list carry "*" before their text, and
// the family shown is the family as stored now.
TEST_F(ItemWindows, TheListMarksItsOrderingHeadersAndShowsTheFamilyAsStored) {
    const std::shared_ptr<ui::GridDefinitions> columns = VARTICULOS::columns(false, true);
    std::map<std::string, std::string> headers;
    for (const ui::GridDefinition& c : *columns)
        headers[std::string(c.DLV_SIMBOLO.name())] = c.DLV_CABECERA;
    EXPECT_EQ(headers["NOMBRE"], runtime::w1252("*Descripción"));
    EXPECT_EQ(headers["CODIGO"], runtime::w1252("*Código"));
    EXPECT_EQ(headers["PROVEEDOR"], "*Proveedor");
    EXPECT_EQ(headers["FAMILIA"], "*Familia");
    EXPECT_EQ(headers["PVENTA"], "Precio Venta");

    // The list is opened before the family is renamed, so a list that kept the family names from
    // its opening would still show TORNILLERIA.
    ItemList list(nullptr, true, true, "", 0);
    data::FFAMILIAS& families = shop.families();
    for (families.GOTOP(); !families.EOF_(); families.SKIP())
        if (families.FIELDGET("NUMERO").asNumber() == 2)
            families.FIELDPUT("TEXTO", Value(std::string("TORNILLOS")));
    data::FARTICULOS& items = shop.items();
    items.GOTOP();
    items.SKIP();  // TORNILLO M4, family 2
    EXPECT_EQ(runtime::rtrim(list.logic().COLUMNA(Symbol("FAMILIA")).asString()), "TORNILLOS");
}

// Every price of the list is rounded to the company's price decimals, which
// show all of them when the company fixes them and drop their trailing
// zeros otherwise.
TEST_F(ItemWindows, ThePriceColumnsShowTheCompanysPriceDecimals) {
    // Puts the company settings back from its destructor, so they return even when an ASSERT
    // leaves the test early. It is declared before the list and is therefore destroyed after it.
    struct Restore {
        settings::RPARAMETROS saved = settings::companySettings();
        ~Restore() { settings::companySettings() = saved; }
    } restore;
    settings::companySettings().DECPRECIOS = 2;
    data::FARTICULOS& items = shop.items();
    ItemList list(nullptr, true, true, "", 0);
    VARTICULOS& logic = list.logic();
    // With two decimals 0.12345 becomes 0,12 in both modes, 12.5 becomes 12,50 or 12,5, and 1760
    // keeps its thousands point. A zero price gives an empty cell even when the decimals are
    // fixed.
    const struct {
        double price;
        bool fixed;
        const char* shown;
    } cases[] = {{12.5, true, "12,50"},    {12.5, false, "12,5"},  {0.12345, true, "0,12"},
                 {0.12345, false, "0,12"}, {3, true, "3,00"},      {3, false, "3"},
                 {1760, true, "1.760,00"}, {1760, false, "1.760"}, {0, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << (c.fixed ? " fixed" : " unfixed"));
        settings::companySettings().SIFIJODECPRECIOS = c.fixed;
        items.SETORDER(1);
        items.GOTOP();
        items.PVENTA(c.price);
        items.PCOMPRA(c.price);
        // With no discounts, and no VAT type on file, the net purchase price and the price with
        // VAT equal the plain price, so one expected text serves the four columns.
        items.PCDCTO(0);
        items.DCTO(0);
        items.DCTO2(0);
        items.DCTO3(0);
        for (const char* column : {"PVENTA", "PCOMPRA", "PNETOCOMPR", "PVENTAIVA"})
            EXPECT_EQ(logic.COLUMNA(Symbol(column)).asString(), c.shown) << column;
    }
}

// Buttons are numbered from 1 while the vector holding them starts at 0, so T is button 20 at
// index 19. The third item gives T two names, TORNILLO M4 and TUERCA M4, which lets a repeated
// press be told from a first one.
TEST_F(ItemWindows, TheLetterButtonsFindTheNextNameBeginningWithTheLetter) {
    shop.addItem(3, "TUERCA M4", "TU-4");
    ItemList list(nullptr, true, true, "", 0);
    VARTICULOS& logic = list.logic();
    ASSERT_EQ(logic.ABOTONES().size(), 26u);
    EXPECT_EQ(logic.ABOTONES()[19].caption, "T");
    data::FARTICULOS& items = shop.items();
    // Pressed one after another on the same list: the T button finds the first T name, the E
    // button goes back to ESMALTE BLANCO, and the last button matches no name, so the list stays
    // where the press before left it.
    const struct {
        int button;
        const char* name;
    } presses[] = {{20, "TORNILLO M4"}, {5, "ESMALTE BLANCO"}, {26, "ESMALTE BLANCO"}};
    for (const auto& p : presses) {
        logic.PULSADOBOTON(p.button);
        EXPECT_EQ(runtime::rtrim(items.NOMBRE()), p.name) << p.button;
    }
    items.SETORDER(1);  // by number: no seek, the walk from the next item
    items.GOTOP();
    // The walk starts after the current item. From item 1, itself a T name, it passes item 2 and
    // stops on item 3. The next press runs past the end and comes round to item 1.
    logic.PULSADOBOTON(20);
    EXPECT_EQ(runtime::rtrim(items.NOMBRE()), "TUERCA M4");
    logic.PULSADOBOTON(20);
    EXPECT_EQ(runtime::rtrim(items.NOMBRE()), "TORNILLO M4") << "wrapping to the first item";
}

// Covers the calculated cells of one item, the writing of a mark through the grid, and which
// columns exist and how they are aligned for the different arguments of the column builder.
TEST_F(ItemWindows, TheListShowsEveryFigureAndWritesTheMark) {
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    items.GOTOP();  // TORNILLO M4
    items.PCOMPRA(100);
    items.PCDCTO(10);
    items.PCDCTO2(5);
    items.DCTO(0.0005);
    items.DCTO2(10);
    ItemList list(nullptr, true, true, "", 0);
    VARTICULOS& logic = list.logic();
    // Opening the list puts the table in name order, so the order by number is set again to make
    // item 1 the first record.
    items.SETORDER(1);
    items.GOTOP();
    // The total purchase discount compounds the two given: 1 - 0.90 x 0.95 = 0.145, shown as 14,5
    // %. A third discount of zero shows nothing, and so does 0.0005, which disappears at the
    // decimals shown. The quantities are the 10 + 10 bought and the 5 sold.
    const struct {
        const char* column;
        const char* shown;
    } cells[] = {{"DCTOCOMPRA", "14,5 %"}, {"DCTOCOMPRA1", "10 %"}, {"DCTOCOMPRA3", ""},
                 {"PNETOCOMPR", "90"},     {"DCTOVENTA1", ""},      {"DCTOVENTA2", "10 %"},
                 {"PVENTAIVA", "0,22"},    {"QCOMPRAS", "20"},      {"QVENTAS", "5"}};
    EXPECT_TRUE(RECALCULACOMPLETO());
    // Back to item 1 before reading, wherever the recount left the table.
    items.GOTOP();
    for (const auto& c : cells)
        EXPECT_EQ(logic.COLUMNA(Symbol(c.column)).asString(), c.shown) << c.column;
    // The marks are a program-wide setting. Only EXPECT checks stand between this copy and its
    // return, and those never leave the test, so the copy is put back even after a failed check.
    const std::vector<settings::Marca> saved = settings::programSettings().MARCAS;
    settings::programSettings().MARCAS = {
        {common::CLAVESEGUNDBF(data::kArticulos), "B", "REVISADO", 255}};
    // The grid hands over the key of the mark, and the key is what the item stores. The column
    // then looks that key up and shows its text.
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), items.RECNO(), Symbol("MARCA"), Value("B")));
    EXPECT_EQ(items.MARCA(), "B");
    EXPECT_EQ(logic.COLUMNA(Symbol("MARCA")).asString(), "REVISADO");
    settings::programSettings().MARCAS = saved;

    const auto fields = [](const ui::GridDefinitions& columns) {
        std::vector<std::string> names;
        for (const ui::GridDefinition& d : columns) names.push_back(d.DLV_SIMBOLO.name());
        return names;
    };
    const std::vector<std::string> all = fields(*VARTICULOS::columns(true, true));
    EXPECT_EQ(all.front(), "ELEGIDO");
    EXPECT_EQ(all.back(), "MARCA");
    const std::vector<std::string> noRight = fields(*VARTICULOS::columns(false, false));
    for (const char* purchase : {"PCOMPRA", "DCTOCOMPRA", "DCTOCOMPRA2", "PNETOCOMPR"})
        EXPECT_EQ(std::count(noRight.begin(), noRight.end(), purchase), 0) << purchase;
    // The seven extra columns come from both arguments together, so this count has to change
    // whenever either argument brings a column more or less.
    EXPECT_EQ(all.size(), noRight.size() + 7);

    // Prices and quantities line up on the right like every amount of the
    // suite; percentages and the date stay centred.
    const std::shared_ptr<ui::GridDefinitions> shown = VARTICULOS::columns(false, true);
    for (const ui::GridDefinition& d : *shown) {
        const std::string name = d.DLV_SIMBOLO.name();
        // Price columns are recognised by their first letter, and PROVEEDOR is left out because it
        // begins with P too but holds a supplier.
        const bool figure = name.starts_with("P") && name != "PROVEEDOR";
        const bool quantity = name == "STOCK" || name == "MINIMO" || name.starts_with("Q");
        if (figure || quantity) {
            EXPECT_EQ(d.DLV_ALINEACION, ui::GridAlign::Right) << name;
        } else if (name.starts_with("DCTO") || name == "FINVENT") {
            EXPECT_EQ(d.DLV_ALINEACION, ui::GridAlign::Centre) << name;
        }
    }
}

TEST_F(ItemWindows, ARightClickOffersToEditTheItemOrACopy) {
    ItemList list(nullptr, true, true, "", 0);
    QStringList offered;
    // Queued before the right click because the menu runs its own event loop and blocks: the timer
    // fires inside that loop, reads the entries and closes the menu, and only then does the call
    // below return.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) offered << action->text();
        menu->close();
    });
    list.logic().GRIDBOTONDERECHO(Symbol("DLV"));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Modificar el registro actual"),
                                    QStringLiteral("Crear nuevo registro, copia del actual")}));
}

TEST_F(ItemWindows, ThePrintedListAddsTheMarkAndTheSupplierBeforeTheCharacteristics) {
    ItemList list(nullptr, true, true, "", 0);
    const std::vector<printing::CLCOLREPORT> columns = list.logic().FR_();
    // Gives the place of a column counted from 0, or -1 when there is none. The checks chain the
    // places, mark before supplier name before characteristics, with the twentieth characteristic
    // in the very last place.
    const auto at = [&columns](const std::string& key) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].SCLAVE.name() == key) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(at("OPCOMPRAS"), at("OPVENTAS") + 1);
    EXPECT_EQ(at("MARCA"), 29);
    EXPECT_GT(at("ZP_NOMBRE"), at("MARCA"));
    EXPECT_GT(at("CAR_1"), at("ZP_NOMBRE"));
    EXPECT_EQ(at("CAR_20"), static_cast<int>(columns.size()) - 1);
}

// The item list and the movements of every item print on landscape pages.
TEST_F(ItemWindows, TheWideReportsOfTheListPrintInLandscape) {
    ItemList list(nullptr, true, true, "", 0);
    std::vector<std::pair<int, int>> printed;
    // The recorder takes the place of the report window, so printing ends in the list of jobs and
    // no window opens. The call hands back the previous handler, which is installed again before
    // the check.
    const auto previous = printing::installReportWindow(
        [&](const printing::ReportRequest& r) { printed.emplace_back(r.job, r.orientation); });
    list.logic().IMPRIME();
    // With false the report covers all dates and asks nothing. With true it opens the date range
    // dialog first, as the test of the movements title does.
    list.logic().VERMOVIMIENTOSTODOS(false);
    printing::installReportWindow(previous);
    // Each pair is the report job and its page orientation, where 2 is landscape.
    EXPECT_EQ(printed, (std::vector<std::pair<int, int>>{{28, 2}, {231, 2}}));
}

// The quotes of the current item start from the date asked in the one-date
// dialog over the list; Escape there gives no date, and the card shows every
// quote line of the item. Delivery lines never show.
TEST_F(ItemWindows, TheItemsQuotesStartFromTheDateAskedOrShowThemAll) {
    auto& quotes = data::companyTable<data::FAPUNTES>(data::kApuntesPresupuestos);
    // Two quotes of item 1 with one of item 2 between them by date. The middle one must stay out
    // of both results, which shows that the card selects by item as well as by date.
    for (const auto& [item, date] : std::vector<std::pair<double, std::string>>{
             {1, "10/01/2025"}, {2, "15/01/2025"}, {1, "20/02/2025"}}) {
        ASSERT_TRUE(quotes.APPEND());
        quotes.TALBARAN("P");
        quotes.ALBARAN(1);
        quotes.FECHA(day(date));
        quotes.TIPO("0");
        quotes.ARTICULO(item);
        quotes.CANTIDAD(1);
    }
    struct Case {
        const char* typed;  // nullptr: Escape
        std::vector<std::string> shown;
    };
    // Escape sets no lower limit, so both quotes of item 1 show. Starting from 01/02/2025 leaves
    // only the one of 20/02/2025.
    const Case cases[] = {
        {nullptr, {"10/01/2025", "20/02/2025"}},
        {"01/02/2025", {"20/02/2025"}},
    };
    ItemList list(nullptr, true, true, "", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "Escape");
        // The quotes asked for are those of the current item, and record 1 is TORNILLO M4. It is
        // set again for each case because opening the list and the card before may have moved the
        // table.
        shop.items().GOTO(1);
        // Both handlers are registered before the call that opens the windows, since that call
        // returns only when the date dialog and then the card have been closed.
        test::whenModalOf<ui::VLEEFECHA>([&](ui::VLEEFECHA& asked) {
            EXPECT_EQ(platform::fromQString(asked.windowTitle()),
                      runtime::w1252("¿ Desde que fecha ?"));
            EXPECT_EQ(asked.parentWidget(), &list.window()) << "owned by the list";
            EXPECT_TRUE(asked.field()->dateValue().empty()) << "no date proposed";
            if (!c.typed) {
                QTest::keyClick(asked.field(), Qt::Key_Escape);
                return;
            }
            asked.field()->VALUE__(Value(day(c.typed)));
            asked.ACEPTAR();
        });
        std::vector<std::string> shown;
        // The list under test is the same kind of window as the card, so the card is recognised by
        // its title, the item's name.
        test::whenActiveModal(
            [](QWidget* w) {
                return dynamic_cast<ui::JDLV*>(w) && w->windowTitle() == "TORNILLO M4";
            },
            [&](QWidget* w) {
                // Reads the card's own table and not the grid, so the dates are the rows selected,
                // in the order of the card.
                data::JSERVER& card = *dynamic_cast<ui::JDLV*>(w)->logic().source().table();
                for (card.GOTOP(); !card.EOF_(); card.SKIP())
                    shown.push_back(card.FIELDGET("FECHA").asDate().text(true));
                w->close();
            });
        list.logic().LISTAPRESUPUESTOS();
        EXPECT_EQ(shown, c.shown);
    }
}

// The printed title of every item's movements between dates writes its
// dates as the program shows dates: with four-digit years only while they
// are on.
TEST_F(ItemWindows, TheMovementsTitleWritesItsDatesAsTheProgramShowsThem) {
    // These settings are global to the program. They are kept here and put back after the last
    // case.
    const runtime::ExpressionSettings saved = runtime::Expression::settings();
    struct Case {
        bool century;
        std::string title;
    };
    const Case cases[] = {
        {true, runtime::w1252("Movimientos de artículos entre 01/01/2025 y 31/03/2025")},
        {false, runtime::w1252("Movimientos de artículos entre 01/01/25 y 31/03/25")},
    };
    ItemList list(nullptr, true, true, "", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.century);
        // Each case starts from the saved settings and changes only the century, so nothing
        // carries over from the case before.
        runtime::ExpressionSettings shown = saved;
        shown.century = c.century;
        runtime::Expression::setSettings(shown);
        std::string title;
        // Keeps the title the report was asked for without opening a report window.
        const auto previous = printing::installReportWindow(
            [&](const printing::ReportRequest& r) { title = r.workTitle; });
        // Both limits are set before the accept command, which closes the dialog and lets the
        // report go on.
        test::whenModalOf<accounting::VDESDEHASTACONTA>([](accounting::VDESDEHASTACONTA& range) {
            range.DESDE(day("01/01/2025"));
            range.HASTA(day("31/03/2025"));
            range.COMANDO(ui::Cmd::Accept);
        });
        list.logic().VERMOVIMIENTOSTODOS(true);
        printing::installReportWindow(previous);
        EXPECT_EQ(title, c.title);
    }
    runtime::Expression::setSettings(saved);
}

// A red picture "tornillo.png" of that size in `folder`.
std::filesystem::path redPicture(const test::TempDir& folder, int width, int height) {
    const std::filesystem::path file = folder / "tornillo.png";
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    // EXPECT and not ASSERT, because this function returns a value and ASSERT compiles only in
    // functions returning void.
    EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    return file;
}

// The picture window on screen, if any.
common::VIMAGEN* shownViewer() {
    common::VIMAGEN* shown = nullptr;
    // A picture window closed earlier can still exist as a hidden top-level widget, so only a
    // visible one counts. Null means that none is on screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<common::VIMAGEN*>(w); v && v->isVisible()) shown = v;
    return shown;
}

// The picture chooser opens where the user last took a picture of the same
// kind: an item's picture from the folder of the previous item picture, a
// customer's elsewhere.
TEST_F(ItemWindows, ThePictureChooserStartsWhereTheLastPictureOfItsKindCameFrom) {
    test::TempDir pictures;
    const std::filesystem::path file = redPicture(pictures, 4, 4);
    const std::string chosen = platform::storedPath(file);
    // This first attachment only leaves its folder behind. The ones made in the loop are new, so
    // what they know of that folder cannot come from the attachment itself.
    PictureAttachment first("A", 0);
    {
        PictureButton button(nullptr, first);
        shop.company.ui.answerFile(chosen);
        button.BOTONPULSADO();
    }
    const std::string folder = platform::FILEPATH(chosen);
    std::vector<std::string> starts;
    for (const char* kind : {"A", "C"}) {
        PictureAttachment next(kind, 0);
        PictureButton button(nullptr, next);
        // No file is answered, which cancels the chooser. Nothing is picked and the remembered
        // folder stays as it was, but the request is still recorded with the folder it would have
        // opened in.
        shop.company.ui.answerFile(std::nullopt);
        button.BOTONPULSADO();
        starts.push_back(shop.company.ui.lastFileRequest().folder);
    }
    // Same kind, same folder. The customer's request must not start there, which would happen if
    // one folder were shared by every kind.
    EXPECT_EQ(starts[0], folder);
    EXPECT_NE(starts[1], folder);
}

// A picture saved without its window ever shown takes a quarter of the
// dialog's outer rectangle, from the dialog's centre (the frame and caption
// count only under a window manager: headless both rectangles are one).
TEST_F(ItemWindows, APictureNeverShownTakesAQuarterOfTheDialogFromItsCentre) {
    test::TempDir pictures;
    QWidget dialog;
    dialog.setGeometry(100, 100, 800, 600);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Left, top, width and height of the outer rectangle, in that order. It is measured after the
    // dialog is exposed, because a frame exists only once the window is on screen.
    const ui::PlaceRect outer = ui::MIRAPOSWINDOW(&dialog);
    PictureAttachment picture("A", 0);
    // The picture is picked but never shown, so there is no window to take a rectangle from and
    // the save has to work one out.
    picture.pick(redPicture(pictures, 4, 4));
    PictureButton button(&dialog, picture);
    EXPECT_TRUE(button.GRABAR(0));
    ASSERT_TRUE(picture.rect());
    // The corner lies at the dialog's centre and each side is a quarter of the dialog's. With both
    // rectangles equal, 800 x 600 at (100, 100) gives a corner of (500, 400) and a size of 200 x
    // 150.
    EXPECT_EQ(*picture.rect(),
              (PictureAttachment::Rect{outer[0] + outer[2] / 2, outer[1] + outer[3] / 2,
                                       outer[2] / 4, outer[3] / 4}));
}

// The picture's window, closed by the user with its close button or with
// Escape, keeps its last rectangle: the button knows it is gone, a save
// stores the rectangle, and the next press offers to show the picture again,
// which takes that place and size (the picture scaled to its width).
TEST_F(ItemWindows, AReopenedPictureTakesTheClosedWindowsPlace) {
    test::TempDir pictures;
    const std::filesystem::path file = redPicture(pictures, 200, 100);
    // The two ways a user can close the window are meant to leave the same state, so both run
    // through the same checks.
    const struct {
        const char* how;
        void (*close)(QWidget*);
    } closings[] = {
        {"close button", [](QWidget* w) { w->close(); }},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.how);
        PictureAttachment picture("A", 0);
        picture.pick(file);
        PictureButton button(nullptr, picture);
        button.MUESTRA();
        QApplication::processEvents();
        common::VIMAGEN* first = shownViewer();
        ASSERT_NE(first, nullptr);
        first->move(120, 90);
        // The window is given other proportions than the 200 x 100 picture, so the size it reopens
        // with shows which side was kept.
        first->resize(400, 100);
        QApplication::processEvents();
        first->repaint();
        // Taken while the window is still open and after its move has been processed. This is the
        // rectangle that the window, and later the save, must hold.
        const QRect closedAt = first->frameGeometry();
        closing.close(first);
        QApplication::processEvents();
        // The pointer is read after the closing, so closing must hide the window and not delete
        // it.
        EXPECT_FALSE(first->isVisible());
        EXPECT_TRUE(first->SICERRADA);
        EXPECT_FALSE(first->LBITMAP);
        EXPECT_EQ(first->APOS, closedAt);
        EXPECT_FALSE(button.SIMOSTRANDO());
        EXPECT_TRUE(button.GRABAR(0));
        ASSERT_TRUE(picture.rect());
        EXPECT_EQ(*picture.rect(), (PictureAttachment::Rect{closedAt.x(), closedAt.y(),
                                                            closedAt.width(), closedAt.height()}));

        // The press offers Muestra / Cambia / Borra; the first shows it again.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* show = menu->actions().at(0);
            // The first entry is clicked at its own place in the menu, so the choice goes through
            // the menu as a user's click would.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(show).center());
        });
        button.BOTONPULSADO();
        QApplication::processEvents();
        common::VIMAGEN* again = shownViewer();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(button.SIMOSTRANDO());
        again->repaint();
        EXPECT_TRUE(again->LSTRETCH);
        // The width of 400 is kept and the height follows the picture: 400 x 100 / 200 = 200, and
        // not the 100 the window had when closed.
        EXPECT_EQ(again->size(), QSize(400, 200));
    }
}

// The fixture leaves ESMALTE BLANCO as the current item, so it is the one that becomes bought
// only. A chooser opened for sales then has TORNILLO M4 alone to offer.
TEST_F(ItemWindows, AChooserOfSalesHandsBackTheItemArray) {
    shop.items().TIPO("C");
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(platform::fromQString(list->windowTitle()), runtime::w1252("Elija un Artículo"));
        for (int command : {int(ui::Cmd::Accept), int(ui::Cmd::Cancel), 5001})
            EXPECT_TRUE(list->logic().hasButton(command)) << "the chooser's button " << command;
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    EDICIONARTICULOS(nullptr, true, false, "V", 0);
    ASSERT_TRUE(core::GR_CONDATOS());
    // The chooser answers through a global result: an array with one entry per chosen item, each
    // entry being the array of that item's fields.
    const runtime::Array chosen = *core::GR_DATOS.asArray();
    ASSERT_EQ(chosen.size(), 1u);
    // The field constants count from 1 and the array from 0, hence the subtraction.
    EXPECT_EQ((*chosen[0].asArray())[item::kNumero - 1].asNumber(), 1)
        << "the item bought only is not offered";
    // The result is global and outlives the chooser, so it is emptied here to keep later tests
    // from finding it.
    core::GR_LIMPIA();
}

// TORNILLO M4 is ticked before ESMALTE BLANCO although the list shows them the other way round.
// The two orders differ, so the result can only match if ticks are kept in the order made.
TEST_F(ItemWindows, AMultipleChooserHandsBackTheTickedItemsInTheOrderTicked) {
    test::whenModalShows([this](QWidget* shown) {
        auto& logic = dynamic_cast<VARTICULOS&>(dynamic_cast<ui::JDLV*>(shown)->logic());
        data::FARTICULOS& items = shop.items();
        items.GOTOP();  // ESMALTE BLANCO, item 2
        items.SKIP();
        logic.GRIDTECLAPULSADA(Symbol("DLV"), ' ', items.RECNO(), Symbol("NOMBRE"));
        EXPECT_TRUE(logic.COLUMNA(Symbol("ELEGIDO")).asLogical());
        items.GOTOP();
        // Space turns the tick over each time. Three presses on ESMALTE BLANCO tick it, untick it
        // and tick it again, so it ends ticked, once, behind item 1.
        logic.GRIDTECLAPULSADA(Symbol("DLV"), ' ', items.RECNO(), Symbol("NOMBRE"));
        logic.GRIDTECLAPULSADA(Symbol("DLV"), ' ', items.RECNO(), Symbol("NOMBRE"));
        logic.GRIDTECLAPULSADA(Symbol("DLV"), ' ', items.RECNO(), Symbol("NOMBRE"));
        EXPECT_EQ(logic.AELEGIDOS(), (std::vector<double>{1, 2}));
        logic.COMANDO(ui::Cmd::Accept);
    });
    EDICIONARTICULOS(nullptr, true, false, "", 0, true);
    ASSERT_TRUE(core::GR_CONDATOS());
    const runtime::Array chosen = *core::GR_DATOS.asArray();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ((*chosen[0].asArray())[item::kNumero - 1].asNumber(), 1);
    EXPECT_EQ((*chosen[1].asArray())[item::kNumero - 1].asNumber(), 2);
    core::GR_LIMPIA();
}

// "Elegir" hands back every ticked item, also one the list's filter hides
// by then.
TEST_F(ItemWindows, TheChooserHandsBackTickedItemsItsFilterHides) {
    test::whenModalShows([this](QWidget* shown) {
        auto& logic = dynamic_cast<VARTICULOS&>(dynamic_cast<ui::JDLV*>(shown)->logic());
        data::FARTICULOS& items = shop.items();
        for (const double number : {1, 2}) {
            // Walks to the wanted number in list order. The loop has no test for the end of the
            // table and relies on both items being listed at this point.
            for (items.GOTOP(); items.NUMERO() != number; items.SKIP()) {
            }
            logic.GRIDTECLAPULSADA(Symbol("DLV"), ' ', items.RECNO(), Symbol("NOMBRE"));
        }
        printing::CLFILTRO* filter = logic.OFILTRO();
        ASSERT_NE(filter, nullptr);
        // Family PINTURA: only ESMALTE BLANCO, item 2, stays listed.
        ASSERT_TRUE(filter->APLICA({"", {{"FAMILIA", printing::Comparison::OneOf, "3"}}}));
        // The filter has just hidden item 1, so the table is moved to an item that is still listed
        // before the chooser is accepted.
        items.GOTOP();
        ASSERT_EQ(items.NUMERO(), 2);
        logic.COMANDO(ui::Cmd::Accept);
    });
    EDICIONARTICULOS(nullptr, true, false, "", 0, true);
    ASSERT_TRUE(core::GR_CONDATOS());
    std::vector<double> chosen;
    for (const Value& item : *core::GR_DATOS.asArray())
        chosen.push_back((*item.asArray())[item::kNumero - 1].asNumber());
    EXPECT_EQ(chosen, (std::vector<double>{1, 2})) << "in the order ticked";
    core::GR_LIMPIA();
    // The filter was applied to the shared table itself and would hide items from everybody else
    // if it stayed after the chooser closed.
    EXPECT_EQ(shop.items().FILTER(), "") << "the list leaves the table unfiltered";
}

// Both the list and the chooser have the "Otros" button; the chooser's
// menu is empty.
TEST_F(ItemWindows, TheChooserHasAnEmptyOtherOptionsMenu) {
    for (const bool browser : {true, false}) {
        SCOPED_TRACE(browser ? "list" : "chooser");
        ItemList list(nullptr, true, browser, "V", 0);
        const std::vector<int> commands = list.window().toolbar()->itemCommands();
        // 15 is the command of the "Otros" button.
        EXPECT_NE(std::find(commands.begin(), commands.end(), 15), commands.end());
    }
}

// Two conditions act on the table at once, the chooser's own (items for sale) and the user's
// filter. BROCHA shares family 3 with ESMALTE BLANCO but is bought only, so it shows up as soon as
// either operation drops the chooser's condition.
TEST_F(ItemWindows, TheRecordFilterPicksFamiliesAndKeepsTheChoosersScope) {
    shop.addItem(3, "BROCHA", "B-1");
    shop.items().FAMILIA(3);
    shop.items().TIPO("C");  // bought only: never offered for a sale
    ItemList list(nullptr, true, false, "V", 0);
    VARTICULOS& logic = list.logic();
    data::FARTICULOS& items = shop.items();
    const auto listed = [&items] {
        std::vector<double> numbers;
        for (items.GOTOP(); !items.EOF_(); items.SKIP()) numbers.push_back(items.NUMERO());
        return numbers;
    };
    // A field without a chooser of its own gives an empty function. For the family the function
    // opens the family chooser and returns the chosen numbers as text.
    EXPECT_FALSE(logic.filterChoice("NOMBRE"));
    const auto choose = logic.filterChoice("FAMILIA");
    ASSERT_TRUE(choose);
    test::whenModalShows([](QWidget* shown) {
        auto* chooser = dynamic_cast<VFAMILIAS*>(shown);
        ASSERT_NE(chooser, nullptr);
        chooser->select(3);
        // In a chooser, EDITAR marks the selected family instead of opening it for changes.
        chooser->EDITAR();
        chooser->COMANDO(ui::Cmd::Accept);
    });
    const std::optional<std::string> families = choose();
    ASSERT_EQ(families, "3");
    printing::CLFILTRO* filter = logic.OFILTRO();
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->APLICA({"", {{"FAMILIA", printing::Comparison::OneOf, *families}}}));
    EXPECT_EQ(listed(), (std::vector<double>{2})) << "the brush is not for sale";
    // Showing everything removes the user's filter only. Both items for sale come back in name
    // order, and the chooser's own condition still holds.
    filter->MOSTRARTODOS();
    EXPECT_EQ(listed(), (std::vector<double>{2, 1})) << "by name, still without the brush";
}

TEST_F(ItemWindows, HeaderClicksOrderTheListAndTickEveryItem) {
    ItemList list(nullptr, true, false, "", 0, true);
    VARTICULOS& logic = list.logic();
    data::FARTICULOS& items = shop.items();
    // Each header switches to the index of its column. PVENTA has no index, so the click leaves
    // the order of the click before, 6. NOMBRE comes last because the steps below count on the
    // name order.
    const struct {
        const char* column;
        int order;
    } cases[] = {{"CODIGO", 4}, {"PROVEEDOR", 3}, {"FAMILIA", 6}, {"PVENTA", 6}, {"NOMBRE", 2}};
    for (const auto& c : cases) {
        logic.GRIDCAMBIAORDEN(Symbol("DLV"), Symbol(c.column));
        EXPECT_EQ(items.INDEXORD(), c.order) << c.column;
    }
    items.GOTOP();
    items.SKIP();  // TORNILLO M4, item 1
    logic.tick();
    shop.company.ui.answerPopup(3);  // "Invertir marcas"
    logic.GRIDCAMBIAORDEN(Symbol("DLV"), Symbol("ELEGIDO"));
    // Item 1 was the only one ticked, so inverting leaves item 2 alone.
    EXPECT_EQ(logic.AELEGIDOS(), (std::vector<double>{2}));
    EXPECT_EQ(items.INDEXORD(), 0) << "record order";
    shop.company.ui.answerPopup(1);  // "Marcar todos"
    logic.ELIGEGLOBAL();
    // Marking everything keeps the ticks already made in their place and adds the missing ones
    // behind: item 2 first, then item 1, which is not their order by number.
    EXPECT_EQ(logic.AELEGIDOS(), (std::vector<double>{2, 1}));
}

// The box states a value, ticked or not, while the space bar turns the tick over. Writing the same
// value twice must therefore change nothing.
TEST_F(ItemWindows, TheTickColumnsBoxTicksAnItemOnce) {
    ItemList list(nullptr, true, false, "", 0, true);
    VARTICULOS& logic = list.logic();
    const std::shared_ptr<ui::GridDefinitions> columns = VARTICULOS::columns(true);
    const ui::GridDefinition& tick = columns->front();
    EXPECT_EQ(tick.DLV_EDICION, ui::GridEdit::Switch);
    EXPECT_EQ(tick.DLV_ALINEACION, ui::GridAlign::CheckBox);
    data::FARTICULOS& items = shop.items();
    items.GOTOP();
    const std::uint32_t enamel = items.RECNO();
    items.SKIP();
    const std::uint32_t screw = items.RECNO();
    // Cumulative steps, each acting on the result of the one before. Ticking the screw again adds
    // no second entry, unticking the enamel before it was ticked does nothing, and unticking the
    // screw at the end leaves the enamel.
    const struct {
        std::uint32_t record;
        bool on;
        std::vector<double> chosen;
    } steps[] = {{screw, true, {1}},
                 {screw, true, {1}},  // twice: one entry
                 {enamel, false, {1}},
                 {enamel, true, {1, 2}},
                 {screw, false, {2}}};
    for (const auto& step : steps) {
        EXPECT_TRUE(
            logic.GRIDPONVALOR(Symbol("DLV"), step.record, Symbol("ELEGIDO"), Value(step.on)));
        EXPECT_EQ(logic.AELEGIDOS(), step.chosen);
    }
    items.GOTO(enamel);
    EXPECT_TRUE(logic.COLUMNA(Symbol("ELEGIDO")).asLogical());
}

// A search by supplier of a sales document chooses the supplier in a list
// that neither makes nor changes suppliers; cancelled, nothing is listed.
TEST_F(ItemWindows, TheSupplierOfASearchIsChosenWithoutEditing) {
    // A plain list with buttons stands in for the suppliers' list. The factories are emptied again
    // after the call, since they are shared by the whole program.
    parties::partyListFactories().suppliers = [](ui::ListSource& source, data::JSERVER&) {
        return std::make_unique<parties::JDLVCONBOTONES>(source);
    };
    // The checks inside the handler do not run at all if no list opens, so this flag is what
    // proves that the supplier was asked for.
    bool asked = false;
    test::whenModalShows([&asked](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        asked = true;
        for (int command : {int(ui::Cmd::New), int(ui::Cmd::Edit), int(ui::Cmd::Delete)})
            EXPECT_FALSE(list->logic().hasButton(command)) << command;
        list->logic().COMANDO(ui::Cmd::Cancel);
    });
    // A supplier of -1 has the chooser ask which supplier to search by before it lists any item.
    EDICIONARTICULOS(nullptr, true, false, "V", -1);
    parties::partyListFactories() = {};
    EXPECT_TRUE(asked);
    EXPECT_FALSE(core::GR_CONDATOS());
}

// Picks `entry` in the pop-up menu that opens next.
void chooseInPopup(const QString& entry) {
    // The entry is captured by value because the timer fires after this function has returned.
    QTimer::singleShot(0, [entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() != entry) continue;
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        // Closing the menu when the entry is not there lets the blocked call return, and the test
        // then fails on its own checks instead of hanging.
        menu->close();
    });
}

// The single-choice chooser's "Marcar" ticks or unticks what it lists,
// keeping its filter.
TEST_F(ItemWindows, TheSingleChoosersMarkButtonTicksTheListedItems) {
    shop.items().TIPO("C");  // ESMALTE BLANCO, bought only
    ItemList list(nullptr, true, false, "V", 0);
    VARTICULOS& logic = list.logic();
    chooseInPopup(QStringLiteral("Marcar todos"));
    // In the chooser OTROS(1) opens the marks menu. Only TORNILLO M4 is listed for a sale, so
    // marking everything ticks item 1 and leaves the hidden item 2 alone.
    logic.OTROS(1);
    EXPECT_EQ(logic.AELEGIDOS(), (std::vector<double>{1}));
    chooseInPopup(QStringLiteral("Desmarcar todos"));
    logic.OTROS(1);
    EXPECT_TRUE(logic.AELEGIDOS().empty());
}

// With another copy of the program holding the company write lock, a tick
// changes nothing.
TEST_F(ItemWindows, TicksWaitForTheCompanyWriteLock) {
    const test::ProgramState state;
    const std::filesystem::path root = shop.company.root.path();
    // Both folders have to exist before the program is pointed at them and the network control is
    // opened, because the control table lives in the second one.
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "Comun");
    const std::string dataRoot = core::CARPETARAIZ, programFolder = core::CARPETABIN;
    core::setFolders(root.string(), (root / "bin").string());
    core::INIRED(core::NetworkSettings{}).ABRIR();
    {
        // The list and the second opening of the control table live in this block, so both are
        // closed before the network ends and the folders are put back.
        ItemList list(nullptr, true, false, "", 0, true);
        VARTICULOS& logic = list.logic();
        // A second, separate opening of the same control table plays the other copy of the
        // program.
        dbf::DBSERVER other(root / "Comun" / "ControlRed.dbf", true);
        ASSERT_TRUE(other.APPEND());
        other.FIELDPUT("USUARIO", Value(std::string("OTRO")));
        other.FIELDPUT("EMPRESA_BL", Value(0.0));
        other.FIELDPUT("BLOQUEADA", Value(true));
        ASSERT_TRUE(other.COMMIT());
        // The row is written and committed first and then kept locked. The lock stays until the
        // UNLOCK further down.
        ASSERT_TRUE(other.RLOCK(other.RECNO()));
        shop.company.ui.allowUnusedAnswers();
        // A tick that is held back asks whether to try again. Four refusals are queued as a
        // margin, and the line before allows the ones not used.
        for (int i = 0; i < 4; ++i) shop.company.ui.answerNo();  // not tried again
        data::FARTICULOS& items = shop.items();
        items.GOTOP();
        EXPECT_FALSE(
            logic.GRIDPONVALOR(Symbol("DLV"), items.RECNO(), Symbol("ELEGIDO"), Value(true)));
        // Three ways of ticking are tried under the lock: the box, the space bar and the marks
        // menu. None may leave an item ticked.
        logic.GRIDTECLAPULSADA(Symbol("DLV"), ' ', items.RECNO(), Symbol("NOMBRE"));
        shop.company.ui.answerPopup(1);  // "Marcar todos"
        logic.ELIGEGLOBAL();
        EXPECT_TRUE(logic.AELEGIDOS().empty());
        // Only the record lock goes, while the row still says BLOQUEADA. The tick that now
        // succeeds shows that the live lock is what held the others back.
        other.UNLOCK();
        EXPECT_TRUE(
            logic.GRIDPONVALOR(Symbol("DLV"), items.RECNO(), Symbol("ELEGIDO"), Value(true)));
        EXPECT_EQ(logic.AELEGIDOS(), (std::vector<double>{2}));
    }
    // Ends the network before the folders go back, so nothing stays open in the scratch folder.
    core::endNetwork();
    core::setFolders(dataRoot, programFolder);
}

// The condition takes its value from a multiple chooser: the ticked numbers joined with
// semicolons, which is the form the filter's "one of" comparison reads.
TEST_F(ItemWindows, TheItemConditionOfAFilterTakesTheTickedItems) {
    test::whenModalShows([this](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        auto& logic = dynamic_cast<VARTICULOS&>(list->logic());
        data::FARTICULOS& items = shop.items();
        for (items.GOTOP(); !items.EOF_(); items.SKIP())
            logic.GRIDTECLAPULSADA(Symbol("DLV"), ' ', items.RECNO(), Symbol("NOMBRE"));
        items.GOTOP();  // "Elegir" needs a current item
        logic.COMANDO(ui::Cmd::Accept);
    });
    EXPECT_EQ(itemFilterValues(nullptr), "2;1") << "in the order ticked";
    // The chooser's global result has already been consumed, so a caller that looks at it later
    // does not find these items.
    EXPECT_FALSE(core::GR_CONDATOS());
    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<ui::JDLV*>(shown)->logic().COMANDO(ui::Cmd::Cancel); });
    // A cancelled chooser gives no value at all, which a caller can tell apart from an empty text.
    EXPECT_EQ(itemFilterValues(nullptr), std::nullopt);
}

// Adds a type of the kind "R" under a given number. Nothing is added for the purchase kind, and
// the editor test counts on that kind having no types.
void addVatType(test::CommerceCompany& shop, double number, const char* text) {
    auto& types = *shop.company.registry.N<data::FIVA>(data::kTiposIva);
    EXPECT_TRUE(types.APPEND());
    types.FIELDPUT("TIPO", Value("R"));
    types.FIELDPUT("NUMERO", Value(number));
    types.FIELDPUT("TEXTO", Value(text));
}

// Text of the named label. A label that does not exist gives "(none)", so a wrong name fails the
// comparison with a readable text instead of reading through a null pointer.
QString shownText(QWidget& dialog, const char* name) {
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(none)");
}

// The VAT type change chooses in the VAT types list: the old type without
// editing, the new one with it.
TEST_F(ItemWindows, TheVatTypeChangeChoosesInTheVatTypesList) {
    addVatType(shop, 1, "GENERAL");
    addVatType(shop, 3, "REDUCIDO");
    std::vector<std::pair<std::string, bool>> opened;
    // Replaces the service that opens the VAT types list and notes each call. It answers type 1
    // when editing is not allowed and type 3 when it is, so the old and the new type come out
    // different.
    parties::partyWindowServices().chooseVatType = [&opened](QWidget*, const std::string& kind,
                                                             bool editing) {
        opened.emplace_back(kind, editing);
        const Value type = invoicing::LEEIVA("R", editing ? 3 : 1);
        // A type that is not on file is read as something other than an array, and the service
        // then answers that nothing was chosen.
        return type.isArray() ? std::optional<runtime::Array>(*type.asArray()) : std::nullopt;
    };
    ItemList list(nullptr, true, true, "", 0);
    shop.company.ui.answerYes().answerYes();  // "¿ Comenzamos ?", "¿ Procedemos al cambio ?"
    list.logic().OTROS(24);                   // "Cambios globales", VAT types "De venta"
    parties::partyWindowServices().chooseVatType = {};
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, bool>>{{"R", false}, {"R", true}}));
    const std::vector<std::string> asked =
        shop.company.ui.texts(test::ScriptedUserInterface::What::Ask);
    ASSERT_FALSE(asked.empty());
    // The last question must name the new type, so the user confirms the change that is about to
    // be made.
    EXPECT_NE(asked.back().find("REDUCIDO"), std::string::npos) << asked.back();
}

// A price or discount change asks its value over the list, in an empty
// field of ten places with two decimals that takes a sign.
TEST_F(ItemWindows, APriceChangeAsksItsValueInAnEmptyFieldOverTheList) {
    // The test runs as an administrator of the network for this change. The network is ended as
    // soon as the change is done.
    core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    // Item 1 gets a purchase price of 10 and item 2 one of 20, so the change can be checked on two
    // different amounts.
    for (items.GOTOP(); !items.EOF_(); items.SKIP()) items.PCOMPRA(items.NUMERO() * 10);
    ItemList list(nullptr, true, true, "", 0);
    QWidget* owner = nullptr;
    std::string title, prompt, picture;
    QString shown;
    test::whenModalOf<ui::VJLEE>([&](ui::VJLEE& d) {
        owner = d.parentWidget();
        title = platform::fromQString(d.windowTitle());
        prompt = platform::fromQString(d.control<QLabel>(100)->text());
        picture = d.field()->PICTURE();
        shown = d.field()->text();
        // The caret goes to the first place so that the sign and the digits are typed from the
        // start of the field, which shows no digits yet.
        d.field()->setCursorPosition(0);
        QTest::keyClicks(d.field(), "-10");
        QTest::keyClick(d.field(), Qt::Key_Return);
    });
    // Two answers in the order they are asked: No to the warning, which means going on, and Yes to
    // the change itself.
    shop.company.ui.answerNo().answerYes();  // the dangerous-operation warning: going on
    list.logic().OTROS(14);                  // "Cambios globales", purchase prices
    core::endNetwork();
    EXPECT_EQ(owner, &list.window());
    EXPECT_EQ(title, "Cambio de precios de compra");
    EXPECT_EQ(prompt, runtime::w1252("Porcentaje de incremento o reducción :"));
    EXPECT_EQ(picture, "9999999.99");
    EXPECT_FALSE(std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); }))
        << "no 0 in the field: " << shown.toStdString();
    const std::vector<std::string> asked =
        shop.company.ui.texts(test::ScriptedUserInterface::What::Ask);
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(asked.back().find("Cambio de precios de compra (-10.00%)"), std::string::npos)
        << asked.back();
    // The list left the table in name order, where item 2 comes first. By number the prices read
    // 10 - 10 % = 9 and then 20 - 10 % = 18.
    items.SETORDER(1);
    items.GOTOP();
    EXPECT_DOUBLE_EQ(items.PCOMPRA(), 9) << "lowered by 10 %";
    items.SKIP();
    EXPECT_DOUBLE_EQ(items.PCOMPRA(), 18);
}

// A new item and an item edited open with the caret in the code.
TEST_F(ItemWindows, TheEditorOpensOnTheCode) {
    // Record 0 opens the editor for a new item, record 1 for an existing one.
    for (std::uint32_t record : {0u, 1u}) {
        VEARTICULOS dialog(nullptr);
        dialog.DBF2VARIABLES_(record);
        dialog.SETUP(28);
        dialog.show();
        // A widget takes the keyboard focus only in an active window, and the pending events must
        // be processed before the focus can be read.
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr) << record;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "ODCCODIGO") << record;
    }
}

// One item goes through the whole editor: label inherited from the parent family, default and
// chosen VAT type, typed texts, saving, and then a copy that is refused. The VAT types are added
// before the dialog is built, so the default type already has a name to show.
TEST_F(ItemWindows, TheEditorShowsTheFamilyLabelsAndSavesAnItem) {
    addVatType(shop, 1, "GENERAL");
    addVatType(shop, 3, "REDUCIDO");
    VEARTICULOS dialog(nullptr);
    dialog.DBF2VARIABLES_(1);
    dialog.SETUP(28);
    EXPECT_EQ(dialog.family(), 2);
    // Row 2 of the characteristics has index 1. Column 1 holds the label and column 2 the item's
    // value.
    EXPECT_EQ(dialog.characteristics()->item(1, 1)->text(), QStringLiteral("Material"))
        << "the parent's label";
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vearticulos")));
    auto* vatDefault = dialog.findChild<QCheckBox*>(QStringLiteral("ODCDEFIVAV"));
    ASSERT_NE(vatDefault, nullptr);
    EXPECT_TRUE(vatDefault->isChecked()) << "type 0 follows the default";
    EXPECT_EQ(shownText(dialog, "ODCIVAV"), QStringLiteral("Por defecto : GENERAL"));
    auto* search = dialog.findChild<QPushButton*>(QStringLiteral("OCCBUSCARIVAV"));
    // The search button appears only while the type is not the default one, so it is checked on
    // both sides of unticking the box.
    EXPECT_TRUE(search->isHidden());
    vatDefault->setChecked(false);
    EXPECT_EQ(shownText(dialog, "ODCIVAV"), QStringLiteral("GENERAL")) << "the default, named";
    EXPECT_FALSE(search->isHidden());
    test::whenModalShows([this](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        auto& types = *shop.company.registry.N<data::FIVA>(data::kTiposIva);
        // The list that opens works on this same table, so moving the table chooses the row that
        // the accept command takes.
        types.GOTOP();
        types.SKIP();  // type 3
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    search->click();
    EXPECT_EQ(shownText(dialog, "ODCIVAV"), QStringLiteral("REDUCIDO"));
    EXPECT_EQ(shownText(dialog, "ODCIVAC"), QStringLiteral(""))
        << "a kind without types shows nothing";
    // Row index 1 is characteristic 2, which is how the value is read back after saving.
    dialog.characteristics()->item(1, 2)->setText(QStringLiteral("ACERO"));
    for (const auto& [name, typed] :
         {std::pair{"ODCNOMBRE", "TORNILLO M5"}, std::pair{"ODCCODIGO", "Tor-m5"}}) {
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(typed));
    }
    dialog.COMANDO(ui::Cmd::Accept);
    // The record that was written: the same item 1, not a new one.
    EXPECT_EQ(dialog.NUEVORECNO, 1);
    EXPECT_EQ(runtime::rtrim(LEEARTICULO(1, item::kCodigo).asString()), "TOR-M5")
        << "a code is kept in capitals, as the documents type it";
    EXPECT_EQ(LEEARTCARACTERISTICAS(1), (Characteristics{{2, "ACERO"}}));
    EXPECT_EQ(runtime::rtrim(LEEARTICULO(1, item::kNombre).asString()), "TORNILLO M5");
    EXPECT_EQ(LEEARTICULO(1, item::kTipoIvaV).asNumber(), 3);
    EXPECT_EQ(LEEARTICULO(1, item::kTipoIvaC).asNumber(), 0);

    // A copy starts with the data of item 1 but has no record of its own, so accepting it would
    // add an item. Its code is still that of the model, and the save stops there with the message.
    VEARTICULOS copy(nullptr);
    copy.COPIA_(1);
    copy.SETUP(28);
    EXPECT_EQ(copy.record(), 0u);
    shop.company.ui.allowUnusedAnswers();
    copy.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              runtime::w1252("Este código está repetido en el artículo TORNILLO M5"));
}

// The decimals are set before the dialog is built, because the fields take their pictures from
// them. Three for prices shows 0.25 as 0,250, and one for quantities shows the minimum as 0,0.
TEST_F(ItemWindows, TheEditorsFieldsTakeWhatTheirPicturesAllow) {
    settings::RPARAMETROS& company = settings::companySettings();
    const long prices = company.DECPRECIOS, quantities = company.DECCANTIDADES;
    company.DECPRECIOS = 3;
    company.DECCANTIDADES = 1;
    VEARTICULOS dialog(nullptr);
    dialog.DBF2VARIABLES_(1);  // TORNILLO M4, sold at 0.25
    dialog.SETUP(28);
    const auto field = [&dialog](const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    EXPECT_EQ(field("ODCPVENTA")->text().trimmed(), QStringLiteral("0,250"))
        << "the price with the company's price decimals";
    EXPECT_EQ(field("ODCMINIMO")->text().trimmed(), QStringLiteral("0,0"))
        << "the minimum with its quantity decimals";
    // {field, typed, shown}
    const std::tuple<const char*, QString, QString> typed[] = {
        {"ODCCODIGO", QStringLiteral("tor-m4 abcdefghijklmnopq"),
         QStringLiteral("TOR-M4 ABCDEFGHIJKLM")},
        {"ODCNOMBRE", QStringLiteral("Tornillo ") + QString(130, QLatin1Char('x')),
         QStringLiteral("Tornillo ") + QString(119, QLatin1Char('x'))},
        {"ODCEAN13", QStringLiteral("84a12345b67890123"), QStringLiteral("8412345678901")},
        {"ODCUBICACION", QStringLiteral("pasillo 3"), QStringLiteral("PASILLO 3")},
        {"ODCDCTOVENTA", QStringLiteral("150"), QStringLiteral("15,00")},
        {"ODCDCTOCOMPRA2", QStringLiteral("7x"), QStringLiteral("7,00")},
    };
    // What is typed beyond a picture is dropped key by key. The code keeps 20 characters in
    // capitals and the name 128 (9 + 119). Of the EAN the letters go and the first 13 digits stay.
    // 150 becomes 15,00 because a discount has only two places before the decimals.
    for (const auto& [name, keys, shown] : typed) {
        QLineEdit* edit = field(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, keys);
        EXPECT_EQ(edit->text().trimmed(), shown) << name;
    }
    QTableWidget* grid = dialog.characteristics();
    EXPECT_EQ(grid->currentColumn(), 2) << "the value is typed into";
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
    // Opens the real cell editor, because the limit on the length belongs to that editor and not
    // to the grid.
    grid->setCurrentCell(4, 2);
    grid->editItem(grid->item(4, 2));
    auto* cell = grid->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->maxLength(), 20) << "a value holds 20 characters";
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vearticulos_typed")));
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(runtime::rtrim(LEEARTICULO(1, item::kCodigo).asString()), "TOR-M4 ABCDEFGHIJKLM");
    EXPECT_EQ(runtime::rtrim(LEEARTICULO(1, item::kEan13).asString()), "8412345678901");
    EXPECT_EQ(LEEARTICULO(1, item::kDcto).asNumber(), 15) << "a discount past 99.99 is refused";
    EXPECT_EQ(LEEARTICULO(1, item::kPcdcto2).asNumber(), 7);
    // Showing the price with three decimals and saving it again must leave the stored 0.25
    // unchanged.
    EXPECT_DOUBLE_EQ(LEEARTICULO(1, item::kPventa).asNumber(), 0.25);
    company.DECPRECIOS = prices;
    company.DECCANTIDADES = quantities;
}

// Enter as a key that moves between fields starts off and is turned on by leaving the notes, so
// the order of the steps matters: a first Enter before the notes are visited, one inside them, and
// one after.
TEST_F(ItemWindows, EnterMovesToTheNextFieldOnlyOnceTheNotesAreLeft) {
    VEARTICULOS dialog(nullptr);
    dialog.DBF2VARIABLES_(1);
    dialog.SETUP(28);
    dialog.show();
    dialog.activateWindow();
    // The focus checks below mean something only once the window is really the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("ODCCODIGO"));
    auto* notes = dialog.findChild<QPlainTextEdit*>(QStringLiteral("ODCNOTAS"));
    ASSERT_TRUE(code && notes);
    EXPECT_EQ(QApplication::focusWidget(), code) << "the dialog opens on the code";
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), code) << "the mode starts off";
    notes->setFocus();
    notes->setPlainText(QStringLiteral("uno"));
    notes->moveCursor(QTextCursor::End);
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("uno\n")) << "Enter makes a line in the notes";
    EXPECT_FALSE(dialog.enterMoves());
    code->setFocus();
    EXPECT_TRUE(dialog.enterMoves()) << "leaving the notes turns it on";
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), code) << "Enter moves to the next field";
    // Enter must also not reach a default button, which would close the dialog with a result.
    EXPECT_EQ(dialog.result(), 0) << "and does not end the dialog";
}

// The first sale discount belongs to the item and is replaced only after a Yes, while the others
// are rebuilt from the family. Family 2 has no discount of its own, so the 10 % comes from its
// parent, family 1.
TEST_F(ItemWindows, TheEditorRebuildsTheSaleDiscountsFromTheFamily) {
    shop.items().SETORDER(1);
    shop.items().GOTOP();
    shop.items().DCTO(4);
    shop.items().DCTO2(3);
    VEARTICULOS dialog(nullptr);
    dialog.DBF2VARIABLES_(1);
    dialog.SETUP(28);
    const auto edit = [&dialog](const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text().trimmed();
    };
    // Discounts compound: 1 - 0.96 x 0.97 = 0.0688.
    EXPECT_EQ(shownText(dialog, "ODCDCTOTOTALVENTA"), QStringLiteral("6.88 %"));
    shop.company.ui.answerNo();
    dialog.REHACERDCTOS();
    // After a No the item's own 4 % stays first, the parent's 10 % replaces the 3 % in second
    // place, and the total is 1 - 0.96 x 0.90 = 0.136.
    EXPECT_EQ(edit("ODCDCTOVENTA"), QStringLiteral("4,00")) << "the first kept";
    EXPECT_EQ(edit("ODCDCTOVENTA2"), QStringLiteral("10,00")) << "the parent's discount";
    EXPECT_EQ(edit("ODCDCTOVENTA3"), QStringLiteral("0,00"));
    EXPECT_EQ(shownText(dialog, "ODCDCTOTOTALVENTA"), QStringLiteral("13.60 %"));
    shop.company.ui.answerYes();
    dialog.REHACERDCTOS();
    // After a Yes the family's 10 % takes the first place itself, so nothing is left for the
    // second.
    EXPECT_EQ(edit("ODCDCTOVENTA"), QStringLiteral("10,00"));
    EXPECT_EQ(edit("ODCDCTOVENTA2"), QStringLiteral("0,00"));

    // Without a family there is nothing to rebuild from: a message says so and the discounts stay
    // as they were.
    dialog.findChild<QPushButton*>(QStringLiteral("OCCQUITARFAMILIA"))->click();
    dialog.REHACERDCTOS();
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              "Falta determinar la familia");
    EXPECT_EQ(edit("ODCDCTOVENTA"), QStringLiteral("10,00")) << "nothing changes";
}

// "Recalcular" recounts the item in the wait box and shows the new figures,
// each followed by a space.
TEST_F(ItemWindows, TheEditorRecountsTheItemInAWaitBox) {
    VEARTICULOS dialog(nullptr);
    dialog.DBF2VARIABLES_(1);  // TORNILLO M4: 20 bought, 5 sold, not counted yet
    dialog.SETUP(28);
    // A count of zero shows as blank, leaving only the space that follows the figure.
    EXPECT_EQ(shownText(dialog, "ODCQCOMPRAS"), QStringLiteral(" "));
    dialog.RECALCULAR();
    using What = test::ScriptedUserInterface::What;
    EXPECT_EQ(shop.company.ui.texts(What::WaitText),
              (std::vector<std::string>{"Recalculando stock..."}));
    // The wait box must be closed exactly once, or it would stay over the dialog.
    EXPECT_EQ(shop.company.ui.texts(What::WaitClose).size(), 1u);
    EXPECT_EQ(shownText(dialog, "ODCQINVENT"), QStringLiteral(" "));
    EXPECT_EQ(shownText(dialog, "ODCQCOMPRAS"), QStringLiteral("20 "));
    EXPECT_EQ(shownText(dialog, "ODCQVENTAS"), QStringLiteral("5 "));
    EXPECT_EQ(shownText(dialog, "ODCQSTOCK"), QStringLiteral("15 "));
    EXPECT_DOUBLE_EQ(shop.counters(1).purchases, 20);
    EXPECT_DOUBLE_EQ(shop.counters(2).purchases, 0) << "only the item edited";
}

// Follows one item through a mark, three family choices and the save. The first choice is
// declined, the second accepted, and the third has no discounts to offer.
TEST_F(ItemWindows, TheEditorKeepsTheMarkAndOffersTheNewFamilysDiscounts) {
    const std::vector<settings::Marca> saved = settings::programSettings().MARCAS;
    settings::programSettings().MARCAS = {
        {common::CLAVESEGUNDBF(data::kArticulos), "A", "OFERTA", 0}};
    VEARTICULOS dialog(nullptr);
    dialog.DBF2VARIABLES_(2);  // ESMALTE BLANCO, family PINTURA
    dialog.SETUP(28);
    auto* mark = dialog.findChild<QComboBox*>(QStringLiteral("ODCMARCA"));
    ASSERT_NE(mark, nullptr);
    // Index 1 picks the only mark defined, since the entry before the marks stands for none.
    mark->setCurrentIndex(1);
    const auto first = [&dialog] {
        return dialog.findChild<QLineEdit*>(QStringLiteral("ODCDCTOVENTA"))->text().trimmed();
    };
    shop.company.ui.answerNo();  // "¿ Rehacemos descuentos en base a la familia ?"
    dialog.PONFAMILIA(2, true);
    EXPECT_EQ(first(), QStringLiteral("0,00"));
    shop.company.ui.answerYes().answerYes();  // and the first discount too
    // Choosing the same family again still asks, although the family does not change.
    dialog.PONFAMILIA(2, true);
    EXPECT_EQ(first(), QStringLiteral("10,00"));
    // Family PINTURA brings no discounts, so nothing is asked and the 10 % taken before stays, as
    // the stored item shows at the end.
    dialog.PONFAMILIA(3, true);  // no discounts: no question
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(shop.items().MARCA(), "A");
    EXPECT_EQ(LEEARTICULO(2, item::kDcto).asNumber(), 10);
    settings::programSettings().MARCAS = saved;
}

TEST_F(ItemWindows, AnItemWithoutANameIsRefusedWithTheFocusOnTheName) {
    VEARTICULOS dialog(nullptr);
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(28);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("ODCCODIGO"));
    // The focus is left in the code, a field that is filled in, so that finding it in the name
    // afterwards must come from the refusal.
    code->setFocus();
    QTest::keyClicks(code, "N-1");
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              runtime::w1252("Falta el nombre del artículo"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ODCNOMBRE"));
    EXPECT_EQ(dialog.NUEVORECNO, 0);
    EXPECT_EQ(shop.items().RECCOUNT(), 2u) << "nothing written";
}

// The stored mark shows when an item opens and stays through its save, and
// a copy takes its model's.
// Opens item `record` in `dialog`, or a copy of it coded "E-2".
void openItem(VEARTICULOS& dialog, std::uint32_t record, bool copy) {
    // The code of a copy is typed over because an accept refuses a code that another item already
    // has.
    if (copy) {
        dialog.COPIA_(record);
        auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("ODCCODIGO"));
        code->selectAll();
        QTest::keyClick(code, Qt::Key_Delete);
        QTest::keyClicks(code, "E-2");
    } else {
        dialog.DBF2VARIABLES_(record);
    }
    dialog.SETUP(28);
}

// Runs the same checks on the item itself and on a copy of it. The combo must open on the stored
// mark, and accepting without touching it must write that mark again and not clear it.
TEST_F(ItemWindows, AnItemsStoredMarkOpensAndIsSavedAgain) {
    const std::vector<settings::Marca> saved = settings::programSettings().MARCAS;
    settings::programSettings().MARCAS = {
        {common::CLAVESEGUNDBF(data::kArticulos), "A", "OFERTA", 0},
        {common::CLAVESEGUNDBF(data::kArticulos), "B", "SALDO", 0}};
    shop.items().GOTO(2);
    shop.items().MARCA("B");
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        VEARTICULOS dialog(nullptr);
        openItem(dialog, 2, copy);
        auto* mark = dialog.findChild<QComboBox*>(QStringLiteral("ODCMARCA"));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->currentText().toStdString(), "SALDO");
        // Saving a new item asks whether to go on entering items, and No ends it. Saving an
        // existing item does not ask.
        if (copy) shop.company.ui.answerNo();  // "¿ Seguimos introduciendo artículos ?"
        dialog.COMANDO(ui::Cmd::Accept);
        ASSERT_GT(dialog.NUEVORECNO, 0);
        // Reads the record just written: item 2 itself in the first round, the new item in the
        // second.
        shop.items().GOTO(static_cast<std::uint32_t>(dialog.NUEVORECNO));
        EXPECT_EQ(shop.items().MARCA(), "B");
    }
    EXPECT_EQ(shop.items().RECCOUNT(), 3u) << "the copy is a new item";
    settings::programSettings().MARCAS = saved;
}

// What is still being typed in a grid's cell when the dialog is accepted is
// saved with the rest.
TEST_F(ItemWindows, AValueBeingTypedInAGridIsKeptByTheAccept) {
    VEARTICULOS item(nullptr);
    item.DBF2VARIABLES_(1);
    item.SETUP(28);
    item.show();
    QTableWidget* values = item.characteristics();
    values->setCurrentCell(3, 2);
    // The editor is left open on purpose: no Enter and no change of cell, so only the accept can
    // move the text into the grid.
    values->editItem(values->item(3, 2));
    auto* cell = values->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    QTest::keyClicks(cell, " ROJO ");
    item.COMANDO(ui::Cmd::Accept);
    // Row index 3 is characteristic 4, and the blanks typed at both ends are gone.
    EXPECT_EQ(LEEARTCARACTERISTICAS(1), (Characteristics{{4, "ROJO"}}));

    FamilyTree tree;
    tree.load();
    // Opens family 3, which has no parent and so no inherited labels in its grid.
    VEFAMILIAS family(nullptr, tree, 3, 0);
    family.show();
    QTableWidget* labels = family.labels();
    labels->setCurrentCell(6, 1);
    labels->editItem(labels->item(6, 1));
    auto* label = labels->findChild<QLineEdit*>();
    ASSERT_NE(label, nullptr);
    QTest::keyClicks(label, "Largo");
    family.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(family.result());
    // Row index 6 is label 7, and the flag marks it as the family's own.
    EXPECT_EQ(family.result()->labels, (CharacteristicLabels{{7, "Largo", true}}));
}

// The item's values and the family's labels: typed into their column,
// which is as wide as its characters, kept without blanks at either end,
// and Enter going down a row after each.
TEST_F(ItemWindows, TheCharacteristicGridsTakeTrimmedValuesAndGoDown) {
    VEARTICULOS item(nullptr);
    item.DBF2VARIABLES_(1);
    item.SETUP(28);
    FamilyTree tree;
    tree.load();
    VEFAMILIAS family(nullptr, tree, 3, 0);
    // {grid, typed column, characters wide, longest value}
    const std::tuple<QDialog*, QTableWidget*, int, int, int> grids[] = {
        {&item, item.characteristics(), 2, 19, 20}, {&family, family.labels(), 1, 30, 40}};
    // The same checks serve both grids, which differ only in the column typed into, its width and
    // the length it allows.
    for (const auto& [dialog, grid, column, wide, longest] : grids) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        EXPECT_EQ(grid->currentRow(), 0) << "the grid opens on row 1";
        EXPECT_EQ(grid->currentColumn(), column);
        const int character = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        // The width is counted in zeros of the grid's own font plus a margin of 8 pixels, so it
        // follows the font of the machine.
        EXPECT_EQ(grid->columnWidth(column), wide * character + 8);
        EXPECT_FALSE(grid->horizontalHeader()->stretchLastSection());
        // Row index 5 tests the move down. Row index 19 is the last of the 20 rows, where Enter
        // has nowhere to go and the cursor stays.
        for (const int row : {5, 19}) {
            grid->setCurrentCell(row, column);
            grid->editItem(grid->item(row, column));
            // Asks the grid for the editor of the current cell, so that one left over from the row
            // before cannot be taken for it.
            auto* cell = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->maxLength(), longest);
            QTest::keyClicks(cell, "  Rosca  ");
            QTest::keyClick(cell, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(grid->item(row, column)->text(), QStringLiteral("Rosca")) << row;
            EXPECT_EQ(grid->currentRow(), std::min(row + 1, 19)) << "the last row stays";
            EXPECT_EQ(grid->currentColumn(), column);
        }
    }
    // Moves away from the first row so that its return there can only come from the change of
    // family.
    item.characteristics()->setCurrentCell(6, 2);
    item.PONFAMILIA(3);
    EXPECT_EQ(item.characteristics()->currentRow(), 0) << "a new family goes to row 1";
}

TEST_F(ItemWindows, TheEditorsSearchAndClearButtonsShowPictures) {
    VEARTICULOS dialog(nullptr);
    dialog.DBF2VARIABLES_(1);
    // SETUP is not called here, so the pictures must be in place without it.
    for (const char* name : {"OCCBUSCARFAMILIA", "OCCQUITARFAMILIA", "OCCBUSCARPROVEEDOR",
                             "OCCQUITARPROVEEDOR", "ODCDEFOPV"}) {
        auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_TRUE(button->text().isEmpty()) << name;
    }
}

// The family editor is opened from inside the item dialog and deletes the very family shown there.
// On return the dialog must have let go of number 3, or the save would store a family that no
// longer exists.
TEST_F(ItemWindows, AFamilyDeletedInTheFamilyEditorLeavesTheItemWithout) {
    VEARTICULOS dialog(nullptr);
    dialog.DBF2VARIABLES_(2);  // ESMALTE BLANCO, family PINTURA
    dialog.SETUP(28);
    test::whenModalShows([this](QWidget* shown) {
        auto* editor = dynamic_cast<VFAMILIAS*>(shown);
        ASSERT_NE(editor, nullptr);
        editor->select(3);
        shop.company.ui.answerYes();  // "¿ Borramos : PINTURA ?"
        editor->BORRAR();
        // Accepting the editor stores the tree without PINTURA before the item dialog looks at its
        // family again.
        editor->COMANDO(ui::Cmd::Accept);
    });
    dialog.findChild<QPushButton*>(QStringLiteral("OCCEDITARFAMILIAS"))->click();
    EXPECT_EQ(dialog.family(), 0);
    // With no family the label keeps only the two blanks that stand before a name.
    EXPECT_EQ(shownText(dialog, "ODCFAMILIA"), QStringLiteral("  "));
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(LEEARTICULO(2, item::kFamilia).asNumber(), 0);
}

// An item whose family or supplier was deleted (numbers 7 and 9 name none)
// opens without them and is saved without them, so it never joins a later
// family 7 or supplier 9; the family and supplier that still exist stay.
TEST_F(ItemWindows, AnItemOfADeletedFamilyOrSupplierIsSavedWithout) {
    // Supplier 4 exists for the second case only, as the counterpart of the deleted supplier 9.
    auto& suppliers = *shop.company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    ASSERT_TRUE(suppliers.APPEND());
    suppliers.NUMERO(4);
    suppliers.NOMBRE("SUMINISTROS CUATRO");
    const struct {
        double family, supplier;
        int familyShown;
        double supplierShown;
        QString familyText, supplierText;
    } cases[] = {{7, 9, 0, 0, QStringLiteral("  "), QStringLiteral("  ")},
                 {3, 4, 3, 4, QStringLiteral("  PINTURA"), QStringLiteral("  SUMINISTROS CUATRO")}};
    for (const auto& c : cases) {
        for (const bool copy : {false, true}) {
            SCOPED_TRACE(testing::Message() << "family " << c.family << " copy " << copy);
            // Record 2 is reached and its numbers written again in each round, because the save
            // before may have cleared them and left the table on another record.
            shop.items().GOTO(2);
            shop.items().FAMILIA(c.family);
            shop.items().PROVEEDOR(c.supplier);
            VEARTICULOS dialog(nullptr);
            openItem(dialog, 2, copy);
            EXPECT_EQ(dialog.family(), c.familyShown);
            EXPECT_EQ(dialog.supplier(), c.supplierShown);
            EXPECT_EQ(shownText(dialog, "ODCFAMILIA"), c.familyText);
            EXPECT_EQ(shownText(dialog, "ODCPROVEEDOR"), c.supplierText);
            if (copy) shop.company.ui.answerNo();  // "¿ Seguimos introduciendo artículos ?"
            dialog.COMANDO(ui::Cmd::Accept);
            ASSERT_GT(dialog.NUEVORECNO, 0);
            // Reads what was stored, not what was shown: zeros for the numbers that name nothing,
            // 3 and 4 for those that still exist.
            shop.items().GOTO(static_cast<std::uint32_t>(dialog.NUEVORECNO));
            EXPECT_EQ(shop.items().FAMILIA(), c.familyShown);
            EXPECT_EQ(shop.items().PROVEEDOR(), c.supplierShown);
            // The next copy is typed with the same code.
            if (copy) shop.items().CODIGO("E-2 " + std::to_string(dialog.NUEVORECNO));
        }
    }
}

// Works on the tree in memory, moves families by selecting one and dropping it on another, and
// reads the stored families again after the accept.
TEST_F(ItemWindows, TheFamilyTreeEditsMovesAndSaves) {
    VFAMILIAS editor(nullptr);
    editor.SETUP(0);
    QTreeWidget* tree = editor.view();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
    // The text of a family carries its discount and, in short, the kind of discount.
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("FERRETERIA (10% Ac)"));
    editor.show();
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("vfamilias")));
    editor.select(3);
    editor.drop(1, FamilyTree::Drop::FirstChild);
    // The tree is built again after a move: its items are new ones.
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("PINTURA"));
    shop.company.ui.allowUnusedAnswers();
    // Two moves that cannot be: family 2 dropped on itself, and family 1 dropped on family 3,
    // which by now hangs from it. Both would cut a branch loose from the root.
    editor.select(2);
    editor.drop(2, FamilyTree::Drop::LastChild);
    editor.select(1);
    editor.drop(3, FamilyTree::Drop::LastChild);
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              "No es posible hacer este movimiento");
    editor.COMANDO(ui::Cmd::Accept);
    // A new object reads the families from the table, so this checks the saved parent and not the
    // one in the editor.
    CLFAMILIAS families;
    EXPECT_EQ(families.find(3)->parent, 1);
}

// The family dialog: the ancestors' rows locked (the farther ancestor's
// label over the nearer one's), its name in capitals as typed and its
// discount through the "99.99" picture, and what an accept hands back.
TEST_F(ItemWindows, TheFamilyDialogLocksTheAncestorsRowsAndHandsBackItsOwn) {
    // Row 2 now has a label in both ancestors, Medida in family 2 and Material in family 1, so the
    // grid can show which of them wins.
    addLabel(2, 1, "Color");
    addLabel(2, 2, "Medida");
    addLabel(1, 5, "Peso");
    FamilyTree tree;
    tree.load();
    // Number 0 makes a new family, here under family 2, whose own parent is family 1. Both are
    // ancestors of the new one.
    VEFAMILIAS dialog(nullptr, tree, 0, 2);
    QTableWidget* grid = dialog.labels();
    // Takes the row as the user counts it, from 1. A row is locked when its label cell cannot be
    // edited.
    const auto locked = [grid](int row) {
        return !(grid->item(row - 1, 1)->flags() & Qt::ItemIsEditable);
    };
    EXPECT_EQ(grid->item(1 - 1, 1)->text(), QStringLiteral("Color"));
    EXPECT_EQ(grid->item(2 - 1, 1)->text(), QStringLiteral("Material"));
    EXPECT_EQ(grid->item(5 - 1, 1)->text(), QStringLiteral("Peso"));
    for (int row = 1; row <= 20; ++row)
        EXPECT_EQ(locked(row), row == 1 || row == 2 || row == 5) << row;
    // A locked row has a darker colour while it is the current one and the light one otherwise.
    // Moving to row 4 and back compares row 5 in both states.
    grid->setCurrentCell(4, 1);
    EXPECT_EQ(grid->item(5 - 1, 1)->background().color(), QColor(141, 141, 141));
    EXPECT_EQ(grid->item(2 - 1, 1)->background().color(), QColor(226, 230, 226));
    grid->setCurrentCell(3, 1);
    EXPECT_EQ(grid->item(5 - 1, 1)->background().color(), QColor(226, 230, 226));

    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("NOMBRE"));
    auto* discount = dialog.findChild<QLineEdit*>(QStringLiteral("DESCUENTO"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(discount, nullptr);
    name->setFocus();
    QTest::keyClicks(name, "llaves");
    EXPECT_EQ(name->text().trimmed(), QStringLiteral("LLAVES"));
    discount->setFocus();
    // The picture has two places before the decimals, so 250 fills them with 25 and the last 0
    // falls behind the decimal sign.
    QTest::keyClicks(discount, "250");
    EXPECT_EQ(discount->text().trimmed(), QStringLiteral("25,00"));
    grid->item(4 - 1, 1)->setText(QStringLiteral(" Rosca "));
    grid->item(9 - 1, 1)->setText(QStringLiteral("Largo"));
    dialog.findChild<QComboBox*>(QStringLiteral("TIPODCTO"))->setCurrentIndex(1);
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.result());
    EXPECT_EQ(dialog.result()->text, "LLAVES");
    EXPECT_DOUBLE_EQ(dialog.result()->discount, 25);
    EXPECT_EQ(dialog.result()->discountKind, "A");
    // Only labels typed in this family come back, trimmed. The inherited rows 1, 2 and 5 stay with
    // the ancestors that own them.
    EXPECT_EQ(dialog.result()->labels,
              (CharacteristicLabels{{4, "Rosca", true}, {9, "Largo", true}}));

    // No discount: the kind is "Fijo" whatever was chosen.
    VEFAMILIAS plain(nullptr, tree, 0, 0);
    auto* otherName = plain.findChild<QLineEdit*>(QStringLiteral("NOMBRE"));
    otherName->setFocus();
    QTest::keyClicks(otherName, "otra");
    plain.findChild<QComboBox*>(QStringLiteral("TIPODCTO"))->setCurrentIndex(1);
    plain.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(plain.result());
    EXPECT_EQ(plain.result()->discountKind, " ");
}

// What the labels grid paints: a locked row in its own colours, the current
// one too (not the style's selection over them), while the current cell of
// a row of the family's own keeps the grid's selection.
TEST_F(ItemWindows, TheFamilyDialogPaintsLockedRowsInTheirColoursEvenWhenCurrent) {
    addLabel(1, 5, "Peso");
    // Loaded after the label is added, so the dialog sees rows 2 and 5 locked.
    FamilyTree tree;
    tree.load();
    VEFAMILIAS dialog(nullptr, tree, 0, 2);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTableWidget* grid = dialog.labels();
    // The grid with the keyboard focus, as when the user tabs into it: the
    // style's focus frame is not painted over a locked row either.
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    struct Painted {
        QColor back;
        int darkest;  // the darkest channel sum in the cell: its text
    };
    // Paints the grid into an image and measures one cell in it, two pixels in from each side to
    // keep clear of the grid lines.
    const auto painted = [grid](int row) {
        const QImage picture = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualItemRect(grid->item(row - 1, 1)).adjusted(2, 2, -2, -2);
        // The background is read near the right edge, beyond the end of these short texts. The
        // darkest value starts at 765, pure white, and falls to that of the darkest pixel found.
        Painted p{picture.pixelColor(cell.right() - 2, cell.center().y()), 3 * 255};
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                p.darkest = std::min(p.darkest, c.red() + c.green() + c.blue());
            }
        }
        return p;
    };
    struct Case {
        int current;
        int row;
        QColor back;
        const char* what;
    };
    // Each case is the row made current, the row looked at and the background expected there. They
    // run in order on one grid, so the third sees row 5 right after the cursor has left it.
    const Case cases[] = {
        {5, 5, QColor(141, 141, 141), "a locked row, current"},
        {5, 2, QColor(226, 230, 226), "a locked row, not current"},
        {4, 5, QColor(226, 230, 226), "the locked row once left"},
        {2, 2, QColor(141, 141, 141), "another locked row, current"},
        {2, 5, QColor(226, 230, 226), "a locked row while another is current"},
    };
    for (const Case& c : cases) {
        grid->setCurrentCell(c.current - 1, 1);
        const Painted p = painted(c.row);
        EXPECT_EQ(p.back, c.back) << c.what;
        // Dark text (28, 12, 12) or (0, 0, 0), not a selection's light one.
        EXPECT_LT(p.darkest, 3 * 60) << c.what;
    }
    grid->setCurrentCell(4 - 1, 1);
    const QColor editable = painted(4).back;
    EXPECT_NE(editable, QColor(141, 141, 141));
    // An editable row takes the selection colour, so it must match neither the locked colour nor
    // the plain background.
    EXPECT_NE(editable, grid->palette().color(QPalette::Base)) << "the current cell shows selected";
    // The arrow keys still stop on a locked row.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 5 - 1);
    EXPECT_EQ(painted(5).back, QColor(141, 141, 141));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 6 - 1);
    EXPECT_EQ(painted(5).back, QColor(226, 230, 226));
}

// The family dialog opens on the name and Tab goes on to the discount, its
// kind and the labels.
TEST_F(ItemWindows, TheFamilyDialogOpensOnTheNameAndTabsInItsOrder) {
    FamilyTree tree;
    tree.load();
    for (int number : {0, 2}) {
        SCOPED_TRACE(number);
        // The first round makes a new family under family 1, the second opens family 2, so the
        // order holds for both ways of opening.
        VEFAMILIAS dialog(nullptr, tree, number, number == 0 ? 1 : 0);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        // Three tabs give four names: the field the dialog opens on and the three reached after
        // it.
        EXPECT_EQ(test::tabWalk(3),
                  (std::vector<std::string>{"NOMBRE", "DESCUENTO", "TIPODCTO", "ODCDLV"}));
    }
}

// A parent chain that loops is walked once per family and no more: with
// five families the walk from 4 goes 4, 5, 4, 5, 4, so 4's label is the
// last written in the row both use.
TEST_F(ItemWindows, TheFamilyDialogsAncestorWalkStopsAfterAsManyStepsAsFamilies) {
    // Each of the two families is the other's parent, so the chain never reaches a root. With the
    // fixture's three there are five families, and that count is what ends the walk.
    shop.addFamily(4, 5, "CUATRO");
    shop.addFamily(5, 4, "CINCO");
    addLabel(4, 7, "Del cuatro");
    addLabel(5, 7, "Del cinco");
    addLabel(5, 8, "Ancho");
    FamilyTree tree;
    tree.load();
    ASSERT_EQ(tree.entries().size(), 5u);
    VEFAMILIAS dialog(nullptr, tree, 0, 4);
    QTableWidget* grid = dialog.labels();
    // Later steps write over earlier ones in the same row, and the fifth and last step is family
    // 4.
    EXPECT_EQ(grid->item(7 - 1, 1)->text(), QStringLiteral("Del cuatro"));
    EXPECT_EQ(grid->item(8 - 1, 1)->text(), QStringLiteral("Ancho"));
    for (int row : {7, 8}) EXPECT_FALSE(grid->item(row - 1, 1)->flags() & Qt::ItemIsEditable);
}

// Not saving goes first because the saving round really moves PINTURA under FERRETERIA, and the
// other round could then no longer expect it at the top.
TEST_F(ItemWindows, TheFamilyTreesCloseBoxAsksWhetherToSaveAMove) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        VFAMILIAS editor(nullptr);
        editor.SETUP(0);
        editor.show();
        editor.select(3);
        editor.drop(1, FamilyTree::Drop::LastChild);
        save ? shop.company.ui.answerYes() : shop.company.ui.answerNo();
        EXPECT_TRUE(editor.close());
        const auto asked = shop.company.ui.texts(test::ScriptedUserInterface::What::Ask);
        // The questions recorded add up over both rounds, one for each editor closed.
        ASSERT_EQ(asked.size(), save ? 2u : 1u);
        EXPECT_EQ(asked.back(), runtime::w1252("¿ Grabamos los cambios ?"));
        // Read from the table by a new object: 1 when the move was saved, still 0 when it was
        // refused.
        EXPECT_EQ(CLFAMILIAS().find(3)->parent, save ? 1 : 0);
    }
}

// Finds an entry of the window's menu by its object name. Null tells that this window does not
// have the entry.
QAction* menuEntry(VFAMILIAS& window, const char* name) {
    return window.contextMenu()->findChild<QAction*>(QString::fromLatin1(name));
}

// The data of every checked entry. The drop modes exclude each other, so the result must hold
// exactly one number, the current mode.
std::vector<int> checkedMoves(VFAMILIAS& editor) {
    std::vector<int> checked;
    for (QAction* action : editor.contextMenu()->findChildren<QAction*>()) {
        if (action->isChecked()) checked.push_back(action->data().toInt());
    }
    return checked;
}

TEST_F(ItemWindows, TheFamilyMenuPicksWhereADroppedFamilyLands) {
    // FERRETERIA (1) holds TORNILLERIA (2); PINTURA (3) is dragged.
    struct Case {
        const char* entry;
        int target;
        int parent;
        std::vector<int> brothers;  // the children of the new parent, in order
    };
    // Dropping on a family can put the dragged one inside it, first or last, or beside it, above
    // or below. The root, 0, has no brothers, so above and below mean first and last among its
    // children.
    const Case cases[] = {
        {"VIEW_MOVIMIENTO_AL_FINAL", 2, 2, {3}},  {"VIEW_MOVIMIENTO_AL_PRINCIPIO", 1, 1, {3, 2}},
        {"VIEW_MOVIMIENTO_DEBAJO", 2, 1, {2, 3}}, {"VIEW_MOVIMIENTO_ENCIMA", 2, 1, {3, 2}},
        {"VIEW_MOVIMIENTO_ENCIMA", 0, 0, {3, 1}}, {"VIEW_MOVIMIENTO_AL_PRINCIPIO", 0, 0, {3, 1}},
        {"VIEW_MOVIMIENTO_DEBAJO", 0, 0, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " on " + std::to_string(c.target));
        // A new editor for each case, and none is accepted, so every case starts from the stored
        // tree.
        VFAMILIAS editor(nullptr);
        EXPECT_EQ(editor.NMOVER(), 6166) << "the editor opens with \"al final\"";
        QAction* mode = menuEntry(editor, c.entry);
        ASSERT_NE(mode, nullptr);
        mode->trigger();
        EXPECT_EQ(checkedMoves(editor), std::vector<int>{mode->data().toInt()});
        editor.select(3);
        editor.drop(c.target);
        EXPECT_EQ(editor.tree().entry(3)->family.parent, c.parent);
        EXPECT_EQ(editor.tree().children(c.parent), c.brothers);
        // The last case leaves the families in the order they had, and it counts as a change all
        // the same.
        EXPECT_TRUE(editor.tree().modified());
    }
}

// The family search asks for a text of at most 12 characters; cancelling
// it searches nothing.
TEST_F(ItemWindows, TheFamilySearchAsksForATwelveCharacterText) {
    VFAMILIAS editor(nullptr);
    // This test scripts its own interface, so the answers are queued in it and the messages are
    // read from it and not from the company's.
    test::ScriptedUserInterface ui;
    ui.answerText(std::nullopt);
    editor.BUSCAR();
    EXPECT_EQ(ui.textWidths(), std::vector<unsigned>{12});
    EXPECT_TRUE(ui.texts(test::ScriptedUserInterface::What::Message).empty());
    EXPECT_FALSE(editor.tree().modified());

    // A search that finds nothing tells so and leaves the tree one level deep.
    auto* view = editor.findChild<QTreeWidget*>();
    ASSERT_NE(view, nullptr);
    // Everything is opened first, so the branches found shut afterwards were shut by the search.
    view->expandAll();
    // The message gives the text back without its blanks and in capitals, the form it was searched
    // in.
    ui.answerText(std::string(" zzz "));
    editor.BUSCAR();
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).back(),
              "No se ha encontrado ninguna familia que contenga : ZZZ");
    QTreeWidgetItem* root = view->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_GT(root->childCount(), 0);
    EXPECT_TRUE(root->isExpanded());
    for (int i = 0; i < root->childCount(); ++i) EXPECT_FALSE(root->child(i)->isExpanded());
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("vfamilias_busqueda")));
}

// FERRETERIA is dropped on its own child. Inside TORNILLERIA or beside it, the family would end up
// below itself, so the four drop modes must refuse alike and leave the tree unmodified.
TEST_F(ItemWindows, TheFamilyMenuRefusesADropInsideTheDraggedBranch) {
    VFAMILIAS editor(nullptr);
    for (int mode : {6166, 6167, 6168, 6169}) {
        SCOPED_TRACE(mode);
        editor.MENUCOMMAND(mode);
        editor.select(1);
        editor.drop(2);
        EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
                  "No es posible hacer este movimiento");
        EXPECT_EQ(editor.tree().entry(1)->family.parent, 0);
        EXPECT_EQ(editor.tree().entry(2)->family.parent, 1);
        EXPECT_FALSE(editor.tree().modified());
    }
    // One message for each mode, none of them repeated.
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 4u);
}

// Expanding and collapsing either act on the whole tree or start at the selected family, so the
// selection before each command is part of the case. No command here rebuilds the tree, and the
// two item pointers stay usable throughout.
TEST_F(ItemWindows, TheFamilyMenuExpandsAndCollapsesBranches) {
    VFAMILIAS editor(nullptr);
    editor.SETUP(0);
    QTreeWidget* tree = editor.view();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QTreeWidgetItem* ferreteria = root->child(0);
    EXPECT_TRUE(root->isExpanded() && ferreteria->isExpanded()) << "opened whole";
    editor.MENUCOMMAND(6162);  // Contraer > Todo
    EXPECT_FALSE(root->isExpanded() || ferreteria->isExpanded());
    // The root becomes the start of the next commands. One level opens the root alone, and the
    // group then opens everything below it.
    editor.select(0);
    editor.MENUCOMMAND(6160);  // Expandir > Un Nivel
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(ferreteria->isExpanded());
    editor.MENUCOMMAND(6159);  // Expandir > Grupo
    EXPECT_TRUE(ferreteria->isExpanded());
    editor.select(1);
    editor.MENUCOMMAND(6163);  // Contraer > Grupo
    EXPECT_FALSE(ferreteria->isExpanded());
    EXPECT_TRUE(root->isExpanded());
    editor.MENUCOMMAND(6158);  // Expandir > Todo
    EXPECT_TRUE(ferreteria->isExpanded());
    EXPECT_EQ(editor.selected(), 1);
    editor.select(0);
    editor.MENUCOMMAND(6160);  // Un Nivel shuts the branches below the level
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(ferreteria->isExpanded());
}

// The selection starts on the root and must move to the family under the pointer, since the menu
// entries act on the selected family.
TEST_F(ItemWindows, ARightClickSelectsTheFamilyTheMenuActsOn) {
    VFAMILIAS editor(nullptr);
    editor.SETUP(0);
    editor.show();
    QTreeWidget* tree = editor.view();
    editor.select(0);
    QTreeWidgetItem* pintura = tree->topLevelItem(0)->child(1);
    // Sent as the signal Qt raises for a right click, with the point in the coordinates of the
    // tree's viewport. The menu is visible as soon as the signal returns, so it does not block and
    // has to be hidden at the end.
    emit tree->customContextMenuRequested(tree->visualItemRect(pintura).center());
    EXPECT_EQ(editor.selected(), 3);
    EXPECT_TRUE(editor.contextMenu()->isVisible());
    EXPECT_EQ(editor.contextMenu()->objectName(), QStringLiteral("MENUFAMILIAS"));
    EXPECT_TRUE(test::grabToArtifact(editor.contextMenu(), QStringLiteral("menufamilias")));
    editor.contextMenu()->hide();
}

// One pixel of the family's 16 x 16 picture. The place must lie in the part whose colour changes
// with the mark, so it depends on how the picture is drawn.
QColor pictureColour(QTreeWidgetItem* item) {
    return item->icon(0).pixmap(16, 16).toImage().pixelColor(5, 7);
}

// The chooser has a menu of its own without the entries that change the tree, and its commands
// have their own numbers. A marked family shows both in its text and in the colour of its picture.
TEST_F(ItemWindows, TheChoosersMenuMarksAndItsPictureTellsMarkedFamilies) {
    VFAMILIAS chooser(nullptr, true);
    EXPECT_EQ(chooser.contextMenu()->objectName(), QStringLiteral("MENUFAMILIASLISTA"));
    EXPECT_EQ(menuEntry(chooser, "VIEW_MOVIMIENTO_AL_FINAL"), nullptr);
    EXPECT_EQ(menuEntry(chooser, "VIEW_NUEVO_HIJO"), nullptr);
    chooser.select(2);
    menuEntry(chooser, "VIEW_ELEGIR")->trigger();
    QTreeWidgetItem* ferreteria = chooser.view()->topLevelItem(0)->child(0);
    QTreeWidgetItem* tornilleria = ferreteria->child(0);
    EXPECT_EQ(tornilleria->text(0), QStringLiteral(">>> TORNILLERIA"));
    EXPECT_EQ(pictureColour(tornilleria), QColor(192, 0, 0));
    EXPECT_EQ(pictureColour(ferreteria), QColor(0, 0, 128));
    // The editor's entries reach nothing in the chooser.
    chooser.MENUCOMMAND(6156);
    chooser.MENUCOMMAND(6166);
    // Commands of the editor sent straight to the chooser add no family and set no drop mode.
    EXPECT_EQ(chooser.tree().entries().size(), 3u);
    EXPECT_EQ(chooser.NMOVER(), 0);
    chooser.MENUCOMMAND(21180);  // Contraer > Todo
    EXPECT_FALSE(chooser.view()->topLevelItem(0)->isExpanded());
}

TEST_F(ItemWindows, TheFamilyChooserHandsBackTheMarkedFamiliesInListOrder) {
    test::whenModalShows([](QWidget* shown) {
        auto* chooser = dynamic_cast<VFAMILIAS*>(shown);
        ASSERT_NE(chooser, nullptr);
        // Marking turns over, so family 2, picked twice, ends unmarked. Families 3 and 1 stay
        // marked.
        for (int number : {3, 1, 2, 2}) {
            chooser->select(number);
            chooser->EDITAR();
        }
        chooser->select(3);
        EXPECT_EQ(chooser->view()->currentItem()->text(0), QStringLiteral(">>> PINTURA"));
        chooser->COMANDO(ui::Cmd::Accept);
    });
    // The families come back in the order of the list, 1 before 3, although 3 was marked first.
    // The item chooser differs, as it keeps the order of the ticks.
    EXPECT_EQ(ALTLISTAFAMILIAS(nullptr), (std::vector<int>{1, 3}));
    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<VFAMILIAS*>(shown)->COMANDO(ui::Cmd::Cancel); });
    // Cancelling gives no list at all, which is not the same as a list without families.
    EXPECT_FALSE(ALTLISTAFAMILIAS(nullptr));
}

TEST_F(ItemWindows, TheStockCardShowsTheMovingAverage) {
    // The card's table is created before it is filled with the item's movements, and the window is
    // opened last, on the filled card.
    CLSTOCK card(true);
    card.VISCREADB();
    card.VISTOMADATOS(1, {}, true, "TORNILLO M4", "");
    StockCardWindow window(nullptr, card, "TORNILLO M4");
    data::JSERVER& t = *card.card();
    t.GOTOP();
    t.SKIP(3);
    // By the fourth line all three movements count: (10 x 5 + 10 x 7) / 20 = 6, which the sale
    // does not alter, and 10 + 10 - 5 = 15.
    EXPECT_EQ(window.logic().COLUMNA(Symbol("PMEDIO")).asString(), "6");
    EXPECT_EQ(window.logic().COLUMNA(Symbol("STOCK")).asString(), "15");
    t.GOTOP();
    window.window().show();
    EXPECT_TRUE(test::grabToArtifact(&window.window(), QStringLiteral("ficha_stock")));
}

// Quantities and prices show with their own decimals; the net value is an
// amount, with the amount decimals, not the price ones.
TEST_F(ItemWindows, TheStockCardsNetValueIsAnAmount) {
    shop.addLine("R", 3, day("06/01/2025"), 1, 1000, 1.23456);
    CLSTOCK card(true);
    card.VISCREADB();
    card.VISTOMADATOS(1, {}, true, "TORNILLO M4", "");
    StockCardWindow window(nullptr, card, "TORNILLO M4");
    data::JSERVER& t = *card.card();
    std::vector<std::string> purchase;
    // Looks for the one line with 1000 units in and stops as soon as its cells have been read.
    for (t.GOTOP(); !t.EOF_() && purchase.empty(); t.SKIP()) {
        if (t.FIELDGET("ENTRADA").asNumber() != 1000) continue;
        for (const char* key : {"ENTRADA", "SALIDA", "PRECIO", "NETO"})
            purchase.push_back(window.logic().COLUMNA(Symbol(key)).asString());
    }
    // One figure, two roundings: 1.23456 is 1,2346 as a price and 1,23 as an amount. The quantity
    // out is zero and shows nothing.
    EXPECT_EQ(purchase, (std::vector<std::string>{"1.000", "", "1,2346", "1,23"}));
}

// The printed card's values come from the window: the stock is valued at
// the average as shown (rounded to the price decimals), not as stored.
TEST_F(ItemWindows, TheStockCardPrintsItsValuesAtTheShownAverage) {
    shop.addLine("R", 3, day("06/01/2025"), 1, 3, 1);  // average 93 / 18
    CLSTOCK card(true);
    card.VISCREADB();
    card.VISTOMADATOS(1, {}, true, "TORNILLO M4", "");
    StockCardWindow window(nullptr, card, "TORNILLO M4");
    printing::ReportRequest asked;
    std::vector<double> values;
    // The recorder plays the part of the report: it keeps the request and walks the records
    // through the provider while the print call is still running, so the card and the window are
    // alive.
    const auto previous = printing::installReportWindow([&](const printing::ReportRequest& r) {
        asked = r;
        // The first call is made with true and the later ones with false. Each moves the card to
        // the record to print, and the walk ends when one answers false.
        for (bool more = r.provider->IMPNUEVOREGISTRO(true).asLogical(); more;
             more = r.provider->IMPNUEVOREGISTRO(false).asLogical()) {
            if (card.card()->FIELDGET("ENTRADA").asNumber() != 3) continue;
            for (const char* key : {"VENTRADA", "VSALIDA", "VSTOCK"})
                values.push_back(r.provider->IMPFUNCION(Symbol(key)).asNumber());
            // The provider answers only the values it works out itself. A nil for a plain field
            // leaves the value to be taken from the card.
            EXPECT_TRUE(r.provider->IMPFUNCION(Symbol("STOCK")).isNil());
        }
    });
    window.logic().IMPRIME();
    printing::installReportWindow(previous);
    EXPECT_EQ(asked.job, 211);
    // The cast gives the address of the provider part of the window's logic, so that both pointers
    // compare as the same type.
    EXPECT_EQ(asked.provider, static_cast<printing::ReportProvider*>(&window.logic()));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 3, 1e-9);
    EXPECT_NEAR(values[1], 0, 1e-9);
    // 15 units at 6 and 3 at 1 are worth 93, and 93 / 18 is shown as 5,1667. Valued at that
    // average the stock is 93.0006, and the tolerance is narrow enough to tell it from 93.
    EXPECT_NEAR(values[2], 5.1667 * 18, 1e-9) << "the stored value is 93";
}

// A search starts on the line after the current one, runs past the end to the beginning and stops
// before the line it started on. A search that finds nothing must leave the card where it was.
TEST_F(ItemWindows, TheStockCardFindsTheNextLineOfADateOrAText) {
    shop.addLine("E", 2, day("05/01/2025"), 1, -2, 9);
    CLSTOCK card(true);
    card.VISCREADB();
    card.VISTOMADATOS(1, {}, true, "TORNILLO M4", "");
    StockCardWindow window(nullptr, card, "TORNILLO M4");
    StockCardList& logic = window.logic();
    data::JSERVER& t = *card.card();
    const auto dateHere = [&t] { return t.FIELDGET("FECHA").asDate(); };
    t.GOTOP();
    // Typed in lower case, "venta" is only in the stored "DEV. VENTA".
    ASSERT_TRUE(logic.BUSCA("venta"));
    EXPECT_EQ(runtime::rtrim(t.FIELDGET("TIPO").asString()), "DEV. VENTA");
    EXPECT_EQ(dateHere(), day("05/01/2025"));
    ASSERT_TRUE(logic.BUSCA("04/01/2025")) << "wrapping round past the end";
    const std::uint32_t sale = t.RECNO();
    EXPECT_EQ(dateHere(), day("04/01/2025"));
    // Only one line has this date and the card stands on it, so going all the way round finds no
    // other.
    EXPECT_FALSE(logic.BUSCA("04/01/2025")) << "the line it stands on is not tested";
    EXPECT_EQ(t.RECNO(), sale);
    EXPECT_FALSE(logic.BUSCA("PINTURA"));
    EXPECT_EQ(t.RECNO(), sale);
    t.GOTOP();
    // A date may be typed short, without leading zeros and with a two-digit year, and still finds
    // 02/01/2025.
    EXPECT_TRUE(logic.BUSCA("2/1/25"));
    EXPECT_EQ(dateHere(), day("02/01/2025"));
}

}  // namespace
}  // namespace vyr::commerce
