/*
 * Runs the account-code mapping from text to result: parseEquivalences turns a list into source
 * and target prefixes, mapCodes applies them to whole codes, and convertedCode looks a value up in
 * the finished table. The expectations are written as old>new strings, so a case shows the order
 * of the pairs as well as the codes left out.
 */
#include "accounting/plan_mapping.h"

#include <gtest/gtest.h>

namespace vyr::accounting {
namespace {

std::vector<std::string> lines(const std::vector<CodePair>& table) {
    std::vector<std::string> out;
    for (const CodePair& p : table) out.push_back(p.oldCode + ">" + p.newCode);
    return out;
}

TEST(PlanMappingTest, EquivalenceListKeepsTheLastPairOfASource) {
    const auto pairs = parseEquivalences("43,430;4,6;57,;43,44;;x;");
    // The earlier "43,430" gives way to "43,44", which keeps its own later place, hence the order
    // 4, 57, 43. The empty piece and "x", which has no comma, give no pair.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].source, "4");
    EXPECT_EQ(pairs[1].source, "57");
    EXPECT_EQ(pairs[1].target, "");
    EXPECT_EQ(pairs[2].source, "43");
    EXPECT_EQ(pairs[2].target, "44");
    // Blanks are part of the prefixes.
    EXPECT_EQ(parseEquivalences(" 4, 6")[0].source, " 4");
}

TEST(PlanMappingTest, LongestPrefixWinsAndTargetsOverwriteTheCode) {
    struct Case {
        const char* name;
        int digits;
        const char* list;
        std::vector<std::string> codes;
        std::vector<std::string> expected;
    } cases[] = {
        {"worked example",
         3,
         "43,430;4,6;57,",
         {"431", "412", "571", "100"},
         {"431>430", "412>612", "571>999"}},
        {"short target padded to the source", 7, "4300,6", {"4300123"}, {"4300123>6000123"}},
        {"longer target overwrites further", 5, "6,7012", {"62995"}, {"62995>70125"}},
        {"code normalised after the overwrite", 5, "6,7", {"6299 "}, {"62990>72990"}},
        {"empty source never matches", 3, ",5", {"431"}, {}},
    };
    for (const Case& c : cases) {
        // "999" stands in where the matching target is empty, so 571 becomes 999; 100 matches no
        // prefix and is left out of the result.
        EXPECT_EQ(lines(mapCodes(c.codes, parseEquivalences(c.list), "999", c.digits)), c.expected)
            << c.name;
    }
}

TEST(PlanMappingTest, ConvertedCodeNormalisesEveryValue) {
    const std::vector<CodePair> table{{"4300001", "4400001"}, {"4300001", "9"}};
    // The eighth digit is cut before the lookup, and the first of two pairs with the same old code
    // answers. A code not in the table comes back normalised, as 43 does below.
    EXPECT_EQ(convertedCode(table, "43000010", 7), "4400001");
    EXPECT_EQ(convertedCode(table, "43", 7), "4300000");
    EXPECT_EQ(convertedCode(table, "   ", 7), "");
    EXPECT_EQ(codeWithDigits("43  ", 5), "43000");
}

}  // namespace
}  // namespace vyr::accounting
