/*
 * Checks that a HeadFirstJournal walks the journal with each entry's head row, the one with an
 * empty account, ahead of its lines. The fixture writes nine records in three entries, and the
 * tests compare the record numbers met going forwards, backwards, by several rows and by key
 * position. A last test changes the table's order and expects the plain sequence of the table.
 */
#include "accounting/journal_head_first.h"

#include <gtest/gtest.h>

#include <vector>

#include "accounting/journal_codes.h"
#include "accounting_company.h"
#include "data/fdiario.h"
#include "data/table_orders.h"

namespace vyr::accounting {
namespace {

runtime::Date headFirstDay(int d) { return runtime::Date::fromYmd(2025, 3, d); }

// Two entries as the entry writer leaves them, debits, head, credits, and a
// third with its head after its lines: records 1-3, 4-6 and 7-9.
class HeadFirstJournalTest : public ::testing::Test {
protected:
    // Record numbers follow the order of these calls, and the tests rely on them. The heads are
    // records 2, 5 and 9.
    HeadFirstJournalTest() {
        company.addRow('E', 1, "43000", 121, headFirstDay(1), 1);
        company.addRow('E', 1, "", 0, headFirstDay(1), 1);
        company.addRow('E', 1, "70000", -121, headFirstDay(1), 1);
        company.addRow('R', 1, "60000", 50, headFirstDay(1), 2);
        company.addRow('R', 1, "", 0, headFirstDay(1), 2);
        company.addRow('R', 1, "40000", -50, headFirstDay(1), 2);
        company.addRow('X', 1, "62000", 10, headFirstDay(2), 3);
        company.addRow('X', 1, "57200", -10, headFirstDay(2), 3);
        company.addRow('X', 1, "", 0, headFirstDay(2), 3);
        company.journal().SETORDER(data::orders::diario::kFecha);
    }
    // The walk ends either when a move answers false or when the end is reached.
    std::vector<std::uint32_t> forwards() {
        std::vector<std::uint32_t> seen;
        for (bool on = shown.goTop(); on && !shown.atEnd(); on = shown.skip(1))
            seen.push_back(shown.recordNumber());
        return seen;
    }
    // No test for the beginning is needed: a step back from the first row shown answers false and
    // ends the loop.
    std::vector<std::uint32_t> backwards() {
        std::vector<std::uint32_t> seen;
        for (bool on = shown.goBottom(); on; on = shown.skip(-1))
            seen.push_back(shown.recordNumber());
        return seen;
    }

    test::AccountingCompany company;
    // Declared after `company` because it is built on its journal; it is therefore constructed
    // before the rows are added in the constructor body.
    HeadFirstJournal shown{company.journal(), data::orders::diario::kFecha};
};

TEST_F(HeadFirstJournalTest, EachEntryShowsItsHeadRowFirst) {
    // Entry one holds records 1 to 3 with head 2, giving 2, 1, 3; entry three holds 7 to 9 with
    // head 9, giving 9, 7, 8.
    const std::vector<std::uint32_t> order{2, 1, 3, 5, 4, 6, 9, 7, 8};
    EXPECT_EQ(forwards(), order);
    EXPECT_EQ(backwards(), std::vector<std::uint32_t>(order.rbegin(), order.rend()));
    EXPECT_TRUE(shown.atBeginning()) << "the walk back ended past the first row shown";
    EXPECT_EQ(shown.recordNumber(), 2u);
}

TEST_F(HeadFirstJournalTest, MovesOfSeveralRowsAndPositionsFollowTheRowsShown) {
    struct Case {
        std::uint32_t from;
        long by;
        std::uint32_t to;
        bool moved;
    };
    // Steps count in the order shown: from 2, three rows on pass 1 and 3 and land on 5, the next
    // head. Record 8 is the last row shown although 9 is the last in the file.
    const Case cases[] = {
        {2, 1, 1, true},  {2, 3, 5, true},   {3, -2, 2, true}, {8, 1, 8, false},
        {1, -1, 2, true}, {2, -1, 2, false}, {6, 1, 9, true},  {9, -1, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.by));
        shown.goTo(c.from);
        EXPECT_EQ(shown.skip(c.by), c.moved);
        // A refused step back stays on the first row, so its record can be compared. A refused
        // step forward leaves the end of file instead, and `to` is not looked at.
        if (c.moved || c.by < 0) {
            EXPECT_EQ(shown.recordNumber(), c.to);
        } else {
            EXPECT_TRUE(shown.atEnd());
        }
    }
    // Back from the end of file, as a grid fills its last page.
    shown.goBottom();
    EXPECT_FALSE(shown.skip(1));
    ASSERT_TRUE(shown.atEnd());
    // From the end, one step back is the last row, so three steps pass 8 and 7 and reach head 9.
    EXPECT_TRUE(shown.skip(-3));
    EXPECT_EQ(shown.recordNumber(), 9u);
    shown.goBottom();
    shown.skip(1);
    EXPECT_TRUE(shown.skip(-1));
    EXPECT_EQ(shown.recordNumber(), 8u);
    shown.goTop();
    // Key positions count from 1, so the last row's position equals the key count.
    EXPECT_EQ(shown.keyPosition(), 1u);
    shown.goBottom();
    EXPECT_EQ(shown.keyPosition(), shown.keyCount());
    ASSERT_TRUE(shown.goToKeyPosition(1));
    EXPECT_EQ(shown.recordNumber(), 2u) << "the first place holds the first entry's head";
}

TEST_F(HeadFirstJournalTest, AnotherOrderIsTheTablesOwn) {
    // `shown` was built for kFecha, so with this order set on the table it must add no rearranging
    // of its own.
    company.journal().SETORDER(data::orders::diario::kNumero);  // kind, document number, multi
    std::vector<std::uint32_t> seen = forwards();
    std::vector<std::uint32_t> table;
    data::FDIARIO& journal = company.journal();
    for (journal.GOTOP(); !journal.EOF_(); journal.SKIP()) table.push_back(journal.RECNO());
    EXPECT_EQ(seen, table);
}

}  // namespace
}  // namespace vyr::accounting
