#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::accounting {

// One entry of a plan's equivalence list: the accounts whose code begins with
// `source` move to codes beginning with `target` (an empty target sends them
// to the plan's pending account).
struct Equivalence {
    std::string source;
    std::string target;
};

// One pair of a conversion table: a code before and after the change, both
// normalised to the account-digit count of the conversion.
struct CodePair {
    std::string oldCode;
    std::string newCode;
};

// An equivalence list text ("source,target;source,target...") as pairs in
// text order, no blanks removed. Of several pairs with the same source only
// the last one is kept, at its own position. A piece without "," names no
// target at all and is left out, as are empty pieces.
std::vector<Equivalence> parseEquivalences(std::string_view text);

// A code normalised to `digits` characters: trailing blanks removed, then
// padded on the right with "0" or cut; a blank code gives "".
std::string codeWithDigits(std::string_view code, int digits);

// The conversion table of `codes` (as stored) through `pairs`, normalised to
// `digits`: for each code the pair with the longest source prefix that begins
// the code (the first of equally long ones; an empty source never matches)
// gives the new code: the pending account when its target is empty, else the
// target, padded with "0" to the source's length, written over the beginning
// of the code. A code no pair covers yields no pair. This is the mapping of
// the plan change itself; previews call it to show exactly what the change
// would do, for the digit count of the company they show.
std::vector<CodePair> mapCodes(const std::vector<std::string>& codes,
                               const std::vector<Equivalence>& pairs, std::string_view pending,
                               int digits);

// The new code of `code` by a conversion table: "" for a blank code, the
// normalised code when the table has no pair for it.
std::string convertedCode(const std::vector<CodePair>& table, std::string_view code, int digits);

}  // namespace vyr::accounting
