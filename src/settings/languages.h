#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vyr::settings {

// One translation source of the program's translation folder
// (`binFolder`/traduccion/<name>.po) and whether its compiled catalogue
// (`binFolder`/traduccion/activos/<name>.vyro) exists, which makes it active.
struct Language {
    std::string name;
    bool active = false;
    friend bool operator==(const Language&, const Language&) = default;
};

// The sources in the folder, in the folder's listing order; none when the
// folder is missing or unreadable.
std::vector<Language> languages(const std::filesystem::path& binFolder);

// Makes the catalogues follow the rows: compiles the source of an active row
// without catalogue, deletes the catalogue of an inactive row, then reloads
// the translation catalogue and the month and weekday names.
void applyLanguages(const std::filesystem::path& binFolder, const std::vector<Language>& rows);

}  // namespace vyr::settings
