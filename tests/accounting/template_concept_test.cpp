/*
 * Runs CONCEPTOEJECUCION over a table of texts for one date and compares the filled text; a brace
 * group it does not recognise must come back unchanged.
 */
#include <gtest/gtest.h>

#include "accounting/template_concept.h"
#include "runtime/codepage.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using runtime::w1252;

TEST(TemplateConcept, OnlyDateWordsWithWholeOffsetsAreFilled) {
    const Date day = Date::fromYmd(2024, 3, 5);  // a Tuesday
    struct Case {
        const char* text;  // UTF-8
        const char* filled;
    } cases[] = {
        {"Cierre {año-1}", "Cierre 2023"},
        {"{AÑO}", "2024"},
        {"{ Año + 1 }", "2025"},
        {"Cuota {mes}/{dia}", "Cuota 3/5"},
        {"{mes-12}", "-9"},
        {"{trimestre}T {cuatrimestre}", "1T 1"},
        {"{CMES} {cmes} {cdia}", "MARZO marzo Martes"},
        // Everything else stays as written.
        {"{cmes+1}", "{cmes+1}"},
        {"{mes*2}", "{mes*2}"},
        {"{año-1.5}", "{año-1.5}"},
        {"{año-1234567890}", "{año-1234567890}"},
        {"{'Recibo ' + 'nuevo'}", "{'Recibo ' + 'nuevo'}"},
        {"{UPPER(cmes)}", "{UPPER(cmes)}"},
        {"{diario}", "{diario}"},
        {"a{}b{ }c", "a{}b{ }c"},
        {"x{mes", "x{mes"},
        {"{{mes}}", "{{mes}}"},
        {"", ""},
    };
    // Offsets are plain arithmetic on the number: {mes-12} in March gives 3 - 12 = -9, with no
    // step back into the previous year. Both sides are converted to the code page, while the
    // message prints the UTF-8 text.
    for (const Case& c : cases)
        EXPECT_EQ(CONCEPTOEJECUCION(day, w1252(c.text)), w1252(c.filled)) << c.text;
    // An empty date leaves even a valid word unfilled.
    EXPECT_EQ(CONCEPTOEJECUCION(Date(), "Cuota {mes}"), "Cuota {mes}");
}

}  // namespace
}  // namespace vyr::accounting
