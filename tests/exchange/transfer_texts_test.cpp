/*
 * Checks how counts and amounts are written in messages, with a point between thousands and a
 * comma before the decimals.
 */
#include "exchange/transfer_texts.h"

#include <gtest/gtest.h>

namespace vyr::exchange {
namespace {

// Counts and the amounts of messages show their thousands, however many
// digits they have.
TEST(TransferTexts, CountsAndAmountsShowTheirThousands) {
    EXPECT_EQ(counted(1000000, "apunte", "apuntes"), "1.000.000 apuntes");
    // Exactly 1 takes the singular; 0 takes the plural.
    EXPECT_EQ(counted(1, "apunte", "apuntes"), "1 apunte");
    EXPECT_EQ(counted(0, "asiento", "asientos"), "0 asientos");
    EXPECT_EQ(counted(999, "asiento", "asientos"), "999 asientos");
    // -0.5 keeps its sign and its leading zero, 12.345 with three decimals shows a comma and no
    // thousands point, and 0 decimals leaves out the comma.
    struct Case {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {1234567890123.45, 2, "1.234.567.890.123,45"},
        {-120000000000, 2, "-120.000.000.000,00"},
        {-0.5, 2, "-0,50"},
        {12.345, 3, "12,345"},
        {1234567890, 0, "1.234.567.890"},
    };
    for (const Case& c : cases) EXPECT_EQ(groupedNumber(c.value, c.decimals), c.shown) << c.value;
}

}  // namespace
}  // namespace vyr::exchange
