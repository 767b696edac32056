/*
 * Scans the text once, noting where each element starts and how long it is; ELEMENTO later cuts
 * from the stored text.
 */
#include "common/miramemo.h"

namespace vyr::common {

MIRAMEMO::MIRAMEMO(std::string text, std::string_view separator) : text_(std::move(text)) {
    // An empty separator would be found at `start` again and again, and the loop would not end.
    if (separator.empty()) separator = "\r\n";
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = text_.find(separator, start);
        if (p == std::string::npos) break;
        spans_.emplace_back(start, p - start);
        start = p + separator.size();
    }
    // With ";" the text "a;;b" gives {0,1}, {2,0} and {3,1}; after "a;" start equals the size and
    // nothing is added.
    if (start < text_.size()) spans_.emplace_back(start, text_.size() - start);
    ELEMENTOS = static_cast<unsigned>(spans_.size());
}

std::string MIRAMEMO::ELEMENTO(unsigned i) const {
    if (i < 1 || i > spans_.size()) return {};
    const auto& [start, length] = spans_[i - 1];
    return text_.substr(start, length);
}

}  // namespace vyr::common
