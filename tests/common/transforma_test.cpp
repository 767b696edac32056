#include "common/transforma.h"

#include <gtest/gtest.h>

#include "common/number_signs.h"
#include "runtime/codepage.h"

using vyr::common::TRANSFORMA;
using vyr::runtime::w1252;

TEST(Transforma, FillsPlaceholdersWithTheirModifiers) {
    const std::vector<std::string> names{w1252("AÑO"), "FACTURA", "SERIE", "CERO"};
    const std::vector<std::string> values{"2003", "12345", "  A", "0"};
    struct Case {
        const char* text;  // UTF-8
        const char* filled;
    } cases[] = {
        {"{AÑO,06}", "002003"},
        {"{AÑO,M2}", "20"},
        {"{AÑO,P}", "2.003"},
        {"{AÑO,I6}", "2003  "},
        {"{AÑO,D6}", "  2003"},
        {"{AÑO,0P6}", "02.003"},
        {"{AÑO,P06}", "02.003"},
        {"{AÑO,0P5}", "2.003"},  // the dotted text already fills the size
        {"F-{FACTURA,D7}", "F-  12345"},
        {"{AÑO,D2}", "2003"},
        {"{AÑO,02}", "2003"},
        {"{AÑO,I2}", "20"},
        {"{año}", "2003"},
        {"{ año , 06 }", "002003"},
        {"{factura,P}/{AÑO}", "12.345/2003"},
        {"*{FACTURA,P}/{AÑO}", "*12.345/2003"},
        {"{FACTURA}{FACTURA}", "1234512345"},
        {"{SERIE,0 4}", "000A"},
        {"{SERIE,M2}", ""},
        {"{CERO,P}", ""},
        {"{AÑO,6D}", "2003"},
        {"{AÑO,X6}", "2003"},
        {"{AÑO,12}", "2003"},
        {"{AÑO,D10}", "      2003"},
        {"sin marcas", "sin marcas"},
        {"abre { sin cierre", "abre { sin cierre"},
        {"{{}", "{"},
        {"a{{}b", "a{b"},
        {"x{XYZ}y{AÑO}", "x{XYZ}y2003"},
        {"{}", "{}"},
        {"{AÑO", "{AÑO"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRANSFORMA(w1252(c.text), names, values), w1252(c.filled)) << c.text;
}

TEST(Transforma, GroupsWithTheProgramThousandsSign) {
    vyr::common::setDecimalSign('.');
    EXPECT_EQ(TRANSFORMA("{N,P}", {"N"}, {"1234567.9"}), "1,234,567");
    vyr::common::setDecimalSign(',');
    EXPECT_EQ(TRANSFORMA("{N,P}", {"N"}, {"-1234"}), "-1.234");
}

TEST(Transforma, FirstEqualNameWinsAndMissingValuesStayWritten) {
    EXPECT_EQ(TRANSFORMA("{A}", {"A", "A"}, {"1", "2"}), "1");
    EXPECT_EQ(TRANSFORMA("{B}", {"A", "B"}, {"1"}), "{B}");
}
