#include "parties/receipt_variables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "accounting_company.h"

namespace vyr::parties {
namespace {

TEST(ReceiptVariables, NamesBetweenBraces) {
    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"{cuota1}*1,21+{ Otro   nombre }", {"CUOTA1", "OTRO NOMBRE"}},
        {"{}}{A}", {"}", "A"}},    // the character after "{" never closes it
        {"{A} {   } {B}", {"A"}},  // an empty name stops the walk
        {"{A} {B", {"A"}},
        {"SIN VARIABLES", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(BUSCACLAVES(c.text), c.names) << c.text;
}

TEST(ReceiptVariables, AmountsBindTheirVariablesAsNumbers) {
    const std::vector<ReceiptVariable> values{
        {"CUOTA1", "100"}, {"CUOTA10", "7"}, {"MEDIA", "10,5"},  {"MILES", "1.250,50"},
        {"TEXTO", "abc"},  {"NADA", ""},     {"CODIGO", "2)+(3"}};
    const struct {
        const char* text;
        std::optional<double> amount;
    } cases[] = {
        {"{CUOTA1}*1,21", 121.00},
        {"{cuota1}", 100},
        {"{CUOTA10}", 7},  // never CUOTA1's value
        {"{MEDIA}*2", 21.00},
        {"{MILES}", 1250.50},
        {"ROUND({MEDIA}/4;1)", 2.6},
        {"100", 100},
        {"10/3", 3.33},
        {"1.250,50", std::nullopt},  // 1.250.50 is no number
        {"{TEXTO}", std::nullopt},
        {"{NADA}*2", std::nullopt},
        {"{CODIGO}", std::nullopt},  // a value never becomes expression text
        {"{DESCONOCIDA}", std::nullopt},
        {"2*", std::nullopt},
        {"\"A\"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluateReceiptAmount(c.text, values, 2), c.amount) << c.text;
    EXPECT_EQ(replaceReceiptVariables("CUOTA {cuota1} {X} {CUOTA10}", values), "CUOTA 100 {X} 7");
}

TEST(ReceiptVariables, DateWordsAndNumbers) {
    for (const char* name :
         {"A\xD1O", "A\xD1O+1", "CMES", "MES", "DIAS", "TRIMESTRE", "CUATRIMESTRE"})
        EXPECT_TRUE(isDateVariable(name)) << name;
    for (const char* name : {"CDIA", "CUOTA", "ANO"}) EXPECT_FALSE(isDateVariable(name)) << name;
    EXPECT_EQ(readVariableNumber(" -12,5 "), -12.5);
    EXPECT_EQ(readVariableNumber("1e3"), std::nullopt);
}

TEST(ReceiptVariables, RememberedValuesRoundTrip) {
    test::AccountingCompany company(7);
    const std::string file = (company.folder() / "rcbclav.dat").string();
    {
        std::ofstream out(file, std::ios::binary);
        out << "I\xB7"
               "CUOTA1\xB7"
               "0\r\n"  // an amount of zero is not offered again
            << "I\xB7"
               "CUOTA2\xB7"
               "12,5\r\n"
            << "C\xB7"
               "NOTA\xB7\r\n"
            << "C\xB7"
               "RARO\xB7"
               "a\xB7"
               "b\r\n"  // four fields
            << "X\xB7"
               "OTRA\xB7"
               "1\r\n"
            << "I\xB7\xB7"
               "5\r\n"
            << "basura\r\n";
    }
    const std::vector<RememberedVariable> read = LEECLAVESANTIGUAS();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "CUOTA2");
    EXPECT_EQ(read[1].kind, "C");

    GUARDACLAVES({read[1]}, {{"Importe", " CUOTA1 ", " 100 "}, {"Concepto", "MESES", "DOS"}});
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(),
              "I\xB7"
              "CUOTA1\xB7"
              "100\r\nC\xB7"
              "MESES\xB7"
              "DOS\r\nC\xB7"
              "NOTA\xB7\r\n");
}

}  // namespace
}  // namespace vyr::parties
