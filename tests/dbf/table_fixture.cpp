/*
 * Creates the small table that tests open, fill and walk, and renders key values as text. The
 * constructor puts the empty table on disk, so it can be opened at once. Filling and walking act
 * on the object passed in and leave its record position moved.
 */
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>

namespace vyr::dbf::test {

TableFixture::TableFixture() {
    DBSERVER::DBCREATE(path(), {{"NAME", 'C', 10, 0},
                                {"AGE", 'N', 3, 0},
                                {"BORN", 'D', 8, 0},
                                {"ACTIVE", 'L', 1, 0},
                                {"NOTES", 'M', 10, 0}});
}

std::unique_ptr<DBSERVER> TableFixture::open(bool shared) const {
    return std::make_unique<DBSERVER>(path(), shared);
}

// A failed ASSERT returns from this function only; the caller runs on with the rows added so far.
void TableFixture::fill(DBSERVER& t, const std::vector<std::pair<std::string, int>>& rows) {
    for (const auto& [name, age] : rows) {
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("NAME", name);
        t.FIELDPUT("AGE", age);
        // Months stay within 1 to 12 and days within 1 to 28, so every month has the day: age 30
        // gives 1970-07-03.
        t.FIELDPUT("BORN", runtime::Date::fromYmd(2000 - age, 1 + age % 12, 1 + age % 28));
        t.FIELDPUT("ACTIVE", age % 2 == 0);
        t.FIELDPUT("NOTES", "notes of " + name);
    }
    ASSERT_TRUE(t.COMMIT());
}

std::vector<std::uint32_t> TableFixture::walk(DBSERVER& t) {
    std::vector<std::uint32_t> seen;
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) seen.push_back(t.RECNO());
    return seen;
}

std::vector<std::uint32_t> TableFixture::walkBack(DBSERVER& t) {
    std::vector<std::uint32_t> seen;
    // Either a failed move or BOF ends the walk.
    for (bool ok = t.GOBOTTOM(); ok && !t.BOF(); ok = t.SKIP(-1)) seen.push_back(t.RECNO());
    return seen;
}

std::string describe(const runtime::Value& v) {
    if (v.isNil()) return "NIL";
    if (v.isLogical()) return v.asLogical() ? ".T." : ".F.";
    if (v.isNumber()) {
        char buf[32];
        // to_chars writes no terminating zero, so the string is built up to the returned end.
        auto end = std::to_chars(buf, buf + sizeof buf, v.asNumber()).ptr;
        return std::string(buf, end);
    }
    if (v.isDate()) return v.isEmpty() ? "empty date" : v.asDate().dtos();
    if (v.isString()) {
        std::string out = "'";
        // Unsigned, since a negative char would print as more than two hex digits and be cut off
        // by the buffer.
        for (unsigned char c : v.asString()) {
            if (c >= 32 && c < 127) {
                out += static_cast<char>(c);
            } else {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            }
        }
        return out + "'";
    }
    return "value of another kind";
}

}  // namespace vyr::dbf::test
