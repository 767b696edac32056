/*
 * Runs the memo readers and the adjustment-line parser and writer on literal strings. In a memo,
 * lines are separated by CRLF and the first character of a line is its kind; the readers gather
 * the values of one kind. An adjustment line has ten fields separated by byte B7, parsed into a
 * struct and joined back.
 */
#include "parties/contact_memo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vyr::parties {
namespace {

TEST(ContactMemo, ReadersByKind) {
    const std::string memo = "PAna Ruiz\r\nT911111111\r\nT600000000";
    EXPECT_EQ(LEECONTACTO(memo, "T"), "911111111, 600000000");
    EXPECT_EQ(LEECONTACTO(memo, "TELEFONOS"), "911111111, 600000000");
    EXPECT_EQ(LEECONTACTO(memo, "PCONTACTO"), "Ana Ruiz");
    EXPECT_EQ(TELEFONOCONTACTO(memo), "911111111");
    EXPECT_EQ(MAILCONTACTO(memo), "");
    EXPECT_EQ(LEECONTACTO(memo, "FAX"), "");

    const std::string user = "cweb uno\r\n2dos\r\n\r\ncweb dos\r\nIcuenta\r\n";
    // The number is turned into a kind character before the search: 0 to 9 stay digits and 10
    // starts at 'a', so 12 is 'c' and matches both c lines.
    EXPECT_EQ(LEECONTACTO(user, "12"), "web uno, web dos");
    EXPECT_EQ(LEECONTACTO(user, "2"), "dos");
    EXPECT_EQ(LEECONTACTO(user, "09"), "") << "two characters name kinds 10 to 24 only";
    EXPECT_EQ(LEECONTACTO(user, ""), "");
    EXPECT_EQ(userKindCode(0), '0');
    EXPECT_EQ(userKindCode(10), 'a');
    EXPECT_EQ(userKindCode(24), 'o');
}

// Old lines with fewer fields read with the party kind's defaults and are
// written back with all ten.
TEST(ContactMemo, AdjustmentLineDefaults) {
    // Joined in with + because a hex escape swallows the hex digits that follow it: in a literal
    // \xB7D the D would belong to the escape.
    const std::string s = "\xB7";
    const struct {
        std::string value;
        bool customer;
        AdjustmentLine expected;
    } cases[] = {
        {"", true, {"", "", "", "C", false, '0', "", false, false, true}},
        {"", false, {"", "", "", "G", true, '0', "", false, true, true}},
        {"6260000" + s + "Portes" + s + "30D" + s + "I",
         true,
         {"6260000", "Portes", "30D", "I", false, '0', "", false, true, true}},
        {"4730000" + s + "Ret" + s + s + "P" + s + "D" + s + "7" + s + "TOTAL*0,15" + s + "S" + s +
             "X" + s + "N",
         false,
         {"4730000", "Ret", "", "P", false, '0', "TOTAL*0,15", true, false, false}},
        // An empty counterpart takes the default and the VAT-base flag follows
        // it, whatever the field said.
        {"5550000" + s + "T" + s + s + s + "H" + s + "2" + s + s + "N" + s + "X" + s + "S",
         false,
         {"5550000", "T", "", "G", true, '2', "", false, true, true}},
        {"7590000" + s + "T" + s + s + "C" + s + "H" + s + "1" + s + s + "N" + s + "I" + s + "S",
         true,
         {"7590000", "T", "", "C", true, '1', "", false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const AdjustmentLine line = readAdjustmentLine(c.value, c.customer);
        EXPECT_EQ(line, c.expected);
        const std::string written = writeAdjustmentLine(line);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\xB7'), 9);
        EXPECT_EQ(readAdjustmentLine(written, c.customer), line) << "round trip";
    }
    EXPECT_EQ(writeAdjustmentLine(readAdjustmentLine("", true)),
              s + s + s + "C" + s + "D" + s + "0" + s + s + "N" + s + "X" + s + "S");
}

}  // namespace
}  // namespace vyr::parties
