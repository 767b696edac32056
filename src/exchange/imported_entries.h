#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "runtime/date.h"

namespace vyr::exchange {

// One ContaPlus entry as the record of imports knows it: its ASIEN, the date
// of its first row and a digest of its rows (their SUBCTA and amounts), so
// that it is recognised by what it is, whatever folder or copy of Diario.dbf
// it comes from.
struct ImportedEntry {
    long asien = 0;
    runtime::Date fecha;
    std::string digest;

    friend auto operator<=>(const ImportedEntry&, const ImportedEntry&) = default;
};

// The digest of an entry's rows, given as {SUBCTA as read, signed amount}
// in file order: 16 hexadecimal digits over the codes without trailing
// blanks and the amounts in cents.
std::string entryDigest(const std::vector<std::pair<std::string, double>>& rows);

// The record of the ContaPlus entries imported into the open company: each
// entry taken, with the full path of the Diario.dbf it came from (as stored
// texts are written) to tell the user where. Kept beside the import mark, in
// the folder of the company's tables, as text lines "ASIEN YYYYMMDD h=DIGEST
// path"; apart from the mark, which lives only while a run writes, it stays
// for good. Lines of older runs, "ASIEN YYYYMMDD path", know no digest: they
// stand for every entry of that number and date.
class ImportedEntries {
public:
    // The record of the open company.
    ImportedEntries();
    explicit ImportedEntries(std::filesystem::path file);

    // How many of `entries` the record holds, and the file the first of
    // them came from ("" when none).
    struct Found {
        std::size_t count = 0;
        std::string source;
    };
    Found imported(const std::vector<ImportedEntry>& entries) const;
    // Adds `entries` as taken from `source`. The record is written whole
    // beside the old one and swapped in, so a crash leaves one or the
    // other; throws runtime::Error when it cannot be written (the old one
    // stays).
    void add(const std::string& source, const std::vector<ImportedEntry>& entries);

private:
    std::filesystem::path file_;
};

}  // namespace vyr::exchange
