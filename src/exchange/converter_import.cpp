/*
 * Runs an external converter script on a file and reads back the text it produces. IMPORTA checks
 * the script, names a temporary output file and hands the runner a table of named parameters.
 * LEEINICIO then loads that output into memory and LEE walks it through next_. CFICHDATOSDEST
 * joins the two halves: IMPORTA sets it and LEEINICIO opens the file it names. Variables must be
 * added before IMPORTA, and they stay in the object for later runs.
 */
#include "exchange/converter_import.h"

#include <fstream>
#include <iterator>

#include "common/fichtemporal.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "output/script_runner.h"
#include "output/xfusion.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace {

constexpr const char* kScriptsFolder = "exten/internas/Importar/";
// The runner's parameter table holds a text of up to 128 characters.
constexpr std::size_t kParameterWidth = 128;

// An empty date gives an empty text, so its parameter row is still written, with no value.
std::string dateText(runtime::Date date) { return date.empty() ? std::string() : date.text(true); }

}  // namespace

CLIMPEXTERNA::CLIMPEXTERNA(platform::WindowHandle owner, std::string kind)
    : CTIPO(std::move(kind)), owner_(owner) {}

std::vector<std::string> CLIMPEXTERNA::scripts() const {
    std::vector<std::string> names;
    const std::string folder = platform::withTrailingSeparator(core::CARPETABIN) + kScriptsFolder;
    for (const platform::DirEntry& entry : platform::listDirectory(folder + CTIPO + "_*.py")) {
        // Skips a file with nothing between the underscore and ".py". With kind "AB", "AB_.py" has
        // 6 characters (2 + 1 + 3) and is skipped; "AB_x.py" has 7 and yields "x".
        if (entry.name.size() <= CTIPO.size() + 1 + 3) continue;
        names.push_back(entry.name.substr(CTIPO.size() + 1, entry.name.size() - CTIPO.size() - 4));
    }
    return names;
}

std::string CLIMPEXTERNA::scriptPath(const std::string& name) const {
    return platform::withTrailingSeparator(core::CARPETABIN) + kScriptsFolder + CTIPO + "_" + name +
           ".py";
}

void CLIMPEXTERNA::GRABAVARIABLE(const std::string& name, const std::string& value) {
    variables_.emplace_back(name, value);
}

bool CLIMPEXTERNA::IMPORTA() {
    using core::TRADUCE_;
    const std::optional<std::filesystem::path> script = platform::findPath(CPROGCONVERSOR);
    const std::optional<std::filesystem::path> program = platform::localPath(core::CARPETABIN);
    if (!script || !program) {
        core::MUESTRAERROR(core::_1(TRADUCE_("No existe el fichero %1"), CPROGCONVERSOR));
        return false;
    }
    if (const std::optional<std::string> refusal = output::scriptRefusal(*script, *program)) {
        core::MUESTRAERROR(*refusal);
        return false;
    }
    CFICHDATOSDEST = common::FICHTEMPORAL("txt");
    // The script opens its files through the system: it gets their paths in
    // the system's form.
    std::vector<std::pair<std::string, std::string>> texts{
        {"ORIGEN", platform::nativePath(CPROGCONVERSOR)},
        {"DESTINO", platform::nativePath(CFICHDATOSDEST)},
        {"FDATOS", platform::nativePath(CFICHDATOSBASE)},
        {"FECHAINICIO", dateText(DINICIO)},
        {"FECHAFINAL", dateText(DFINAL)}};
    texts.insert(texts.end(), variables_.begin(), variables_.end());
    // Lengths are checked before the runner creates its table, so a refusal launches nothing. The
    // size is in bytes: 128 pass, 129 are refused.
    for (const auto& [name, value] : texts) {
        if (value.size() > kParameterWidth) {
            core::MUESTRAERROR(core::_2(TRADUCE_("El dato %1 es demasiado largo para el programa "
                                                 "de importación (%2)."),
                                        name, value));
            return false;
        }
    }
    output::XFUSION runner(owner_);
    if (!runner.CREAFICHERO()) return false;
    // The loops rely on the order of texts: the first three entries go before DECIMALES, the dates
    // and variables after it. An entry inserted near the front would shift DECIMALES among the
    // rows.
    for (std::size_t i = 0; i < 3; ++i)
        runner.GRABA("C", texts[i].first, "C", runtime::Value(texts[i].second));
    runner.GRABA("C", "DECIMALES", "N",
                 runtime::Value(double(settings::companySettings().DECIMALES)), 0);
    for (std::size_t i = 3; i < texts.size(); ++i)
        runner.GRABA("C", texts[i].first, "C", runtime::Value(texts[i].second));
    runner.CIERRA();
    core::FINMENSESPERA();
    return runner.LANZA("");
}

void CLIMPEXTERNA::LEEINICIO() {
    content_.clear();
    lines_.clear();
    next_ = 0;
    if (const auto file = platform::findPath(CFICHDATOSDEST)) {
        std::ifstream in(*file, std::ios::binary);
        content_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The file is read in binary, so carriage returns are removed here: "a\r\n\r\n" ends as "a"
    // and one blank line, since just the last empty piece is dropped below.
    for (std::string line : common::ADIVPALABRAS(content_, "\n")) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
    }
    // A final line feed ends the last line; it starts no empty one.
    if (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
}

std::vector<std::string> CLIMPEXTERNA::LEE() {
    if (EOF_()) return {};
    // The separator is the single byte B7, the middle dot in Windows-1252. In UTF-8 the dot is C2
    // B7, which would leave a stray C2 at the end of the field before it.
    return common::ADIVPALABRAS(lines_[next_++], "\xB7");
}

// Makes EOF_ true again but keeps content_, so content() still returns the output afterwards.
void CLIMPEXTERNA::LEEFINAL() {
    lines_.clear();
    next_ = 0;
}

}  // namespace vyr::exchange
