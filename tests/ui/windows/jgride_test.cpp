/*
 * Exercises a grid widget with key, mouse, wheel and focus events over in-memory tables, and reads
 * back what was stored or painted. An edit starts with a key on the active cell, goes on in a
 * separate editor widget, and ends either in the owner's `GRIDPONVALOR`, which writes to the
 * table, or without a store. Tests therefore look at whether an editor is open, how often the
 * owner stored and what the record holds. The fixtures give the owner its table before any event
 * is sent, and declare both ahead of the grid so that they outlive it.
 */
#include "ui/windows/jgride.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../program_forms.h"
#include "dbf/fieldspec.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "support/grid_columns.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/jtabla.h"
#include "ui/windows/framework.h"
#include "ui/windows/keldorsle.h"

using vyr::runtime::Array;
using vyr::runtime::Date;
using vyr::runtime::Symbol;
using vyr::runtime::Value;
using vyr::ui::GridDefinition;
using vyr::ui::GridDefinitions;
using vyr::ui::GridOwner;
using vyr::ui::JGRIDE;
using vyr::ui::JTABLA;

namespace {

Value structureField(const char* name, const char* type, int length, int decimals) {
    return Value(
        std::make_shared<Array>(Array{Value(name), Value(type), Value(length), Value(decimals)}));
}

// An editable grid of one column over the table, shown at the size.
std::unique_ptr<JGRIDE> oneColumnGrid(GridOwner& owner, JTABLA& table, const GridDefinition& column,
                                      QSize size) {
    // The grid has no parent, so the returned pointer owns it; the owner and the table are only
    // referred to and have to live longer. `SETUPSIZE` comes after the resize and the column
    // setup, which the layout depends on.
    auto grid = std::make_unique<JGRIDE>(nullptr, owner);
    grid->resize(size);
    grid->SETUP(&table, std::make_shared<GridDefinitions>(GridDefinitions{column}));
    grid->core().SIEDITABLE(true);
    grid->show();
    grid->SETUPSIZE();
    grid->repaint();
    return grid;
}

// The owner stores edited values in the table, as list windows do.
struct Owner : GridOwner {
    JTABLA* table = nullptr;
    int stores = 0;
    bool GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) override {
        // The edited record need not be the one the table stands on, so the position is saved, the
        // value written and the position restored. When a click on row 4 ends an edit of record 2,
        // the value still goes to record 2.
        const long at = table->RECNO();
        table->GOTO(long(record));
        table->SYMFIELDPUT(field, value);
        table->GOTO(at);
        ++stores;
        return true;
    }
};

class GridWidget : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureQtApplication();
        auto structure = std::make_shared<Array>(
            Array{structureField("NOMBRE", "C", 20, 0), structureField("IMPORTE", "N", 10, 2)});
        auto rows = std::make_shared<Array>();
        for (int i = 1; i <= 40; ++i)
            rows->push_back(Value(std::make_shared<Array>(Array{
                // Every third amount is negative: record 1 holds 7.25, record 2 holds 14.50 and
                // record 3 holds -37.50, which the painting test looks for.
                Value("Cliente " + std::to_string(i)), Value(i % 3 == 0 ? -12.5 * i : 7.25 * i)})));
        table = std::make_unique<JTABLA>(structure, rows);
        owner.table = table.get();

        const GridDefinition name = vyr::test::textColumn("NOMBRE", 20, "Nombre");
        GridDefinition amount;
        amount.DLV_SIMBOLO = Symbol("IMPORTE");
        amount.DLV_TIPO = vyr::ui::GridKind::AmountZero;
        amount.DLV_LONGITUD = 12;
        amount.DLV_CABECERA = "Importe";
        amount.DLV_ALINEACION = vyr::ui::GridAlign::RightNegative;
        amount.DLV_EDICION = vyr::ui::GridEdit::Text;
        amount.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<vyr::dbf::FIELDSPEC>(
            vyr::dbf::HYPERLABEL(Symbol("IMPORTE")), 'N', 10, 2);
        amount.elements = 7;

        // The holder owns the window, and the window owns its children `other` and `grid`, so
        // these stay plain pointers. Being declared after the table and the owner, the holder
        // destroys the widgets before either of them goes.
        windowHolder = std::make_unique<QWidget>();
        QWidget& window = *windowHolder;
        window.resize(420, 320);
        other = new QLineEdit(&window);
        other->setGeometry(0, 290, 100, 24);
        grid = new JGRIDE(&window, owner);
        grid->setGeometry(0, 0, 420, 280);
        grid->SETUP(table.get(), std::make_shared<GridDefinitions>(GridDefinitions{name, amount}));
        grid->core().SIEDITABLE(true);
        window.show();
        grid->SETUPSIZE();
        grid->setFocus();
        QApplication::processEvents();
    }
    std::string nameOf(long record) {
        table->GOTO(record);
        return std::string(vyr::runtime::rtrim(table->FIELDGET(Value("NOMBRE")).asString()));
    }
    void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    Owner owner;
    std::unique_ptr<JTABLA> table;
    std::unique_ptr<QWidget> windowHolder;
    QLineEdit* other = nullptr;
    JGRIDE* grid = nullptr;
};

TEST_F(GridWidget, ATypedLetterOpensTheEditorAndEnterStoresIt) {
    // The letter replaces the old content instead of adding to it: b and then ea leave bea, with
    // nothing of Cliente 1. After Enter the cursor goes on to column 2.
    QTest::keyClick(grid, Qt::Key_B, Qt::NoModifier);
    auto* editor = qobject_cast<QLineEdit*>(grid->editorWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->text().startsWith(QStringLiteral("b"))) << editor->text().toStdString();
    QTest::keyClicks(editor, QStringLiteral("ea"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(grid->editorWidget(), nullptr);
    EXPECT_EQ(nameOf(1), "bea");
    EXPECT_EQ(grid->core().state().COLUMNAACTIVA, 2);
}

TEST_F(GridWidget, EscapeLeavesTheStoredValue) {
    QTest::keyClick(grid, Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(grid->editorWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().trimmed(), QStringLiteral("Cliente 1"));
    QTest::keyClicks(editor, QStringLiteral("zz"));
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_EQ(owner.stores, 0);
    EXPECT_EQ(nameOf(1), "Cliente 1");
}

TEST_F(GridWidget, AFocusLossDiscardsTheTypedValueAndTheCursorStays) {
    struct Case {
        Qt::FocusReason reason;
        bool ends;
    };
    // Another control of the window, or another window, takes the focus: the
    // edit ends without storing. A pop-up menu takes none on the desktop.
    for (const Case c : {Case{Qt::MouseFocusReason, true}, Case{Qt::ActiveWindowFocusReason, true},
                         Case{Qt::PopupFocusReason, false}}) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_X, Qt::NoModifier);
        QWidget* editor = grid->editorWidget();
        ASSERT_NE(editor, nullptr);
        // Only the mouse case moves the focus for real. In the other two the editor is sent the
        // focus-out event directly, which needs no second window or menu.
        if (c.reason == Qt::MouseFocusReason) {
            other->setFocus(c.reason);
        } else {
            QFocusEvent out(QEvent::FocusOut, c.reason);
            QApplication::sendEvent(editor, &out);
        }
        settle();
        EXPECT_EQ(grid->editorWidget() == nullptr, c.ends) << c.reason;
        // The pop-up case leaves its editor open, so it is ended here. It has to stay the last
        // case: Escape moves the cursor to column 2, and another X would no longer go to the name
        // cell.
        if (!c.ends) QTest::keyClick(grid->editorWidget(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(owner.stores, 0) << c.reason;
        EXPECT_EQ(nameOf(1), "Cliente 1");
        EXPECT_EQ(grid->core().GETCURREC(), 1u);
    }
    EXPECT_EQ(grid->core().state().COLUMNAACTIVA, 2) << "only the Escape moved on";
}

TEST_F(GridWidget, AClickOnAnotherCellStoresTheTypedValue) {
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_X, Qt::NoModifier);
    ASSERT_NE(grid->editorWidget(), nullptr);
    // Header height, three whole rows and 5 pixels: a point inside row 4. The x of 200 falls in
    // the second column.
    const int y = grid->core().ALTURACAB() + 3 * grid->core().ALTURAREG() + 5;
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(200, y));
    settle();
    EXPECT_EQ(grid->editorWidget(), nullptr);
    // Unlike a focus loss, a click inside the grid stores: x goes to record 2, where the edit
    // began, while record 4 becomes the current one.
    EXPECT_EQ(nameOf(2), "x");
    EXPECT_EQ(grid->core().GETCURREC(), 4u);
    EXPECT_EQ(grid->core().state().COLUMNAACTIVA, 2);
}

TEST_F(GridWidget, TheCalculatorOpenedFromAnAmountCellKeepsTheEditOpen) {
    QWidget* calculator = nullptr;
    // This service is shared by the whole program. The replacement refers to locals of this test,
    // so it is taken out again right after the click.
    vyr::ui::frameworkServices().calculator = [&](QWidget*, QWidget* field) {
        // The calculator is a window of its own: it takes the focus, then
        // hands its result to the field.
        other->setFocus(Qt::ActiveWindowFocusReason);
        calculator = field;
    };
    grid->core().COLUMNAACTIVA(2);
    QTest::keyClick(grid, Qt::Key_Return);
    auto* editor = qobject_cast<vyr::ui::KELDORSLE*>(grid->editorWidget());
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor, Qt::RightButton);
    vyr::ui::frameworkServices().calculator = nullptr;
    settle();
    ASSERT_EQ(calculator, editor);
    ASSERT_EQ(grid->editorWidget(), editor);
    editor->TEXTVALUE("12,5");
    other->setFocus(Qt::MouseFocusReason);
    settle();
    ASSERT_EQ(grid->editorWidget(), editor) << "no focus loss ends this editor any more";
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(grid->editorWidget(), nullptr);
    table->GOTO(1);
    EXPECT_EQ(table->FIELDGET(Value("IMPORTE")), Value(12.5));
}

TEST_F(GridWidget, ACommandCommitsTheOpenEditorFirst) {
    QTest::keyClick(grid, Qt::Key_Q, Qt::NoModifier);
    // The edit is stored at once, without the event loop: the editor is gone and the name changed
    // before `settle` runs. The count afterwards shows that events still pending do not store the
    // value a second time.
    ASSERT_TRUE(grid->commitEdit());
    EXPECT_EQ(grid->editorWidget(), nullptr);
    EXPECT_EQ(nameOf(1), "q");
    settle();
    EXPECT_EQ(owner.stores, 1);
}

TEST_F(GridWidget, AClickMakesTheRowCurrentAndMovesTheTable) {
    const int y = grid->core().ALTURACAB() + 2 * grid->core().ALTURAREG() + 5;
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(200, y));
    EXPECT_EQ(grid->core().GETCURREC(), 3u);
    EXPECT_EQ(grid->core().state().COLUMNAACTIVA, 2);
    grid->repaint();
    EXPECT_EQ(table->RECNO(), 3);
    ASSERT_NE(grid->scrollBar(), nullptr);
    EXPECT_EQ(grid->scrollBar()->maximum(), 40);
    EXPECT_EQ(grid->scrollBar()->value(), 3);
}

TEST_F(GridWidget, ReleasingTheThumbGoesToThatKeyPosition) {
    grid->repaint();
    ASSERT_NE(grid->scrollBar(), nullptr);
    // Holding the slider down marks a drag in progress. Position 30 is acted on only at the
    // release, which takes the list to record 30.
    grid->scrollBar()->setSliderDown(true);
    grid->scrollBar()->setSliderPosition(30);
    EXPECT_EQ(grid->core().GETCURREC(), 1u) << "the thumb is not followed while dragged";
    grid->scrollBar()->setSliderDown(false);
    EXPECT_EQ(grid->core().GETCURREC(), 30u);
    EXPECT_EQ(table->RECNO(), 30);
}

// The vertical wheel steps one record, over the rows as over the grid's own
// scroll bar; a horizontal tilt or swipe moves nothing.
TEST_F(GridWidget, OnlyTheVerticalWheelMovesTheList) {
    grid->repaint();
    ASSERT_NE(grid->scrollBar(), nullptr);
    auto turn = [](QWidget* over, QPoint angle) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        // The event is aimed at the middle of the widget. An angle of 120 is one notch, and a
        // negative y turns the wheel towards the user, which moves the list down.
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    const struct {
        const char* what;
        QWidget* over;
        QPoint angle;
        std::uint32_t current;
    } cases[] = {
        {"down over the rows", grid, {0, -120}, 2},
        {"tilt over the rows", grid, {-120, 0}, 2},
        {"down over the scroll bar", grid->scrollBar(), {0, -120}, 3},
        {"up over the scroll bar", grid->scrollBar(), {0, 120}, 2},
        {"tilt over the scroll bar", grid->scrollBar(), {120, 0}, 2},
    };
    // The cases build on one another: from record 1 the list goes to 2, 2, 3, 2 and 2, so changing
    // their order changes the expected numbers.
    for (const auto& c : cases) {
        turn(c.over, c.angle);
        EXPECT_EQ(grid->core().GETCURREC(), c.current) << c.what;
    }
}

TEST_F(GridWidget, PaintsHeaderRowsAndNegativeAmounts) {
    // Two steps down make row 3 current, and the pixel sampled below lies just inside the top left
    // of that row. Record 3 also has a negative amount, 3 times -12.5, shown with a comma and two
    // decimals.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_TRUE(vyr::test::grabToArtifact(windowHolder.get(), QStringLiteral("grid")));
    const QImage picture = grid->grab().toImage();
    // The current row's band is in the active background colour.
    const int y = grid->core().ALTURACAB() + 2 * grid->core().ALTURAREG() + 1;
    EXPECT_EQ(picture.pixelColor(2, y), QColor(0, 75, 150));
    EXPECT_EQ(grid->core().BUFFERVALOR(3, 2), Value("-37,50"));
}

}  // namespace

namespace {

struct ConfiguringOwner : Owner {
    int configurations = 0;
    std::vector<Value> stored;
    unsigned declaredGridHooks() const override { return Configuracion; }
    void GRIDCONFIGURACION() override { ++configurations; }
    bool GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field,
                      const Value& value) override {
        // Keeps the values themselves, in order, so that a test can tell which one arrived and
        // that none came after it. The base class still does the write.
        stored.push_back(value);
        return Owner::GRIDPONVALOR(grid, record, field, value);
    }
};

class GridControls : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureQtApplication();
        auto structure = std::make_shared<Array>(Array{structureField("ESTADO", "N", 2, 0)});
        auto rows = std::make_shared<Array>();
        for (int i = 1; i <= 5; ++i)
            rows->push_back(Value(std::make_shared<Array>(Array{Value(1)})));
        table = std::make_unique<JTABLA>(structure, rows);
        owner.table = table.get();
        GridDefinition state;
        state.DLV_SIMBOLO = Symbol("ESTADO");
        state.DLV_TIPO = 3;
        state.DLV_LONGITUD = 10;
        state.DLV_EDICION = vyr::ui::GridEdit::List;
        state.DLV_EDICION_VARIOS.choices = {{"Abierto", Value(1)}, {"Cerrado", Value(2)}};
        state.elements = 7;
        grid = oneColumnGrid(owner, *table, state, QSize(300, 200));
    }
    void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    ConfiguringOwner owner;
    std::unique_ptr<JTABLA> table;
    std::unique_ptr<JGRIDE> grid;
};

TEST_F(GridControls, TheConfigurationButtonSitsOverTheScrollBarAndCallsTheOwner) {
    ASSERT_NE(grid->scrollBar(), nullptr);
    ASSERT_NE(grid->configurationButton(), nullptr);
    // The 300 and 200 repeat the size given in `SetUp`. The bar leaves 4 pixels free at the right
    // and at the bottom: a bar 16 pixels wide would start at x = 280.
    const int x = 300 - grid->core().VSCROLLX() - 4;
    EXPECT_EQ(grid->scrollBar()->geometry(),
              QRect(x, grid->core().ALTURACAB(), grid->core().VSCROLLX(),
                    200 - grid->core().ALTURACAB() - 4));
    EXPECT_EQ(grid->configurationButton()->pos(), QPoint(x, 0));
    QTest::mouseClick(grid->configurationButton(), Qt::LeftButton);
    EXPECT_EQ(owner.configurations, 1);
}

TEST_F(GridControls, AListEditorStoresTheChosenValueOrNothing) {
    QTest::keyClick(grid.get(), Qt::Key_Return);
    auto* list = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentIndex(), 0);
    // Over the cell and its left frame line, however narrow the cell.
    vyr::ui::GridRect cell;
    grid->core().GETCURRENTCELLRECT(cell);
    // One pixel further left and one wider, so the right edge stays that of the cell: a cell at 10
    // with width 50 gives a list at 9 with width 51.
    EXPECT_EQ(list->geometry().left(), cell.left - 1);
    EXPECT_EQ(list->width(), cell.width() + 1);
    // Index 1 is Cerrado, and its value 2 is what reaches the owner, not the text.
    list->setCurrentIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(owner.stored, (std::vector<Value>{Value(2)}));

    QTest::keyClick(grid.get(), Qt::Key_Down);
    QTest::keyClick(grid.get(), Qt::Key_Return);
    list = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_NE(list, nullptr);
    // With -1 nothing is selected; Tab then closes the editor without a store, and the earlier
    // value stays the only one.
    list->setCurrentIndex(-1);
    QTest::keyClick(list, Qt::Key_Tab);
    settle();
    EXPECT_EQ(owner.stored.size(), 1u);
    EXPECT_EQ(grid->editorWidget(), nullptr);
}

// A date cell edited as a person types it, the program showing dates
// without the century.
class GridDates : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureQtApplication();
        auto structure = std::make_shared<Array>(Array{structureField("FECHA", "D", 8, 0)});
        auto rows = std::make_shared<Array>(
            Array{Value(std::make_shared<Array>(Array{Value(Date::fromYmd(2026, 12, 17))}))});
        table = std::make_unique<JTABLA>(structure, rows);
        owner.table = table.get();
        GridDefinition date;
        date.DLV_SIMBOLO = Symbol("FECHA");
        date.DLV_LONGITUD = 12;
        date.DLV_EDICION = vyr::ui::GridEdit::Text;
        date.DLV_EDICION_VARIOS.fieldSpec =
            std::make_shared<vyr::dbf::FIELDSPEC>(vyr::dbf::HYPERLABEL(Symbol("FECHA")), 'D', 8, 0);
        date.elements = 7;
        grid = oneColumnGrid(owner, *table, date, QSize(300, 120));
        grid->setFocus();
    }
    // Types into the cell, the first key opening its editor, and ends with
    // Enter.
    void type(Qt::Key first, const char* rest) {
        QTest::keyClick(grid.get(), first);
        QWidget* editor = grid->editorWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, rest);
        QTest::keyClick(editor, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    Value stored() {
        table->GOTO(1);
        return table->FIELDGET(Value("FECHA"));
    }

    vyr::test::ProgramForms display{false};
    vyr::test::ScriptedUserInterface scripted;
    Owner owner;
    std::unique_ptr<JTABLA> table;
    std::unique_ptr<JGRIDE> grid;
};

TEST_F(GridDates, AFourDigitYearIsKept) {
    // The keys add up to 01/01/2025. The year is stored as typed, even though the program shows
    // only two digits of it.
    type(Qt::Key_0, "1/01/2025");
    EXPECT_EQ(stored(), Value(Date::fromYmd(2025, 1, 1)));
}

TEST_F(GridDates, AnUnreadableDateIsStoredAsTheEmptyDateWithoutAMessage) {
    // The typed text is 3102/25, with one slash where a date has two. It still counts as one
    // store, of an empty date.
    type(Qt::Key_3, "102/25");
    EXPECT_EQ(owner.stores, 1);
    EXPECT_EQ(stored(), Value(Date()));
    EXPECT_TRUE(scripted.texts(vyr::test::ScriptedUserInterface::What::Message).empty());
}

// The extent of the pixels of `colour` inside `area` of the picture.
QRect extentOf(const QImage& picture, const QRect& area, const QColor& colour) {
    // Starts as a null rectangle, and `|=` grows it to take in each matching pixel: hits at (5, 5)
    // and (9, 7) give 5 by 3. Without a hit the size stays 0 by 0.
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixelColor(x, y) == colour) found |= QRect(x, y, 1, 1);
    return found;
}

TEST(GridMarks, ACheckBoxAndACircledPlusHaveTheirSizeInPixels) {
    vyr::test::ensureQtApplication();
    auto structure = std::make_shared<Array>(
        Array{structureField("SI", "L", 1, 0), structureField("MAS", "L", 1, 0)});
    auto rows = std::make_shared<Array>(
        Array{Value(std::make_shared<Array>(Array{Value(false), Value(false)}))});
    JTABLA table(structure, rows);
    Owner owner;
    owner.table = &table;
    GridDefinition box;
    box.DLV_SIMBOLO = Symbol("SI");
    box.DLV_LONGITUD = 6;
    box.DLV_ALINEACION = vyr::ui::GridAlign::CheckBox;
    GridDefinition plus = box;
    plus.DLV_SIMBOLO = Symbol("MAS");
    plus.DLV_ALINEACION = vyr::ui::GridAlign::Plus;
    JGRIDE grid(nullptr, owner);
    grid.resize(300, 120);
    grid.SETUP(&table, std::make_shared<GridDefinitions>(GridDefinitions{box, plus}));
    grid.show();
    grid.SETUPSIZE();
    const QImage picture = grid.grab().toImage();
    // Six pixels less than a row: with rows of 18 the box would be 15 by 12 and the circle 12 by
    // 12. Both fields are false, and the marks are drawn all the same.
    const int s = grid.core().ALTURAREG() - 6;
    for (int column : {1, 2}) {
        vyr::ui::GridRect cell;
        grid.core().GETCELLRECT(1, column, cell);
        const QRect mark = extentOf(
            picture, QRect(cell.left, cell.top, cell.width(), cell.height()), QColor(Qt::black));
        // The box is three pixels wider than high; the circle as wide as high.
        EXPECT_EQ(mark.size(), column == 1 ? QSize(s + 3, s) : QSize(s, s)) << column;
    }
}

TEST(GridScroll, NoScrollBarIsMadeWhileTheGridHasNone) {
    vyr::test::ensureQtApplication();
    Owner owner;
    JTABLA table;
    JGRIDE grid(nullptr, owner);
    grid.resize(200, 100);
    grid.SETUP(&table, std::make_shared<GridDefinitions>());
    grid.core().SISCROLL(false);
    grid.SETUPSIZE();
    // The check comes after both sizing and painting, so neither step may create the bar.
    grid.repaint();
    EXPECT_EQ(grid.scrollBar(), nullptr);
}

}  // namespace
