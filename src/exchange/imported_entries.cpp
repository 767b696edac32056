/*
 * Keeps a text record of entries already taken and answers which of a given list are in it. An
 * entry's rows are reduced to a digest, which is stored with its number and date and later
 * compared as part of the lookup key. Reading and adding each load the whole file afresh, so no
 * state but the path lives in the object. A file that cannot be read counts as an empty record.
 */
#include "exchange/imported_entries.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>

#include "core/traduce.h"
#include "data/company_context.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDigestMark = "h=";

}  // namespace

std::string entryDigest(const std::vector<std::pair<std::string, double>>& rows) {
    // FNV-1a: a digest that stays the same from one build and machine to
    // the next, as a record kept for good needs.
    std::uint64_t hash = 14695981039346656037ull;
    const auto feed = [&](std::string_view bytes) {
        for (const char c : bytes) {
            // The cast keeps bytes above 127 from being sign-extended where char is signed, which
            // would change the digest between platforms.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    };
    for (const auto& [code, amount] : rows) {
        // The separators keep code and amount apart: "5" with 71.00 feeds "5|7100;" and "57" with
        // 1.00 feeds "57|100;", which would both be "57100" without them. Row order and the
        // amount's sign count too.
        feed(runtime::rtrim(code));
        feed("|");
        feed(std::to_string(std::llround(amount * 100)));
        feed(";");
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

ImportedEntries::ImportedEntries()
    : ImportedEntries(fs::path(data::companyContext().PATH()) / "ImportacionContaplus.hechos") {}

ImportedEntries::ImportedEntries(fs::path file) : file_(std::move(file)) {}

ImportedEntries::Found ImportedEntries::imported(const std::vector<ImportedEntry>& entries) const {
    const std::string text =
        platform::readWholeFile(platform::storedPath(file_)).value_or(std::string());
    // What the record holds, each with the file it came from first; an
    // entry of an older line is kept without its digest.
    std::map<ImportedEntry, std::string> taken;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        ImportedEntry entry;
        std::string date, path;
        // The path is read to the end of the line because it may hold blanks; a line lacking any
        // of the three parts is skipped.
        if (!(fields >> entry.asien >> date) || !std::getline(fields >> std::ws, path)) continue;
        entry.fecha = runtime::Date::stod(date);
        if (path.starts_with(kDigestMark)) {
            const std::size_t blank = path.find(' ');
            entry.digest = path.substr(kDigestMark.size(), blank - kDigestMark.size());
            path = blank == std::string::npos ? std::string() : path.substr(blank + 1);
        }
        // When lines repeat an entry, the first one keeps its place, so the earliest source is
        // reported.
        taken.try_emplace(std::move(entry), path);
    }
    Found found;
    for (const ImportedEntry& entry : entries) {
        auto known = taken.find(entry);
        // With no exact match, an empty digest finds an older line of the same number and date,
        // whatever the rows hold.
        if (known == taken.end()) known = taken.find({entry.asien, entry.fecha, {}});
        if (known == taken.end()) continue;
        if (found.count++ == 0) found.source = known->second;
    }
    return found;
}

void ImportedEntries::add(const std::string& source, const std::vector<ImportedEntry>& entries) {
    std::string text = platform::readWholeFile(platform::storedPath(file_)).value_or(std::string());
    for (const ImportedEntry& entry : entries) {
        // An entry without a date keeps a token in its place.
        const std::string date = entry.fecha.empty() ? "-" : entry.fecha.dtos();
        // The digest holds no blank, so the first blank after it marks where the path begins.
        text += std::to_string(entry.asien) + " " + date + " " + std::string(kDigestMark) +
                entry.digest + " " + source + "\n";
    }
    if (!platform::REEMPLAZAFICHERO(platform::storedPath(file_), text))
        throw runtime::Error::of(runtime::GenCode::Write, "BASE", "IMPORTARASIENTOS",
                                 core::TRADUCE_("no se puede guardar la lista de asientos "
                                                "importados"),
                                 file_.string());
}

}  // namespace vyr::exchange
