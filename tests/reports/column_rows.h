#pragma once

#include <string>
#include <vector>

namespace vyr::test {

// One column of a report as its definition stores it: the fields joined by
// the separator "·".
inline std::string columnRow(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "\xB7" : "") + fields[i];
    return text;
}

}  // namespace vyr::test
