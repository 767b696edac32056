/*
 * Checks in exact pixels how a list window turns columns, row counts and saved layouts into the
 * rectangles of the window and its controls. Toolbar, borders and text width are fixed numbers, so
 * each expected size can be worked out by hand. The fixture's open() builds a new window and grid,
 * joins them and runs the set-up calls up to SHOWN, which lets a test close a list and open it
 * again on the same layout store. The store and the list defaults are shared by the whole process,
 * so the end of each test destroys the window, detaches the store and resets the defaults.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "support/field_rows.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/video_captions.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/list_window_core.h"

using vyr::runtime::Array;
using vyr::runtime::Symbol;
using vyr::runtime::Value;
using vyr::ui::GridDefinition;
using vyr::ui::GridDefinitions;
using vyr::ui::ListWindowCore;

namespace {

// The widget side: a plain widget for the layout store, a fixed toolbar,
// the window rectangle it was given and the answers of its dialogs.
struct LayoutSurface : vyr::ui::ListWindowSurface {
    std::unique_ptr<QWidget> window;
    // Left, top, width and height; the tests read index 2 as the width and index 3 as the height.
    std::array<int, 4> rect{10, 10, 400, 300};
    std::string name;
    // Empty unless a test sets it, in which case askRows gives no count at all.
    std::optional<int> rowsAnswer;
    int configurationAnswer = 0;
    Array lastMenu;
    std::array<int, 4> grid{}, field{}, button{};
    QWidget* widget() const override { return window.get(); }
    void setName(const std::string& n) override { name = n; }
    int toolbarHeight() const override { return 40; }
    int toolbarWidth() const override { return 300; }
    // The position is always 10, 10 and the flag is ignored, so only the size asked for can
    // differ.
    void placeWindow(bool, int width, int height) override { rect = {10, 10, width, height}; }
    std::array<int, 4> windowRect() const override { return rect; }
    void setWindowRect(const std::array<int, 4>& r) override { rect = r; }
    void placeControls(const std::array<int, 4>& g, const std::array<int, 4>& f,
                       const std::array<int, 4>& b) override {
        grid = g;
        field = f;
        button = b;
    }
    int popupConfiguration(const Array& items, int) override {
        lastMenu = items;
        return configurationAnswer;
    }
    std::optional<int> askRows(int) override { return rowsAnswer; }
};

struct Window : ListWindowCore {
    using ListWindowCore::ListWindowCore;
    unsigned hooks = 0;
    unsigned declaredListHooks() const override { return hooks; }
};

// Three columns of 10 characters whose symbols match the table's fields. A new list is returned at
// each call, so no two windows share one.
std::shared_ptr<GridDefinitions> definitions() {
    auto defs = std::make_shared<GridDefinitions>();
    for (const char* name : {"CODIGO", "NOMBRE", "CIUDAD"}) {
        GridDefinition d;
        d.DLV_SIMBOLO = Symbol(name);
        d.DLV_LONGITUD = 10;
        d.DLV_CABECERA = name;
        defs->push_back(d);
    }
    return defs;
}

class ListLayout : public ::testing::Test {
protected:
    vyr::test::TempDir dir;
    // Catches the messages shown to the user, so that a refused action can be checked by its text.
    vyr::test::ScriptedUserInterface scripted;
    std::unique_ptr<vyr::ui::DATOSVIDEO> store;
    vyr::ui::JTABLA table{std::make_shared<Array>(Array{vyr::test::fieldRow("CODIGO", "C", 5),
                                                        vyr::test::fieldRow("NOMBRE", "C", 10),
                                                        vyr::test::fieldRow("CIUDAD", "C", 10)}),
                          std::make_shared<Array>()};
    vyr::ui::MemoryListSource source{table};
    LayoutSurface surface;
    std::unique_ptr<Window> window;
    std::unique_ptr<vyr::ui::GridCore> grid;

    void SetUp() override {
        // Has to come first: a QWidget cannot be created without an application object.
        vyr::test::ensureQtApplication();
        surface.window = std::make_unique<QWidget>();
        store = std::make_unique<vyr::ui::DATOSVIDEO>((dir / "Video").string());
        store->BORDEX = 4;
        store->BORDEY = 4;
        store->CABECERAY = 20;
        store->MAXCLX = 1000;
        // Adds up to 470. PANTALLAALTO(20) is 360 + 68 + 18 + 10 = 456 and fits, while 21 rows
        // would need 474.
        store->MAXCLY = 40 + 8 + 20 + 18 + 6 + 21 * 18;  // 21 rows round, 20 fit
        vyr::ui::setDatosVideo(store.get());
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT(Value(1), Value("C" + std::to_string(i)));
        }
        open();
    }
    void TearDown() override {
        // The window goes while the store is still registered and alive; only then is the pointer
        // to the store withdrawn.
        window.reset();
        vyr::ui::setDatosVideo(nullptr);
        ListWindowCore::defaults() = {};
    }
    void open(const std::string& key = "7") {
        window = std::make_unique<Window>(source);
        grid = std::make_unique<vyr::ui::GridCore>(*window);
        // Means 70 pixels for ten characters, and is set before SETUPVIDEO, which turns the column
        // lengths into widths.
        grid->setTextMetrics(70);
        window->setSurface(&surface);
        window->setGrid(grid.get());
        window->SETUPA(true);
        // The 2 is how many of the three columns are shown at first, hence {1, 2} when no layout
        // is saved.
        window->SETUPVIDEO(key, definitions(), 2);
        window->SHOWN();
    }
    std::vector<int> shown() const { return grid->ACOLUMNASN(); }
};

TEST_F(ListLayout, KeyNameAndWidthsInPixels) {
    // The key is padded with zeros to three digits, and takes a K in front when it names the
    // window.
    EXPECT_EQ(window->CLAVEVIDEO(), "007");
    EXPECT_EQ(surface.name, "K007");
    EXPECT_EQ(store->MX().substr(store->MX().size() - 3), "007");
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
    EXPECT_EQ(grid->ACOLUMNAS()[0].second, 73);  // 10 characters at 70 per ten
    // The height that does not depend on the rows: 8 of borders, 20 of caption and 40 of toolbar
    // make 68. Five rows then need 90 + 68 + 18 + 10 = 186.
    EXPECT_EQ(window->NALTOFIJO(), 2 * 4 + 20 + 40);
    EXPECT_EQ(window->PANTALLAALTO(5), 5 * 18 + window->NALTOFIJO() + 18 + 10);
    EXPECT_EQ(window->MAXREGPANTALLA(), 20);
}

// The captions saved in "VideoTrad.dbf" beside the layout table are loaded
// with the layout store and reach every list of that code.
TEST_F(ListLayout, HeadersTakeTheCaptionsUsersGave) {
    {
        vyr::ui::VideoCaptions captions((dir / "VideoTrad.dbf").string());
        captions.TRADLEE();
        // The \xB7 byte parts the column's symbol from the caption given to it.
        ASSERT_TRUE(captions.TRADGRABA("007", "NOMBRE\xB7Raz\xF3n social"));
    }
    // The old window has to go before the store it works with is replaced.
    window.reset();
    vyr::ui::setDatosVideo(nullptr);
    store = std::make_unique<vyr::ui::DATOSVIDEO>((dir / "Video").string());
    vyr::ui::setDatosVideo(store.get());
    EXPECT_EQ(ListWindowCore::captions(), &store->ROTULOS());
    open();
    EXPECT_EQ(grid->state().ACOLUMNASGRID[1].caption, "Raz\xF3n social");
    // No caption was saved for this column, so it keeps the header of its definition.
    EXPECT_EQ(grid->state().ACOLUMNASGRID[0].caption, "CODIGO");
}

TEST_F(ListLayout, SavedColumnsInTheirOrderSkippingBadEntries) {
    // Entries keep their saved order, and the symbol matches in any case, so "codigo" finds column
    // 1. Skipped are the unknown NADA, the "12" with no point and the too narrow "0.50". At seven
    // pixels a character, "10.0" gives 70; "17.30" comes to 121.1 and is expected as 122.
    const auto layout = window->savedLayout({{"CIUDAD", "17.30"},
                                             {"NADA", "10.0"},
                                             {"NOMBRE", "12"},
                                             {"NOMBRE", "0.50"},
                                             {"codigo", "10.0"}});
    EXPECT_EQ(layout, (std::vector<std::pair<int, int>>{{3, 122}, {1, 70}}));
    EXPECT_TRUE(window->savedLayout({{"NADA", "10.0"}}).empty());
}

TEST_F(ListLayout, ClosingSavesTheLayoutAndTheNextOpeningUsesIt) {
    // Options 1 to 3 are fixed entries while saving is automatic, so column n is option 3 + n and
    // switches on or off.
    window->GRIDCONFIGURACION(3 + 3);  // switch CIUDAD on
    window->GRIDCONFIGURACION(3 + 1);  // and CODIGO off
    EXPECT_EQ(shown(), (std::vector<int>{2, 3}));
    ASSERT_TRUE(window->CLOSE());
    EXPECT_EQ(store->MX().find("007"), std::string::npos);  // the key left the sequence
    open();
    EXPECT_EQ(shown(), (std::vector<int>{2, 3}));
}

TEST_F(ListLayout, FirstSizingClampsTheRowsToTheScreen) {
    struct Case {
        int minimum;
        int rows;
    };
    // Asking for 25 rows gives 19, one less than the 20 of MAXREGPANTALLA; 0 is raised to 1, and 6
    // fits as it is.
    for (const Case c : {Case{25, 19}, Case{0, 1}, Case{6, 6}}) {
        SCOPED_TRACE(c.minimum);
        // Emptied so that rows saved in an earlier round cannot replace the minimum under test.
        store->ZAP();
        open("8");
        window->MINLINEAS = c.minimum;
        window->PANTALLAINICIO();
        EXPECT_EQ(surface.rect[3], window->PANTALLAALTO(c.rows));
    }
}

// A list sized by its records opens with the rows it saved, fewer or more
// than its records; only without a saved count do its records (at least
// three) give the rows.
TEST_F(ListLayout, AListSizedByItsRecordsOpensWithItsSavedRows) {
    struct Case {
        int records;
        std::optional<int> saved;
        int rows;
    };
    // The table is shared by the rounds and only ever grows, so the record counts must not go down
    // from one case to the next.
    for (const Case c : {Case{2, std::nullopt, 3}, Case{4, 3, 3}, Case{4, 8, 8},
                         Case{4, std::nullopt, 4}, Case{40, 5, 5}}) {
        SCOPED_TRACE(std::to_string(c.records) + " records, saved " +
                     (c.saved ? std::to_string(*c.saved) : "none"));
        while (table.LASTREC() < c.records) ASSERT_TRUE(table.APPEND());
        store->ZAP();
        open("8");
        // Saved once the list is open but before PANTALLAINICIO, the call that settles the height.
        if (c.saved) store->AGREGA(surface.window.get(), *c.saved, {}, {});
        window->MINLINEASRECCOUNT();
        window->PANTALLAINICIO();
        EXPECT_EQ(surface.rect[3], window->PANTALLAALTO(c.rows));
    }
}

TEST_F(ListLayout, WidthFollowsColumnsOrTheToolbar) {
    EXPECT_EQ(window->PANTALLAANCHO(), 300 + 5);  // two columns are narrower than the toolbar
    window->GRIDCONFIGURACION(3 + 3);
    // Makes the columns wider than the toolbar, so that they decide the width from here on, up to
    // the limit of 1000 in MAXCLX.
    for (int i = 0; i < 3; ++i) grid->NUEVACOLUMNA(3);
    EXPECT_EQ(window->PANTALLAANCHO(), std::min(grid->ANCHURA() + 2 * 4 + 5, 1000));
}

// A column dragged wider, switched on or switched off refits the window to
// the columns at once, and the grid follows.
TEST_F(ListLayout, ColumnChangesThroughTheGridRefitTheWindow) {
    struct WideGrid : vyr::ui::GridSurface {
        int surfaceWidth() const override { return 900; }
    } gridSurface;
    grid->setSurface(&gridSurface);
    // Taken while both columns are still 73 wide. What is left after removing them is constant, so
    // later widths are the sum of the columns plus this.
    const int frame = 2 * 4 + 5 + (grid->ANCHURA() - 2 * 73);  // borders, margin, the grid's own
    window->PANTALLAINICIO();
    ASSERT_EQ(surface.rect[2], 300 + 5);  // two columns are narrower than the toolbar

    // A reference, so the checks after each step read the grid's current columns.
    const auto& columns = grid->state().ACOLUMNASGRID;
    // Two pixels inside the right edge is close enough to grab the column's border, which the drag
    // mode of 1 confirms.
    grid->MOUSEMOVE(columns[0].right - 2, 5);
    ASSERT_EQ(grid->state().NMODOARRASTRE, 1);
    grid->MOUSEDRAG(columns[0].right + 200, true);
    grid->BUTTONUP(1);
    // The edge follows the pointer: 200 beyond the old one turns 73 into 273.
    ASSERT_EQ(columns[0].width, 273);
    EXPECT_EQ(surface.rect[2], 273 + 73 + frame);

    window->GRIDCONFIGURACION(3 + 3);  // CIUDAD on
    EXPECT_EQ(surface.rect[2], 273 + 2 * 73 + frame);
    EXPECT_EQ(surface.grid[2], surface.rect[2] - 2 * 4 - 3);

    window->GRIDCONFIGURACION(3 + 1);  // the wide CODIGO off: back to the toolbar's width
    EXPECT_EQ(surface.rect[2], 300 + 5);
    // The surface is local to this test while the grid belongs to the fixture, so it is detached
    // before it goes out of scope.
    grid->setSurface(nullptr);
}

TEST_F(ListLayout, RowCountFromTheUserIsClamped) {
    const int before = surface.rect[3];
    // Zero rows is no usable answer, so the window keeps its height; 500 is cut to the 20 that fit
    // on the screen.
    surface.rowsAnswer = 0;
    window->GRIDCONFIGURACION(2);
    EXPECT_EQ(surface.rect[3], before);
    surface.rowsAnswer = 500;
    window->GRIDCONFIGURACION(2);
    EXPECT_EQ(surface.rect[3], window->PANTALLAALTO(20));
    window->MINLINEASRECCOUNT();
    // The table has two records, and the minimum taken from them is never under three.
    EXPECT_EQ(window->MINLINEAS, 3);
}

TEST_F(ListLayout, MenuItemsAndOptionNumbersFollowAutomaticSaving) {
    // Command 4951 is option 1, so this is option 6: three fixed entries and then the third
    // column.
    surface.configurationAnswer = 4951 + 3 + 2;  // the third column
    window->COMANDO(14);
    ASSERT_EQ(surface.lastMenu.size(), 4u);
    // The last entry is a submenu. Its column names start at index 1, and "=" marks the ones that
    // were on when the menu was built.
    const Array& columns = *surface.lastMenu.back().asArray();
    EXPECT_EQ(columns[1].asString(), "=CODIGO");
    EXPECT_EQ(columns[3].asString(), "CIUDAD");
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));

    ListWindowCore::defaults().SIGRABARAUTOMATICO = false;
    // Nothing is chosen this time; the command only builds the menu, which now has one more fixed
    // entry.
    surface.configurationAnswer = 0;
    window->COMANDO(14);
    EXPECT_EQ(surface.lastMenu.size(), 5u);
    window->COMANDO(4950 + 4 + 1);  // with saving by hand, option 5 is the first column
    EXPECT_EQ(shown(), (std::vector<int>{2, 3}));
}

TEST_F(ListLayout, TheLastColumnCannotBeRemoved) {
    window->GRIDCONFIGURACION(3 + 1);
    // Only NOMBRE is left by now, so this request is refused with a message and the column stays.
    window->GRIDCONFIGURACION(3 + 2);
    EXPECT_EQ(shown(), (std::vector<int>{2}));
    EXPECT_EQ(scripted.texts(vyr::test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{"No se pueden quitar todas las columnas"}));
}

TEST_F(ListLayout, DefaultConfigurationRestoresColumnsAndHeight) {
    window->GRIDCONFIGURACION(3 + 3);
    // The default height comes from MINLINEAS at the moment option 1 runs, so 4 gives a window of
    // four rows.
    window->MINLINEAS = 4;
    window->GRIDCONFIGURACION(1);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
    EXPECT_EQ(surface.rect[3], window->PANTALLAALTO(4));
}

TEST_F(ListLayout, SearchLineBelowOrAboveTheGrid) {
    window->hooks = ListWindowCore::Busca;
    // The hook was declared after open() had done the set-up, so the set-up is repeated to take
    // the search line into account.
    window->SETUPVIDEO("9", definitions(), 2);
    surface.rect = {0, 0, 400, 300};
    window->PANTALLAPONCONTROLES();
    const int gridHeight = 300 - window->NALTOFIJO() - 2;
    EXPECT_EQ(surface.grid[3], gridHeight);
    EXPECT_EQ(surface.field[2], 400 - 39);
    EXPECT_GT(surface.field[1], surface.grid[1]);  // below
    // Takes effect with the next placing of the controls; no new set-up is needed.
    ListWindowCore::defaults().SIBUSCAARRIBA = true;
    window->PANTALLAPONCONTROLES();
    EXPECT_LT(surface.field[1], surface.grid[1]);  // above
}

}  // namespace
