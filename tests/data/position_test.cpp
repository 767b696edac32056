#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "core/globals.h"
#include "data/marcaposicion.h"
#include "data/record_array.h"
#include "data/table_files.h"
#include "dbf/driver_settings.h"
#include "sample_table.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;
using runtime::Value;
using test::SampleTable;

class PositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbf::setDeletedHidden(true);
        std::vector<int> numbers;
        for (int i = 1; i <= 12; ++i) numbers.push_back(i * 10);
        test::makeSampleTable(file, numbers);
    }

    test::TempDir dir;
    fs::path file = dir / "Muestra.dbf";
    test::ScriptedUserInterface ui;
};

TEST_F(PositionTest, EmptyMarkerChangesNothing) {
    data::MARCAPOSICION marker;
    EXPECT_FALSE(marker.RECUPERA());
}

TEST_F(PositionTest, OrderRecordFilterAndScopesComeBack) {
    SampleTable t(file);
    t.SETORDER(2);
    t.ORDERSCOPE(0, Value("A"));
    EXPECT_TRUE(t.SETFILTER("NUMERO > 15"));
    t.GOTO(10);
    data::MARCAPOSICION marker(&t);

    t.SETORDER(1);
    t.CLEARFILTER();
    t.GOTO(3);
    EXPECT_TRUE(marker.RECUPERA());
    EXPECT_EQ(t.INDEXORD(), 2);
    EXPECT_EQ(t.RECNO(), 10u);
    EXPECT_EQ(t.FILTER(), "NUMERO > 15");
    EXPECT_EQ(t.ORDERINFO(dbf::OrderInfo::TopScope), Value("A"));
    EXPECT_EQ(marker.size(), 0u);

    EXPECT_FALSE(marker.RECUPERA()) << "the marker is empty after restoring";
}

// The numbers of the records the table shows, first to last.
std::vector<int> visibleNumbers(SampleTable& t) {
    std::vector<int> numbers;
    for (t.GOTOP(); !t.EOF_(); t.SKIP()) numbers.push_back(static_cast<int>(t.NUMERO()));
    return numbers;
}

TEST_F(PositionTest, PredicateFiltersComeBackWhole) {
    auto above = [](double limit) {
        return
            [limit](dbf::DBSERVER& table) { return table.FIELDGET("NUMERO").asNumber() > limit; };
    };
    auto below30 = [](dbf::DBSERVER& table) { return table.FIELDGET("NUMERO").asNumber() < 30; };
    const std::vector<int> kept = {110, 120};

    struct Case {
        const char* name;
        std::function<void(SampleTable&)> moveAway;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"filter cleared", [](SampleTable& t) { t.CLEARFILTER(); }, true},
        {"expression of another text",
         [](SampleTable& t) { EXPECT_TRUE(t.SETFILTER("NUMERO < 30")); }, true},
        {"another predicate, same text",
         [&](SampleTable& t) { t.SETFILTER(below30, "por numero"); }, true},
        // Predicates of one callable type cannot be told apart: the saved
        // one goes back without counting as a change.
        {"same kind of predicate, other limit",
         [&](SampleTable& t) { t.SETFILTER(above(0), "por numero"); }, false},
        {"left alone", [](SampleTable&) {}, false},
    };
    for (const Case& c : cases) {
        SampleTable t(file);
        t.SETFILTER(above(100), "por numero");
        t.GOTO(11);
        data::MARCAPOSICION marker(&t);
        c.moveAway(t);
        t.GOTO(11);
        EXPECT_EQ(marker.RECUPERA(), c.changed) << c.name;
        EXPECT_EQ(t.FILTER(), "por numero") << c.name;
        EXPECT_EQ(t.RECNO(), 11u) << c.name;
        EXPECT_EQ(visibleNumbers(t), kept) << c.name;
    }

    // An expression filter replaced by a predicate of the same text is
    // another filter: the expression comes back.
    SampleTable t(file);
    EXPECT_TRUE(t.SETFILTER("NUMERO > 100"));
    data::MARCAPOSICION marker(&t);
    t.SETFILTER(below30, "NUMERO > 100");
    EXPECT_TRUE(marker.RECUPERA());
    EXPECT_EQ(visibleNumbers(t), kept);
}

TEST_F(PositionTest, TablesClosedOrGoneAreSkipped) {
    auto gone = std::make_unique<SampleTable>(file);
    SampleTable closed(file);
    data::MARCAPOSICION marker;
    marker.MARCA(gone.get());
    marker.MARCA(&closed);
    marker.MARCA(nullptr);
    EXPECT_EQ(marker.size(), 2u);
    gone->GOTO(4);
    gone.reset();
    closed.GOTO(5);
    closed.CLOSE();
    EXPECT_FALSE(marker.RECUPERA());

    SampleTable never(file);
    never.CLOSE();
    marker.MARCA(&never);
    EXPECT_EQ(marker.size(), 0u);
}

TEST_F(PositionTest, RecordArraysCarryTheRecordNumberAndEveryField) {
    SampleTable t(file);
    t.GOTO(3);
    runtime::Array record = data::ADBF2ARRAY(t);
    ASSERT_EQ(record.size(), 7u);
    EXPECT_EQ(record[0], Value(3));
    EXPECT_EQ(record[2], Value(30));
    EXPECT_EQ(record[3], Value("N30" + std::string(17, ' ')));

    t.GOTO(5);
    t.LW = false;
    data::ARRAY2DBF(t, record);  // element 1 is not used: record 5 is written
    EXPECT_EQ(t.RECNO(), 5u);
    EXPECT_EQ(t.NUMERO(), 30);
    EXPECT_EQ(t.TIPO(), "A");
    EXPECT_TRUE(t.LW);

    t.GOTO(6);
    data::ARRAY2DBF(t, {});
    data::ARRAY2DBF(t, {Value(6)});
    EXPECT_EQ(t.NUMERO(), 60);

    t.SOLOLECTURA(true);
    t.LW = false;
    data::ARRAY2DBF(t, record);
    EXPECT_EQ(t.NUMERO(), 60);
    EXPECT_FALSE(t.LW);
}

TEST_F(PositionTest, TentativeOpenAnswersNoTableForMissingFiles) {
    data::JSERVER::setRetryPause(std::chrono::milliseconds(1));
    EXPECT_EQ(data::ABREDBFDUDOSO(dir / "NoHay.dbf"), nullptr);
    data::JSERVER::setRetryPause(std::chrono::milliseconds(1000));
    auto table = data::ABREDBFDUDOSO(file);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->SHARED());
}

TEST_F(PositionTest, TemporaryNamesAreNeverRepeated) {
    const std::string saved = core::CARPETATMP;
    core::CARPETATMP = dir.path().string() + "/";
    const std::string first = data::DBFTEMPORALBASE();
    fs::remove(first);
    const std::string second = data::DBFTEMPORALBASE();
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(second).extension(), ".DBF");
    core::CARPETATMP = saved;
}

TEST_F(PositionTest, IndexFileNames) {
    EXPECT_EQ(data::DBF2CDX("tmp/T_3.DBF"), "tmp/T_3.cdx");
    EXPECT_EQ(data::DBF2CDX("Diario.dbf"), "Diario.cdx");
    EXPECT_EQ(data::DBF2CDX("Diario"), "Diariocdx");

    std::ofstream(dir / "T_1.cdx") << "x";
    std::ofstream(dir / "T_1.fpt") << "x";
    EXPECT_TRUE(data::BORRACDX((dir / "T_1.dbf").string()));
    EXPECT_FALSE(fs::exists(dir / "T_1.cdx"));
    EXPECT_TRUE(fs::exists(dir / "T_1.fpt"));
}

}  // namespace
}  // namespace vyr
