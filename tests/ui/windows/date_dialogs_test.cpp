/*
 * Drives the date dialogs with simulated keys and commands, then checks the dates they return, the
 * messages they raise and how their fields are laid out. A modal call returns only when its dialog
 * closes, so those tests first register an action with whenModalShows and then make the call; the
 * action types into the dialog and has to bring it to an end. Messages go to the scripted user
 * interface, which is read afterwards. Other tests build a dialog directly, to look at its
 * geometry or its help without a modal loop.
 */
#include "ui/windows/date_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "../program_forms.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "dbf/fieldspec.h"
#include "runtime/symbol.h"
#include "support/dates.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "whole_text.h"

using vyr::runtime::Date;
using vyr::test::ScriptedUserInterface;
using vyr::ui::VDESDEHASTA;
namespace ui = vyr::ui;

namespace {

using vyr::test::ymd;

// Members are constructed before SetUp runs, so the forms and the scripted interface are in place
// before the Qt application is asked for. Each test gets a new fixture, and with it an empty list
// of recorded messages.
class DateDialogs : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    // Runs LEEDESDEHASTA, acting on the dialog once it shows.
    std::optional<ui::DateRange> range(Date from, Date to,
                                       const std::function<void(VDESDEHASTA*)>& act) {
        // Registered before LEEDESDEHASTA is called, since that call blocks until the dialog has
        // closed.
        vyr::test::whenModalShows([&](QWidget* w) {
            auto* dialog = dynamic_cast<VDESDEHASTA*>(w);
            // A failed ASSERT returns from this lambda alone, so act is not run on a null dialog.
            ASSERT_NE(dialog, nullptr);
            // Focus moves only inside the active window.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            act(dialog);
        });
        return ui::LEEDESDEHASTA(nullptr, from, to);
    }
    vyr::test::ProgramForms forms_;
    ScriptedUserInterface scripted;
};

TEST_F(DateDialogs, RangeAcceptedUnchanged) {
    auto r = range(ymd(2026, 1, 1), ymd(2026, 12, 31),
                   [](VDESDEHASTA* d) { d->COMANDO(ui::Cmd::Accept); });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->from, ymd(2026, 1, 1));
    EXPECT_EQ(r->to, ymd(2026, 12, 31));
    EXPECT_FALSE(vyr::core::GR_CONDATOS());  // the result array is emptied
}

TEST_F(DateDialogs, SameDateTwiceIsARange) {
    // Equal ends pass the order check, so a period of one day can be asked for.
    auto r = range(ymd(2026, 5, 5), ymd(2026, 5, 5),
                   [](VDESDEHASTA* d) { d->COMANDO(ui::Cmd::Accept); });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->from, r->to);
}

TEST_F(DateDialogs, EnterInTheLastFieldAcceptsWhatWasTyped) {
    auto r = range(ymd(2026, 1, 1), ymd(2026, 12, 31), [](VDESDEHASTA* d) {
        EXPECT_TRUE(d->desdeField()->hasFocus());
        QTest::keyClicks(d->desdeField(), "m");  // one month on
        QTest::keyClick(d->desdeField(), Qt::Key_Return);
        EXPECT_TRUE(d->hastaField()->hasFocus());
        // Typing starts at the cursor, so it is put at the beginning: the bare digits 30062026
        // then fill day, month and year, skipping the separators, and read as 30 June 2026.
        d->hastaField()->setCursorPosition(0);
        QTest::keyClicks(d->hastaField(), "30062026");
        QTest::keyClick(d->hastaField(), Qt::Key_Return);
    });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->from, ymd(2026, 2, 1));
    EXPECT_EQ(r->to, ymd(2026, 6, 30));
}

// The refusals keep the dialog open with the focus on the from-date; the
// dialog then ends with Escape and the range is empty.
struct Refusal {
    const char* name;
    Date from;
    Date to;
    // The text before translation; the test passes it through TRADUCE_ before comparing it with
    // what was shown.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of dumping its bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class DateRangeRefusals : public DateDialogs, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DateRangeRefusals, ShowTheMessageAndStayOpen) {
    const Refusal& p = GetParam();
    // Noted down inside the action, because the dialog has ended by the time range returns.
    bool stayed = false, focusOnFrom = false;
    auto r = range(p.from, p.to, [&](VDESDEHASTA* d) {
        // Focus is put on the to-date first, so finding it on the from-date afterwards shows that
        // the refusal moved it.
        d->hastaField()->setFocus();
        d->COMANDO(ui::Cmd::Accept);
        stayed = d->isVisible();
        focusOnFrom = QApplication::focusWidget() == d->desdeField();
        // The refused dialog is still open, and without this key the modal call would not return.
        QTest::keyClick(d->hastaField(), Qt::Key_Escape);
    });
    EXPECT_FALSE(r.has_value());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusOnFrom);
    EXPECT_EQ(scripted.texts(ScriptedUserInterface::What::Message),
              std::vector<std::string>{vyr::core::TRADUCE_(p.message)});
}

// The reversed pair is one day apart, the smallest reversal there is. An empty date has its own
// message, the same for either end.
const Refusal kRefusals[] = {
    {"ReversedDates", ymd(2026, 3, 1), ymd(2026, 2, 28), "Las fechas no están en orden"},
    {"EmptyFrom", Date(), ymd(2026, 2, 28), "No se puede poner una fecha nula"},
    {"EmptyTo", ymd(2026, 3, 1), Date(), "No se puede poner una fecha nula"},
};

INSTANTIATE_TEST_SUITE_P(Refusals, DateRangeRefusals, ::testing::ValuesIn(kRefusals));

// The range typed as a person types it, four-digit years and all, whether
// the program shows dates with the century or without.
class TypedRange : public DateDialogs, public ::testing::WithParamInterface<bool> {};

TEST_P(TypedRange, KeepsTheTypedYears) {
    // The parameter chooses the display: true shows years with the century, false without.
    vyr::test::ProgramForms display(GetParam());
    auto r = range(ymd(2026, 1, 1), ymd(2026, 12, 31), [](VDESDEHASTA* d) {
        // The slashes are typed along with the digits here, and the cursor is left where the
        // dialog put it on opening.
        QTest::keyClicks(d->desdeField(), "01/01/2025");
        QTest::keyClick(d->desdeField(), Qt::Key_Return);
        QTest::keyClicks(d->hastaField(), "31/03/2025");
        QTest::keyClick(d->hastaField(), Qt::Key_Return);
    });
    ASSERT_TRUE(r.has_value());
    // The dialog opened with 2026 in both fields, so 2025 can only come from the typed text.
    EXPECT_EQ(r->from, ymd(2025, 1, 1));
    EXPECT_EQ(r->to, ymd(2025, 3, 31));
}

// A text that names no day, in either field, reads and shows as the empty
// date: the range check refuses it and the focus goes to the from field.
TEST_P(TypedRange, UnreadableDateIsRefusedAndKept) {
    vyr::test::ProgramForms display(GetParam());
    // Each pass spoils one field and leaves the valid starting date in the other, so the refusal
    // is tested for each end separately.
    for (const bool inFrom : {true, false}) {
        SCOPED_TRACE(inFrom ? "from" : "to");
        bool stayed = false, focusOnFrom = false;
        QString kept;
        auto r = range(ymd(2026, 1, 1), ymd(2026, 12, 31), [&](VDESDEHASTA* d) {
            if (inFrom) QTest::keyClicks(d->desdeField(), "31/02/25");
            // Enter is pressed in both fields on either pass: the first moves on to the to-date
            // and the second accepts, which is when the range is checked.
            QTest::keyClick(d->desdeField(), Qt::Key_Return);
            if (!inFrom) QTest::keyClicks(d->hastaField(), "31/02/25");
            QTest::keyClick(d->hastaField(), Qt::Key_Return);
            stayed = d->isVisible();
            focusOnFrom = QApplication::focusWidget() == d->desdeField();
            // Read before Escape closes the dialog, from the field that was given the bad text.
            kept = (inFrom ? d->desdeField() : d->hastaField())->text();
            QTest::keyClick(d->desdeField(), Qt::Key_Escape);
        });
        EXPECT_FALSE(r.has_value());
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(focusOnFrom);
        // Two places, two places and four, with the separators kept. The blank year has four
        // places in both display modes.
        EXPECT_EQ(kept, QStringLiteral("  /  /    "));
        EXPECT_EQ(scripted.texts(ScriptedUserInterface::What::Message),
                  std::vector<std::string>{"No se puede poner una fecha nula"});
        // Each pass expects exactly one message, so the first pass's message must not be left for
        // the second.
        scripted.clear();
    }
}

// Bool() runs each TypedRange test with false and with true, and the lambda gives the two runs
// readable names.
INSTANTIATE_TEST_SUITE_P(Display, TypedRange, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithCentury" : "WithoutCentury";
                         });

TEST_F(DateDialogs, ANarrowDateFieldWidensAndPushesItsRowAside) {
    QWidget dialog;
    // A fixed size sets both the minimum and the maximum width, so the dialog can reach 300 + grow
    // only if those limits are changed too.
    dialog.setFixedSize(300, 80);
    auto* field = new ui::KELDORSLE(&dialog);
    field->FIELDSPEC(
        vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("D8")), 'D', 8, 0));
    field->setGeometry(60, 10, 30, 24);
    auto* sameRow = new QLabel(QStringLiteral("Hasta :"), &dialog);
    // This label spans y 12 to 32 and so shares the field's row, 10 to 34. The other label starts
    // at y 50, below the row, and has to stay where it is.
    sameRow->setGeometry(100, 12, 50, 20);
    auto* nextRow = new QLabel(QStringLiteral("Ayuda"), &dialog);
    nextRow->setGeometry(100, 50, 50, 20);
    const int grow = field->templateWidth() - 30;
    // If the template already fitted in 30 pixels, the checks below would say nothing about
    // widening, so the test stops here.
    ASSERT_GT(grow, 0);
    ui::fitDateField(&dialog, field);
    EXPECT_EQ(field->geometry(), QRect(60, 10, 30 + grow, 24));
    // What lies to the right on the row moves by the same amount as the field grows, which keeps
    // the gap of 10 pixels between them.
    EXPECT_EQ(sameRow->x(), 100 + grow);
    EXPECT_EQ(nextRow->x(), 100);
    EXPECT_EQ(dialog.width(), 300 + grow);
    ui::fitDateField(&dialog, field);  // wide enough now: nothing moves
    EXPECT_EQ(dialog.width(), 300 + grow);
}

TEST_F(DateDialogs, RangeDialogLooksAsItsTableSays) {
    VDESDEHASTA dialog(nullptr);
    dialog.DESDE(ymd(2026, 1, 1));
    dialog.HASTA(ymd(2026, 12, 31));
    dialog.SETUP(125, std::nullopt, std::nullopt, "LeeDesdeHasta");
    dialog.show();
    // Lets pending events run before texts and sizes are read.
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Indica las fechas del periodo"));
    EXPECT_EQ(dialog.desdeField()->text(), QStringLiteral("01/01/2026"));
    EXPECT_EQ(dialog.hastaField()->text(), QStringLiteral("31/12/2026"));
    // Both dates show whole, the labels and the dialog's edge clear of them.
    for (ui::KELDORSLE* field : {dialog.desdeField(), dialog.hastaField()}) {
        // The needed width depends on the font, so it is asked of the field and not written as a
        // number of pixels.
        EXPECT_GE(field->width(), field->templateWidth()) << field->objectName().toStdString();
        EXPECT_TRUE(vyr::test::showsWholeText(field)) << field->objectName().toStdString();
    }
    // The right edge of a QRect is its last pixel inside, so being strictly less than the label's
    // x means that the two share no pixel.
    EXPECT_LT(dialog.desdeField()->geometry().right(),
              dialog.findChild<QLabel*>(QStringLiteral("FIXEDTEXT2"))->x());
    EXPECT_LE(dialog.hastaField()->geometry().right(), dialog.width());
    EXPECT_TRUE(vyr::test::grabToArtifact(&dialog, QStringLiteral("vdesdehasta")));
    dialog.COMANDO(ui::Cmd::Cancel);
}

TEST_F(DateDialogs, HelpKeyShowsTheYearLineOnlyFor465Days) {
    VDESDEHASTA dialog(nullptr);
    dialog.DESDE(ymd(2026, 1, 1));
    dialog.HASTA(ymd(2026, 12, 31));
    dialog.AYUDA();
    EXPECT_TRUE(scripted.texts(ScriptedUserInterface::What::Message).empty());
    // 1 January 2026 plus 465 days is 11 April 2027. The range before it spans 364 days and brings
    // no message.
    dialog.HASTA(ymd(2026, 1, 1).addDays(465));
    dialog.AYUDA();
    EXPECT_EQ(scripted.texts(ScriptedUserInterface::What::Message).size(), 1u);
}

TEST_F(DateDialogs, OneDateShowsWhole) {
    ui::VLEEFECHA one(nullptr);
    one.SETUP(ymd(2028, 8, 28));
    one.show();
    EXPECT_GE(one.field()->width(), one.field()->templateWidth());
    EXPECT_TRUE(vyr::test::showsWholeText(one.field()));
    EXPECT_LT(one.field()->geometry().right(), one.control(101)->x());
    EXPECT_TRUE(vyr::test::grabToArtifact(&one, QStringLiteral("vleefecha")));
}

TEST_F(DateDialogs, OneDateAcceptedOrEscaped) {
    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<ui::VLEEFECHA*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Fecha de cierre"));
        // From position 0 the four digits overwrite day and month and leave the year, so
        // 31/01/2026 becomes 02/07/2026.
        d->field()->setCursorPosition(0);
        QTest::keyClicks(d->field(), "0207");
        QTest::keyClick(d->field(), Qt::Key_Return);  // the default button
    });
    EXPECT_EQ(ui::LEEFECHA(nullptr, ymd(2026, 1, 31), "Fecha de cierre"), ymd(2026, 7, 2));

    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<ui::VLEEFECHA*>(w);
        ASSERT_NE(d, nullptr);
        QTest::keyClick(d->field(), Qt::Key_Escape);
    });
    // Escape gives the empty date and not the starting one. Accepting an unreadable text gives the
    // same value, so the result alone does not tell the two apart.
    EXPECT_EQ(ui::LEEFECHA(nullptr, ymd(2026, 1, 31), "Fecha"), Date());
}

// A text that names no date is accepted as the empty date, without a
// message: the dialog closes as on any other accept.
TEST_F(DateDialogs, OneDateUnreadableGivesTheEmptyDate) {
    bool closed = false;
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<ui::VLEEFECHA*>(w);
        ASSERT_NE(d, nullptr);
        d->field()->setCursorPosition(0);
        // Typed over 31/01/2026 this makes 31/02/2026, a day that does not exist.
        QTest::keyClicks(d->field(), "3102");
        QTest::keyClick(d->field(), Qt::Key_Return);
        closed = !d->isVisible();
        // Ends a dialog that stayed open, so that a failure shows in the check on closed and the
        // modal call still returns.
        if (!closed) d->ESCAPE();
    });
    EXPECT_EQ(ui::LEEFECHA(nullptr, ymd(2026, 1, 31), "Fecha de cierre"), Date());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(scripted.events().empty());
}

TEST_F(DateDialogs, RangeRoutines) {
    const ui::DateRange march{ymd(2024, 3, 1), ymd(2024, 3, 31)};
    // Both end days belong to the range, and the day after the last one does not.
    EXPECT_TRUE(ui::SIENTREDESDEHASTA(ymd(2024, 3, 1), march));
    EXPECT_TRUE(ui::SIENTREDESDEHASTA(ymd(2024, 3, 31), march));
    EXPECT_FALSE(ui::SIENTREDESDEHASTA(ymd(2024, 4, 1), march));
    // The filter compares with >= and <=, the same inclusive ends as SIENTREDESDEHASTA, and writes
    // each date as day/month/year text for ctod.
    EXPECT_EQ(ui::CFILTRODESDEHASTA(march),
              "fecha>=ctod('01/03/2024').and.fecha<=ctod('31/03/2024')");
}

}  // namespace
