#include "settings/baseparametros.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/durable_file.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace fs = std::filesystem;
using core::TRADUCE_;

namespace {

constexpr std::size_t kKeyWidth = 20;
// How long a save waits for other openers of the table to let it go.
constexpr auto kSaveWait = std::chrono::seconds(5);
constexpr auto kSaveRetry = std::chrono::milliseconds(100);

std::string twoDigits(int n) {
    std::string text = std::to_string(n);
    return n < 10 ? "0" + text : text;
}

// The identity of the file a path names now ({0, 0} when it names none).
std::pair<dev_t, ino_t> identity(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {0, 0};
    return {st.st_dev, st.st_ino};
}

// A scratch table for `file`, in a private folder of its own beside it (so
// that renaming it over `file` stays one step on one file system), removed
// unless kept. The folder is hidden from what watches the table's folder: a
// save under way there records the writes to the tables of that folder, and
// a take-back would look for the scratch table under a name that the
// rename took away. The folder is held (flock) while in use, so that a
// later save removes only the folders that killed saves left.
class ScratchTable {
public:
    explicit ScratchTable(const fs::path& file) {
        removeLeftOver(file);
        // Between its making and its hold, the folder looks left over to
        // another copy's clean-up: one it removed meanwhile is made again.
        for (int attempt = 1;; ++attempt) {
            std::string pattern = (file.parent_path() / (prefix(file) + "XXXXXX")).string();
            if (!::mkdtemp(pattern.data()))
                throw runtime::Error::fromErrno(runtime::GenCode::Create, "BASE", "save",
                                                file.string(), errno);
            folder_ = pattern;
            held_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (held_ < 0 || ::flock(held_, LOCK_EX) != 0) break;  // no lock to be had here
            struct stat status {};
            if (::fstat(held_, &status) != 0 || status.st_nlink > 0) break;
            ::close(held_);
            held_ = -1;
            if (attempt == 3)
                throw runtime::Error::fromErrno(runtime::GenCode::Create, "BASE", "save",
                                                file.string(), ENOENT);
        }
        path_ = folder_ / file.filename();
    }
    ~ScratchTable() {
        std::error_code ec;
        if (!path_.empty()) fs::remove(path_, ec);
        fs::remove_all(folder_, ec);
        if (held_ >= 0) ::close(held_);
    }
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;
    const fs::path& path() const { return path_; }
    void kept() { path_.clear(); }

    // The scratch folders of `file` that nobody holds: left by a save that
    // was killed.
    static void removeLeftOver(const fs::path& file) {
        std::error_code ec;
        const std::string start = prefix(file);
        std::vector<fs::path> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec))
            if (entry.path().filename().string().starts_with(start) && entry.is_directory(ec))
                left.push_back(entry.path());
        for (const fs::path& folder : left) {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove_all(folder, ec);
            ::close(fd);
        }
    }

private:
    static std::string prefix(const fs::path& file) { return "." + file.stem().string() + "-"; }

    fs::path folder_;
    fs::path path_;
    int held_ = -1;
};

}  // namespace

BASEPARAMETROS::BASEPARAMETROS(int nfichero, std::string prefijoEtiquetas)
    : CPREFIJOETIQUETAS(std::move(prefijoEtiquetas)), NFICHERO(nfichero) {}

BASEPARAMETROS::~BASEPARAMETROS() = default;

fs::path BASEPARAMETROS::tableFile() const { return file_; }

std::string BASEPARAMETROS::normalKey(std::string_view key) {
    std::string upper = runtime::upper(key);
    if (upper.size() > kKeyWidth) upper.resize(kKeyWidth);
    return upper;
}

void BASEPARAMETROS::markRead() {
    read_.clear();
    for (const auto& [key, value] : ACOMANDOS) read_[key] = std::string(runtime::rtrim(value));
}

bool BASEPARAMETROS::LEERCOMANDOS() {
    ACOMANDOS.clear();
    readFailed_ = false;
    const fs::path file = tableFile();
    std::error_code ec;
    // A copy that is saving holds the table exclusively for a moment: wait
    // for it as a save does, rather than take its table for an unreadable one.
    const auto deadline = std::chrono::steady_clock::now() + kSaveWait;
    auto open = [&] {
        for (;;) {
            try {
                return std::make_unique<dbf::DBSERVER>(file, true, true);
            } catch (const runtime::Error& e) {
                if (e.osCode() != runtime::kSharingViolation ||
                    std::chrono::steady_clock::now() >= deadline) {
                    throw;
                }
                std::this_thread::sleep_for(kSaveRetry);
            }
        }
    };
    if (!file.empty() && fs::exists(file, ec)) {
        try {
            const std::unique_ptr<dbf::DBSERVER> opened = open();
            dbf::DBSERVER& table = *opened;
            if (checkLayout && table.FIELDNAME(1) != "ETIQUETA") {
                table.CLOSE();
                std::ofstream(file.parent_path() / "actualiza.dat",
                              std::ios::binary | std::ios::trunc)
                    << "XX";
                readFailed_ = true;
            } else if (table.FIELDPOS("ETIQUETA") == 0 || table.FIELDPOS("TEXTO") == 0 ||
                       table.FIELDPOS("MAS") == 0) {
                readFailed_ = true;
            } else {
                ACOMANDOS = readSettingsRows(table);
            }
        } catch (const runtime::Error&) {
            // A damaged or unreadable table: the caller takes its defaults, and
            // the save refuses to write over what could not be read.
            ACOMANDOS.clear();
            readFailed_ = true;
        }
    }
    markRead();
    raw_ = read_;
    baseline_ = file;
    return !readFailed_;
}

void BASEPARAMETROS::removeStoppedSaves() const {
    const fs::path file = tableFile();
    if (!file.empty()) ScratchTable::removeLeftOver(file);
}

bool BASEPARAMETROS::GRABARCOMANDOS() {
    error_.clear();
    const fs::path file = tableFile();
    const std::string shown = platform::storedPath(file);
    if (file.empty()) {
        error_ = TRADUCE_("No se sabe dónde grabar los parámetros: no hay empresa abierta.");
        return false;
    }
    if (readFailed_) {
        error_ = core::_1(TRADUCE_("No se pudo leer la tabla de parámetros %1; no se graba sobre "
                                   "ella para no perder lo que guarda."),
                          shown);
        return false;
    }
    // A table marked read-only (no write permission for anyone) stays as it
    // is: the rename that swaps the new table in would get past the mark.
    if (struct stat st{}; ::stat(file.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) {
        error_ = core::_1(TRADUCE_("La tabla de parámetros %1 es de solo lectura y no se ha "
                                   "podido grabar."),
                          shown);
        return false;
    }
    // What was read or saved from another table (the path changed since)
    // says nothing of this one: every value held is this copy's own.
    if (file != baseline_) {
        raw_.clear();
        read_.clear();
    }
    // Three-way merge, key by key, of what this copy read (raw, and as its
    // reader normalised it), what it holds now and what the table holds now:
    // a key this copy changed is written; a value the reader gave a key (a
    // default where the table had none, a stored value in its normal form) is
    // written only where the table still holds what this copy read, so the
    // first save stores the defaults and never one over a value another copy
    // saved meanwhile; other keys stay as the table has them.
    auto lookup = [](const std::map<std::string, std::string>& map, const std::string& key) {
        auto it = map.find(key);
        return it == map.end() ? std::string() : it->second;
    };
    auto merged = [&](CommandList list) {
        for (const std::string& prefix : gruposEnteros) {
            auto inGroup = [&](const auto& entry) { return entry.first.starts_with(prefix); };
            const bool changed =
                std::any_of(ACOMANDOS.begin(), ACOMANDOS.end(), [&](const auto& e) {
                    return inGroup(e) && runtime::rtrim(e.second) != lookup(read_, e.first);
                });
            if (!changed) continue;
            std::erase_if(list, inGroup);
            for (const auto& entry : ACOMANDOS) {
                if (inGroup(entry)) list.push_back(entry);
            }
        }
        for (const auto& [key, value] : ACOMANDOS) {
            const std::string_view now = runtime::rtrim(value);
            const std::string raw = lookup(raw_, key);
            if (now == raw) continue;
            const bool normalised = now == lookup(read_, key);
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const auto& entry) { return entry.first == key; });
            const std::string onDisk = it == list.end() ? std::string() : it->second;
            if (normalised && onDisk != raw) continue;
            if (it != list.end()) {
                it->second = value;
            } else {
                list.emplace_back(key, value);
            }
        }
        return list;
    };
    const auto deadline = std::chrono::steady_clock::now() + kSaveWait;
    try {
        for (;;) {
            std::error_code ec;
            if (!fs::exists(file, ec)) {
                // A new table: linked in only when nobody created one
                // meanwhile, else merged with that one.
                ScratchTable scratch(file);
                writeSettingsTable(scratch.path(), merged({}));
                if (::link(scratch.path().c_str(), file.c_str()) == 0) {
                    platform::syncFolder(file.parent_path());
                    break;
                }
                if (errno != EEXIST) {
                    throw runtime::Error::fromErrno(runtime::GenCode::Create, "BASE", "save",
                                                    file.string(), errno);
                }
                continue;
            }
            const auto before = identity(file);
            std::unique_ptr<dbf::DBSERVER> current;
            try {
                current = std::make_unique<dbf::DBSERVER>(file, false);
            } catch (const runtime::Error& e) {
                if (e.osCode() == runtime::kSharingViolation &&
                    std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::sleep_for(kSaveRetry);
                    continue;
                }
                if (e.osCode() == runtime::kSharingViolation) {
                    error_ = core::_1(TRADUCE_("La tabla de parámetros %1 está abierta en otro "
                                               "puesto y no se ha podido grabar."),
                                      shown);
                    return false;
                }
                throw;
            }
            // Another copy swapped a new table in between: start again on it.
            if (identity(file) != before) continue;
            if (current->FIELDPOS("ETIQUETA") == 0 || current->FIELDPOS("TEXTO") == 0 ||
                current->FIELDPOS("MAS") == 0) {
                error_ = core::_1(TRADUCE_("La tabla de parámetros %1 no tiene la estructura "
                                           "esperada; no se graba sobre ella."),
                                  shown);
                return false;
            }
            ScratchTable scratch(file);
            writeSettingsTable(scratch.path(), merged(readSettingsRows(*current)));
            // The new table keeps the permissions the old one was given.
            if (struct stat st{}; ::stat(file.c_str(), &st) == 0) {
                ::chmod(scratch.path().c_str(), st.st_mode & 07777);
            }
            fs::rename(scratch.path(), file);
            scratch.kept();
            platform::syncFolder(file.parent_path());
            current->CLOSE();
            break;
        }
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const runtime::Error*>(&e);
        error_ = core::_2(TRADUCE_("No se ha podido grabar la tabla de parámetros %1:%n%2"), shown,
                          error ? error->description() : std::string(e.what()));
        return false;
    }
    markRead();
    raw_ = read_;
    baseline_ = file;
    return true;
}

std::string BASEPARAMETROS::VALORCOMANDO(std::string_view key) const {
    const std::string wanted = normalKey(key);
    for (const auto& [k, value] : ACOMANDOS) {
        if (k == wanted) return value;
    }
    return {};
}

bool BASEPARAMETROS::VALORCOMANDOS(std::string_view key) const { return VALORCOMANDO(key) == "S"; }

bool BASEPARAMETROS::VALORCOMANDON(std::string_view key) const { return VALORCOMANDO(key) != "N"; }

void BASEPARAMETROS::ESCRIBIRCOMANDO(std::string_view key, std::string_view value) {
    const std::string wanted = normalKey(key);
    for (auto& [k, v] : ACOMANDOS) {
        if (k == wanted) {
            v = value;
            return;
        }
    }
    ACOMANDOS.emplace_back(wanted, std::string(value));
}

void BASEPARAMETROS::ESCRIBIRCOMANDOL(std::string_view key, bool value) {
    ESCRIBIRCOMANDO(key, value ? "S" : "N");
}

const std::vector<Etiqueta>& BASEPARAMETROS::ETIQUETAS() {
    ALISTAETIQUETAS.clear();
    for (int i = 1; i <= 99; ++i) {
        const std::string key = CPREFIJOETIQUETAS + twoDigits(i);
        const std::string value = VALORCOMANDO(key);
        if (value.empty()) continue;
        const std::size_t sep = value.find(kSeparador);
        std::string name = sep == std::string::npos ? TRADUCE_("Etiqueta") + " " + std::to_string(i)
                                                    : value.substr(0, sep);
        ALISTAETIQUETAS.push_back({std::move(name), key});
    }
    return ALISTAETIQUETAS;
}

std::vector<std::string> BASEPARAMETROS::TODASETIQUETAS() const {
    std::vector<std::string> labels;
    for (int i = 1; i <= 99; ++i) labels.push_back(VALORCOMANDO(CPREFIJOETIQUETAS + twoDigits(i)));
    return labels;
}

std::string BASEPARAMETROS::LEERETIQUETA(std::string_view key) const {
    const std::string value = VALORCOMANDO(key);
    const std::size_t sep = value.find(kSeparador);
    return sep == std::string::npos ? value : value.substr(sep + 1);
}

std::string BASEPARAMETROS::LEERCLAVEETIQUETA(std::string_view key) const {
    const std::string value = VALORCOMANDO(key);
    const std::size_t sep = value.find(kSeparador);
    if (sep != std::string::npos) return value.substr(0, sep);
    return TRADUCE_("Etiqueta") + " " + std::string(runtime::substr(key, 3));
}

bool BASEPARAMETROS::BUSCARCLAVEETIQUETA(std::string_view name) const {
    for (int i = 1; i <= 99; ++i) {
        const std::string value = VALORCOMANDO(CPREFIJOETIQUETAS + twoDigits(i));
        if (value.empty()) continue;
        if (runtime::upper(runtime::left(value, static_cast<long long>(name.size()))) == name) {
            const std::size_t from = name.size() + 1;
            core::GR_DATOS = runtime::Value::array(
                {runtime::Value(from < value.size() ? value.substr(from) : std::string())});
            return true;
        }
    }
    return false;
}

}  // namespace vyr::settings
