/*
 * Checks how a stored declaration letter is turned into the one shown, given a list of
 * descriptions and a default position. A letter is in use when its description is not empty, and
 * reading back an empty choice gives the default.
 */
#include "parties/declaration_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::parties {
namespace {

TEST(DeclarationKeys, KeysShownAndReadBack) {
    // Untouched settings describe A and B; here E is described too.
    const std::vector<std::string> descriptions{"No declarable", "Declaración normal", "", "",
                                                "Arrendamientos"};
    // Positions count from 1, so 2 makes B the default and 1 makes A. Letter c is the third entry,
    // whose description is empty, so it falls back to B here and to A for selfBilling.
    const DeclarationKeys parties(descriptions, 2);
    const DeclarationKeys selfBilling(descriptions, 1);
    std::vector<std::string> letters;
    for (const DeclarationKeys::Key& key : parties.inUse()) letters.push_back(key.letter);
    EXPECT_EQ(letters, (std::vector<std::string>{"A", "B", "E"}));

    struct Case {
        const DeclarationKeys& keys;
        std::string stored;
        std::string shown;
    };
    const std::vector<Case> cases{
        {parties, " ", "B"},     {selfBilling, " ", "A"},
        {parties, "", "B"},      {selfBilling, "", "A"},
        {parties, "e", "E"},     {parties, "c", "B"},
        {selfBilling, "c", "A"}, {parties, "a", "A"},
        {parties, "z", "Z"},  // outside A to J: kept as stored, selecting no entry
        {parties, "9", "9"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.keys.shown(c.stored), c.shown) << c.stored;
    EXPECT_EQ(parties.read(""), "B");
    EXPECT_EQ(selfBilling.read(""), "A");
    EXPECT_EQ(parties.read("E"), "E");

    // Once the third description is filled in, c stands for itself and the default is no longer
    // used.
    const DeclarationKeys withC({"x", "y", "Otra"}, 2);
    EXPECT_EQ(withC.shown("c"), "C");
}

}  // namespace
}  // namespace vyr::parties
