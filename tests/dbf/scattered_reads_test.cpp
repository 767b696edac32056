#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dbf/driver_settings.h"
#include "read_calls.h"
#include "runtime/text.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

// The (age, name) pairs met walking the active order.
std::vector<std::pair<int, std::string>> walked(DBSERVER& t) {
    std::vector<std::pair<int, std::string>> seen;
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1))
        seen.emplace_back(int(t.FIELDGET("AGE").asNumber()),
                          std::string(runtime::rtrim(t.FIELDGET("NAME").asString())));
    return seen;
}

// An exclusive table read in an order unlike record order (records far
// apart in the file, each read alone) reads what the file holds after
// appends past the length first read, a PACK that swaps the file and a ZAP
// that cuts it.
TEST(ScatteredReads, FollowTheFileThroughAppendsPackAndZap) {
    TableFixture fx;
    auto t = fx.open();
    t->CREATEORDER("AGE", "", "AGE");
    std::vector<std::pair<int, std::string>> expected;
    auto add = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            const int age = int((i * 7919u) % 1000);
            ASSERT_TRUE(t->APPEND());
            t->FIELDPUT("NAME", "n" + std::to_string(i));
            t->FIELDPUT("AGE", age);
            expected.emplace_back(age, "n" + std::to_string(i));
        }
        // Equal keys keep record order: a stable sort by age.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    };
    add(1, 6000);
    EXPECT_EQ(walked(*t), expected);
    add(6001, 12000);
    EXPECT_EQ(walked(*t), expected);

    for (std::uint32_t r = 1; r <= 12000; r += 2) {
        t->GOTO(r);
        t->DELETE();
    }
    t->PACK();
    std::erase_if(expected, [](const auto& e) { return std::stoi(e.second.substr(1)) % 2 == 1; });
    t->SETORDER("AGE");
    EXPECT_EQ(walked(*t), expected);

    t->ZAP();
    expected.clear();
    add(1, 3000);
    t->SETORDER("AGE");
    EXPECT_EQ(walked(*t), expected);
}

// Records far apart in the file in an order (3,000 records between
// neighbours of one key): each read takes the block of records around it,
// and the records read that way are read as changed, deleted or appended
// since, by this table object or, in shared mode, by another user.
class FarApart : public ::testing::Test {
protected:
    struct Row {
        std::string name;
        int age;
        bool operator==(const Row&) const = default;
    };
    static std::string nameOf(std::uint32_t r) {
        const std::string n = std::to_string(r % 3000);
        return "k" + std::string(4 - n.size(), '0') + n;
    }
    void SetUp() override {
        auto t = fx.open();
        for (std::uint32_t r = 1; r <= 12000; ++r) add(*t, r);
        t->CREATEORDER("NAME", "", "NAME");
    }
    void add(DBSERVER& t, std::uint32_t r) {
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("NAME", nameOf(r));
        const int age = int((r + ageShift) % 1000);
        t.FIELDPUT("AGE", age);
        rows[r] = {nameOf(r), age};
    }
    // The rows by name, equal names in record order, as the order holds them.
    std::vector<Row> expected() const {
        std::vector<std::pair<std::string, std::uint32_t>> keys;
        for (const auto& [r, row] : rows) keys.emplace_back(row.name, r);
        std::sort(keys.begin(), keys.end());
        std::vector<Row> out;
        for (const auto& [name, r] : keys) out.push_back(rows.at(r));
        return out;
    }
    static std::vector<Row> walk(DBSERVER& t) {
        std::vector<Row> out;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1))
            out.push_back({std::string(runtime::rtrim(t.FIELDGET("NAME").asString())),
                           int(t.FIELDGET("AGE").asNumber())});
        return out;
    }
    TableFixture fx;
    std::map<std::uint32_t, Row> rows;
    std::uint32_t ageShift = 0;
};

TEST_F(FarApart, ChangesOfThisTableAreRead) {
    auto t = fx.open();
    t->SETORDER("NAME");
    EXPECT_EQ(walk(*t), expected());
    for (std::uint32_t r = 7; r <= 12000; r += 7) {
        t->GOTO(r);
        t->FIELDPUT("AGE", 999);
        rows[r].age = 999;
    }
    for (std::uint32_t r = 12001; r <= 12010; ++r) add(*t, r);
    t->GOTO(5);
    t->DELETE();
    EXPECT_EQ(walk(*t), expected());
    ASSERT_TRUE(t->COMMIT());
    setDeletedHidden(true);
    rows.erase(5);
    EXPECT_EQ(walk(*t), expected());
    setDeletedHidden(false);

    // The same record numbers with other bytes in a file cut and written again.
    t->ZAP();
    rows.clear();
    ageShift = 500;
    for (std::uint32_t r = 1; r <= 9000; ++r) add(*t, r);
    t->SETORDER("NAME");
    EXPECT_EQ(walk(*t), expected());
}

TEST_F(FarApart, SharedReadersSeeAnotherUsersChanges) {
    auto reader = fx.open(true);
    auto writer = fx.open(true);
    reader->SETORDER("NAME");
    EXPECT_EQ(walk(*reader), expected());
    // Only the age: every key stays as it was.
    writer->GOTO(1234);
    writer->FIELDPUT("AGE", 999);
    writer->UNLOCK();
    rows[1234].age = 999;
    add(*writer, 12001);
    writer->UNLOCK();
    EXPECT_EQ(walk(*reader), expected());
}

// A shared writer going between two places of the file, the first record and
// the last it appended (as the entry writer numbers each entry), keeps both
// in memory and reads neither again; what another user changes or appends
// meanwhile is read.
TEST(ScatteredReads, AWriterGoingBetweenTwoPlacesReadsNeitherAgain) {
    TableFixture fx;
    {
        auto t = fx.open();
        for (int i = 1; i <= 900; ++i) {
            ASSERT_TRUE(t->APPEND());
            t->FIELDPUT("NAME", "n" + std::to_string(i));
            t->FIELDPUT("AGE", i);
        }
        t->CREATEORDER("AGE", "", "AGE");
    }
    auto t = fx.open(true);
    auto other = fx.open(true);
    t->SETORDER("AGE");
    auto nameAt = [](DBSERVER& table) {
        return std::string(runtime::rtrim(table.FIELDGET("NAME").asString()));
    };
    // Each round as the entry writer posts an entry: in a batch that locks
    // only what it changes, the first record and the last looked at, one
    // record appended.
    auto round = [&](int i) {
        TableBatch batch(*t, DBSERVER::kBatchStep, DBSERVER::BatchLocks::Changed);
        t->GOTOP();
        EXPECT_EQ(t->RECNO(), 1u);
        t->GOBOTTOM();
        EXPECT_EQ(nameAt(*t), "n" + std::to_string(i - 1));
        ASSERT_TRUE(t->APPEND());
        t->FIELDPUT("NAME", "n" + std::to_string(i));
        t->FIELDPUT("AGE", 999);
        t->UNLOCK();
        batch.finish();
    };
    round(901);
    ASSERT_GE(readCalls(), 0);
    const long long reads = readCallsOf([&] {
        for (int i = 902; i <= 1101; ++i) round(i);
    });
    EXPECT_LT(reads, 50) << "200 rounds took " << reads << " reads";

    other->GOTO(1);
    other->FIELDPUT("NAME", "first");
    other->UNLOCK();
    ASSERT_TRUE(other->APPEND());
    other->FIELDPUT("NAME", "theirs");
    other->FIELDPUT("AGE", 999);
    other->UNLOCK();
    t->GOTOP();
    EXPECT_EQ(nameAt(*t), "first");
    t->GOBOTTOM();
    EXPECT_EQ(nameAt(*t), "theirs");
    EXPECT_EQ(t->RECNO(), 1102u);
}

}  // namespace
}  // namespace vyr::dbf::test
