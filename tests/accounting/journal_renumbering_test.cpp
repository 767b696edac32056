#include "accounting/journal_renumbering.h"
#include "accounting/day_reordering.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/clred.h"
#include "core/globals.h"
#include "data/fdiario.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "journal_fixture.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dates.h"
#include "ui/desformatea.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using What = test::ScriptedUserInterface::What;
using settings::PeriodoContable;

using vyr::test::ymd;

class Renumbering : public ::testing::Test {
protected:
    data::FDIARIO& journal() { return *company.registry.N<data::FDIARIO>(data::kDiario); }

    // Appends one journal row (an empty account makes it a head row); its
    // record number.
    std::uint32_t add(Date date, const std::string& kind, double number, const std::string& account,
                      double amount, double entry, const std::string& type = "M",
                      const std::string& multi = " ", const std::string& dayOrder = "",
                      const std::string& origin = "") {
        data::FDIARIO& j = journal();
        EXPECT_TRUE(j.APPEND());
        j.FECHA(date);
        j.TIPO(kind);
        j.NUMERO(number);
        j.CUENTA(account);
        j.IMPORTE(amount);
        j.ASIENTO(entry);
        j.TPASIENTO(type);
        j.MULTI(multi);
        j.CLAVE(dayOrder);
        j.CLAVE_ORI(origin);
        return j.RECNO();
    }
    // A balanced entry: its head row and two lines, all numbered `entry`.
    void addEntry(Date date, const std::string& kind, double number, double entry,
                  const std::string& type = "M", const std::string& multi = " ") {
        add(date, kind, number, "", 0, entry, type, multi);
        add(date, kind, number, "4300001", 100, entry, type, multi);
        add(date, kind, number, "7000001", -100, entry, type, multi);
    }
    void recomputePeriods() {
        company.commitAll();
        settings::companySettings().GRABARPERIODOSCONTABLES();
    }
    // The number of every row as an independent reader finds it, keyed by
    // kind + number + multi + account.
    std::map<std::string, double> numbers() {
        std::map<std::string, double> out;
        for (const test::JournalRow& row : company.readJournal()) {
            out[row.tipo + std::to_string(int(row.numero)) + (row.multi.empty() ? " " : row.multi) +
                row.cuenta] = row.asiento;
        }
        return out;
    }

    test::JournalFixture company;
};

TEST(PeriodsToRenumber, RangeTakesEveryPeriodItOverlaps) {
    const std::vector<PeriodoContable> all{{ymd(2013, 3, 15), ymd(2013, 12, 31)},
                                           {ymd(2014, 1, 1), ymd(2014, 12, 31)},
                                           {ymd(2015, 1, 1), ymd(2015, 6, 20)}};
    struct Case {
        Date from, to;
        std::vector<int> taken;
    };
    const std::vector<Case> cases{
        {{}, {}, {0, 1, 2}},
        {ymd(2014, 5, 1), ymd(2014, 5, 31), {1}},
        {ymd(2013, 12, 1), ymd(2014, 2, 1), {0, 1}},
        {ymd(2013, 1, 1), ymd(2016, 1, 1), {0, 1, 2}},
        {ymd(2015, 6, 20), ymd(2015, 6, 20), {2}},
        {ymd(2015, 6, 21), ymd(2015, 12, 31), {}},
        {ymd(2012, 1, 1), ymd(2013, 3, 14), {}},
    };
    for (const Case& c : cases) {
        std::vector<PeriodoContable> expected;
        for (int i : c.taken) expected.push_back(all[static_cast<std::size_t>(i)]);
        EXPECT_EQ(periodsToRenumber(all, c.from, c.to), expected)
            << c.from.dtos() << " - " << c.to.dtos();
    }
}

// On one day: the opening entry first whatever its kind; then, within one
// type and day order, issued, received, extra and bank; a day order set by
// the user comes before the document kind. Every row of an entry carries its
// head row's number.
TEST_F(Renumbering, OneDayFollowsTypeDayOrderKindOriginNumberAndMulti) {
    const Date day = ymd(2024, 3, 1);
    addEntry(day, "B", 1, 9);
    addEntry(day, "X", 7, 8);
    addEntry(day, "R", 3, 7);
    addEntry(day, "E", 5, 6, "M", "1");
    addEntry(day, "E", 5, 5);
    addEntry(day, "X", 2, 4, "A");
    addEntry(day, "E", 1, 3);
    add(day, "X", 9, "", 0, 2, "M", " ", "001");
    add(day, "X", 9, "5720001", 10, 2, "M", " ", "001");
    addEntry(ymd(2024, 3, 2), "B", 4, 1);
    recomputePeriods();

    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    auto n = numbers();
    const std::vector<std::pair<std::string, double>> expected{{"X2 ", 1}, {"E1 ", 2}, {"E5 ", 3},
                                                               {"E51", 4}, {"R3 ", 5}, {"X7 ", 6},
                                                               {"B1 ", 7}, {"X9 ", 8}, {"B4 ", 9}};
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
    addEntry(ymd(2013, 5, 2), "X", 2, 7);
    addEntry(ymd(2013, 3, 15), "X", 1, 9);
    addEntry(ymd(2014, 1, 1), "X", 3, 3, "A");
    addEntry(ymd(2014, 2, 1), "X", 4, 1);
    addEntry(ymd(2015, 1, 1), "X", 5, 5, "A");
    addEntry(ymd(2015, 1, 9), "E", 6, 1);
    recomputePeriods();
    ASSERT_EQ(settings::companySettings().LEEPERIODOSCONTABLES_TODOS().size(), 3u);

    company.ui.answerYes();
    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, "\xBF Renumeramos todos los asientos ?"));
    auto n = numbers();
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
    EXPECT_EQ(texts[0], "Renumerando el periodo : " + ui::dateText(ymd(2013, 3, 15)) + " a " +
                            ui::dateText(ymd(2013, 12, 31)));
    EXPECT_EQ(texts[2], "Renumerando el periodo : " + ui::dateText(ymd(2015, 1, 1)) + " a " +
                            ui::dateText(ymd(2015, 1, 9)));
    EXPECT_FALSE(company.ui.waitIsOpen());
}

// A company of several users opens the journal shared: the run writes it in
// a batch, published in steps, ended when the run is over.
TEST_F(Renumbering, TheSharedJournalIsWrittenInABatch) {
    addEntry(ymd(2016, 4, 2), "X", 2, 9);
    addEntry(ymd(2016, 4, 1), "X", 1, 8);
    addEntry(ymd(2016, 4, 3), "X", 3, 7);
    recomputePeriods();
    int batched = 0;
    test::countBatchedSteps(company.ui, {&journal()}, batched);
    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    EXPECT_GT(batched, 0);
    EXPECT_FALSE(journal().inBatch());
    auto n = numbers();
    EXPECT_EQ(n["X1 "], 1);
    EXPECT_EQ(n["X2 "], 2);
    EXPECT_EQ(n["X3 "], 3);
    EXPECT_EQ(n["X3 4300001"], 3);
}

// A range inside one period renumbers that whole period, rows outside the
// range included, and leaves the other periods alone; a range reaching into
// the next period renumbers that one as well.
TEST_F(Renumbering, RangeRenumbersEveryPeriodItTouchesWhole) {
    addEntry(ymd(2013, 6, 1), "X", 1, 5);
    addEntry(ymd(2013, 9, 1), "X", 2, 4);
    addEntry(ymd(2014, 1, 1), "X", 3, 9, "A");
    addEntry(ymd(2014, 8, 1), "X", 4, 9);
    recomputePeriods();

    ASSERT_TRUE(RENUMERARASIENTOS(ymd(2013, 9, 1), ymd(2013, 9, 30), ""));
    auto n = numbers();
    EXPECT_EQ(n["X1 "], 1);
    EXPECT_EQ(n["X2 "], 2);
    EXPECT_EQ(n["X3 "], 9);
    EXPECT_EQ(n["X4 "], 9);

    ASSERT_TRUE(RENUMERARASIENTOS(ymd(2013, 12, 1), ymd(2014, 1, 31), ""));
    n = numbers();
    EXPECT_EQ(n["X3 "], 1);
    EXPECT_EQ(n["X4 "], 2);
}

// Lines that have no head row before them in their period's order get 0;
// numbers already right are not written.
TEST_F(Renumbering, LinesWithoutHeadGetZero) {
    add(ymd(2024, 1, 1), "X", 1, "4300001", 5, 3);
    addEntry(ymd(2024, 1, 2), "X", 2, 1);
    recomputePeriods();
    journal().LW = false;
    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    EXPECT_EQ(numbers()["X14300001"], 0);
    EXPECT_EQ(numbers()["X2 "], 1);

    journal().LW = false;
    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    EXPECT_FALSE(journal().LW);
}

// Every row is visited, those already numbered right too: the journal ends
// in its first order on the last row of the last period's order.
TEST_F(Renumbering, TheJournalEndsOnTheLastRowItTouched) {
    addEntry(ymd(2024, 1, 2), "X", 1, 1);
    add(ymd(2024, 1, 3), "X", 2, "", 0, 2);
    add(ymd(2024, 1, 3), "X", 2, "4300001", 5, 2);
    const std::uint32_t last = add(ymd(2024, 1, 3), "X", 2, "7000001", -5, 2);
    add(ymd(2024, 1, 1), "X", 3, "4300001", 5, 0);  // sorts first, stays 0
    recomputePeriods();
    journal().GOTO(1);
    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    EXPECT_EQ(journal().RECNO(), last);
    EXPECT_EQ(journal().INDEXORD(), data::orders::diario::kFecha);
    EXPECT_EQ(numbers()["X2 "], 2);
}

TEST_F(Renumbering, DeclinedOrOutsideEveryPeriodWritesNothing) {
    addEntry(ymd(2024, 1, 2), "X", 2, 7);
    recomputePeriods();
    company.ui.answerNo();
    EXPECT_FALSE(RENUMERARASIENTOS({}, {}, "\xBF Renumeramos los asientos ?"));
    EXPECT_FALSE(RENUMERARASIENTOS(ymd(2025, 1, 1), ymd(2025, 2, 1), ""));
    EXPECT_EQ(numbers()["X2 "], 7);
}

// The run's switch-off of the network lock (as the export's) does not give
// the renumbering its lock: another copy holding the company write lock
// refuses it after the connection's question, and nothing is written.
TEST_F(Renumbering, AnotherCopyHoldingTheLockRefusesItEvenWithTheSwitchOff) {
    addEntry(ymd(2024, 1, 2), "X", 2, 7);
    recomputePeriods();
    std::filesystem::create_directories(company.root.path() / "Comun");
    core::setFolders(company.root.path().string(), (company.root.path() / "bin").string());
    core::NetworkSettings settings;
    core::CLRED other(settings);
    other.USUARIO.CNOMBRE = "Otro";
    other.ABRIR();
    // The lock of every company: the company of this fixture has no number
    // (0), and a request for company 0 waits only for such a lock.
    ASSERT_TRUE(other.BLOQUEAR(0));
    settings.controlRedNow = [] { return false; };
    core::CLRED& own = core::INIRED(settings);
    // Not joined to the control table, as the transfer program runs: still
    // refused.
    company.ui.answerNo();
    EXPECT_FALSE(RENUMERARASIENTOS({}, {}, ""));
    ASSERT_EQ(company.ui.texts(What::Ask).size(), 1u);
    company.ui.clear();
    own.ABRIR();
    ASSERT_TRUE(own.BLOQUEAR(1));  // the switch-off lets ordinary writes through
    own.DESBLOQUEAR();

    company.ui.answerNo();
    EXPECT_FALSE(RENUMERARASIENTOS({}, {}, ""));
    ASSERT_EQ(company.ui.texts(What::Ask).size(), 1u);
    EXPECT_NE(company.ui.texts(What::Ask)[0].find("[Otro]"), std::string::npos);
    EXPECT_EQ(numbers()["X2 "], 7);

    other.DESBLOQUEAR();
    EXPECT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    EXPECT_EQ(numbers()["X2 "], 1);
    other.CERRAR();
    core::endNetwork();
    core::setFolders("", "");
}

// The user's order of a day: two entries of one document (MULTI " " and
// "1") stay two entries; each gets the day order and the next number from
// the day's first; a later renumbering keeps the order, an opening entry
// still first.
TEST_F(Renumbering, DayOrderIsWrittenAndKeptByTheRenumbering) {
    const Date day = ymd(2024, 4, 3);
    addEntry(day, "E", 1, 4);
    addEntry(day, "E", 1, 5, "M", "1");
    addEntry(day, "X", 2, 6);
    addEntry(day, "B", 3, 7);
    addEntry(ymd(2024, 4, 1), "X", 9, 1, "A");
    recomputePeriods();

    const std::optional<DayEntries> read = readDayEntries(day);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->entries.size(), 4u);
    EXPECT_EQ(read->firstNumber, 4);
    EXPECT_FALSE(applyDayOrder(*read, {1, 2, 3}));
    ASSERT_TRUE(applyDayOrder(*read, {4, 3, 1, 2}));
    auto n = numbers();
    EXPECT_EQ(n["B3 "], 4);
    EXPECT_EQ(n["X2 "], 5);
    EXPECT_EQ(n["E1 "], 6);
    EXPECT_EQ(n["E11"], 7);
    std::map<std::string, std::string> dayOrder;
    for (const test::JournalRow& row : company.readJournal()) {
        dayOrder[row.tipo + std::to_string(int(row.numero)) +
                 (row.multi.empty() ? " " : row.multi)] = row.clave;
    }
    EXPECT_EQ(dayOrder["B3 "], "");
    EXPECT_EQ(dayOrder["X2 "], "  0");
    EXPECT_EQ(dayOrder["E1 "], "  1");
    EXPECT_EQ(dayOrder["E11"], "  2");

    ASSERT_TRUE(RENUMERARASIENTOS({}, {}, ""));
    n = numbers();
    EXPECT_EQ(n["X9 "], 1);
    EXPECT_EQ(n["B3 "], 2);
    EXPECT_EQ(n["X2 "], 3);
    EXPECT_EQ(n["E1 "], 4);
    EXPECT_EQ(n["E11"], 5);
}

// A day whose first entry has number 0 gets its day order only.
TEST_F(Renumbering, DayOrderWithoutNumbersLeavesTheNumbers) {
    const Date day = ymd(2024, 4, 3);
    addEntry(day, "E", 1, 0);
    addEntry(day, "X", 2, 8);
    recomputePeriods();
    const std::optional<DayEntries> read = readDayEntries(day);
    ASSERT_TRUE(read);
    ASSERT_TRUE(applyDayOrder(*read, {2, 1}));
    auto n = numbers();
    EXPECT_EQ(n["E1 "], 0);
    EXPECT_EQ(n["X2 "], 8);
    EXPECT_FALSE(readDayEntries(ymd(2024, 4, 4)));
}

}  // namespace
}  // namespace vyr::accounting
