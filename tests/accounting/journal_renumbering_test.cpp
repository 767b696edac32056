#include "accounting/journal_renumbering.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "accounting/accounting_company.h"
#include "core/clred.h"
#include "runtime/text.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using What = test::ScriptedUserInterface::What;
using settings::PeriodoContable;

Date d(int y, int m, int day) { return Date::fromYmd(y, m, day); }

// The number of every row, keyed by kind + number + multi + account.
std::map<std::string, double> numbers(data::FDIARIO& journal) {
    std::map<std::string, double> out;
    journal.SETORDER(0);
    for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1)) {
        out[journal.TIPO() + std::to_string(int(journal.NUMERO())) + journal.MULTI() +
            std::string(runtime::rtrim(journal.CUENTA()))] = journal.ASIENTO();
    }
    return out;
}

TEST(PeriodsToRenumber, RangeTakesEveryPeriodItOverlaps) {
    const std::vector<PeriodoContable> all{{d(2013, 3, 15), d(2013, 12, 31)},
                                           {d(2014, 1, 1), d(2014, 12, 31)},
                                           {d(2015, 1, 1), d(2015, 6, 20)}};
    struct Case {
        Date from, to;
        std::vector<int> taken;
    };
    const std::vector<Case> cases{
        {{}, {}, {0, 1, 2}},
        {d(2014, 5, 1), d(2014, 5, 31), {1}},
        {d(2013, 12, 1), d(2014, 2, 1), {0, 1}},
        {d(2013, 1, 1), d(2016, 1, 1), {0, 1, 2}},
        {d(2015, 6, 20), d(2015, 6, 20), {2}},
        {d(2015, 6, 21), d(2015, 12, 31), {}},
        {d(2012, 1, 1), d(2013, 3, 14), {}},
    };
    for (const Case& c : cases) {
        std::vector<PeriodoContable> expected;
        for (int i : c.taken) expected.push_back(all[static_cast<std::size_t>(i)]);
        EXPECT_EQ(periodsToRenumber(all, c.from, c.to), expected)
            << c.from.dtos() << " - " << c.to.dtos();
    }
}

class Renumbering : public ::testing::Test {
protected:
    test::AccountingCompany company;
};

// On one day: the opening entry first whatever its kind; then, within one
// type and day order, issued, received, extra and bank; a day order set by
// the user comes before the document kind. Every row of an entry carries its
// head row's number.
TEST_F(Renumbering, OneDayFollowsTypeDayOrderKindOriginNumberAndMulti) {
    const Date day = d(2024, 3, 1);
    company.addEntry(day, "B", 1, 9);
    company.addEntry(day, "X", 7, 8);
    company.addEntry(day, "R", 3, 7);
    company.addEntry(day, "E", 5, 6, "M", "1");
    company.addEntry(day, "E", 5, 5);
    company.addEntry(day, "X", 2, 4, "A");
    company.addEntry(day, "E", 1, 3);
    company.add(day, "X", 9, "", 0, 2, "M", " ", "001");
    company.add(day, "X", 9, "5720001", 10, 2, "M", " ", "001");
    company.addEntry(d(2024, 3, 2), "B", 4, 1);
    company.recomputePeriods();

    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    auto n = numbers(company.journal());
    const std::vector<std::pair<std::string, double>> expected{
        {"X2 ", 1}, {"E1 ", 2}, {"E5 ", 3}, {"E51", 4}, {"R3 ", 5},
        {"X7 ", 6}, {"B1 ", 7}, {"X9 ", 8}, {"B4 ", 9}};
    for (const auto& [entry, number] : expected) {
        EXPECT_EQ(n[entry], number) << entry;
        for (const char* account : {"4300001", "7000001", "5720001"}) {
            auto it = n.find(entry + account);
            if (it != n.end()) {
                EXPECT_EQ(it->second, number) << entry << account;
            }
        }
    }
}

// Three periods (two opening entries), all renumbered from 1 with empty
// dates, the wait box naming each period once.
TEST_F(Renumbering, EmptyDatesRenumberEveryPeriodFromOne) {
    company.addEntry(d(2013, 5, 2), "X", 2, 7);
    company.addEntry(d(2013, 3, 15), "X", 1, 9);
    company.addEntry(d(2014, 1, 1), "X", 3, 3, "A");
    company.addEntry(d(2014, 2, 1), "X", 4, 1);
    company.addEntry(d(2015, 1, 1), "X", 5, 5, "A");
    company.addEntry(d(2015, 1, 9), "E", 6, 1);
    company.recomputePeriods();
    ASSERT_EQ(settings::companySettings().LEEPERIODOSCONTABLES_TODOS().size(), 3u);

    company.ui.answerYes();
    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, "\xBF Renumeramos todos los asientos ?"));
    auto n = numbers(company.journal());
    EXPECT_EQ(n["X1 "], 1);
    EXPECT_EQ(n["X2 "], 2);
    EXPECT_EQ(n["X3 "], 1);
    EXPECT_EQ(n["X4 "], 2);
    EXPECT_EQ(n["X5 "], 1);
    EXPECT_EQ(n["E6 "], 2);
    std::vector<std::string> texts;
    for (const std::string& text : company.ui.texts(What::WaitText)) {
        if (!text.empty()) texts.push_back(text);
    }
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Renumerando el periodo : 15/03/2013 a 31/12/2013");
    EXPECT_EQ(texts[2], "Renumerando el periodo : 01/01/2015 a 09/01/2015");
    EXPECT_FALSE(company.ui.waitIsOpen());
}

// A range inside one period renumbers that whole period, rows outside the
// range included, and leaves the other periods alone; a range reaching into
// the next period renumbers that one as well.
TEST_F(Renumbering, RangeRenumbersEveryPeriodItTouchesWhole) {
    company.addEntry(d(2013, 6, 1), "X", 1, 5);
    company.addEntry(d(2013, 9, 1), "X", 2, 4);
    company.addEntry(d(2014, 1, 1), "X", 3, 9, "A");
    company.addEntry(d(2014, 8, 1), "X", 4, 9);
    company.recomputePeriods();

    ASSERT_TRUE(RENUMERARASIENTOS(d(2013, 9, 1), d(2013, 9, 30), ""));
    auto n = numbers(company.journal());
    EXPECT_EQ(n["X1 "], 1);
    EXPECT_EQ(n["X2 "], 2);
    EXPECT_EQ(n["X3 "], 9);
    EXPECT_EQ(n["X4 "], 9);

    ASSERT_TRUE(RENUMERARASIENTOS(d(2013, 12, 1), d(2014, 1, 31), ""));
    n = numbers(company.journal());
    EXPECT_EQ(n["X3 "], 1);
    EXPECT_EQ(n["X4 "], 2);
}

// Lines that have no head row before them in their period's order get 0;
// numbers already right are not written.
TEST_F(Renumbering, LinesWithoutHeadGetZero) {
    const std::uint32_t orphan = company.add(d(2024, 1, 1), "X", 1, "4300001", 5, 3);
    company.addEntry(d(2024, 1, 2), "X", 2, 1);
    company.recomputePeriods();
    company.journal().LW = false;
    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    EXPECT_EQ(company.entryOf(orphan), 0);
    EXPECT_EQ(numbers(company.journal())["X2 "], 1);

    company.journal().LW = false;
    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    EXPECT_FALSE(company.journal().LW);
}

TEST_F(Renumbering, DeclinedOrOutsideEveryPeriodWritesNothing) {
    company.addEntry(d(2024, 1, 2), "X", 2, 7);
    company.recomputePeriods();
    company.ui.answerNo();
    EXPECT_FALSE(RENUMERARASIENTOS({}, {}, "\xBF Renumeramos los asientos ?"));
    EXPECT_FALSE(RENUMERARASIENTOS(d(2025, 1, 1), d(2025, 2, 1), ""));
    EXPECT_EQ(numbers(company.journal())["X2 "], 7);
}

// The run's switch-off of the network lock (as the export's) does not give
// the renumbering its lock: another copy holding the company write lock
// refuses it after the connection's question, and nothing is written.
TEST_F(Renumbering, AnotherCopyHoldingTheLockRefusesItEvenWithTheSwitchOff) {
    company.addEntry(d(2024, 1, 2), "X", 2, 7);
    company.recomputePeriods();
    core::NetworkSettings settings;
    core::CLRED other(settings);
    other.USUARIO.CNOMBRE = "Otro";
    other.ABRIR();
    ASSERT_TRUE(other.BLOQUEAR(1));
    settings.controlRedNow = [] { return false; };
    core::CLRED& own = core::INIRED(settings);
    own.ABRIR();
    ASSERT_TRUE(own.BLOQUEAR(1));  // the switch-off lets ordinary writes through
    own.DESBLOQUEAR();

    company.ui.answerNo();
    EXPECT_FALSE(RENUMERARASIENTOS({}, {}, ""));
    ASSERT_EQ(company.ui.texts(What::Ask).size(), 1u);
    EXPECT_NE(company.ui.texts(What::Ask)[0].find("[Otro]"), std::string::npos);
    EXPECT_EQ(numbers(company.journal())["X2 "], 7);

    other.DESBLOQUEAR();
    EXPECT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    EXPECT_EQ(numbers(company.journal())["X2 "], 1);
    other.CERRAR();
    core::endNetwork();
}

}  // namespace
}  // namespace vyr::accounting
