#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printing/filter_conditions.h"

namespace vyr::printing {

// The saved filters of one table: the file "FIL_" + table key + ".dat" in
// `folder` (the company folder), a keyed-block file with one block per
// filter, named "1", "2", ... in order, holding NOMBRE and, for condition i
// (from 1), CAMPOi, CONDICIONi (the comparison's code), VALORi and UNIONi
// ("Y" and, "O" or). Values are escaped by the keyed-block file, so any text
// reads back as saved.
//
// Every change takes its turn on the lock file "FIL_" + table key + ".lck",
// re-reads the file, merges the one filter it changes into what
// is there now and writes the file beside the old one, then swaps it in: a
// filter another copy of the program saved meanwhile is kept, and an
// interrupted save leaves the old file whole.
class SavedFilters {
public:
    SavedFilters(std::string folder, std::string tableKey);

    const std::string& fileName() const { return file_; }
    // The filters in the file, in order (a missing file holds none; blocks
    // with unknown comparisons drop those conditions).
    std::vector<FilterDefinition> load() const;
    // Saves `filter`, replacing the one of the same name (names compare
    // without case) or adding it at the end. False when the file could not
    // be written.
    bool save(const FilterDefinition& filter) const;
    // Removes the filter of that name; false when the file could not be
    // written (a name not present changes nothing and answers true).
    bool remove(std::string_view name) const;

private:
    bool write(const std::vector<FilterDefinition>& filters) const;

    std::string file_;
};

}  // namespace vyr::printing
