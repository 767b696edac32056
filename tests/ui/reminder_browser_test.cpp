/*
 * Drives ui::ReminderBrowser over a reminder store in a temporary directory, with the current day
 * pinned. The fixture fills and sorts the store; the tests then step, postpone, edit or delete
 * through the browser and check its view, its position or the store entry itself, since both work
 * on the same store. Positions count from 1 in date order, and 0 means that nothing is due. A
 * reminder is due once its date is no further ahead than its days of notice.
 */
#include "ui/reminder_browser.h"

#include <gtest/gtest.h>

#include "common/date_routines.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/temp_dir.h"

namespace ui = vyr::ui;
using vyr::runtime::Array;
using vyr::runtime::Date;
using vyr::runtime::w1252;

namespace {

const Date kToday = Date::fromYmd(2026, 3, 20);

class Browsing : public ::testing::Test {
protected:
    // Each pair is a date, as days from kToday, and its days of notice. A new call replaces the
    // previous store, so a browser made on the old one must be gone by then: the loops below
    // declare theirs inside the body.
    ui::CLAVISOS& store(const std::vector<std::pair<int, int>>& dayAndNotice, bool right = true) {
        store_ = std::make_unique<ui::CLAVISOS>(dir.path(),
                                                ui::ReminderReader{std::string("ANA"), right});
        store_->setToday(kToday);
        for (const auto& [day, notice] : dayAndNotice)
            store_->GRABAUNO(0, "aviso " + std::to_string(day), kToday.addDays(day), notice);
        store_->ORDENAR();
        return *store_;
    }
    static std::string status(const char* first, Date d) {
        return w1252(first) + ", previsto para el " + vyr::runtime::upper(vyr::common::CDIA(d)) +
               " : " + d.text(false);
    }
    vyr::test::TempDir dir;
    // Declared after dir, so it is destroyed first, while its directory still exists.
    std::unique_ptr<ui::CLAVISOS> store_;
};

TEST_F(Browsing, NothingDueShowsTheNoRemindersText) {
    ui::ReminderBrowser b(store({{10, 2}}));
    const ui::ReminderBrowser::View v = b.view();
    EXPECT_FALSE(v.any);
    EXPECT_TRUE(v.come);
    EXPECT_EQ(v.message, "No hay avisos para hoy");
    EXPECT_EQ(v.status, "");
    EXPECT_FALSE(v.previous || v.next || v.onReminder);
}

TEST_F(Browsing, StatusLineByHowFarTheDateIs) {
    struct Case {
        int day;
        const char* first;
        bool come;
    };
    // The 5 days of notice make the date 3 days ahead due already; with less than 3 that case
    // would have nothing to show.
    for (const Case& c : std::vector<Case>{{3, "Queda(n) 3 día(s)", false},
                                           {-1, "Ha(n) pasado 1 día(s)", true},
                                           {0, "Hoy se cumple", true}}) {
        ui::ReminderBrowser b(store({{c.day, 5}}));
        const ui::ReminderBrowser::View v = b.view();
        EXPECT_TRUE(v.any);
        EXPECT_EQ(v.message, "aviso " + std::to_string(c.day));
        EXPECT_EQ(v.status, status(c.first, kToday.addDays(c.day))) << c.day;
        EXPECT_EQ(v.come, c.come) << c.day;
    }
}

TEST_F(Browsing, StepsThroughDueRemindersOnly) {
    // 2 days ahead with 3 of notice is due, 30 with none is not, so the steps run over positions 1
    // to 3.
    ui::ReminderBrowser b(store({{-5, 0}, {30, 0}, {2, 3}, {-1, 0}}));
    // In date order: -5, -1, 2 (due by its notice), 30 (not due).
    EXPECT_EQ(b.current(), 1);
    EXPECT_FALSE(b.view().previous);
    b.SIGUIENTE();
    b.SIGUIENTE();
    EXPECT_EQ(b.view().message, "aviso 2");
    EXPECT_FALSE(b.view().next);
    // Already on the last due reminder, so this step leaves the position at 3.
    b.SIGUIENTE();
    EXPECT_EQ(b.current(), 3);
    b.ANTERIOR();
    EXPECT_EQ(b.current(), 2);
}

TEST_F(Browsing, PostponingPastTheNoticeLeavesNothingDue) {
    ui::ReminderBrowser b(store({{0, 2}}));
    // Option 0 adds 7 days: 20 March becomes 27 March, and 2 days of notice reach back only to the
    // 25th, so the position drops to 0.
    b.CAMBIARFECHAS(0);
    EXPECT_TRUE(b.changed());
    EXPECT_EQ(store_->entry(1).FECHA, kToday.addDays(7));
    EXPECT_EQ(b.current(), 0);
    EXPECT_FALSE(b.view().any);
}

TEST_F(Browsing, PostponingByMonthYearOrAChosenDate) {
    ui::ReminderBrowser b(store({{-40, 0}}));
    const Date d = kToday.addDays(-40);
    b.CAMBIARFECHAS(1);
    EXPECT_EQ(store_->entry(1).FECHA, vyr::common::SUMAMESES(d, 1));
    // An empty date changes nothing: the reminder stays where the month step left it.
    b.CAMBIARFECHAS(3, Date());
    EXPECT_EQ(store_->entry(1).FECHA, vyr::common::SUMAMESES(d, 1));
    b.CAMBIARFECHAS(3, kToday);
    EXPECT_EQ(b.view().status, status("Hoy se cumple", kToday));
    b.CAMBIARFECHAS(2);
    EXPECT_EQ(store_->entry(1).FECHA, vyr::common::SUMAMESES(kToday, 12));
}

TEST_F(Browsing, ChangesMenuGreysWhatHasNothingToActOn) {
    struct Case {
        std::vector<std::pair<int, int>> reminders;
        std::vector<bool> greyed;  // 1000 to 1006
    };
    for (const Case& c : std::vector<Case>{
             {{}, {true, false, true, true, true, true, true}},
             {{{9, 0}}, {false, false, false, true, false, true, false}},
             {{{0, 0}}, {false, false, false, false, false, false, false}},
         }) {
        ui::ReminderBrowser b(store(c.reminders));
        const Array menu = b.changesMenu();
        // Flattened in command order: the single first item, then items 1 and 2 of each of three
        // submenus. A reminder 9 days ahead without notice exists but is not due, which greys only
        // 1003 and 1005.
        std::vector<bool> greyed{menu[0].asString().starts_with("#")};
        for (int sub = 1; sub <= 3; ++sub) {
            const Array& items = *menu[static_cast<std::size_t>(sub)].asArray();
            EXPECT_TRUE(items[0].asString().starts_with("%"));
            greyed.push_back(items[1].asString().starts_with("#"));
            greyed.push_back(items[2].asString().starts_with("#"));
            EXPECT_NE(items[2].asString().find('%'), std::string::npos);
        }
        EXPECT_EQ(greyed, c.greyed);
    }
}

TEST_F(Browsing, EditsNewRemindersAndDeletion) {
    ui::ReminderBrowser b(store({{-2, 0}, {1, 1}}));
    EXPECT_EQ(b.deleteQuestion(1), w1252("aviso -2\r\n¿ Eliminamos definitivamente este aviso ?"));
    // Number 0 adds a reminder. The result is its sorted position, 1 here because 9 days ago comes
    // before 2 days ago, and "aviso -2" moves to 2.
    const int n = b.store(0, "nuevo", kToday.addDays(-9), 0, false);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(b.current(), 1);
    b.REPONER();
    EXPECT_EQ(b.view().message, "nuevo");
    b.store(2, "editado", kToday.addDays(-2), 0, true);
    EXPECT_EQ(b.current(), 2);
    EXPECT_EQ(b.view().message, "editado");
    // Deleting an entry listed before the one shown leaves the position:
    // what the list now holds there is shown.
    b.remove(1);
    b.REPONER();
    EXPECT_EQ(b.current(), 2);
    EXPECT_EQ(b.view().message, "aviso 1");
    const Array rows = b.pickRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((*rows[1].asArray())[1].asString(), "aviso 1");
    EXPECT_EQ((*rows[1].asArray())[2].asString(), "1");
    EXPECT_TRUE(b.changed());
}

}  // namespace
