#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::exchange {

// One ContaPlus entry as the record of imports names it: its ASIEN and the
// date of its first row.
struct ImportedEntry {
    long asien = 0;
    runtime::Date fecha;

    friend auto operator<=>(const ImportedEntry&, const ImportedEntry&) = default;
};

// The record of the ContaPlus entries imported into the open company: for
// each ContaPlus journal file (its full path, as stored texts are written)
// the number and date of every entry taken from it, so that importing the
// same entries again is noticed. Kept beside the import mark, in the folder
// of the company's tables, as text lines "ASIEN YYYYMMDD path"; apart from
// the mark, which lives only while a run writes, it stays for good.
class ImportedEntries {
public:
    // The record of the open company.
    ImportedEntries();
    explicit ImportedEntries(std::filesystem::path file);

    // How many of `entries` the record holds as taken from `source`.
    std::size_t countImported(const std::string& source,
                              const std::vector<ImportedEntry>& entries) const;
    // Adds `entries` as taken from `source`. The record is written whole
    // beside the old one and swapped in, so a crash leaves one or the
    // other; throws runtime::Error when it cannot be written (the old one
    // stays).
    void add(const std::string& source, const std::vector<ImportedEntry>& entries);

private:
    std::filesystem::path file_;
};

}  // namespace vyr::exchange
