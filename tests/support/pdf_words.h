#pragma once

#include <string>
#include <vector>

namespace vyr::test {

// One word of a PDF page as pdftotext places it, in points from the page's
// top left corner.
struct PdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;  // UTF-8
};

// The words of page `page` (from 1) of `file`, read by pdftotext -bbox, in
// the order it gives them. A failure of pdftotext is the test's failure.
std::vector<PdfWord> pdfWords(const std::string& file, int page = 1);

// The words of `words` that stand on the line of `word` (its first
// occurrence), left to right; none when it is not there.
std::vector<PdfWord> pdfLineOf(const std::vector<PdfWord>& words, const std::string& word);

}  // namespace vyr::test
