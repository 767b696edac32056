#include "common/record_numbering.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/company_settings.h"
#include "dbf/driver_settings.h"
#include "runtime/date.h"
#include "runtime/error.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::common {
namespace {

using runtime::Date;
using runtime::Value;
using UI = test::ScriptedUserInterface;

// One record of the scratch extra-movements table; `deleted` marks it deleted.
struct Row {
    int numero;
    int cnumero = 0;
    const char* series = "";
    Date fecha{};
    bool deleted = false;
};

Date day(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// A table shaped like the extra movements: internal number, visible number in
// a series and year, with the orders the numbering relies on.
class Numbering : public ::testing::Test {
protected:
    void SetUp() override {
        hidden_ = dbf::deletedHidden();
        dbf::setDeletedHidden(true);
    }
    void TearDown() override {
        table_.reset();
        dbf::setDeletedHidden(hidden_);
    }

    dbf::DBSERVER& make(const std::vector<Row>& rows, bool withNumeroOrder = true) {
        const Value structure = Value::array(
            {Value::array({"NUMERO", "N", 8, 0}), Value::array({"CNUMERO", "N", 9, 0}),
             Value::array({"TIPONUM", "C", 1, 0}), Value::array({"FECHA", "D", 8, 0})});
        table_ = std::make_unique<dbf::DBSERVER>(
            dbf::DBSERVER::DBCREATE(dir_ / "Extra.dbf", structure), true);
        for (const Row& r : rows) {
            EXPECT_TRUE(table_->APPEND());
            table_->FIELDPUT("NUMERO", r.numero);
            table_->FIELDPUT("CNUMERO", r.cnumero);
            table_->FIELDPUT("TIPONUM", r.series);
            table_->FIELDPUT("FECHA", r.fecha);
            if (r.deleted) table_->DELETE();
        }
        if (withNumeroOrder) table_->CREATEORDER("NUMERO", "", "NUMERO");
        table_->CREATEORDER("CNUMERO", "", "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)");
        table_->SETORDER(0);
        table_->GOTOP();
        return *table_;
    }

    test::TempDir dir_;
    std::unique_ptr<dbf::DBSERVER> table_;
    bool hidden_ = true;
};

TEST_F(Numbering, NextInternalNumber) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        bool numeroOrder;
        int expected;
    };
    const std::vector<Case> cases = {
        {"empty table", {}, true, 1},
        {"ten records numbered 1 to 10",
         {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}},
         true,
         11},
        {"last record blanked, the one before 9: the record count rules",
         {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {0}},
         true,
         11},
        {"a high number in the middle is found through the order", {{50}, {7}, {8}}, true, 51},
        {"without the order only the last live record counts", {{50}, {7}, {8}}, false, 9},
        {"deleted records at the end are passed over",
         {{20}, {21}, {0}, {90, 0, "", {}, true}},
         true,
         22},
        {"every record blanked", {{0}, {0}, {0}}, true, 4},
    };
    for (const Case& c : cases) {
        dbf::DBSERVER& t = make(c.rows, c.numeroOrder);
        EXPECT_EQ(NUEVONUMERO(t), c.expected) << c.what;
        table_.reset();
    }
}

TEST_F(Numbering, InternalNumberLeavesTheTableAsFound) {
    dbf::DBSERVER& t = make({{3}, {40}, {5}, {6}});
    t.SETORDER("CNUMERO");
    t.ORDERSCOPE(0, Value("2099"));
    t.SETORDER("NUMERO");
    t.ORDERSCOPE(0, Value(4));
    t.ORDERSCOPE(1, Value(6));
    // A predicate filter cannot be rebuilt from its text: it must come back
    // as it was.
    t.SETFILTER([](dbf::DBSERVER& s) { return s.FIELDGET("NUMERO").asNumber() != 6; });
    t.GOTOP();
    ASSERT_EQ(t.RECNO(), 3u);

    EXPECT_EQ(NUEVONUMERO(t), 41) << "neither the filter nor the scopes hide numbers";

    EXPECT_EQ(t.INDEXORD(), 1);
    EXPECT_EQ(t.RECNO(), 3u);
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::TopScope), Value(4));
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::BottomScope), Value(6));
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::TopScope, 2), Value("2099"));
    EXPECT_TRUE(t.GOBOTTOM());
    EXPECT_EQ(t.RECNO(), 3u) << "record 4 (NUMERO 6) is still filtered out";

    t.GOTO(t.RECCOUNT() + 1);
    NUEVONUMERO(t);
    EXPECT_TRUE(t.EOF_()) << "end of file is a position too";
}

TEST_F(Numbering, NextVisibleNumber) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        const char* series;
        int expected;
    };
    const std::vector<Case> cases = {
        {"A numbers 1 to 7 in 2024",
         {{1, 1, "A", day(2024, 1, 5)},
          {2, 3, "A", day(2024, 2, 5)},
          {3, 7, "A", day(2024, 9, 1)},
          {4, 2, "A", day(2024, 3, 5)}},
         "A",
         8},
        {"A only in 2025", {{1, 4, "A", day(2025, 1, 5)}}, "A", 1},
        {"only series B in 2024", {{1, 4, "B", day(2024, 1, 5)}}, "A", 1},
        {"the next series of the same year does not count",
         {{1, 4, "A", day(2024, 1, 5)}, {2, 30, "B", day(2024, 1, 5)}},
         "A",
         5},
        {"the same series of the year before does not count",
         {{1, 90, "A", day(2023, 12, 31)}, {2, 2, "A", day(2024, 1, 1)}},
         "A",
         3},
        {"numbers of more digits sort by value",
         {{1, 9, "A", day(2024, 1, 5)}, {2, 10, "A", day(2024, 1, 6)}},
         "A",
         11},
        {"empty table", {}, "A", 1},
    };
    for (const Case& c : cases) {
        dbf::DBSERVER& t = make(c.rows);
        EXPECT_EQ(NUEVOCNUMERO(t, 7, c.series, 2024), c.expected) << c.what;
        table_.reset();
    }
}

TEST_F(Numbering, VisibleNumberSeesPastFilterAndScopeAndKeepsThem) {
    dbf::DBSERVER& t = make(
        {{1, 1, "0", day(2024, 1, 5)}, {2, 2, "0", day(2024, 2, 5)}, {3, 1, "A", day(2024, 2, 5)}});
    t.SETORDER("CNUMERO");
    t.ORDERSCOPE(0, Value("2024A"));
    EXPECT_TRUE(t.SETFILTER("CNUMERO < 2"));
    t.GOTO(3);
    EXPECT_EQ(NUEVOCNUMERO(t, 7, "0", 2024), 3);
    EXPECT_EQ(t.INDEXORD(), 2);
    EXPECT_EQ(t.RECNO(), 3u);
    EXPECT_EQ(t.FILTER(), "CNUMERO < 2");
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::TopScope), Value("2024A"));
}

// Company settings whose extra movements default to series X.
class SeriesX : public CompanySettings {
public:
    std::string TIPONUMDEFECTO(int registryNumber) const override {
        return registryNumber == 7 ? "X" : "0";
    }
};

TEST_F(Numbering, DefaultSeries) {
    dbf::DBSERVER& t = make({{1, 5, "0", day(2024, 1, 5)}, {2, 12, "X", day(2024, 1, 5)}});
    EXPECT_EQ(NUEVOCNUMERO(t, 7, "", 2024), 6) << "no series marked as default: series 0";

    const SeriesX settings;
    const CompanySettings* previous = installCompanySettings(&settings);
    EXPECT_EQ(NUEVOCNUMERO(t, 7, "", 2024), 13);
    const SeriesNumber def = NUEVOCNUMERODEF(t, 7, 2024);
    EXPECT_EQ(def.series, "X");
    EXPECT_EQ(def.number, 13);
    EXPECT_EQ(NUEVOCNUMERODEF(t, 7, 2030).number, 1);
    EXPECT_EQ(NUEVOCNUMERO(t, 7, "0", 2024), 6) << "a series given is used as it is";
    installCompanySettings(previous);
}

TEST_F(Numbering, VisibleNumberNeedsItsOrder) {
    const Value structure = Value::array({Value::array({"NUMERO", "N", 8, 0})});
    dbf::DBSERVER t(dbf::DBSERVER::DBCREATE(dir_ / "Sin.dbf", structure), true);
    for (int n : {1, 2, 3}) {
        EXPECT_TRUE(t.APPEND());
        t.FIELDPUT("NUMERO", n);
    }
    t.CREATEORDER("NUMERO", "", "NUMERO");
    EXPECT_TRUE(t.SETFILTER("NUMERO > 1"));
    t.GOTO(2);
    EXPECT_THROW(NUEVOCNUMERO(t, 7, "A", 2024), runtime::Error);
    EXPECT_EQ(t.RECNO(), 2u) << "the table is left as found";
    EXPECT_EQ(t.INDEXORD(), 1);
    EXPECT_EQ(t.FILTER(), "NUMERO > 1");
}

TEST_F(Numbering, SmallestFreeCode) {
    struct Case {
        const char* what;
        std::vector<int> codes;
        int maximum;
        int expected;
    };
    std::vector<int> all(999);
    for (int i = 0; i < 999; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    const std::vector<Case> cases = {
        {"a gap", {1, 2, 4}, 999, 3},
        {"no gap", {1, 2, 3}, 999, 4},
        {"no codes", {}, 999, 1},
        {"only blanked records", {0, 0}, 999, 1},
        {"1 is free", {5, 6}, 999, 1},
        {"unsorted, repeated", {4, 2, 1, 2}, 999, 3},
        {"the last free code", {1, 2}, 3, 3},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows;
        for (int code : c.codes) rows.push_back({code});
        dbf::DBSERVER& t = make(rows);
        EXPECT_EQ(NUEVONUMEROTIPO(t, c.maximum), c.expected) << c.what;
        table_.reset();
    }
}

TEST_F(Numbering, EveryCodeTakenIsAnsweredNotRepeatedNorShown) {
    std::vector<Row> rows;
    for (int code = 1; code <= 999; ++code) rows.push_back({code});
    dbf::DBSERVER& t = make(rows);
    UI ui;
    EXPECT_EQ(NUEVONUMEROTIPO(t, 999), 0);
    EXPECT_TRUE(ui.events().empty());
}

TEST_F(Numbering, SmallestFreeCodeKeepsTheViewOfTheCaller) {
    dbf::DBSERVER& t = make({{1}, {2}, {3}, {5}});
    t.SETORDER("NUMERO");
    EXPECT_TRUE(t.SETFILTER("NUMERO <> 2"));
    t.GOTO(4);
    EXPECT_EQ(NUEVONUMEROTIPO(t, 99), 2) << "codes hidden by the caller's filter count as free";
    EXPECT_EQ(t.RECNO(), 4u);
    EXPECT_EQ(t.INDEXORD(), 1);
    EXPECT_EQ(t.FILTER(), "NUMERO <> 2");
}

}  // namespace
}  // namespace vyr::common
