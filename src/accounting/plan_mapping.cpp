#include "accounting/plan_mapping.h"

#include <algorithm>

#include "common/text_routines.h"
#include "runtime/text.h"

namespace vyr::accounting {

std::vector<Equivalence> parseEquivalences(std::string_view text) {
    std::vector<Equivalence> pairs;
    for (const std::string& piece : common::ADIVPALABRAS(text, ";")) {
        const std::size_t comma = piece.find(',');
        if (comma == std::string::npos) continue;
        Equivalence pair{piece.substr(0, comma), piece.substr(comma + 1)};
        std::erase_if(pairs, [&](const Equivalence& e) { return e.source == pair.source; });
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

std::string codeWithDigits(std::string_view code, int digits) {
    if (runtime::isBlankText(code)) return {};
    return runtime::padr(runtime::rtrim(code), static_cast<std::size_t>(std::max(digits, 0)), '0');
}

std::vector<CodePair> mapCodes(const std::vector<std::string>& codes,
                               const std::vector<Equivalence>& pairs, std::string_view pending,
                               int digits) {
    const std::string pendingCode = codeWithDigits(pending, digits);
    std::vector<CodePair> table;
    for (const std::string& code : codes) {
        const Equivalence* best = nullptr;
        for (const Equivalence& pair : pairs) {
            if (pair.source.empty() || !code.starts_with(pair.source)) continue;
            if (!best || pair.source.size() > best->source.size()) best = &pair;
        }
        if (!best) continue;
        std::string newCode;
        if (best->target.empty()) {
            newCode = pendingCode;
        } else {
            const std::string target = best->target.size() < best->source.size()
                                           ? runtime::padr(best->target, best->source.size(), '0')
                                           : best->target;
            newCode = codeWithDigits(
                target + (code.size() > target.size() ? code.substr(target.size()) : std::string()),
                digits);
        }
        table.push_back({codeWithDigits(code, digits), std::move(newCode)});
    }
    return table;
}

std::string convertedCode(const std::vector<CodePair>& table, std::string_view code, int digits) {
    if (runtime::isBlankText(code)) return {};
    std::string normalised = codeWithDigits(code, digits);
    for (const CodePair& pair : table) {
        if (pair.oldCode == normalised) return codeWithDigits(pair.newCode, digits);
    }
    return normalised;
}

}  // namespace vyr::accounting
