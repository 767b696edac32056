/*
 * Exercises a table kept in key order and used to add up amounts by key. The pattern is to look
 * for the key with BUSCA, add a record with NUEVO when it is absent, and then call SUMA, which
 * works on the current record. Reading goes through the underlying table from top to end.
 */
#include "common/listaordenada.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_tmp.h"

namespace vyr::common {
namespace {

using runtime::Value;

class ListaOrdenada : public ::testing::Test {
protected:
    // The scratch folder must be in place before a list is built in the test body.
    void SetUp() override { test::useScratchTmp(); }
};

TEST_F(ListaOrdenada, AccumulatesByKeyAndReadsInKeyOrder) {
    // Each field is given as name, type, width and decimals, and the first field is the key.
    const Value structure =
        Value::array({Value::array({"CLAVE", "C", 10, 0}), Value::array({"IMPORTE", "N", 12, 2})});
    LISTAORDENADA list(structure);
    const std::pair<const char*, double> items[] = {
        {"4300", 10.5}, {"1000", 1}, {"4300", 2.25}, {"5720", -3}, {"1000", 4}};
    for (const auto& [key, amount] : items) {
        // Both ways leave the wanted record current: BUSCA when it finds the key, NUEVO when it
        // adds it. For "4300" the sums are 10.5 and then 12.75 in one record.
        if (!list.BUSCA(Value(key))) list.NUEVO({Value(key), Value(0)});
        list.SUMA(Value("IMPORTE"), amount);
    }
    EXPECT_EQ(list.ELEMENTOS(), 3u);
    std::vector<std::pair<std::string, double>> rows;
    for (list.DBF()->GOTOP(); !list.DBF()->EOF_(); list.DBF()->SKIP()) {
        // The key comes back padded with blanks to its width of 10, although BUSCA accepts it
        // without them. Fields can be named or given by number from 1.
        rows.emplace_back(list.VALOR(Value(1)).asString(), list.VALOR(Value("IMPORTE")).asNumber());
    }
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, double>>{
                        {"1000      ", 5}, {"4300      ", 12.75}, {"5720      ", -3}}));
    EXPECT_TRUE(list.BUSCA(Value("4300")));
    EXPECT_DOUBLE_EQ(list.VALOR(Value(2)).asNumber(), 12.75);
    EXPECT_FALSE(list.BUSCA(Value("9999")));
    list.ZAP();
    EXPECT_EQ(list.ELEMENTOS(), 0u);
    // After closing there is no table to reach, and the count answers 0 instead of failing.
    list.CERRAR();
    EXPECT_EQ(list.DBF(), nullptr);
    EXPECT_EQ(list.ELEMENTOS(), 0u);
}

TEST_F(ListaOrdenada, NumericKeyFirst) {
    const Value structure =
        Value::array({Value::array({"REGISTRO", "N", 8, 0}), Value::array({"VECES", "N", 4, 0})});
    LISTAORDENADA list(structure);
    for (int r : {30, 7, 120, 7}) {
        if (!list.BUSCA(Value(r))) list.NUEVO({Value(r), Value(0)});
        list.SUMA(Value(2), 1);
    }
    std::vector<double> keys;
    for (list.DBF()->GOTOP(); !list.DBF()->EOF_(); list.DBF()->SKIP()) {
        keys.push_back(list.VALOR(Value("REGISTRO")).asNumber());
    }
    // Order is by number: as plain text, 120 would come before 30 and 30 before 7.
    EXPECT_EQ(keys, (std::vector<double>{7, 30, 120}));
    ASSERT_TRUE(list.BUSCA(Value(7)));
    EXPECT_EQ(list.VALOR(Value("VECES")).asNumber(), 2);
}

}  // namespace
}  // namespace vyr::common
