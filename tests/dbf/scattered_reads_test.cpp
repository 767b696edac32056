#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace
}  // namespace vyr::dbf::test
