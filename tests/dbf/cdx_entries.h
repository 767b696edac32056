// The keys and record numbers of a compound index tag, read from its first
// key to its last, as the index tests compare them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dbf/cdx_file.h"

namespace vyr::test {

inline std::vector<std::pair<std::string, std::uint32_t>> tagEntries(dbf::CdxTag& tag) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    for (auto c = tag.first(); c.valid(); c.next()) out.emplace_back(c.key(), c.recno());
    return out;
}

}  // namespace vyr::test
