#include "maintenance/zip_job.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/zip_archive.h"
#include "runtime/text.h"

namespace vyr::maintenance {

namespace fs = std::filesystem;

namespace {

// A pattern split at its last separator: the folder (with its "\",
// "" for none) and the wildcard name.
struct Pattern {
    std::string folder;
    std::string name;
};

Pattern splitPattern(const std::string& pattern) {
    const std::size_t cut = pattern.find_last_of("\\/");
    if (cut == std::string::npos) return {"", pattern};
    return {pattern.substr(0, cut + 1), pattern.substr(cut + 1)};
}

std::string withBackslashes(std::string text) {
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

// The folder part of an entry name, with "\" separators and its last one.
Pattern splitEntry(const std::string& entry) { return splitPattern(withBackslashes(entry)); }

bool entryMatches(const std::string& entry, const std::vector<std::string>& patterns, bool paths) {
    const Pattern name = splitEntry(entry);
    for (const std::string& text : patterns) {
        if (text.empty()) continue;
        const Pattern pattern = splitPattern(withBackslashes(text));
        if (paths && !runtime::equalsIgnoreCase(pattern.folder, name.folder)) continue;
        if (platform::wildcardMatch(pattern.name, name.name)) return true;
    }
    return false;
}

class Job {
public:
    Job(char mode, std::string extra) : mode_(mode), extra_(std::move(extra)) {}

    void run() {
        const std::string report = workErrorReport();
        std::string error;
        bool done = true;
        if (mode_ == 'C') {
            done = underWait("Comprimiendo...", [&] { return pack(error); });
        } else if (archive_ = platform::ZipArchive::open(workArchive(), false, &error); !archive_) {
            error = zipErrorText(ZipError::NotZip) + "\r\n" + error;
            done = false;
        } else if (mode_ == 'D') {
            done = underWait("Descomprimiendo...", [&] { return sound(error) && unpack(error); });
        } else if (mode_ == 'T') {
            done = underWait("Comprobando...", [&] { return sound(error); });
        }
        if (done)
            platform::BORRAFICHERO(report);
        else
            common::JMEMOWRITE(report, error);
    }

private:
    // Runs one step of the job under the wait box with its heading, which
    // shows the entry in work.
    template <class Step>
    static bool underWait(const char* heading, Step step) {
        core::MENSESPERA("");
        core::MENSESPERAPRINCIPAL(core::TRADUCE_(heading));
        const bool done = step();
        core::FINMENSESPERA();
        return done;
    }

    bool pack(std::string& error) {
        std::string why;
        auto archive = platform::ZipArchive::open(workArchive(), true, &why);
        if (!archive) {
            error = zipErrorText(ZipError::CreateOutput) + "\r\n" + why;
            return false;
        }
        archive->setCompressionLevel(7);
        std::set<std::string> stored;
        const bool paths = extra_.empty();
        for (const std::string& text : LEEFICHEROCONTROL(workControl())) {
            if (text.empty()) continue;
            const Pattern pattern = splitPattern(text);
            for (const platform::DirEntry& file :
                 platform::listDirectory(core::CARPETARAIZ + text)) {
                std::string entry = file.name;
                if (paths) entry = platform::joinPath(pattern.folder, file.name);
                if (!stored.insert(runtime::upper(entry)).second) continue;
                core::MENSESPERATEXTO(withBackslashes(entry));
                const std::string local =
                    platform::joinPath(core::CARPETARAIZ + pattern.folder, file.name);
                if (!archive->add(platform::nativePath(local), entry)) {
                    error = zipErrorText(ZipError::InputMissing) + " : " + withBackslashes(entry);
                    return false;
                }
            }
        }
        if (!archive->commit()) {
            error = zipErrorText(ZipError::WriteOutput) + "\r\n" + archive->lastError();
            return false;
        }
        return true;
    }

    // Every entry is read and checked before anything is written.
    bool sound(std::string& error) {
        int files = 0;
        for (const platform::ZipEntry& entry : archive_->entries())
            if (!entry.directory) ++files;
        if (archive_->test() == files) return true;
        error = zipErrorText(ZipError::ReadZipped);
        for (const std::string& name : archive_->failed()) error += "\r\n" + withBackslashes(name);
        return false;
    }

    // Unpacks the chosen entries into a folder beside, then moves each file
    // over its place.
    bool unpack(std::string& error) {
        const bool paths = extra_.empty();
        const std::vector<std::string> patterns = LEEFICHEROCONTROL(workControl());
        std::vector<std::string> names;
        for (const platform::ZipEntry& entry : archive_->entries())
            if (!entry.directory && entryMatches(entry.name, patterns, paths))
                names.push_back(entry.name);
        if (names.empty()) return true;
        const fs::path staging = fs::path(platform::nativePath(core::CARPETATMP)) / "_vyr_extrae";
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        fs::create_directories(staging, ignored);
        const int extracted = archive_->extract(staging, names);
        bool done = extracted >= static_cast<int>(names.size()) && archive_->failed().empty() &&
                    archive_->refused().empty();
        if (!done) error = zipErrorText(ZipError::WriteOutput) + "\r\n" + archive_->lastError();
        const fs::path root = platform::nativePath(core::CARPETARAIZ);
        for (std::size_t i = 0; done && i < names.size(); ++i) {
            core::MENSESPERATEXTO(withBackslashes(names[i]));
            done = moveInPlace(staging, names[i], root, error);
        }
        fs::remove_all(staging, ignored);
        return done;
    }

    bool moveInPlace(const fs::path& staging, const std::string& name, const fs::path& root,
                     std::string& error) {
        const Pattern entry = splitEntry(name);
        const std::string folder = extra_.empty() ? entry.folder : extra_;
        const std::optional<fs::path> target = platform::makeFolders(root, folder);
        const std::optional<fs::path> source = platform::findPath(staging, name);
        std::optional<fs::path> file;
        if (target) file = platform::resolvePath(*target, entry.name);
        std::error_code failed;
        if (source && file) fs::rename(*source, *file, failed);
        if (source && file && !failed) return true;
        error = zipErrorText(ZipError::CreateOutput) + " : " + withBackslashes(folder) + entry.name;
        return false;
    }

    char mode_;
    std::string extra_;
    std::unique_ptr<platform::ZipArchive> archive_;
};

}  // namespace

std::string zipErrorText(ZipError code) {
    switch (code) {
        case ZipError::NoFiles:
            return core::TRADUCE_("Error - no hay archivos en el zip!");
        case ZipError::NotZip:
            return core::TRADUCE_("Error: el archivo de entrada no es un archivo zip");
        case ZipError::InputMissing:
            return core::TRADUCE_("El archivo de entrada no existe");
        case ZipError::CannotOpen:
            return core::TRADUCE_("El archivo zip no puede aer abierto");
        case ZipError::CreateOutput:
            return core::TRADUCE_("Falló la creación del archivo de salida");
        case ZipError::WriteOutput:
            return core::TRADUCE_("Error de escritura en el archivo de salida");
        case ZipError::ReadZipped:
            return core::TRADUCE_("Error leyendo datos zipeados");
    }
    return {};
}

std::string workArchive() { return core::CARPETATMP + "_vyr.zip"; }
std::string workControl() { return core::CARPETATMP + "control.dbf"; }
std::string workErrorReport() { return core::CARPETATMP + "ZipError.txt"; }

std::vector<std::string> LEEFICHEROCONTROL(const std::string& file) {
    std::vector<std::string> patterns;
    dbf::DBSERVER table(platform::nativePath(file), false);
    table.GOTO(2);
    while (!table.EOF_()) {
        const std::string text(runtime::rtrim(table.FIELDGET("FICHEROS").asString()));
        for (std::string& piece : common::ADIVPALABRAS(text, " "))
            patterns.push_back(std::move(piece));
        table.SKIP();
    }
    table.CLOSE();
    return patterns;
}

bool joinPieces(const std::vector<std::string>& pieces, const std::string& archive) {
    const std::string beside = archive + ".nuevo";
    {
        std::ofstream out(platform::nativePath(beside), std::ios::binary | std::ios::trunc);
        std::vector<char> buffer(32768);
        for (const std::string& piece : pieces) {
            std::ifstream in(platform::nativePath(piece), std::ios::binary);
            while (in && out) {
                in.read(buffer.data(), std::streamsize(buffer.size()));
                out.write(buffer.data(), in.gcount());
            }
            if (!in.eof()) out.setstate(std::ios::failbit);
        }
        out.close();
        if (!out) {
            platform::BORRAFICHERO(beside);
            return false;
        }
    }
    platform::BORRAFICHERO(archive);
    return platform::SHRENAME(beside, archive);
}

void EJECUTAZIPTMP(char mode, const std::string& extra) {
    mode = runtime::upperChar(mode);
    const std::string archive = workArchive();
    const bool exists = platform::TAMFICHERO(archive) >= 0;
    if (mode != 'C' && !exists) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("No existe el fichero comprimido %1"), archive));
        return;
    }
    if (mode == 'C' && exists) platform::BORRAFICHERO(archive);
    Job(mode, extra).run();
}

}  // namespace vyr::maintenance
