/*
 * Tests the dialog that asks for an accounting date range, and the choice of a whole period
 * without that dialog. The periods come from the global company settings, which the fixture fills
 * with two and later restores. Dialogs and menus block their caller while open, so each test
 * arranges beforehand what will be done in them: range() for the dialog, clickInNextMenu() for a
 * pop-up menu.
 */
#include "accounting/windows/accounting_date_range.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "../../ui/program_forms.h"
#include "core/globals.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dates.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::accounting {
namespace {

using runtime::Date;

using vyr::test::ymd;

// The company's periods as the settings hold them: a journal with an
// opening entry on 1 January 2014 and entries from 15 March 2013.
class AccountingDateRange : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        saved_ = settings::companySettings().APERIODOSCONTABLES;
        settings::companySettings().APERIODOSCONTABLES = {{ymd(2013, 3, 15), ymd(2013, 12, 31)},
                                                          {ymd(2014, 1, 1), ymd(2014, 6, 20)}};
    }
    void TearDown() override { settings::companySettings().APERIODOSCONTABLES = saved_; }

    // Opens the dialog with the given dates and runs `act` on it once it shows. The action must
    // end with Accept or Cancel, since the call returns only when the dialog is closed.
    std::optional<ui::DateRange> range(Date from, Date to,
                                       const std::function<void(VDESDEHASTACONTA*)>& act) {
        test::whenModalShows([&](QWidget* w) {
            auto* dialog = dynamic_cast<VDESDEHASTACONTA*>(w);
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
        return LEEDESDEHASTACONTA(nullptr, from, to);
    }

    test::ProgramForms forms_;
    test::ScriptedUserInterface scripted_;
    std::vector<settings::PeriodoContable> saved_;
};

TEST_F(AccountingDateRange, EmptyDatesProposeTheLastPeriod) {
    QString periodsButton;
    // Both dates are empty, so the dialog proposes the later of the two periods and accepting at
    // once returns it unchanged.
    auto r = range({}, {}, [&](VDESDEHASTACONTA* d) {
        EXPECT_EQ(d->APERIODOS.size(), 2u);
        ASSERT_NE(d->toolbar(), nullptr);
        // The caption is copied out because the dialog no longer exists when it is compared.
        if (QAction* a = d->toolbar()->commandAction(100)) periodsButton = a->text();
        test::grabToArtifact(d, "accounting_date_range");
        d->COMANDO(ui::Cmd::Accept);
    });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->from, ymd(2014, 1, 1));
    EXPECT_EQ(r->to, ymd(2014, 6, 20));
    EXPECT_EQ(periodsButton, ui::JTOOLBAR::shownCaption("Periodos"));
    EXPECT_FALSE(core::GR_CONDATOS());
}

TEST_F(AccountingDateRange, AMenuItemWritesItsPeriodOrQuarterIntoTheFields) {
    // The menu's commands are numbered from kPrimerComandoPeriodos with the two periods first, so
    // offset 0 is the period from 15 March 2013. Offset 2 + 4 = 6 passes both periods and four
    // more entries.
    auto r = range(ymd(2014, 2, 2), ymd(2014, 3, 3), [](VDESDEHASTACONTA* d) {
        // The first quarter of 2013, though the journal starts later.
        d->COMANDO(kPrimerComandoPeriodos + 2 + 4);
        // The quarter is written whole, from 1 January, and is not cut to the period's start on 15
        // March.
        EXPECT_EQ(d->desdeField()->TEXTVALUE(), ui::dateText(ymd(2013, 1, 1)));
        EXPECT_EQ(d->hastaField()->TEXTVALUE(), ui::dateText(ymd(2013, 3, 31)));
        // A second choice overwrites the first, and the accepted range is whatever the fields hold
        // at the end.
        d->COMANDO(kPrimerComandoPeriodos);  // the first period
        d->COMANDO(ui::Cmd::Accept);
    });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->from, ymd(2013, 3, 15));
    EXPECT_EQ(r->to, ymd(2013, 12, 31));
}

TEST_F(AccountingDateRange, CancellingGivesNothing) {
    auto r = range({}, {}, [](VDESDEHASTACONTA* d) { d->COMANDO(ui::Cmd::Cancel); });
    EXPECT_FALSE(r.has_value());
}

TEST_F(AccountingDateRange, OnePeriodIsChosenWithoutAsking) {
    settings::companySettings().APERIODOSCONTABLES = {{ymd(2022, 1, 1), ymd(2022, 8, 1)}};
    // No menu click is prepared here: with a single period the function must return it without
    // opening anything.
    const std::optional<ui::DateRange> r = LEEPERIODOCONTABLE(nullptr);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->from, ymd(2022, 1, 1));
    EXPECT_EQ(r->to, ymd(2022, 8, 1));
    EXPECT_EQ(PERIODOSCONTABLESMENU(nullptr, {}), 0);
}

// Clicks, in the pop-up menu that opens next, the command item with that
// text (separators and submenus skipped); closes the menu when `text` is
// empty.
void clickInNextMenu(const QString& text) {
    // A timer of zero fires once events are processed again, which happens inside the menu's own
    // loop. It must therefore be set before the call that opens the menu.
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        if (text.isEmpty()) {
            menu->close();
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu() || action->text() != text) continue;
            // A real click at the item's centre, so the choice passes through the menu's own mouse
            // handling.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
        // Without the close the menu would stay open and its caller would never return, so a wrong
        // text ends as a failure and not as a hang.
        ADD_FAILURE() << "no item " << text.toStdString();
        menu->close();
    });
}

// The caption of a period in the dialog's menu; the list of LEEPERIODOCONTABLE words it
// differently, as "Desde ... hasta ...".
QString fromTo(Date from, Date to) {
    return QString::fromStdString("De " + ui::dateText(from) + " a " + ui::dateText(to));
}

TEST_F(AccountingDateRange, ThePeriodsButtonOpensTheMenu) {
    auto r = range({}, {}, [](VDESDEHASTACONTA* d) {
        // Set before command 100, which opens the menu and comes back once the item is clicked.
        // Only then does Accept find the period in the fields.
        clickInNextMenu(fromTo(ymd(2013, 3, 15), ymd(2013, 12, 31)));
        d->COMANDO(100);
        d->COMANDO(ui::Cmd::Accept);
    });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->from, ymd(2013, 3, 15));
    EXPECT_EQ(r->to, ymd(2013, 12, 31));
}

TEST_F(AccountingDateRange, OneOfSeveralPeriodsIsPickedFromAList) {
    clickInNextMenu(QString::fromStdString("Desde " + ui::dateText(ymd(2014, 1, 1)) + " hasta " +
                                           ui::dateText(ymd(2014, 6, 20))));
    std::optional<ui::DateRange> r = LEEPERIODOCONTABLE(nullptr);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->from, ymd(2014, 1, 1));
    EXPECT_EQ(r->to, ymd(2014, 6, 20));
    // Closing the list without a choice gives no range at all and does not fall back on a period.
    clickInNextMenu({});
    EXPECT_FALSE(LEEPERIODOCONTABLE(nullptr).has_value());
}

}  // namespace
}  // namespace vyr::accounting
