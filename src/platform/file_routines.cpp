/*
 * Answers questions about stored paths and files, builds and cleans file names, and copies, moves,
 * replaces and deletes files and folders. Paths arrive in stored form and become local ones
 * shortly before a system call, while the name routines work on the text alone. Walks over a
 * folder go through listDirectory and handle the content before the folder itself. Many failures
 * come back as a plain false without a reason, and deleting a folder tree with BORRADIRECTORIO
 * reports nothing at all.
 */
#include "platform/file_routines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/datosfichero.h"
#include "platform/directory.h"
#include "platform/durable_file.h"
#include "platform/paths.h"
#include "platform/special_folders.h"
#include "platform/temp_file.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::platform {

namespace fs = std::filesystem;

namespace {

std::size_t lastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

bool hasAttribute(const DirEntry& e, char letter) {
    return e.attributes.find(letter) != std::string::npos;
}

// Every entry of a folder, folders and hidden items included, with the full
// path of each.
template <typename F>
void walkFolder(std::string_view folder, F&& onEntry) {
    // An empty name would become the root folder once a separator is added.
    if (runtime::alltrim(folder).empty()) return;
    const std::string base(folder);
    // With "D" this listing holds "." and ".." too, so a callback that recurses must skip them or
    // the walk would never end.
    for (const auto& e : listDirectory(base + "\\*.*", "DHS")) {
        onEntry(e, base + "\\" + e.name);
    }
}

bool isWildcard(std::string_view name) { return name.find_first_of("*?") != std::string::npos; }

bool copyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Merges into an existing target: files of the same name are overwritten and others stay. A
    // failure halfway leaves what was copied so far.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace

std::string withTrailingSeparator(std::string_view folder) {
    std::string s(folder);
    // An empty folder stays empty (the current folder): a lone separator
    // would name the root of the file system.
    if (!s.empty() && !isPathSeparator(s.back())) s += '\\';
    return s;
}

std::string withoutTrailingSeparator(std::string_view folder) {
    if (!folder.empty() && isPathSeparator(folder.back())) folder.remove_suffix(1);
    return std::string(folder);
}

std::string CNOMFICHERO(std::string_view path, bool keepExtension) {
    std::size_t cut = lastSeparator(path);
    if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
    // Also cuts a drive without a separator: "C:a.txt" gives "a.txt".
    cut = path.rfind(':');
    if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
    if (!keepExtension) {
        // Only the last extension goes: "a.b.pdf" becomes "a.b". A name whose sole dot comes
        // first, such as ".profile", becomes empty.
        cut = path.rfind('.');
        if (cut != std::string_view::npos) path = path.substr(0, cut);
    }
    return std::string(path);
}

std::string FILEPATH(std::string_view path) {
    const std::size_t cut = lastSeparator(path);
    // The separator stays, so a name can be appended directly: "C:\A\b.txt" gives "C:\A\", and
    // "b.txt" gives "".
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

long long TAMFICHERO(std::string_view file) {
    const auto list = listDirectory(file);
    // -1 stands for a missing file or a pattern with several matches, which keeps it apart from 0
    // for an empty file. COPIAFICHERO relies on that difference.
    return list.size() == 1 ? list.front().size : -1;
}

runtime::Date FECHAFICHERO(std::string_view file) { return DATOSFICHERO(file).FECHA; }

int COMPARAFECHAFICHEROS(std::string_view a, std::string_view b) {
    const DATOSFICHERO fa(a), fb(b);
    // The answer is 1 when `a` is later, 2 when `b` is, and 0 when date and time agree to the
    // second.
    if (fa.FECHA != fb.FECHA) return fa.FECHA > fb.FECHA ? 1 : 2;
    if (fa.HORA == fb.HORA) return 0;
    return fa.HORA > fb.HORA ? 1 : 2;
}

bool ESSOLOLECTURA(std::string_view file) {
    struct stat st {};
    // A file that cannot be examined, a missing one included, counts as read-only.
    if (::stat(nativePath(file).c_str(), &st) != 0) return true;
    return !(st.st_mode & S_IWUSR);
}

bool EXISTEDIRECTORIO(std::string_view folder) {
    // An existing folder without files still passes, because "D" brings in "." and "..".
    return !listDirectory(withoutTrailingSeparator(folder) + "\\*.*", "DHS").empty();
}

bool LDIRCONFICHEROS(std::string_view folder) {
    for (const auto& e : listDirectory(withoutTrailingSeparator(folder) + "\\*.*", "DHS")) {
        // Hidden files count, but the content of subfolders is not looked at.
        if (!hasAttribute(e, 'D')) return true;
    }
    return false;
}

bool DISCOSINPROTECCION(std::string_view path) {
    // A drive names no local folder: nothing there accepts files.
    if (namesDriveOrNetwork(path)) return false;
    std::string folder = nativePath(path);
    std::error_code ec;
    // The path may name a folder or a file; for anything but an existing folder, the folder part
    // of the path is tried instead.
    if (!fs::is_directory(folder, ec)) folder = nativePath(FILEPATH(path));
    if (folder.empty()) folder = ".";
    std::string probe = (fs::path(folder) / "borrarXXXXXX").string();
    // Creating a real file also detects a file system mounted read-only, which permission bits
    // would not show. mkstemp writes the final name into `probe`, and the unlink below needs that
    // name.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

int HAZDIRECTORIO(std::string_view folder) {
    // Creates the last component only: a missing parent gives ENOENT, an existing folder EEXIST.
    // The process's umask narrows the 0777.
    return ::mkdir(nativePath(withoutTrailingSeparator(folder)).c_str(), 0777) == 0 ? 0 : errno;
}

bool BORRAFICHERO(std::string_view file) {
    const std::string native = nativePath(file);
    if (::unlink(native.c_str()) == 0) return true;
    QUITAATRIBUTOS(file);
    // Only the second attempt decides the answer, so a file that was never there gives false.
    return ::unlink(native.c_str()) == 0;
}

void QUITAATRIBUTOS(std::string_view file) { clearReadOnly(file); }

void QUITAPROTECCIONDIR(std::string_view folder) {
    walkFolder(folder, [](const DirEntry& e, const std::string& full) {
        if (!hasAttribute(e, 'D')) {
            QUITAATRIBUTOS(full);
        } else if (e.name[0] != '.') {
            QUITAPROTECCIONDIR(full);
        }
    });
}

void BORRADIRECTORIO(std::string_view folder) {
    // The content goes first because rmdir refuses a folder that is not empty. One file that
    // cannot be deleted therefore keeps its folder, and those above it, in place.
    walkFolder(folder, [](const DirEntry& e, const std::string& full) {
        if (!hasAttribute(e, 'D')) {
            BORRAFICHERO(full);
        } else if (e.name[0] != '.') {
            BORRADIRECTORIO(full);
        }
    });
    ::rmdir(nativePath(folder).c_str());
}

void BORRADISCOA() { BORRADIRECTORIO("A:"); }

void BORRADIREXT(std::string_view folder, std::string_view extension) {
    const std::string base = withTrailingSeparator(folder);
    // The extension comes without its dot, as in "tmp". Leaving out "D" keeps subfolders
    // untouched, even one named "x.tmp".
    for (const auto& e : listDirectory(base + "*." + std::string(extension), "HS")) {
        BORRAFICHERO(base + e.name);
    }
}

bool REEMPLAZAFICHERO(std::string_view file, std::string_view bytes) {
    const std::optional<fs::path> target = resolvePath(file);
    if (!target) return false;
    try {
        replaceFileDurably(*target, bytes, false);
    } catch (const runtime::Error&) {
        return false;
    }
    return true;
}

bool COPIAFICHERO(std::string_view source, std::string_view target) {
    const std::string from = nativePath(source), to = nativePath(target);
    const long long size = TAMFICHERO(source);
    // The copy is written beside the target and renamed over it only once it
    // is whole, so a copy that fails halfway (a full disk) leaves the old
    // target as it was and no partial file behind.
    auto copy = [&] {
        const fs::path destination(to);
        fs::path aside;
        try {
            aside = createTempFile(destination.parent_path(), destination.filename().string() + ".",
                                   "tmp", false);
        } catch (const runtime::Error&) {
            return false;
        }
        std::error_code ec;
        // Overwriting must be allowed because createTempFile has already made the file that
        // receives the copy.
        if (fs::copy_file(from, aside, fs::copy_options::overwrite_existing, ec) && !ec) {
            fs::rename(aside, destination, ec);
            if (!ec) return true;
        }
        fs::remove(aside, ec);
        return false;
    };
    bool copied = false;
    try {
        // A source of 0 bytes skips this attempt and is copied by the one below. A missing source
        // has size -1, so both attempts are made and fail.
        if (size != 0) copied = copy();
        if (!copied) {
            // The second attempt comes after lifting a read-only mark from the target.
            QUITAATRIBUTOS(target);
            copied = copy();
        }
    } catch (const std::exception&) {
        // A failing copy is answered as false; nothing of it is reported.
        copied = false;
    }
    // The target is measured again, so a source of 1200 bytes counts as copied only if the target
    // now has 1200 too.
    return copied && TAMFICHERO(target) == size;
}

bool MUEVEFICHERO(std::string_view name, std::string_view sourceFolder,
                  std::string_view targetFolder) {
    const std::string from = withTrailingSeparator(sourceFolder) + std::string(name);
    const std::string to = withTrailingSeparator(targetFolder) + std::string(name);
    QUITAATRIBUTOS(from);
    QUITAATRIBUTOS(to);
    // The source is deleted only after a copy whose size agreed, so a failed move leaves it there.
    // The answer speaks of the copy alone, not of that deletion.
    if (!COPIAFICHERO(from, to)) return false;
    BORRAFICHERO(from);
    return true;
}

bool FERASEWIN(std::string_view path) { return moveToTrash(path); }

bool SHRENAME(std::string_view from, std::string_view to) {
    const fs::path a = nativePath(from), b = nativePath(to);
    std::error_code ec;
    fs::rename(a, b, ec);
    if (!ec) return true;
    // rename cannot cross file systems. Only that failure leads to copying and deleting; others,
    // such as a missing source, are answered at once.
    if (ec != std::errc::cross_device_link) return false;
    if (!copyTree(a, b)) return false;
    // Reached only after a complete copy. If the removal fails the answer is false although the
    // target is whole.
    fs::remove_all(a, ec);
    return !ec;
}

bool SHCOPY(std::string_view from, std::string_view to) {
    const std::string source = nativePath(from);
    const fs::path target = nativePath(to);
    std::error_code ec;
    const bool targetIsFolder = fs::is_directory(target, ec);
    const std::string name = CNOMFICHERO(from, true);
    if (isWildcard(name)) {
        bool ok = true;
        // Without "D" a wildcard copies files only, hidden ones included. No match at all still
        // gives true.
        for (const auto& e : listDirectory(from, "HS")) {
            const fs::path src = fs::path(nativePath(FILEPATH(from))) / e.name;
            // The copy stands before "&& ok" so that one failure does not stop the remaining
            // files. If the target is not a folder, all matches go to that same path.
            ok = fs::copy_file(src, targetIsFolder ? target / e.name : target,
                               fs::copy_options::overwrite_existing, ec) &&
                 ok;
        }
        return ok;
    }
    if (!fs::exists(source, ec)) return false;
    if (fs::is_directory(source, ec)) {
        // Copying folder A to an existing folder B makes B/A; if B does not exist, it becomes the
        // copy of A.
        return copyTree(source, targetIsFolder ? target / fs::path(source).filename() : target);
    }
    fs::copy_file(source, targetIsFolder ? target / fs::path(source).filename() : target,
                  fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool BORRAFICHEROWIN(std::string_view file) {
    if (FERASEWIN(file)) return true;
    QUITAATRIBUTOS(file);
    return FERASEWIN(file);
}

bool BORRADIRECTORIOWIN(std::string_view folder) {
    // Files and subfolders go to the trash one by one before their folder, so the trash receives
    // them as separate items.
    walkFolder(folder, [](const DirEntry& e, const std::string& full) {
        if (!hasAttribute(e, 'D')) {
            BORRAFICHEROWIN(full);
        } else if (e.name[0] != '.') {
            BORRADIRECTORIOWIN(full);
        }
    });
    return FERASEWIN(folder);
}

std::string FICHEROTEMPORALBASE(std::string_view folder, std::string_view extension) {
    // Shared by all calls in the process and atomic, so two threads never get the same number. The
    // first name in "C:\X" with "tmp" is "C:\X\T_1.tmp".
    static std::atomic<long long> counter{0};
    const std::string base = withTrailingSeparator(folder) + "T_";
    for (;;) {
        const std::string name = base + std::to_string(++counter) + "." + std::string(extension);
        const std::string local = nativePath(name);
        try {
            // Creating the file exclusively reserves the name against other processes too; if it
            // is taken, the loop goes on to the next number. A name without a local path is
            // returned unreserved.
            if (local.empty() || createExclusive(local, true)) return name;
        } catch (const runtime::Error&) {
            // The folder takes no files: the caller's own create reports it.
            return name;
        }
    }
}

std::string BIENNOMFICHERO1(std::string_view text) {
    static constexpr std::string_view bad = "/\\-()@#|?\xBF[]{};.,:*+&$\xB7'\"";
    std::string r(text);
    for (char& c : r) {
        // Where char is signed, accented letters are negative and would fall below 32; the
        // unsigned value keeps them in the name.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 255 || bad.find(c) != std::string_view::npos) c = '_';
    }
    return std::string(runtime::alltrim(r));
}

std::optional<std::string> readWholeFile(std::string_view file) {
    const std::optional<fs::path> local = findPath(file);
    if (!local) return std::nullopt;
    std::ifstream in(*local, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty text, not nullopt, so a caller can tell it from a missing one.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string GETSPECIALFOLDER(int folderId) {
    std::filesystem::path folder;
    switch (folderId) {
        case 0:
        case 16:
            folder = specialFolder(SpecialFolder::Desktop);
            break;
        case 5:
            folder = specialFolder(SpecialFolder::Documents);
            break;
        case 20: {
            folder = specialFolder(SpecialFolder::Fonts);
            std::error_code ec;
            // If the special folder for fonts does not exist, the first of fontFolders takes its
            // place; with none of those either, the missing path is still returned.
            if (!std::filesystem::is_directory(folder, ec)) {
                const auto folders = platform::fontFolders();
                if (!folders.empty()) folder = folders.front();
            }
            break;
        }
        case 26:
            folder = specialFolder(SpecialFolder::Configuration);
            break;
        case 40:
            folder = specialFolder(SpecialFolder::Home);
            break;
        default:
            return {};
    }
    // The result has no final separator, so callers add their own before a name.
    return withoutTrailingSeparator(storedPath(folder));
}

std::string BIENNOMFICHERO(std::string_view name) {
    const std::string_view t = runtime::alltrim(name);
    const std::size_t dot = t.rfind('.');
    if (dot == std::string_view::npos) return BIENNOMFICHERO1(t);
    // BIENNOMFICHERO1 turns dots into "_", so the last one is set aside and put back: "fra
    // 1/2.v1.pdf" becomes "fra 1_2_v1.pdf".
    return BIENNOMFICHERO1(t.substr(0, dot)) + "." + BIENNOMFICHERO1(t.substr(dot + 1));
}

std::string EXPANDEFICHERO(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '/') c = '\\';
    std::string drive, rest = s;
    if (s.size() >= 2 && s[1] == ':') {
        drive = s.substr(0, 2);
        rest = s.substr(2);
    }
    std::string folder, name;
    const std::size_t cut = rest.rfind('\\');
    if (cut == std::string::npos) {
        name = rest;
    } else {
        folder = rest.substr(0, cut + 1);
        // The last component is kept as it stands and takes no part in resolving "." and "..".
        name = rest.substr(cut + 1);
    }
    if (folder.empty() || folder[0] != '\\') {
        std::error_code ec;
        std::string current = fs::current_path(ec).string();
        for (char& c : current)
            if (c == '/') c = '\\';
        folder = current + "\\" + folder;
    }
    // Components between separators; "." is dropped and ".." removes the one
    // before it, walking forward so that chains of ".." resolve correctly.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < folder.size()) {
        const std::size_t next = folder.find('\\', start);
        const std::string part = folder.substr(start, next - start);
        start = next == std::string::npos ? folder.size() : next + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." with nothing before it is dropped, so the path cannot rise above the root.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string rebuilt = "\\";
    for (const auto& p : parts) rebuilt += p + "\\";
    return drive + rebuilt + name;
}

bool MISMOFICHERO(std::string_view a, std::string_view b) {
    // Compares text only: neither file needs to exist, and two links to one file count as
    // different. "x\..\a.txt" and "A.TXT" are the same file.
    return runtime::upper(EXPANDEFICHERO(a)) == runtime::upper(EXPANDEFICHERO(b));
}

}  // namespace vyr::platform
