#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dbf/dbserver.h"
#include "support/temp_dir.h"

namespace vyr::dbf::test {

// A folder with one table "people.dbf" of fields NAME C(10), AGE N(3),
// BORN D, ACTIVE L, NOTES M, and helpers to fill it.
class TableFixture {
public:
    TableFixture();
    std::filesystem::path path() const { return dir_ / "people.dbf"; }
    std::unique_ptr<DBSERVER> open(bool shared = false) const;
    // Appends one record per (name, age); dates and notes derive from them.
    static void fill(DBSERVER& t, const std::vector<std::pair<std::string, int>>& rows);
    // The record numbers met walking the active order from the top.
    static std::vector<std::uint32_t> walk(DBSERVER& t);
    static std::vector<std::uint32_t> walkBack(DBSERVER& t);

    vyr::test::TempDir dir_;
};

// A short, stable text of a key or scope value for the names of
// parameterised cases: 'text' (blanks kept, other bytes below 32 or above 126
// as \xNN), numbers in their shortest form, dates as DTOS or "empty date",
// .T./.F. and NIL.
std::string describe(const runtime::Value& v);

}  // namespace vyr::dbf::test
