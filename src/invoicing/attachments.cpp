/*
 * Keeps the files attached to a record: copies them into one shared folder under generated names
 * and stores the list of those names with the record. Each name passes through escape on its way
 * to the stored list and unescape on its way back, and fileOf turns it into a path before a file
 * is opened, copied or deleted. Both NUEVO and COPIADE end in add, which picks a free counter
 * under the company write lock. Adding and removing change the folder at once, while the stored
 * list changes only through writeList.
 */
#include "invoicing/attachments.h"

#include <optional>
#include <system_error>

#include "common/bulk_write_guard.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "invoicing/additional_information.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace fs = std::filesystem;

namespace {

// A counter read from the control file above this value starts again at 1.
constexpr double kMaxCounter = 99999999;
const std::string kKey = "?";

// Company 7 gives "007_". The underscore ends the number, so a prefix search matches the whole
// company field.
std::string companyPrefix(int company) { return runtime::strZero(company, 3) + "_"; }

std::string companyPrefix() {
    return companyPrefix(static_cast<int>(settings::companySettings().NUMEMPRESA));
}

// The "%" is escaped as well as the ";", or a name that really contains "%3B" would read back with
// a ";". For example "a;b%3B" is stored as "a%3Bb%253B".
std::string escape(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '%')
            out += "%25";
        else if (c == ';')
            out += "%3B";
        else
            out += c;
    }
    return out;
}

// Decodes in one pass from left to right, so "%253B" becomes "%3B" and is not decoded a second
// time into ";".
std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "%25") == 0) {
            out += '%';
            i += 2;
        } else if (text.compare(i, 3, "%3B") == 0) {
            out += ';';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The file of a stored name, only when the name stays inside the folder: no
// separators, no "." or "..", so a damaged or forged list never reaches a
// file elsewhere.
std::optional<fs::path> fileOf(const std::string& name) {
    // A colon is refused along with the separators, because a name with a drive letter could
    // replace the folder when the two paths are joined.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\:") != std::string::npos)
        return std::nullopt;
    const fs::path file = attachmentFolder() / platform::localPath(name).value_or(fs::path());
    if (file.parent_path() != attachmentFolder()) return std::nullopt;
    return file;
}

// The stored names of a record.
std::vector<std::string> storedNames(std::string_view kind, double number) {
    std::vector<std::string> names;
    for (const std::string& piece : readInfoList(kind, number, kKey))
        names.push_back(unescape(piece));
    return names;
}

void deleteFile(const std::string& name) {
    if (const std::optional<fs::path> file = fileOf(name)) {
        // The error code keeps remove from throwing; a file already gone or one that cannot be
        // removed is passed over silently.
        std::error_code ignored;
        fs::remove(*file, ignored);
    }
}

// Any file of the folder whose name begins with `prefix`.
bool anyWithPrefix(const std::string& prefix) {
    std::error_code error;
    // A folder that does not exist or cannot be opened yields an empty iteration, hence false.
    for (const fs::directory_entry& entry : fs::directory_iterator(attachmentFolder(), error)) {
        if (platform::storedPath(entry.path().filename()).rfind(prefix, 0) == 0) return true;
    }
    return false;
}

}  // namespace

fs::path attachmentFolder() {
    return platform::localPath(core::CARPETARAIZ).value_or(fs::path()) / "Justificantes";
}

bool SITIENEJUSTIFICANTES(int company) { return anyWithPrefix(companyPrefix(company)); }

CLJUSTIFICANTES::CLJUSTIFICANTES(std::string_view kind, double number) : kind_(kind) {
    LEEDATOS(number);
}

void CLJUSTIFICANTES::LEEDATOS(double number) {
    names_.clear();
    // A number of zero or less has no stored list to read, so the list stays empty.
    if (number <= 0) return;
    for (std::string& name : storedNames(kind_, number)) {
        const std::optional<fs::path> file = fileOf(name);
        if (file && fs::exists(*file)) names_.push_back(std::move(name));
    }
}

std::vector<std::string> CLJUSTIFICANTES::shownNames() const {
    std::vector<std::string> shown;
    // The width of company, kind and counter with their underscores. For kind "E" it is 4 + 1 + 1
    // + 5 + 1 = 12, so "007_E_00012_scan.pdf" shows as "scan.pdf". A name no longer than that is
    // shown whole.
    const std::size_t prefix = companyPrefix().size() + kind_.size() + 1 + 5 + 1;
    for (const std::string& name : names_)
        shown.push_back(name.size() > prefix ? name.substr(prefix) : name);
    return shown;
}

bool CLJUSTIFICANTES::NUEVO() {
    settings::RPARGEN& program = settings::programSettings();
    std::string folder = program.VALORCOMANDO("DIRJUSTIFICANTES");
    if (folder.empty()) folder = "C:\\";
    platform::UserInterface::FileRequest request;
    request.title = core::TRADUCE_("Justificante");
    request.folder = folder;
    const std::optional<std::string> chosen = platform::ui().askFile(request);
    // Cancelling the file dialog gives false without a message.
    if (!chosen) return false;
    return NUEVO(*chosen);
}

bool CLJUSTIFICANTES::NUEVO(const std::string& source) {
    const std::optional<fs::path> local = platform::localPath(source);
    if (!local || !fs::is_regular_file(*local)) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("No existe el fichero %1"), source));
        return false;
    }
    settings::RPARGEN& program = settings::programSettings();
    const std::size_t slash = source.find_last_of("\\/");
    // Remembers the folder with its final separator, before the copy is tried, so it is kept even
    // if the copy fails. A source without a separator stores an empty folder, and the next dialog
    // then starts at the default one.
    program.ESCRIBIRCOMANDO("DIRJUSTIFICANTES", source.substr(0, slash + 1));
    program.GRABARCOMANDOS();
    return add(*local, platform::storedPath(local->filename()));
}

bool CLJUSTIFICANTES::COPIADE(std::string_view listText,
                              const std::function<void(const std::string&)>& beforeCopy) {
    // The list is split before its names are decoded: an escaped ";" inside a name must not act as
    // a separator.
    for (const std::string& piece : common::ADIVPALABRAS(listText, ";")) {
        const std::optional<fs::path> file = fileOf(unescape(piece));
        std::error_code error;
        if (!file || !fs::is_regular_file(*file, error)) continue;
        // The copy keeps the name the user gave the file, without the
        // other company's prefix and counter.
        const std::string name = unescape(piece);
        const std::size_t prefix = 3 + 1 + kind_.size() + 1 + 5 + 1;
        // Stops at the first failure; the copies made before it stay in the folder and in names_.
        if (!add(*file, name.size() > prefix ? name.substr(prefix) : name, beforeCopy))
            return false;
    }
    return true;
}

bool CLJUSTIFICANTES::add(const fs::path& local, const std::string& shownName,
                          const std::function<void(const std::string&)>& beforeCopy) {
    // The counter is read, probed and written back while no other copy of
    // the company can take one.
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    std::error_code error;
    fs::create_directories(attachmentFolder(), error);
    const std::string base = companyPrefix() + kind_ + "_";
    const fs::path counterFile =
        attachmentFolder() / platform::localPath(base + "Control.num").value();
    double counter = 1;
    if (const std::optional<std::string> text = platform::readWholeFile(counterFile.string())) {
        counter = runtime::val(*text);
        if (counter > kMaxCounter) counter = 1;
    }
    // The control file holds the last counter used, not the next one. If it says 12 and a "00012_"
    // file exists, the loop moves on to 13; if that file has been deleted, 12 is taken again. A
    // missing control file starts at 1 and climbs past the files present in the same way.
    std::string prefix = base + runtime::strZero(counter, 5) + "_";
    while (anyWithPrefix(prefix)) prefix = base + runtime::strZero(++counter, 5) + "_";
    const std::string name = prefix + shownName;
    const std::optional<fs::path> target = fileOf(name);
    if (target && beforeCopy) beforeCopy(name);
    // The order matters: the counter is written only after the copy succeeds, and the name joins
    // the list only after both.
    if (!target ||
        !platform::COPIAFICHERO(platform::storedPath(local), platform::storedPath(*target)) ||
        !platform::REEMPLAZAFICHERO(platform::storedPath(counterFile),
                                    std::string(runtime::ltrim(runtime::str(counter, 10))))) {
        core::MUESTRAERROR(
            core::TRADUCE_("No ha sido posible copiar el justificante a la carpeta "
                           "de justificantes del programa"));
        return false;
    }
    names_.push_back(name);
    return true;
}

bool CLJUSTIFICANTES::BORRA(int i) {
    if (i < 1 || i > static_cast<int>(names_.size())) return false;
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const std::string name = names_[at];
    if (!core::PREGUNTA(
            core::_1(core::TRADUCE_("¿ Borramos de la lista el justificante : %1 ?"), name)))
        return false;
    // The file goes at once, whatever becomes of the record's save: a list
    // still naming it drops the name when it is read.
    deleteFile(name);
    names_.erase(names_.begin() + (i - 1));
    return true;
}

void CLJUSTIFICANTES::ABRE(int i) const {
    if (i < 1 || i > static_cast<int>(names_.size())) return;
    if (const std::optional<fs::path> file = fileOf(names_[static_cast<std::size_t>(i - 1)]))
        platform::shellOpen(platform::storedPath(*file));
}

// After a successful save names_ is empty, so a second GRABA without LEEDATOS in between would
// write an empty list.
bool CLJUSTIFICANTES::GRABA(double number) {
    if (!writeList(number)) return false;
    saveKept();
    return true;
}

bool CLJUSTIFICANTES::writeList(double number) const {
    std::vector<std::string> escaped;
    for (const std::string& name : names_) escaped.push_back(escape(name));
    return writeInfoList(kind_, number, kKey, escaped);
}

void CLJUSTIFICANTES::saveKept() { names_.clear(); }

// Unlike LEEDATOS, this also returns names whose file is missing.
std::vector<std::string> attachedFileNames(std::string_view kind, double number) {
    return storedNames(kind, number);
}

void deleteAttachmentFile(const std::string& name) { deleteFile(name); }

}  // namespace vyr::invoicing
