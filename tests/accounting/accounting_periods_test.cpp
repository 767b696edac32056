/*
 * Checks how accounting periods are derived from the journal and how they are offered to the user.
 * The first tests write dated journal rows and compare the periods computed directly and through
 * the company settings. The later ones need no journal: they pass hand-made period lists to the
 * functions that give the years, the menu, the range behind a menu command and the choice lines.
 * The menu test and the command test use the same two periods, because the command numbers follow
 * the order in which the menu lists its items.
 */
#include "accounting/accounting_periods.h"

#include <gtest/gtest.h>

#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::accounting {
namespace {

using test::ymd;
using Periods = std::vector<PeriodoContable>;

TEST(AccountingPeriods, FromTheJournalsFirstRowOpeningEntriesAndLastRow) {
    test::JournalFixture f;
    const int year = runtime::Date::today().year();
    // An empty journal: the settings fall back to the current year.
    EXPECT_TRUE(periodosDiario(f.journal()).empty());
    EXPECT_EQ(settings::companySettings().LEEPERIODOSCONTABLES_TODOS(),
              (Periods{{ymd(year, 1, 1), ymd(year, 12, 31)}}));

    // The rows are appended out of date order: the earliest date, 15 March 2013, is in the third
    // record. The first period can therefore not be taken from the first record.
    f.addRow('X', 1, "", 0, ymd(2014, 1, 1), 1, " ", 'A');          // opening head row
    f.addRow('X', 1, "1000000", -5, ymd(2014, 1, 1), 1, " ", 'A');  // its line
    f.addRow('X', 2, "", 0, ymd(2013, 3, 15));
    f.addRow('X', 3, "", 0, ymd(2014, 6, 20));
    f.addRow('X', 4, "", 0, ymd(2014, 1, 1), 1, " ", 'A');  // a second opening that day
    const std::uint32_t deleted = f.addRow('X', 5, "", 0, ymd(2015, 1, 1), 1, " ", 'A');
    f.journal().GOTO(deleted);
    EXPECT_TRUE(f.journal().BORRAREGISTRO());
    // A filter and a position of the caller's are put back.
    f.journal().SETORDER(2);
    // The filter leaves only entry 3 in view. A computation that respected it would miss the 2013
    // row and the opening entries.
    f.journal().SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("NUMERO").asNumber() == 3; },
                          "NUMERO=3");
    f.journal().GOTOP();
    const std::uint32_t record = f.journal().RECNO();

    // The first period starts at the earliest row and ends the day before the opening of 1 January
    // 2014; the second runs from that opening to the last row, 20 June. Two openings on one day
    // start one period, and the deleted opening of 2015 starts none.
    const Periods expected = {{ymd(2013, 3, 15), ymd(2013, 12, 31)},
                              {ymd(2014, 1, 1), ymd(2014, 6, 20)}};
    EXPECT_EQ(periodosDiario(f.journal()), expected);
    EXPECT_EQ(f.journal().INDEXORD(), 2);
    EXPECT_EQ(f.journal().RECNO(), record);
    EXPECT_EQ(f.journal().FILTER(), "NUMERO=3");

    // The caller's filter is still set on the journal here, yet the stored list must be the whole
    // one.
    settings::companySettings().GRABARPERIODOSCONTABLES();
    EXPECT_EQ(settings::companySettings().LEEPERIODOSCONTABLES_TODOS(), expected);
}

TEST(AccountingPeriods, TheSettingsComputationLeavesAClosedJournalClosed) {
    test::JournalFixture f;
    f.addRow('X', 1, "", 0, ymd(2022, 1, 1), 1, " ", 'A');
    f.addRow('X', 2, "", 0, ymd(2022, 8, 1));
    // The rows are committed before the table is closed, because the settings computation must
    // find them without the journal being open.
    ASSERT_TRUE(f.journal().COMMIT());
    f.registry.DBFCIERRA(17);
    settings::companySettings().GRABARPERIODOSCONTABLES();
    EXPECT_EQ(settings::companySettings().APERIODOSCONTABLES,
              (Periods{{ymd(2022, 1, 1), ymd(2022, 8, 1)}}));
    EXPECT_FALSE(f.registry.SIABIERTO(data::kDiario));
}

// The opening falls on the date of the first row. A period before it would run from 1 January 2022
// to 31 December 2021, so none may be made.
TEST(AccountingPeriods, AJournalThatStartsWithAnOpeningEntryHasNoExtraPeriod) {
    test::JournalFixture f;
    f.addRow('X', 1, "", 0, ymd(2022, 1, 1), 1, " ", 'A');
    f.addRow('X', 2, "", 0, ymd(2022, 8, 1));
    EXPECT_EQ(periodosDiario(f.journal()), (Periods{{ymd(2022, 1, 1), ymd(2022, 8, 1)}}));
}

TEST(AccountingPeriods, QuarterYearsRunFromStartToEndYearInOrderOfFirstAppearance) {
    EXPECT_EQ(PERIODOSCONTABLESEJES(
                  {{ymd(2013, 3, 15), ymd(2013, 12, 31)}, {ymd(2014, 1, 1), ymd(2014, 6, 20)}}),
              (std::vector<int>{2013, 2014}));
    // The first period gives 2020 and 2021, the second 2021 and 2022; the repeated 2021 is listed
    // once.
    EXPECT_EQ(PERIODOSCONTABLESEJES(
                  {{ymd(2020, 7, 1), ymd(2021, 6, 30)}, {ymd(2021, 7, 1), ymd(2022, 6, 30)}}),
              (std::vector<int>{2020, 2021, 2022}));
    // A missing start counts its end year only.
    EXPECT_EQ(PERIODOSCONTABLESEJES({{runtime::Date(), ymd(2019, 5, 1)}}),
              (std::vector<int>{2019}));
    EXPECT_TRUE(PERIODOSCONTABLESEJES({}).empty());
}

TEST(AccountingPeriods, TheMenuListsPeriodsThenQuartersByYearLatestFirst) {
    const Periods periods = {{ymd(2013, 3, 15), ymd(2013, 12, 31)},
                             {ymd(2014, 1, 1), ymd(2014, 6, 20)}};
    const runtime::Array items = periodMenuItems(periods);
    // Two periods and one submenu make three items. The size checks are ASSERTs because the lines
    // after them index into the arrays.
    ASSERT_EQ(items.size(), 3u);
    auto d = [](runtime::Date date) { return ui::dateText(date); };
    EXPECT_EQ(items[0].asString(), "De " + d(ymd(2013, 3, 15)) + " a " + d(ymd(2013, 12, 31)));
    EXPECT_EQ(items[1].asString(), "%De " + d(ymd(2014, 1, 1)) + " a " + d(ymd(2014, 6, 20)));
    const runtime::Array& quarters = *items[2].asArray();
    ASSERT_EQ(quarters.size(), 3u);
    EXPECT_EQ(quarters[0].asString(), "%Trimestres");
    // Index 0 of the quarters array is its title, so the years start at 1, the latest first,
    // although the periods run oldest first.
    const runtime::Array& y2014 = *quarters[1].asArray();
    const runtime::Array& y2013 = *quarters[2].asArray();
    EXPECT_EQ(runtime::toUtf8(y2014[0].asString()), "Año 2014");
    EXPECT_EQ(runtime::toUtf8(y2013[0].asString()), "%Año 2013");
    // A year holds its title and four quarters. They are whole calendar quarters, so 2013 starts
    // on 1 January even though its period starts on 15 March.
    ASSERT_EQ(y2013.size(), 5u);
    EXPECT_EQ(runtime::toUtf8(y2013[1].asString()),
              "1º De " + d(ymd(2013, 1, 1)) + " a " + d(ymd(2013, 3, 31)));
    EXPECT_EQ(runtime::toUtf8(y2013[4].asString()),
              "4º De " + d(ymd(2013, 10, 1)) + " a " + d(ymd(2013, 12, 31)));
    EXPECT_TRUE(periodMenuItems({}).empty());
}

TEST(AccountingPeriods, AMenuCommandGivesItsPeriodOrQuarter) {
    const Periods periods = {{ymd(2013, 3, 15), ymd(2013, 12, 31)},
                             {ymd(2014, 1, 1), ymd(2014, 6, 20)}};
    struct Case {
        int command;
        std::optional<std::pair<runtime::Date, runtime::Date>> range;
    };
    // Commands count from 1005: the periods first, then four quarters for each year, with no
    // number spent on titles. With two periods the quarters start at 1007, so 1013 is six further
    // on: past the four of 2014, the third quarter of 2013. The last valid command is 1014.
    const std::vector<Case> cases = {
        {1004, std::nullopt},
        {1005, {{ymd(2013, 3, 15), ymd(2013, 12, 31)}}},
        {1006, {{ymd(2014, 1, 1), ymd(2014, 6, 20)}}},
        // Quarters follow, 2014 (the latest year, listed first) then 2013.
        {1007, {{ymd(2014, 1, 1), ymd(2014, 3, 31)}}},
        {1010, {{ymd(2014, 10, 1), ymd(2014, 12, 31)}}},
        {1011, {{ymd(2013, 1, 1), ymd(2013, 3, 31)}}},  // before the journal starts
        {1013, {{ymd(2013, 7, 1), ymd(2013, 9, 30)}}},
        {1015, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::optional<ui::DateRange> range = periodMenuRange(c.command, periods);
        // Once both sides agree on having a range or not, the check below skips the cases without
        // one.
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (!range) continue;
        EXPECT_EQ(range->from, c.range->first);
        EXPECT_EQ(range->to, c.range->second);
    }
}

TEST(AccountingPeriods, ChoiceLinesNameEachPeriod) {
    // The expected text is built with dateText too, so this fixes the wording around the dates and
    // not their format.
    EXPECT_EQ(periodChoiceLines({{ymd(2013, 3, 15), ymd(2013, 12, 31)}}),
              (std::vector<std::string>{"Desde " + ui::dateText(ymd(2013, 3, 15)) + " hasta " +
                                        ui::dateText(ymd(2013, 12, 31))}));
}

}  // namespace
}  // namespace vyr::accounting
