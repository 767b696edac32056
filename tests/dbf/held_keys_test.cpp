#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dbf/dbserver.h"
#include "runtime/text.h"
#include "support/table_trial.h"
#include "support/temp_dir.h"

namespace vyr::dbf::test {
namespace {

namespace fs = std::filesystem;
using runtime::Value;

// Every way of moving through order n of the trial table (with DOWN as
// order 3), as record numbers (0: end of file).
std::vector<std::uint32_t> moves(DBSERVER& t, int order) {
    const std::vector<Value> sought =
        order == 2 ? std::vector<Value>{Value(0.0), Value(23.0), Value(49.0), Value(50.0)}
                   : std::vector<Value>{Value("r1"), Value("b"),   Value("c3"),
                                        Value("r2"), Value("zz"),  Value(std::string()),
                                        Value("b1"), Value(" 49"), Value(" 7r")};
    std::vector<std::uint32_t> out;
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) out.push_back(t.RECNO());
    out.push_back(0);
    for (t.GOBOTTOM(); !t.BOF(); t.SKIP(-1)) out.push_back(t.RECNO());
    out.push_back(0);
    out.push_back(std::uint32_t(t.ORDERKEYCOUNT()));
    for (const Value& key : sought) {
        for (const bool soft : {false, true}) {
            for (const bool last : {false, true}) {
                t.SEEK(key, soft, last);
                out.push_back(t.EOF_() ? 0 : t.RECNO());
                out.push_back(t.FOUND());
                // A step each way from where the seek landed.
                if (!t.EOF_()) {
                    t.SKIP(-1);
                    out.push_back(t.BOF() ? 0 : t.RECNO());
                    t.SKIP(2);
                    out.push_back(t.EOF_() ? 0 : t.RECNO());
                }
            }
        }
    }
    return out;
}

// A bulk writer's batch reads its orders without publishing what it holds
// back: each read of the batch's object (walks both ways, seeks plain, soft
// and last, steps from them, key counts) matches the same work done record
// by record on a copy of the table held exclusively, in an ascending order,
// one with a FOR condition and a descending one; other openers see nothing
// until the batch publishes. Step sizes: one that never fills, and one of
// seven records, so that held keys build up again after each step.
class HeldKeys : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HeldKeys, ReadsMatchRecordByRecordWithoutPublishing) {
    vyr::test::TempDir dir;
    const fs::path shared = dir / "shared" / "people.dbf";
    const fs::path alone = dir / "alone" / "people.dbf";
    for (const fs::path& table : {shared, alone}) {
        fs::create_directories(table.parent_path());
        vyr::test::createTrialTable(table, 30);
        DBSERVER t(table, false);
        t.SETORDERCONDITION("", true);
        t.CREATEORDER("DOWN", "", "STR(AGE,3)+NAME");
    }
    DBSERVER b(shared, true);
    DBSERVER ref(alone, false);
    DBSERVER other(shared, true);
    const std::size_t step = GetParam();
    TableBatch batch(b, step);
    const std::size_t recordLen = 1 + 10 + 3 + 10;
    std::mt19937 rng(7);
    int appended = 0;
    for (int op = 0; op < 120; ++op) {
        const int kind = int(rng() % 4);
        const std::uint32_t count = ref.RECCOUNT();
        std::uint32_t r = 0;
        std::string name;
        if (kind == 0) {
            // A new record.
            name = "b" + std::to_string(++appended);
        } else {
            // A change of a published record or of one the batch holds.
            r = 1 + rng() % count;
            name = (kind == 1 ? "c" : "r") + std::to_string(rng() % 40);
        }
        const int age = int(rng() % 100);
        for (DBSERVER* t : {&b, &ref}) {
            t->SETORDER(1 + int(rng() % 3));
            if (r == 0)
                ASSERT_TRUE(t->APPEND());
            else
                t->GOTO(r);
            t->FIELDPUT("NAME", name);
            t->FIELDPUT("AGE", age);
            t->FIELDPUT("NOTES", "notes of " + name);
            if (kind == 3) t->DELETE();
            t->UNLOCK();
        }
        if (op % 5 != 4) continue;
        for (int order = 1; order <= 3; ++order) {
            b.SETORDER(order);
            ref.SETORDER(order);
            ASSERT_EQ(moves(b, order), moves(ref, order))
                << "order " << order << " after op " << op;
        }
        const std::uint32_t published = other.RECCOUNT();
        const std::size_t heldBytes = std::size_t(ref.RECCOUNT() - published) * recordLen;
        if (step > 1000000) {
            EXPECT_EQ(published, 30u) << "reading the orders published the batch";
        }
        EXPECT_LE(heldBytes, step + recordLen);
    }
    batch.finish();
    ref.CLOSE();
    b.CLOSE();
    other.CLOSE();
    for (const fs::path& table : {shared, alone})
        for (const std::string& f : vyr::test::checkTrialTable(table)) ADD_FAILURE() << f;
    DBSERVER s(shared, false);
    DBSERVER a(alone, false);
    for (int order = 1; order <= 3; ++order) {
        s.SETORDER(order);
        a.SETORDER(order);
        EXPECT_EQ(moves(s, order), moves(a, order));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, HeldKeys,
                         ::testing::Values(DBSERVER::kBatchStep, 7 * std::size_t(24)),
                         [](const auto& info) {
                             return info.param == DBSERVER::kBatchStep ? "OneStep" : "SmallSteps";
                         });

}  // namespace
}  // namespace vyr::dbf::test
