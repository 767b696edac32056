#include "exchange/imported_entries.h"

#include <set>
#include <sstream>

#include "data/company_context.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/error.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

ImportedEntries::ImportedEntries()
    : ImportedEntries(fs::path(data::companyContext().PATH()) / "ImportacionContaplus.hechos") {}

ImportedEntries::ImportedEntries(fs::path file) : file_(std::move(file)) {}

std::size_t ImportedEntries::countImported(const std::string& source,
                                           const std::vector<ImportedEntry>& entries) const {
    const std::string text =
        platform::readWholeFile(platform::storedPath(file_)).value_or(std::string());
    std::set<ImportedEntry> taken;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        ImportedEntry entry;
        std::string date, path;
        if (!(fields >> entry.asien >> date) || !std::getline(fields >> std::ws, path)) continue;
        if (path != source) continue;
        entry.fecha = runtime::Date::stod(date);
        taken.insert(entry);
    }
    std::size_t count = 0;
    for (const ImportedEntry& entry : entries) count += taken.contains(entry) ? 1 : 0;
    return count;
}

void ImportedEntries::add(const std::string& source, const std::vector<ImportedEntry>& entries) {
    std::string text = platform::readWholeFile(platform::storedPath(file_)).value_or(std::string());
    for (const ImportedEntry& entry : entries) {
        // An entry without a date keeps a token in its place.
        const std::string date = entry.fecha.empty() ? "-" : entry.fecha.dtos();
        text += std::to_string(entry.asien) + " " + date + " " + source + "\n";
    }
    if (!platform::REEMPLAZAFICHERO(platform::storedPath(file_), text))
        throw runtime::Error::of(runtime::GenCode::Write, "BASE", "IMPORTARASIENTOS",
                                 "no se puede guardar la lista de asientos importados",
                                 file_.string());
}

}  // namespace vyr::exchange
