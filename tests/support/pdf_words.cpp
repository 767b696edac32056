/*
 * Turns pdftotext's -bbox output into words with their positions, and picks out of them the words
 * sharing one line. The output is matched with a regular expression, one match a word, rather than
 * parsed as XML.
 */
#include "support/pdf_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "support/run_program.h"

namespace vyr::test {

namespace {

std::string unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    // The ampersand comes last: "&amp;lt;" must end as the text "&lt;", and decoding it first
    // would turn it into "<". The search resumes one past each replacement, so a decoded "&" is
    // not read again.
    for (const auto& [entity, plain] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

}  // namespace

std::vector<PdfWord> pdfWords(const std::string& file, int page) {
    std::string out;
    const std::string p = std::to_string(page);
    EXPECT_EQ(runProgram({"/usr/bin/pdftotext", "-bbox", "-f", p, "-l", p, file, "-"}, out), 0)
        << out;
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), word); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        words.push_back(
            {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), unescaped(m[5])});
    }
    return words;
}

std::vector<PdfWord> pdfLineOf(const std::vector<PdfWord>& words, const std::string& word) {
    const auto found =
        std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == word; });
    if (found == words.end()) return {};
    std::vector<PdfWord> line;
    // Tops less than one point apart count as the same line: with the word at 100.0, one at 100.6
    // belongs and one at 101.0 does not.
    for (const PdfWord& w : words)
        if (std::fabs(w.yMin - found->yMin) < 1) line.push_back(w);
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return line;
}

}  // namespace vyr::test
