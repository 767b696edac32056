/*
 * Drives a real list window over a small in-memory table and checks what it shows and what the
 * list logic records. The fixture builds a table, a source, the logic and the window in that
 * order, and fills six records before the window opens. Tests then send keys, commands or direct
 * calls, let the event queue run, and read back the table position, the grid state or the counters
 * in `Customers`. The window has to be active first, since keys and focus depend on it. A chosen
 * record is handed over through global data, which the tests that fill it clear again.
 */
#include "ui/windows/jdlv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <memory>

#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "dbf/fieldspec.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "support/field_rows.h"
#include "support/grid_columns.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/jtabla.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/vjlee.h"

using vyr::runtime::Array;
using vyr::runtime::Symbol;
using vyr::runtime::Value;
using vyr::ui::GridDefinition;
using vyr::ui::GridDefinitions;
using vyr::ui::JDLV;
using vyr::ui::ListWindowCore;

namespace {

// A customers-like list over an in-memory table: search by name, editing.
struct Customers : ListWindowCore {
    using ListWindowCore::ListWindowCore;
    std::function<void()> duringEdit;
    // Supplies the record for a "new" command; while it is empty, `EDITANUEVO` falls back to the
    // base class.
    std::function<Value()> onNew;
    int edits = 0;
    int helps = 0;
    unsigned declaredListHooks() const override { return Busca; }
    void SINAYUDA() override { ++helps; }
    bool BUSCA(const std::string& text) override { return seekText(text).value_or(false); }
    Value EDITA(std::uint32_t) override {
        ++edits;
        if (duringEdit) duringEdit();
        return Value(false);
    }
    Value EDITANUEVO() override { return onNew ? onNew() : ListWindowCore::EDITANUEVO(); }
};

// The source is built on the table, the logic on the source and the window on the logic. Keep the
// members in this order: they are destroyed in reverse, so the window goes first.
class ListWindowWidget : public ::testing::Test {
protected:
    vyr::ui::JTABLA table{std::make_shared<Array>(Array{vyr::test::fieldRow("NOMBRE", "C", 20),
                                                        vyr::test::fieldRow("CIUDAD", "C", 15)}),
                          std::make_shared<Array>()};
    vyr::ui::MemoryListSource source{table};
    Customers logic{source};
    std::unique_ptr<JDLV> window;
    // Read by `SetUp` just before the window shows, so a derived fixture has to set it before
    // calling the base `SetUp`.
    bool narrow = false;

    void SetUp() override {
        vyr::test::ensureQtApplication();
        const char* rows[][2] = {{"ALVAREZ", "Madrid"}, {"BENITO", "Soria"},
                                 {"CASTRO", "Lugo"},    {"DURAN", "Cuenca"},
                                 {"ESTEBAN", "Teruel"}, {"FUENTES", "Avila"}};
        for (const auto& r : rows) {
            // `APPEND` comes first because the two writes go to the current record, which is then
            // the new one. The rows become records 1 to 6, so DURAN is record 4.
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT(Value(1), Value(r[0]));
            table.FIELDPUT(Value(2), Value(r[1]));
        }
        table.GOTOP();
        window = std::make_unique<JDLV>(nullptr, logic);
        window->setWindowTitle(QStringLiteral("Clientes"));
        logic.SETUP(true, Array{Value("Uno")});
        window->buildToolbar();
        auto defs = std::make_shared<GridDefinitions>();
        const GridDefinition name = vyr::test::textColumn("NOMBRE", 20, "Nombre");
        GridDefinition city;
        city.DLV_SIMBOLO = Symbol("CIUDAD");
        city.DLV_LONGITUD = 15;
        city.DLV_CABECERA = "Ciudad";
        defs->push_back(name);
        defs->push_back(city);
        logic.SETUPVIDEO("12", defs, 2, true);
        logic.AYUDABUSQUEDA("Nombre;Principio del nombre");
        if (narrow) window->resize(300, 200);
        window->show();
        // Keys and focus need the active window (a real display activates it
        // a moment later).
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
    }
    // Handling one event can post others, such as a repaint after a focus change, so the queue is
    // run several times.
    void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Reads the record the table stands on, so it also tells where the cursor went. Trailing
    // blanks are cut, which lets tests compare with plain literals.
    std::string name() {
        return std::string(vyr::runtime::rtrim(table.FIELDGET(Value(1)).asString()));
    }
};

TEST_F(ListWindowWidget, ToolbarGridAndSearchLine) {
    EXPECT_EQ(window->objectName(), QStringLiteral("K012"));
    EXPECT_EQ(window->toolbar()->itemCommands(),
              (std::vector<int>{0, 4, 0, 7, 8, 9, 0, 11, 12, 0, 14, 0, 15, 0}));
    ASSERT_NE(window->searchField(), nullptr);
    EXPECT_TRUE(window->searchField()->toolTip().startsWith(QStringLiteral("Tipos de b")));
    EXPECT_GT(window->grid()->core().ROWCOUNT(), 5);
    EXPECT_GT(window->searchField()->geometry().top(), window->grid()->geometry().top());
    // "MS Sans Serif" 8 bold, as drawn here: its substitute at 11 pixels.
    const QFontInfo shown(window->searchField()->font());
    EXPECT_EQ(vyr::platform::fromQString(shown.family()),
              vyr::platform::substituteFontFamily("MS Sans Serif"));
    EXPECT_EQ(shown.pixelSize(), 11);
    EXPECT_TRUE(shown.bold());
    EXPECT_TRUE(vyr::test::grabToArtifact(window.get(), QStringLiteral("list_window")));
}

// The grid and the search line fill the window under its toolbar, as it
// opens and whenever it is resized: no strip is left below the search line
// that could have shown rows.
TEST_F(ListWindowWidget, TheGridAndSearchLineFillTheWindow) {
    auto gapBelow = [&] {
        const QWidget* field = window->searchField();
        return window->height() - (field->y() + field->height());
    };
    const int rows = window->grid()->core().ROWCOUNT();
    EXPECT_EQ(gapBelow(), 2);
    const int rowHeight = window->grid()->core().ALTURAREG();
    // Growing by exactly five row heights means that a grid taking all the new space gains exactly
    // five rows. With rows of 18 pixels that would be 90 pixels.
    window->resize(window->width(), window->height() + 5 * rowHeight);
    settle();
    EXPECT_EQ(gapBelow(), 2);
    EXPECT_EQ(window->grid()->core().ROWCOUNT(), rows + 5);
}

// A record added to a list that fits its grid shows on the row where the
// cursor stood, the records before it above; the first rows are a page up.
TEST_F(ListWindowWidget, ARecordAddedShowsOnTheCursorsRow) {
    // A window taller than the list: the grid has rows to spare.
    window->resize(window->width(), 2 * window->height());
    logic.PANTALLAPONCONTROLES();
    settle();
    const char* added[] = {"GARCIA", "HERRERO"};
    for (const char* newName : added) {
        SCOPED_TRACE(newName);
        // Creates the record as a user would and returns its number. `EXPECT_TRUE` is used because
        // the `ASSERT` macros cannot stand in a function that returns a value.
        logic.onNew = [&] {
            EXPECT_TRUE(table.APPEND());
            table.FIELDPUT(Value(1), Value(newName));
            return Value(double(table.RECNO()));
        };
        logic.COMANDO(11);
        settle();
        QTest::keyClick(window->grid(), Qt::Key_Down);
        settle();
        ASSERT_EQ(window->grid()->core().state().NFILAACTIVA, 2);
        // Command 7 reaches `onNew` through `EDITANUEVO`. The table grows from 6 to 7 records in
        // the first pass and to 8 in the second.
        logic.COMANDO(7);
        settle();
        // A reference to the live state, not a copy: the checks after Page Up see the new page
        // through it.
        const vyr::ui::GridState& rows = window->grid()->core().state();
        ASSERT_GT(rows.NFILASPANTALLA, table.LASTREC()) << "the grid has room below";
        EXPECT_EQ(name(), newName);
        EXPECT_EQ(rows.NFILAACTIVA, 2);
        // Rows are counted from 1. In the first pass record 7 is on row 2 with record 6 above it,
        // and nothing follows, which leaves a page of 2 rows.
        EXPECT_EQ(rows.AREGISTROS[2], std::uint32_t(table.LASTREC()));
        EXPECT_EQ(rows.AREGISTROS[1], std::uint32_t(table.LASTREC() - 1));
        EXPECT_EQ(rows.NFILASPAGINA, 2) << "the rows below the last record stay empty";
        QTest::keyClick(window->grid(), Qt::Key_PageUp);
        settle();
        EXPECT_EQ(rows.AREGISTROS[1], 1u) << "the first rows come back a page up";
        EXPECT_EQ(rows.NFILASPAGINA, table.LASTREC());
    }
}

TEST_F(ListWindowWidget, OpensWithItsIconAndTheFocusInTheSearchLine) {
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(window->searchButton()->icon().isNull());
    EXPECT_TRUE(window->searchButton()->text().isEmpty());
    EXPECT_TRUE(window->searchField()->hasFocus());
}

TEST_F(ListWindowWidget, EveryHelpKeyIsAnsweredAndAltCEnds) {
    window->grid()->setFocus();
    QTest::keyClick(window->grid(), Qt::Key_F1);
    QTest::keyClick(window->grid(), Qt::Key_F1);
    QTest::keyClick(window->grid(), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(logic.helps, 3);
    QTest::keyClick(window->grid(), Qt::Key_C, Qt::AltModifier);
    settle();
    EXPECT_TRUE(logic.CERRANDO());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ListWindowWidget, AltEChoosesAndAltAOnlyInADialogList) {
    table.GOTO(3);
    window->grid()->core().REFRESH(3);
    window->grid()->setFocus();
    QTest::keyClick(window->grid(), Qt::Key_A, Qt::AltModifier);
    EXPECT_FALSE(logic.CERRANDO());
    QTest::keyClick(window->grid(), Qt::Key_E, Qt::AltModifier);
    settle();
    EXPECT_TRUE(logic.CERRANDO());
    ASSERT_TRUE(vyr::core::GR_DATOS.isArray());
    EXPECT_EQ((*vyr::core::GR_DATOS.asArray())[0].asNumber(), 3);
    // `GR_DATOS` outlives the test, so it is emptied for the tests that follow.
    vyr::core::GR_LIMPIA();
}

// The list is set up with `SETUPALT` instead of `SETUP`, and the two keys swap roles. Alt+E is
// tried first, because Alt+A sets the list closing and would hide a wrong answer to the other key.
TEST(ListWindowAsADialog, AltAAcceptsAndAltEDoesNothing) {
    vyr::test::ensureQtApplication();
    vyr::ui::JTABLA table{std::make_shared<Array>(Array{vyr::test::fieldRow("NOMBRE", "C", 20)}),
                          std::make_shared<Array>()};
    ASSERT_TRUE(table.APPEND());
    table.FIELDPUT(Value(1), Value("UNO"));
    table.GOTOP();
    vyr::ui::MemoryListSource source{table};
    Customers logic{source};
    JDLV window(nullptr, logic);
    logic.SETUPALT();
    window.buildToolbar();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    logic.SHOWN();
    window.grid()->setFocus();
    QTest::keyClick(window.grid(), Qt::Key_E, Qt::AltModifier);
    EXPECT_FALSE(logic.CERRANDO());
    QTest::keyClick(window.grid(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(logic.CERRANDO());
    EXPECT_TRUE(vyr::core::GR_CONDATOS());
    vyr::core::GR_LIMPIA();
}

// "Cambiar el numero de registros a visualizar" asks for a count of up to
// four digits, starting from the rows the grid shows.
TEST_F(ListWindowWidget, TheRowCountIsAskedInFourDigits) {
    QString title, shown;
    // The handler is registered before `askRows`, which returns only when the dialog has been
    // answered. Title and text are copied out so that they can be checked after that.
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<vyr::ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        shown = d->field()->text().trimmed();
        // Selecting the text makes the typed digits replace the proposed count. The fifth digit is
        // dropped once the field is full, so 12345 gives 1234.
        d->field()->selectAll();
        QTest::keyClicks(d->field(), "12345");
        QTest::keyClick(d->field(), Qt::Key_Return);
    });
    const auto rows = window->askRows(window->grid()->core().ROWCOUNT());
    EXPECT_EQ(title, QStringLiteral("Altura de la ventana"));
    EXPECT_EQ(shown, QString::number(window->grid()->core().ROWCOUNT()));
    EXPECT_EQ(rows, 1234);
}

TEST_F(ListWindowWidget, TypingInTheGridSearchesFromTheSearchLine) {
    window->grid()->core().COLUMNAACTIVA(2);  // a column the grid does not edit
    window->grid()->setFocus();
    // The key is sent to the grid but ends up in the search line, which also takes the focus. A
    // small letter typed there turns into a capital, hence DU.
    QTest::keyClick(window->grid(), Qt::Key_D);
    settle();
    EXPECT_EQ(window->searchField()->text(), QStringLiteral("D"));
    EXPECT_TRUE(window->searchField()->hasFocus());
    QTest::keyClicks(window->searchField(), QStringLiteral("u"));
    EXPECT_EQ(window->searchField()->text(), QStringLiteral("DU"));
    QTest::keyClick(window->searchField(), Qt::Key_Return);
    EXPECT_EQ(name(), "DURAN");
    QTest::keyClick(window->searchField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->searchField(), Qt::Key_Delete);
    QTest::keyClick(window->searchField(), Qt::Key_Down);  // no text: one record down
    EXPECT_EQ(name(), "ESTEBAN");
}

TEST_F(ListWindowWidget, AnOpenCellEditorIsCommittedBeforeACommand) {
    table.GOTO(2);
    window->grid()->core().REFRESH(3);
    // With editing on, Enter opens the cell editor; the count of 0 at the end shows that `EDITA`
    // was not called instead.
    window->grid()->core().SIEDITABLE(true);
    window->grid()->setFocus();
    QTest::keyClick(window->grid(), Qt::Key_Return);
    settle();
    QWidget* editor = window->grid()->editorWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("X"));
    logic.COMANDO(11);  // the toolbar's "Inicio"
    settle();
    EXPECT_EQ(window->grid()->editorWidget(), nullptr);
    // The command has moved the list to its first record, so record 2 is looked up again before
    // its name is read.
    table.GOTO(2);
    EXPECT_EQ(name(), "BENITOX");
    EXPECT_EQ(logic.edits, 0);
}

TEST_F(ListWindowWidget, MinimisingTheListMinimisesTheMainWindow) {
    QWidget main;
    main.show();
    // The list passes its window state on to the window registered here. `main` is a local, so it
    // is unregistered before the test ends.
    vyr::common::setMainWindow(&main);
    window->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(main.isMinimized());
    window->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(main.isMinimized());
    vyr::common::setMainWindow(nullptr);
}

TEST_F(ListWindowWidget, ClosingIsRefusedWhileACommandRuns) {
    bool visibleAfterClose = false;
    logic.duringEdit = [&] {
        // This runs inside the command, as `trigger` calls `EDITA` before it returns. The
        // visibility is kept in a local because the second close, with no command running, does
        // hide the window.
        window->close();
        settle();
        visibleAfterClose = window->isVisible();
    };
    window->toolbar()->commandAction(8)->trigger();
    EXPECT_EQ(logic.edits, 1);
    EXPECT_TRUE(visibleAfterClose);
    window->close();
    settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(logic.CERRANDO());
}

// A list whose window was narrower than its toolbar before it showed (its
// columns are narrow): it opens as wide as the toolbar, with no button behind
// the overflow arrow.
class NarrowListWindow : public ListWindowWidget {
protected:
    void SetUp() override {
        narrow = true;
        ListWindowWidget::SetUp();
    }
};

TEST_F(NarrowListWindow, OpensAsWideAsItsToolbar) {
    vyr::ui::JTOOLBAR* bar = window->toolbar();
    EXPECT_GE(bar->width(), bar->sizeHint().width());
    for (QAction* action : bar->actions()) {
        // A separator is no command and is left out. `QToolBar` hides the buttons it has no room
        // for, so a visible one is not behind the overflow arrow.
        if (action->isSeparator()) continue;
        EXPECT_TRUE(bar->widgetForAction(action)->isVisible()) << action->text().toStdString();
    }
}

}  // namespace
