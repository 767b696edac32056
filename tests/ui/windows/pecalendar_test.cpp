/*
 * Checks the month calendar control by keys, mouse, menu commands and its year editor, then the
 * pop-up that puts it next to a masked date field. Most tests set a start date with SETUP, act,
 * and compare CURRENTDATE(). Cells are addressed as (row, column): row 0 holds the day names, rows
 * 1 to 6 the weeks, and columns run from Monday as 1 to Sunday as 7. The year's place in the title
 * is known after a paint, so tests that click it grab the control first. The pop-up tests run the
 * dialog modally from the field, or build it directly to look at its drawing and position.
 */
#include "ui/windows/pecalendar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <vector>

#include "../program_forms.h"
#include "dbf/fieldspec.h"
#include "runtime/expression.h"
#include "runtime/symbol.h"
#include "support/dates.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

using vyr::runtime::Date;
using vyr::ui::PECALENDAR;

namespace {

using vyr::test::ymd;

class Calendar : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureQtApplication();
        calendar.resize(280, 175);  // cells of 40 x 25 pixels under the title strip
    }
    // The centre of the day's cell.
    QPoint centreOf(Date d) const {
        const int row = (vyr::ui::FIRSTDAYOFWEEK(d) + d.day() - 2) / 7 + 1;
        return calendar.cellRect(row, vyr::ui::MIDOW(d)).center();
    }
    // The application exists before the calendar widget is built.
    struct Application {
        // Members are built in the order of their declaration and before SetUp runs, so this one
        // must stay above the calendar. SetUp alone would come too late: Qt aborts when a QWidget
        // is built without a QApplication.
        Application() { vyr::test::ensureQtApplication(); }
    } application_;
    vyr::test::ProgramForms forms_;
    PECALENDAR calendar{nullptr};
};

struct Move {
    const char* name;
    Date start;
    const char* keys;  // characters typed; "<>^v" arrows, "[" "]" Page Up/Down, "h" Home, "e" End
    Date end;
};

// GoogleTest finds this by the namespace of Move, so it must stay beside the type. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class CalendarMoves : public Calendar, public ::testing::WithParamInterface<Move> {};

TEST_P(CalendarMoves, KeysMoveTheCurrentDate) {
    const Move& m = GetParam();
    calendar.SETUP(nullptr, m.start);
    for (const char* k = m.keys; *k; ++k) {
        switch (*k) {
            case '<':
                QTest::keyClick(&calendar, Qt::Key_Left);
                break;
            case '>':
                QTest::keyClick(&calendar, Qt::Key_Right);
                break;
            case '^':
                QTest::keyClick(&calendar, Qt::Key_Up);
                break;
            case 'v':
                QTest::keyClick(&calendar, Qt::Key_Down);
                break;
            case '[':
                QTest::keyClick(&calendar, Qt::Key_PageUp);
                break;
            case ']':
                QTest::keyClick(&calendar, Qt::Key_PageDown);
                break;
            case 'h':
                QTest::keyClick(&calendar, Qt::Key_Home);
                break;
            case 'e':
                QTest::keyClick(&calendar, Qt::Key_End);
                break;
            default:
                // Characters outside the notation reach the calendar as typed text, which is how
                // its own letter keys are tested. The letters v, h and e stand for other keys here
                // and so cannot be typed from this table.
                QTest::keyClicks(&calendar, QString(QChar(*k)));
        }
    }
    EXPECT_EQ(calendar.CURRENTDATE(), m.end);
}

// Moving by month or year cuts the day to the length of the new month, and the lost day does not
// come back: after "mM" 31 May has become the 30th. "<<^v>" from 17 April goes 16, 15, 8, 15, 16.
// "+d-" from 30 April goes to 1 May, 2 May and back to 1 May. Case counts: "a" is a year on and
// "A" a year back.
const Move kMoves[] = {
    {"NextMonthClampsDay", ymd(2026, 1, 31), "]", ymd(2026, 2, 28)},
    {"NextMonthLeapYear", ymd(2024, 1, 31), "]", ymd(2024, 2, 29)},
    {"PreviousMonthClampsDay", ymd(2026, 3, 31), "[", ymd(2026, 2, 28)},
    {"DecemberToJanuary", ymd(2026, 12, 15), "]", ymd(2027, 1, 15)},
    {"JanuaryToDecember", ymd(2026, 1, 15), "[", ymd(2025, 12, 15)},
    {"YearFromLeapDay", ymd(2024, 2, 29), "a", ymd(2025, 2, 28)},
    {"YearBackFromLeapDay", ymd(2028, 2, 29), "A", ymd(2027, 2, 28)},
    {"HomeAndEnd", ymd(2026, 4, 17), "h", ymd(2026, 4, 1)},
    {"End", ymd(2026, 4, 17), "e", ymd(2026, 4, 30)},
    {"ArrowsByDayAndWeek", ymd(2026, 4, 17), "<<^v>", ymd(2026, 4, 16)},
    {"DayKeysAcrossMonths", ymd(2026, 4, 30), "+d-", ymd(2026, 5, 1)},
    {"MonthKeys", ymd(2026, 5, 31), "mM", ymd(2026, 5, 30)},
    {"OtherCharactersIgnored", ymd(2026, 5, 5), "xz9", ymd(2026, 5, 5)},
};

// No name generator is given, so the cases are numbered 0 to 12; PrintTo shows the readable name
// beside the number.
INSTANTIATE_TEST_SUITE_P(Keys, CalendarMoves, ::testing::ValuesIn(kMoves));

TEST_F(Calendar, EmptyDateOpensOnTodayAndStarGoesBackToToday) {
    // Today is read before and after each step, which differ only across
    // midnight.
    Date before = Date::today();
    calendar.SETUP(nullptr, Date());
    Date after = Date::today();
    EXPECT_TRUE(calendar.CURRENTDATE() == before || calendar.CURRENTDATE() == after);
    // A date far from today, so that the star has something to change.
    calendar.SETUP(nullptr, ymd(1999, 3, 3));
    before = Date::today();
    QTest::keyClicks(&calendar, "*");
    after = Date::today();
    EXPECT_TRUE(calendar.CURRENTDATE() == before || calendar.CURRENTDATE() == after);
}

TEST_F(Calendar, MonthMenuKeepsTheDayWhereTheMonthHasIt) {
    calendar.SETUP(nullptr, ymd(2026, 1, 31));
    // Month commands are 3000 plus the month: 3003 is March, which has a 31st, and 3006 is June,
    // where the 31st becomes the 30th. 4000 is no month command and leaves the date alone.
    calendar.MENUCOMMAND(3003);
    EXPECT_EQ(calendar.CURRENTDATE(), ymd(2026, 3, 31));
    calendar.SETUP(nullptr, ymd(2026, 5, 31));
    calendar.MENUCOMMAND(3006);
    EXPECT_EQ(calendar.CURRENTDATE(), ymd(2026, 6, 30));
    calendar.MENUCOMMAND(4000);
    EXPECT_EQ(calendar.CURRENTDATE(), ymd(2026, 6, 30));
}

TEST_F(Calendar, SundayFirstMonthOfThirtyOneDaysFillsSixRows) {
    // March 2026 begins on a Sunday.
    EXPECT_EQ(vyr::ui::FIRSTDAYOFWEEK(ymd(2026, 3, 10)), 7);
    calendar.SETUP(nullptr, ymd(2026, 3, 1));
    // Six blank cells come before the 1st, so the 31st is cell 37 of the grid: five full rows of
    // seven, then the second cell of row 6.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.cellRect(6, 2).center());
    EXPECT_EQ(calendar.CURRENTDATE(), ymd(2026, 3, 31));
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.cellRect(1, 7).center());
    EXPECT_EQ(calendar.CURRENTDATE(), ymd(2026, 3, 1));
}

TEST_F(Calendar, ClicksOnBlankCellsAndDayNamesChangeNothing) {
    calendar.SETUP(nullptr, ymd(2026, 3, 15));
    // In March 2026 row 1 has a day in column 7 alone, and row 6 holds just the 30th and 31st in
    // columns 1 and 2. Row 0 is the line of day names.
    for (QPoint p : {calendar.cellRect(1, 3).center(), calendar.cellRect(6, 5).center(),
                     calendar.cellRect(0, 4).center()}) {
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, p);
        EXPECT_EQ(calendar.CURRENTDATE(), ymd(2026, 3, 15));
    }
}

TEST_F(Calendar, TitleStripEndsChangeTheMonth) {
    calendar.SETUP(nullptr, ymd(2026, 3, 15));
    // A click near the left end of the title strip goes a month back, and one near the right end
    // of the grid a month forward. The day stays at 15.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(calendar.CURRENTDATE(), ymd(2026, 2, 15));
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(calendar.gridRight() - 5, 10));
    EXPECT_EQ(calendar.CURRENTDATE(), ymd(2026, 3, 15));
}

TEST_F(Calendar, TypedYearIsTakenBeforeTheClickedDay) {
    calendar.show();
    calendar.SETUP(nullptr, ymd(2026, 3, 15));
    calendar.grab();  // paints, placing the month and year in the title
    ASSERT_FALSE(calendar.yearArea().isEmpty());
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.yearArea().center());
    ASSERT_NE(calendar.yearEditor(), nullptr);
    calendar.yearEditor()->setText(QStringLiteral("2030"));
    // 20 March 2030 is a Wednesday in the fourth row.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.cellRect(4, 3).center());
    EXPECT_EQ(calendar.yearEditor(), nullptr);
    EXPECT_EQ(calendar.CURRENTDATE(), ymd(2030, 3, 20));
}

TEST_F(Calendar, UnreadableYearKeepsTheCurrentOne) {
    calendar.show();
    calendar.SETUP(nullptr, ymd(2026, 3, 15));
    calendar.EDITYEAR();
    // Text that is not a number is dropped at the commit, and the year stays 2026.
    calendar.yearEditor()->setText(QStringLiteral("dos mil"));
    calendar.commitYear();
    EXPECT_EQ(calendar.CURRENTDATE(), ymd(2026, 3, 15));
}

// The arrows of the year editor step the year shown in it (within the
// spinner's range) and leave the current day alone; the typed year is taken
// when the calendar has the focus back. Page keys there move no month.
TEST_F(Calendar, ArrowKeysInTheYearEditorStepTheYear) {
    // The field "shown" is the editor's text after the keys, and "committed" is the date once the
    // year is taken. From the leap day the editor shows 2025 and the commit cuts the day to 28
    // February; 2999 is the highest year, so Up leaves it there.
    const struct {
        const char* name;
        Date start;
        std::vector<Qt::Key> keys;
        const char* shown;
        Date committed;
    } cases[] = {
        {"up", ymd(2025, 6, 15), {Qt::Key_Up}, "2026", ymd(2026, 6, 15)},
        {"down twice", ymd(2025, 6, 15), {Qt::Key_Down, Qt::Key_Down}, "2023", ymd(2023, 6, 15)},
        {"up from a leap day", ymd(2024, 2, 29), {Qt::Key_Up}, "2025", ymd(2025, 2, 28)},
        {"up at the last year", ymd(2999, 6, 15), {Qt::Key_Up}, "2999", ymd(2999, 6, 15)},
        {"page keys",
         ymd(2025, 6, 15),
         {Qt::Key_PageDown, Qt::Key_PageUp},
         "2025",
         ymd(2025, 6, 15)},
    };
    calendar.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calendar.SETUP(nullptr, c.start);
        calendar.grab();  // paints, placing the year in the title
        calendar.EDITYEAR();
        ASSERT_NE(calendar.yearEditor(), nullptr);
        for (Qt::Key key : c.keys) QTest::keyClick(calendar.yearEditor(), key);
        EXPECT_EQ(calendar.yearEditor()->text(), QString::fromLatin1(c.shown));
        // Stepping changes the editor's text alone; the date moves at commitYear().
        EXPECT_EQ(calendar.CURRENTDATE(), c.start);
        calendar.commitYear();
        EXPECT_EQ(calendar.CURRENTDATE(), c.committed);
    }
}

// The title is drawn over the whole title rectangle in the buttons' colour:
// of the title strip's frame only the bottom line shows.
TEST_F(Calendar, TitleCoversTheStripFrameButItsBottomLine) {
    calendar.resize(283, 175);  // the frame's right line inside the control
    calendar.SETUP(nullptr, ymd(2026, 3, 15));
    const QImage picture = calendar.grab().toImage();
    const QColor face = calendar.palette().color(QPalette::Button);
    const struct {
        const char* name;
        QPoint at;
        QColor colour;
    } pixels[] = {
        {"top left corner", {0, 0}, face},
        {"top line", {40, 0}, face},
        {"left line", {0, 12}, face},
        {"right line", {calendar.gridRight(), 12}, face},
        {"bottom line", {40, calendar.headerHeight() - 1}, QColor(128, 128, 128)},
    };
    for (const auto& p : pixels) EXPECT_EQ(picture.pixelColor(p.at), p.colour) << p.name;
}

// The pop-up over a masked field: how it ends decides what the field shows.
class Popup : public Calendar {
protected:
    // The field is a child of the window, which deletes it; the pointer here does not own it. It
    // starts as a date field holding 10 March 2026, day first.
    void SetUp() override {
        Calendar::SetUp();
        field = new vyr::ui::KELDORSLE(&window);
        field->FIELDSPEC(
            vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("D8")), 'D', 8, 0));
        field->TEXTVALUE("10/03/2026");
        window.show();
    }
    // Opens the pop-up from the field, lets the given action work its calendar, and returns the
    // field's text afterwards. The callback is set before CALCULADORA(), which blocks until the
    // pop-up closes, so the action has to end the dialog itself. Capturing by reference holds
    // because the callback runs inside that call.
    QString run(const std::function<void(PECALENDAR*)>& act) {
        vyr::test::whenModalShows([&](QWidget* w) {
            auto* popup = qobject_cast<vyr::ui::DLGPECALENDAR*>(w);
            ASSERT_NE(popup, nullptr);
            act(popup->calendar());
        });
        field->CALCULADORA();
        return field->text();
    }
    QWidget window;
    vyr::ui::KELDORSLE* field = nullptr;
};

TEST_F(Popup, EscapeLeavesTheFieldAsItWas) {
    EXPECT_EQ(run([](PECALENDAR* c) {
                  // Down moves the calendar to 17 March, so Escape has a change to throw away.
                  QTest::keyClick(c, Qt::Key_Down);
                  QTest::keyClick(c, Qt::Key_Escape);
              }),
              QStringLiteral("10/03/2026"));
}

TEST_F(Popup, DoubleClickOnADayWritesIt) {
    EXPECT_EQ(run([this](PECALENDAR* c) {
                  const QPoint day = c->cellRect(4, 2).center();  // Tuesday 17 March 2026
                  (void)this;
                  QTest::mouseClick(c, Qt::LeftButton, {}, day);
                  QTest::mouseDClick(c, Qt::LeftButton, {}, day);
              }),
              QStringLiteral("17/03/2026"));
}

// The calendar's place in the dialog holds a black border around a sunken
// edge, and the calendar inside them.
TEST_F(Popup, CalendarInABorderAndASunkenEdge) {
    // Built directly rather than through CALCULADORA(), so no modal loop runs while the picture is
    // taken.
    vyr::ui::DLGPECALENDAR popup(&window, field);
    popup.SETUP(field, ymd(2026, 3, 10));
    const QRect place = popup.units().toPixels(2, 2, 165, 86);
    const QRect inside(popup.calendar()->mapTo(&popup, QPoint(0, 0)), popup.calendar()->size());
    // Three pixels on each side: the black border at offset 0 and the sunken edge at offsets 1 and
    // 2, with the calendar starting at offset 3.
    EXPECT_EQ(inside, place.adjusted(3, 3, -3, -3));
    const QImage picture = popup.grab().toImage();
    EXPECT_EQ(picture.pixelColor(place.topLeft()), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(place.bottomRight()), QColor(Qt::black));
    // The edge's outer shade above and on the left.
    EXPECT_NE(picture.pixelColor(place.topLeft() + QPoint(1, 1)),
              popup.calendar()->palette().color(QPalette::Button));
    EXPECT_TRUE(vyr::test::grabToArtifact(&popup, QStringLiteral("dlgpecalendar")));
}

TEST_F(Popup, BelowTheFieldInTheUpperLeftAboveItInTheLowerRight) {
    const QRect desk = QApplication::primaryScreen()->geometry();
    window.move(10, 10);
    field->move(0, 0);
    // Lets the moves take effect before the field's screen position is read.
    QApplication::processEvents();
    {
        vyr::ui::DLGPECALENDAR popup(&window, field);
        const QPoint at = field->mapToGlobal(QPoint(0, 0));
        // With room below, the pop-up's top left corner touches the field's bottom left corner.
        EXPECT_EQ(popup.frameGeometry().topLeft(), QPoint(at.x(), at.y() + field->height()));
    }
    window.resize(200, 100);
    // The window of 200 by 100 pixels ends 20 pixels short of the screen's right and bottom edges,
    // which leaves no room for the pop-up below the field.
    window.move(desk.width() - 220, desk.height() - 120);
    field->move(100, 60);
    QApplication::processEvents();
    vyr::ui::DLGPECALENDAR popup(&window, field);
    const QPoint at = field->mapToGlobal(QPoint(0, 0));
    // Its whole window, frame included, once shown.
    popup.show();
    // The frame is added some time after show(). Until then both rectangles are equal and the
    // position would be measured without the frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.frameGeometry() != popup.geometry(); }, 3000));
    const QRect r = popup.frameGeometry();
    // QRect::right() is the last column inside the rectangle, hence the minus 1: a field at x 100
    // and 80 wide ends at 179. The bottom row likewise lies just above the field's first row.
    EXPECT_EQ(r.right(), at.x() + field->width() - 1);
    EXPECT_EQ(r.bottom() + 1, at.y());
}

}  // namespace
