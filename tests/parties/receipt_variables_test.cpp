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

// A value goes into the amount text as typed, and the text is evaluated
// with the user's separators read: "," the decimal point, ";" between a
// function's arguments.
TEST(ReceiptVariables, AmountsTakeTheirValuesAsText) {
    const std::vector<ReceiptVariable> values{
        {"CUOTA1", "100"}, {"CUOTA10", "7"}, {"MEDIA", "10,5"}, {"MILES", "1.250,50"},
        {"TEXTO", "abc"},  {"NADA", ""},     {"SUMA", "50+10"}};
    const struct {
        const char* text;
        std::optional<double> amount;
    } cases[] = {
        {"{CUOTA1}*1,21", 121.00},
        {"{CUOTA10}", 7},  // never CUOTA1's value
        {"{MEDIA}*2", 21.00},
        {"ROUND({MEDIA}/4;1)", 2.6},
        {"{SUMA}*2", 70},  // the value's text, not its sum
        {"({SUMA})*2", 120},
        {"100", 100},
        {"10/3", 3.33},
        {"{MILES}", std::nullopt},  // 1.250.50 is no number
        {"1.250,50", std::nullopt},
        {"{TEXTO}", std::nullopt},
        {"{NADA}*2", std::nullopt},
        {"{ CUOTA1 }", std::nullopt},  // only the exact name is replaced
        {"{cuota1}", std::nullopt},
        {"{DESCONOCIDA}", std::nullopt},
        {"2*", std::nullopt},
        {"\"A\"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluateReceiptAmount(c.text, values, 2), c.amount) << c.text;
    EXPECT_EQ(replaceReceiptVariables("CUOTA {CUOTA1} { CUOTA1 } {Cuota1} {X} {CUOTA10}", values),
              "CUOTA 100 { CUOTA1 } {Cuota1} {X} 7");
}

// A name that begins with one of the six date words is a date variable,
// whatever follows the word (the year plus one, "DIAS"); "CDIA" and shorter
// names are not.
TEST(ReceiptVariables, DateWords) {
    const struct {
        const char* name;
        bool date;
    } cases[] = {
        {"A\xD1O", true},    {"CMES", true},         {"MES", true},      {"DIA", true},
        {"TRIMESTRE", true}, {"CUATRIMESTRE", true}, {"A\xD1O+1", true}, {"DIAS", true},
        {"MESA", true},      {"A\xD1OS", true},      {"CMESES", true},   {"TRIMESTRE*2", true},
        {"CDIA", false},     {"A\xD1", false},       {"ANO", false},     {"ME", false},
        {"TRIMES", false},   {"CUOTA", false},       {"XMES", false},    {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isDateVariable(c.name), c.date) << c.name;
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
            << "I\xB7"
               "CUOTA3\xB7"
               "0,5\r\n"  // not zero: the decimal comma as amounts read it
            << "I\xB7"
               "CUOTA4\xB7"
               "abc\r\n"  // no number, read as zero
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
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "CUOTA2");
    EXPECT_EQ(read[1].name, "CUOTA3");
    EXPECT_EQ(read[2].kind, "C");

    GUARDACLAVES({read[2]}, {{"Importe", " CUOTA1 ", " 100 "}, {"Concepto", "MESES", "DOS"}});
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
