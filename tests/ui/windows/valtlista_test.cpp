/*
 * Drives the pick lists with real keys and clicks and checks which rows they answer, then checks
 * their data and placement without any window. Row numbers start at 1; the single choices answer 0
 * when there is nothing to choose, and the multiple ones give a list of marked rows. The dialogs
 * block their caller, so the keys are armed before the call and played once the dialog shows. The
 * simple list is a popup menu, reached through a zero timer instead.
 */
#include "ui/windows/valtlista.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jgride.h"

using vyr::runtime::Array;
using vyr::runtime::Value;
using vyr::ui::JGRIDE;
using vyr::ui::PickList;
using vyr::ui::PickListMetrics;

namespace {

Array texts(std::initializer_list<const char*> items) {
    Array out;
    for (const char* item : items) out.emplace_back(std::string(item));
    return out;
}

// Builds the list of row numbers to mark at the start. The numbers are stored as double.
Value numbers(std::initializer_list<int> list) {
    auto out = std::make_shared<Array>();
    for (int n : list) out->emplace_back(double(n));
    return Value(out);
}

// Finds the grid by its object name. EXPECT is used because the ASSERT macros return without a
// value and so cannot stand in a function that returns a pointer; a missing grid therefore comes
// back as null.
JGRIDE* gridOf(QWidget* dialog) {
    auto* grid = dialog->findChild<JGRIDE*>(QStringLiteral("DLV"));
    EXPECT_NE(grid, nullptr);
    return grid;
}

// Presses the keys on the pick dialog's grid once it shows.
void pressWhenShown(std::vector<Qt::Key> keys, const char* artifact = nullptr) {
    // The keys are captured by value, since the callback runs later, inside the dialog call that
    // follows, when this function has already returned.
    vyr::test::whenModalShows([keys, artifact](QWidget* dialog) {
        JGRIDE* grid = gridOf(dialog);
        if (!grid) return;
        if (artifact) vyr::test::grabToArtifact(dialog, QString::fromLatin1(artifact));
        for (Qt::Key key : keys) QTest::keyClick(grid, key);
    });
}

class PickLists : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
};

TEST_F(PickLists, SingleChoiceAnswersTheRowOrNothing) {
    // The dialog opens on row 1, so one Down and Enter answer 2. Escape answers 0 wherever the
    // current row is.
    const Array rows = texts({"Caja", "Banco", "Tarjeta"});
    pressWhenShown({Qt::Key_Down, Qt::Key_Return}, "pick-list");
    EXPECT_EQ(vyr::ui::ALTLISTA(nullptr, rows, Value(45), "Forma de pago"), Value(2));
    pressWhenShown({Qt::Key_Down, Qt::Key_Escape});
    EXPECT_EQ(vyr::ui::ALTLISTA(nullptr, rows, Value(45), "Forma de pago"), Value(0));
    // No keys are armed here: an empty list has to answer 0 without waiting for a dialog.
    EXPECT_EQ(vyr::ui::ALTLISTA(nullptr, Array{}, Value(45), "Nada"), Value(0));
}

// The dialog's whole window, frame and caption included, is the height the
// rows ask for: the caption, the borders, a margin and one row height each.
TEST_F(PickLists, TheWholeDialogIsAsHighAsItsRows) {
    QStyle* style = QApplication::style();
    // The height around the rows: two frame widths, the caption and 8 pixels of margin, taken from
    // the current style so that the sum follows the platform.
    const int frame = 2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) +
                      style->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    int outer = 0;
    bool framed = false;
    vyr::test::whenModalShows([&outer, &framed](QWidget* dialog) {
        // Until the window system has put its frame on, frameGeometry equals geometry and the
        // height would lack caption and borders. The wait ends when they differ, or after 3
        // seconds, and framed tells which.
        framed = QTest::qWaitFor([dialog] { return dialog->frameGeometry() != dialog->geometry(); },
                                 3000);
        QTest::qWait(50);
        outer = dialog->frameGeometry().height();
        QTest::keyClick(gridOf(dialog), Qt::Key_Escape);
    });
    vyr::ui::ALTLISTA(nullptr, texts({"Caja", "Banco", "Tarjeta"}), Value(45), "Forma de pago");
    EXPECT_TRUE(framed);
    // Three rows of 20 pixels add 60 to the frame.
    EXPECT_EQ(outer, frame + 3 * 20);
}

TEST_F(PickLists, ALetterGoesToTheNextRowThatBeginsWithItAndWraps) {
    // The search begins below the current row and lower-case "beto" does not count. From row 1 one
    // B reaches row 3; three go 3, 5 and back round to 1.
    const Array rows = texts({"Bea", "Ana", "Berta", "beto", "Blas"});
    pressWhenShown({Qt::Key_B, Qt::Key_Return});
    EXPECT_EQ(vyr::ui::ALTLISTA(nullptr, rows, Value(20), ""), Value(3));
    pressWhenShown({Qt::Key_B, Qt::Key_B, Qt::Key_B, Qt::Key_Return});
    EXPECT_EQ(vyr::ui::ALTLISTA(nullptr, rows, Value(20), ""), Value(1));
}

TEST_F(PickLists, MultipleChoiceStartsMarkedAndMarksAll) {
    const Array rows = texts({"Uno", "Dos", "Tres"});
    vyr::test::whenModalShows([](QWidget* dialog) {
        auto& pick = static_cast<vyr::ui::VALTLISTA&>(*dialog);
        EXPECT_TRUE(pick.data().isMarked(1));
        EXPECT_FALSE(pick.data().isMarked(2));
        EXPECT_TRUE(pick.data().isMarked(3));
        vyr::test::grabToArtifact(dialog, QStringLiteral("pick-list-multiple"));
        // Marked rows other than the current one are grey.
        JGRIDE* marked = gridOf(dialog);
        const QImage picture = marked->grab().toImage();
        // Rows are 20 pixels high, so y = 50 is the middle of row 3, which is marked, and y = 30
        // the middle of row 2, which is not.
        EXPECT_EQ(picture.pixelColor(60, 2 * 20 + 10), QColor(212, 212, 212));
        EXPECT_EQ(picture.pixelColor(60, 20 + 10), QColor(255, 255, 255));
        vyr::test::clickButton(dialog, QStringLiteral("MARCARTODOS"));
        JGRIDE* grid = gridOf(dialog);
        // The current cell starts in the mark column, where Enter would switch a mark. Right moves
        // to the text column, where it accepts.
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_EQ(vyr::ui::ALTLISTAMULTIPLE(nullptr, rows, Value(10), "", numbers({1, 3})),
              (std::vector<long>{1, 2, 3}));
}

TEST_F(PickLists, MarksSwitchInTheGridAndNothingMarkedIsNothingChosen) {
    const Array rows = texts({"Uno", "Dos", "Tres"});
    // Enter and a blank on the mark column switch the mark; Enter on a text
    // column accepts.
    pressWhenShown({Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Space, Qt::Key_Space,
                    Qt::Key_Right, Qt::Key_Return});
    // Enter marks row 2; the two blanks mark row 3 and clear it again, which leaves only 2.
    EXPECT_EQ(vyr::ui::ALTLISTAMULTIPLE(nullptr, rows, Value(10), ""), (std::vector<long>{2}));
    // Accepting with no marks gives an empty list; the current row is not taken in their place.
    pressWhenShown({Qt::Key_Right, Qt::Key_Return});
    EXPECT_TRUE(vyr::ui::ALTLISTAMULTIPLE(nullptr, rows, Value(10), "").empty());
}

TEST_F(PickLists, OnlyTheAcceptButtonAcceptsTheExtendedChoice) {
    const Array rows = {Value(std::make_shared<Array>(Array{Value("430"), Value("Clientes")})),
                        Value(std::make_shared<Array>(Array{Value("400"), Value("Proveedores")}))};
    // One {width, display code} pair for each column of the rows.
    auto columns = Value(
        std::make_shared<Array>(Array{Value(std::make_shared<Array>(Array{Value(6), Value(3)})),
                                      Value(std::make_shared<Array>(Array{Value(20), Value(0)}))}));
    vyr::test::whenModalShows(
        [](QWidget* dialog) { vyr::test::clickButton(dialog, QStringLiteral("ACEPTAR")); });
    auto accepted = vyr::ui::ALTLISTAMULTIPLEEX(nullptr, rows, columns, "", numbers({2}));
    EXPECT_TRUE(accepted.first);
    EXPECT_EQ(accepted.second, (std::vector<long>{2}));
    // Enter on a text column closes this list too, but as not accepted. The marks come back in
    // both cases, so a caller has to look at first before using second.
    pressWhenShown({Qt::Key_Right, Qt::Key_Return});
    accepted = vyr::ui::ALTLISTAMULTIPLEEX(nullptr, rows, columns, "", numbers({2}));
    EXPECT_FALSE(accepted.first);
    EXPECT_EQ(accepted.second, (std::vector<long>{2}));
}

TEST_F(PickLists, ASimpleListTicksTheDefaultOnACopy) {
    const std::vector<std::string> items = {"Enero", "Febrero", "Marzo"};
    // The timer fires from the event loop that the menu runs while open, which is when
    // activePopupWidget can find it.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const auto actions = menu->actions();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_TRUE(actions[2]->isChecked());
        EXPECT_FALSE(actions[0]->isChecked());
        menu->close();
    });
    // Closing the menu without a pick answers the default passed in, here 3, whose action is the
    // ticked one at index 2.
    EXPECT_EQ(vyr::ui::ALTLISTASIMPLE(nullptr, items, 3), 3);
    EXPECT_EQ(items[2], "Marzo");
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* second = menu->actions().at(1);
        // An action has no widget of its own, so the click goes to the menu at the middle of the
        // area the action takes up.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(second).center());
    });
    EXPECT_EQ(vyr::ui::ALTLISTASIMPLE(nullptr, items, 3), 2);
    EXPECT_EQ(vyr::ui::ALTLISTASIMPLE(nullptr, {}, 1), 0);
}

TEST(PickListData, RowsBecomeRecordsWithAMarkColumnFirst) {
    // Value(true) as the initial marks stands for every row, where a list of numbers marks just
    // those rows.
    PickList list(texts({"Uno", "Dos"}), Value(8), true, Value(true));
    EXPECT_EQ(list.marked(), (std::vector<long>{1, 2}));
    ASSERT_EQ(list.definitions()->size(), 2u);
    EXPECT_EQ((*list.definitions())[0].DLV_ALINEACION, vyr::ui::GridAlign::CheckBox);
    // The mark column takes the first place, so the only text column is the second one and gets
    // the symbol C2.
    EXPECT_EQ((*list.definitions())[1].DLV_SIMBOLO, vyr::runtime::Symbol("C2"));
    list.table().GOTO(2);
    EXPECT_EQ(list.table().FIELDGET(Value("C2")), Value("Dos"));
    // Switches the mark of the record the table stands on. GOTO(2) made that row 2, so only row 1
    // stays marked.
    list.toggleMark();
    EXPECT_EQ(list.marked(), (std::vector<long>{1}));
}

// A column is {width, display code}: the list has no captions, even where a
// caller's pair carries more.
TEST(PickListData, ColumnsTakeWidthAndDisplayCodeAndNoCaption) {
    auto pair = [](Array a) { return Value(std::make_shared<Array>(std::move(a))); };
    const Array rows = {pair({Value("430"), Value("Clientes")})};
    // Without multiple choice no mark column is added, so two column pairs give exactly two
    // definitions.
    PickList list(rows,
                  pair({pair({Value(6), Value(3)}), pair({Value(20), Value(1), Value("Nombre")})}),
                  false);
    ASSERT_EQ(list.definitions()->size(), 2u);
    struct Column {
        int width, display;
    };
    for (std::size_t k = 0; k < 2; ++k) {
        const vyr::ui::GridDefinition& d = (*list.definitions())[k];
        const Column want = k == 0 ? Column{6, 3} : Column{20, 1};
        EXPECT_EQ(d.DLV_LONGITUD, want.width);
        EXPECT_EQ(d.DLV_ALINEACION, want.display);
        EXPECT_EQ(d.DLV_CABECERA, "");
    }
}

TEST(PickListData, TallListsScrollInsideTheWorkArea) {
    // Metrics are filled in by hand so that the results do not depend on the desktop the tests run
    // on.
    PickListMetrics m;
    m.MAXX = 1024;
    m.MAXCLX = 1024;
    m.MAXCLY = 738;
    m.BORDEX = m.BORDEY = 3;
    m.CABECERAY = 18;
    struct Case {
        bool multiple;
        int rows, height;
    };
    // Borders, caption and margin take 2 * 3 + 18 + 8 = 32 pixels. Of the 738 available, 35 rows
    // use 700 + 32 = 732, and a 36th would need 752. A multiple list shows one row fewer: 680 + 32
    // = 712.
    for (const Case& c : {Case{false, 35, 732}, Case{true, 34, 712}}) {
        const auto place = vyr::ui::pickListPlacement(40, c.multiple, 300, 100, 100, m);
        EXPECT_TRUE(place.scrolls);
        EXPECT_EQ(place.visibleRows, c.rows);
        EXPECT_EQ(place.height, c.height);
        EXPECT_EQ(place.width, 312);
    }
    const auto small = vyr::ui::pickListPlacement(3, false, 300, 1000, 100, m);
    EXPECT_FALSE(small.scrolls);
    // 3 * 20 + 32 = 92. The requested x of 1000 would run off the right, so the list is pulled
    // back until it ends at 1024; vertically it is centred on y = 100, half its height above.
    EXPECT_EQ(small.height, 92);
    EXPECT_EQ(small.x, 1024 - 312);
    EXPECT_EQ(small.y, 100 - 46);
}

}  // namespace
