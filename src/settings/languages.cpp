/*
 * Lists the translation sources on disk and brings their compiled catalogues into line with the
 * user's choice. Nothing is stored about which languages are active: the presence of the compiled
 * file is the state, so languages() reads back what applyLanguages() did.
 */
#include "settings/languages.h"

#include "common/date_routines.h"
#include "core/date_names.h"
#include "core/traduce.h"
#include "platform/paths.h"
#include "runtime/text.h"

namespace vyr::settings {

namespace fs = std::filesystem;

namespace {

fs::path catalogue(const fs::path& binFolder, const std::string& name) {
    return binFolder / "traduccion" / "activos" / (name + ".vyro");
}

}  // namespace

std::vector<Language> languages(const fs::path& binFolder) {
    std::vector<Language> rows;
    std::error_code ec;
    // The advance sets the error code last before each test, so a failed opening or step ends the
    // listing with the rows gathered so far.
    for (fs::directory_iterator it(binFolder / "traduccion", ec), end; !ec && it != end;
         it.increment(ec)) {
        // "*.po" in any case, as the folder's own file names are spelt.
        if (runtime::upper(it->path().extension().string()) != ".PO" || !it->is_regular_file(ec))
            continue;
        const std::string name = it->path().stem().string();
        rows.push_back({name, fs::exists(catalogue(binFolder, name), ec)});
    }
    return rows;
}

void applyLanguages(const fs::path& binFolder, const std::vector<Language>& rows) {
    for (const Language& row : rows) {
        std::error_code ec;
        const fs::path compiled = catalogue(binFolder, row.name);
        const bool present = fs::exists(compiled, ec);
        if (row.active && !present) {
            const fs::path folder = binFolder / "traduccion";
            // The listing accepts the extension in any case, so the real spelling is looked up
            // before compiling; the plain name is the fallback.
            const auto source = platform::findPath(folder, row.name + ".po");
            core::REHAZPO_(source.value_or(folder / (row.name + ".po")), binFolder);
        } else if (!row.active && present) {
            fs::remove(compiled, ec);
        }
    }
    core::LEEGT_(binFolder);
    core::TFECHAS_();
}

}  // namespace vyr::settings
