#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbf/dbserver.h"
#include "forked_child.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "support/table_trial.h"
#include "support/temp_dir.h"

namespace vyr::dbf::test {
namespace {

namespace fs = std::filesystem;
using runtime::Value;

std::string nameAt(DBSERVER& t) {
    return std::string(runtime::rtrim(t.FIELDGET("NAME").asString()));
}

// Other openers see the table as it was until the batch publishes; the
// batch's own object sees what it holds back, seeks it included, and keeps
// the records it changed locked until they are written.
TEST(TableBatch, OthersSeeNothingUntilPublishedAndEverythingAfter) {
    vyr::test::TempDir dir;
    const fs::path table = dir / "people.dbf";
    vyr::test::createTrialTable(table, 10);
    Signal held, looked, ended;
    const pid_t writer = child([&] {
        DBSERVER t(table, true);
        t.SETORDER(1);
        TableBatch batch(t);
        for (int i = 1; i <= 50; ++i) {
            EXPECT_TRUE(t.APPEND());
            t.FIELDPUT("NAME", "b" + std::to_string(i));
            t.FIELDPUT("NOTES", "notes of b" + std::to_string(i));
            t.UNLOCK();
        }
        t.GOTO(4);
        t.FIELDPUT("AGE", 99);  // not a key of the order walked below
        t.UNLOCK();
        if (t.RECCOUNT() != 60 || !t.GOTO(55) || nameAt(t) != "b45") return false;
        t.GOTO(4);
        if (t.FIELDGET("AGE").asNumber() != 99) return false;
        held.send();
        looked.wait();
        // A seek of a held key publishes first.
        if (!t.SEEK(Value("b50")) || t.RECNO() != 60) return false;
        ended.send();
        batch.finish();
        return true;
    });
    ASSERT_TRUE(held.wait());
    {
        DBSERVER other(table, true);
        EXPECT_EQ(other.RECCOUNT(), 10u);
        other.GOTO(4);
        EXPECT_EQ(other.FIELDGET("AGE").asNumber(), 4 * 7 % 90);
        EXPECT_FALSE(other.RLOCK(4)) << "a record the batch holds back must stay locked";
        other.SETORDER(1);
        EXPECT_FALSE(other.SEEK(Value("b1")));
        EXPECT_EQ(other.ORDERKEYCOUNT(), 10u);
    }
    looked.send();
    ASSERT_TRUE(ended.wait());
    ASSERT_TRUE(succeeded(writer));
    DBSERVER other(table, true);
    EXPECT_EQ(other.RECCOUNT(), 60u);
    other.SETORDER(1);
    EXPECT_TRUE(other.SEEK(Value("b17")));
    EXPECT_EQ(other.RECNO(), 27u);
    EXPECT_EQ(other.ORDERKEYCOUNT(), 60u);
    other.GOTO(4);
    EXPECT_EQ(other.FIELDGET("AGE").asNumber(), 99);
    EXPECT_TRUE(other.RLOCK(4));
    other.CLOSE();
    for (const std::string& f : vyr::test::checkTrialTable(table)) ADD_FAILURE() << f;
}

// Small steps: the session publishes many times, renames records and
// deletes them between. The table ends as if written record by record, and
// an independent reader finds the same.
TEST(TableBatch, StepsEndAsRecordByRecord) {
    vyr::test::TempDir dir;
    const fs::path table = dir / "people.dbf";
    vyr::test::createTrialTable(table, 12);
    constexpr int kRounds = 6;
    vyr::test::batchSession(table, kRounds, 3 * 24);
    DBSERVER t(table, false);
    ASSERT_EQ(t.RECCOUNT(), 12u + 3 * kRounds);
    const std::vector<std::string> names = vyr::test::batchNames(kRounds);
    for (std::size_t i = 0; i < names.size(); ++i) {
        t.GOTO(13 + std::uint32_t(i));
        EXPECT_EQ(nameAt(t), names[i]);
    }
    t.CLOSE();
    for (const std::string& f : vyr::test::checkTrialTable(table)) ADD_FAILURE() << f;
}

// A writer that starts a batch inside another's ends only its own: the
// outer batch still holds back what it writes until its own end.
TEST(TableBatch, NestedBatchesEndWithTheOuterOne) {
    vyr::test::TempDir dir;
    const fs::path table = dir / "people.dbf";
    vyr::test::createTrialTable(table, 10);
    DBSERVER t(table, true);
    DBSERVER other(table, true);
    t.beginBatch();
    {
        TableBatch inner(t);
        EXPECT_TRUE(t.APPEND());
        t.FIELDPUT("NAME", "inner");
        t.FIELDPUT("NOTES", "notes of inner");
        t.UNLOCK();
        inner.finish();
    }
    EXPECT_TRUE(t.inBatch());
    EXPECT_TRUE(t.APPEND());
    t.FIELDPUT("NAME", "outer");
    t.FIELDPUT("NOTES", "notes of outer");
    t.UNLOCK();
    EXPECT_EQ(other.RECCOUNT(), 10u) << "nothing is published before the outer batch ends";
    t.endBatch();
    EXPECT_FALSE(t.inBatch());
    EXPECT_EQ(other.RECCOUNT(), 12u);
    t.CLOSE();
    other.CLOSE();
    for (const std::string& f : vyr::test::checkTrialTable(table)) ADD_FAILURE() << f;
}

// Locks through a batch: the records it changed stay locked until written,
// and those its object locked itself stay locked after it. Without a record
// locked by someone else the batch holds every record, unless told to lock
// only those it changes; with one it locks each record it changes. What
// another user wrote before the batch, and between the records it changes
// while it may, stays written.
struct BatchLockCase {
    bool someoneHoldsOne;
    DBSERVER::BatchLocks locks;
};
class BatchLocks : public ::testing::TestWithParam<BatchLockCase> {};

TEST_P(BatchLocks, ChangedRecordsUntilWrittenOwnLocksAfter) {
    const bool someoneHoldsOne = GetParam().someoneHoldsOne;
    // Whether other openers may lock the records the batch leaves alone.
    const bool othersLock = someoneHoldsOne || GetParam().locks == DBSERVER::BatchLocks::Changed;
    vyr::test::TempDir dir;
    const fs::path table = dir / "people.dbf";
    vyr::test::createTrialTable(table, 10);
    DBSERVER holder(table, true);
    if (someoneHoldsOne) {
        ASSERT_TRUE(holder.RLOCK(1));
    }
    DBSERVER other(table, true);
    DBSERVER t(table, true);
    t.GOTO(3);
    other.GOTO(3);
    other.FIELDPUT("AGE", 55);
    other.UNLOCK();
    TableBatch batch(t, DBSERVER::kBatchStep, GetParam().locks);
    t.GOTO(3);
    EXPECT_EQ(t.FIELDGET("AGE").asNumber(), 55) << "read before the batch, written since";
    t.GOTO(2);
    t.FIELDPUT("AGE", 1);
    t.UNLOCK();
    t.GOTO(5);
    t.DELETE();
    t.UNLOCK();
    ASSERT_TRUE(t.RLOCK(4));
    EXPECT_FALSE(other.RLOCK(2));
    EXPECT_EQ(other.RLOCK(6), othersLock);
    other.UNLOCK();
    // Between two records the batch holds back: written by another user when
    // the batch lets it lock the record.
    other.GOTO(3);
    if (othersLock) {
        other.FIELDPUT("AGE", 66);
        EXPECT_TRUE(other.UNLOCK());
    } else {
        EXPECT_FALSE(other.RLOCK(3));
    }
    batch.finish();
    EXPECT_TRUE(other.RLOCK(2));
    EXPECT_FALSE(other.RLOCK(4));
    EXPECT_TRUE(other.RLOCK(6));
    EXPECT_NE(other.RLOCK(1), someoneHoldsOne);
    other.GOTO(2);
    EXPECT_EQ(other.FIELDGET("AGE").asNumber(), 1);
    other.GOTO(3);
    EXPECT_EQ(other.FIELDGET("AGE").asNumber(), othersLock ? 66 : 55);
    other.GOTO(5);
    EXPECT_TRUE(other.DELETED());
    other.UNLOCK();
    t.CLOSE();
    other.CLOSE();
    holder.CLOSE();
    for (const std::string& f : vyr::test::checkTrialTable(table)) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Holders, BatchLocks,
                         ::testing::Values(BatchLockCase{false, DBSERVER::BatchLocks::All},
                                           BatchLockCase{true, DBSERVER::BatchLocks::All},
                                           BatchLockCase{false, DBSERVER::BatchLocks::Changed}),
                         [](const auto& info) {
                             if (info.param.someoneHoldsOne) return "RecordHeldByOther";
                             return info.param.locks == DBSERVER::BatchLocks::All
                                        ? "NoRecordHeld"
                                        : "NoRecordHeldChangedOnly";
                         });

// On an exclusive table a batch changes nothing; a read-only one refuses it.
TEST(TableBatch, ExclusiveIgnoresItReadOnlyRefusesIt) {
    vyr::test::TempDir dir;
    const fs::path table = dir / "people.dbf";
    vyr::test::createTrialTable(table, 3);
    {
        DBSERVER t(table, false);
        TableBatch batch(t);
        EXPECT_FALSE(t.inBatch());
        EXPECT_TRUE(t.APPEND());
        t.FIELDPUT("NAME", "x");
        batch.finish();
    }
    DBSERVER r(table, true, true);
    EXPECT_EQ(r.RECCOUNT(), 4u);
    EXPECT_THROW(r.beginBatch(), runtime::Error);
}

}  // namespace
}  // namespace vyr::dbf::test
