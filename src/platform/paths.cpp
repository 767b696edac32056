/*
 * Translates stored paths to paths on disk and back, matching names without regard to case on a
 * file system that may distinguish it. A lookup first refuses drives and network names, then cuts
 * the text into components; onDisk settles the starting folder and walk descends from it, asking
 * matchIn for each name. findPath demands that every component matched, resolvePath accepts a
 * missing tail, and makeFolders creates that tail. splitPath and joinPath work on text alone. No
 * state is kept between calls, so each lookup sees the disk as it is then.
 */
#include "platform/paths.h"

#include <cctype>
#include <system_error>
#include <vector>

#include "platform/system_text.h"
#include "runtime/text.h"

namespace vyr::platform {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Empty pieces are dropped, so "\a\\b\" gives "a" and "b". The leading separator is lost too,
// which is why callers choose the root or the current folder from the text itself.
std::vector<std::string> components(std::string_view s) {
    std::vector<std::string> out;
    std::string current;
    for (char c : s) {
        if (isSeparator(c)) {
            if (!current.empty()) out.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

// The link itself is examined, not its target, so a dangling symbolic link counts as existing.
bool entryExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The on-disk name inside `dir` matching `name` (Windows-1252) without regard
// to case, or nothing.
std::optional<fs::path> matchIn(const fs::path& dir, const std::string& name) {
    // A directory listing never contains these two, so they are answered without looking at the
    // disk.
    if (name == "." || name == "..") return fs::path(name);
    fs::path exact(toSystem(name));
    if (entryExists(dir / exact)) return exact;
    const std::string wanted = runtime::upper(name);
    std::optional<fs::path> best;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        fs::path candidate = it->path().filename();
        if (runtime::upper(fromSystem(candidate.native())) != wanted) continue;
        // Listing order is unspecified; keeping the smallest name makes the answer stable: "DATOS"
        // wins over "Datos" because "A" sorts before "a".
        if (!best || candidate.native() < best->native()) best = candidate;
    }
    return best;
}

// Walks `parts` from `start`; `found` receives how many leading components
// exist on disk.
fs::path walk(const fs::path& start, const std::vector<std::string>& parts, std::size_t& found) {
    fs::path p = start;
    found = 0;
    bool missing = false;
    for (const std::string& part : parts) {
        // After the first missing component nothing more is looked up, since nothing can exist
        // below it; `found` therefore counts an unbroken leading run.
        if (!missing) {
            if (auto m = matchIn(p, part)) {
                p /= *m;
                ++found;
                continue;
            }
            missing = true;
        }
        p /= toSystem(part);
    }
    return p;
}

bool isAbsoluteStored(std::string_view s) { return !s.empty() && isSeparator(s.front()); }

// The folder a lookup starts from, as it is spelled on disk: the program
// builds folders in its own spelling ("modelos/" of the data root, which
// holds "Modelos/"), so a folder that does not exist as given is looked up
// component by component like the names inside it.
fs::path onDisk(const fs::path& folder) {
    if (folder.empty() || entryExists(folder)) return folder;
    const std::string stored = storedPath(folder);
    std::size_t found = 0;
    return walk(isAbsoluteStored(stored) ? fs::path("/") : fs::path(), components(stored), found);
}

}  // namespace

bool namesDriveOrNetwork(std::string_view s) {
    // The cast matters: isalpha is undefined for negative values, which Windows-1252 letters above
    // 127 become where char is signed.
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) return true;
    return s.size() >= 2 && isSeparator(s[0]) && isSeparator(s[1]);
}

PathParts splitPath(std::string_view s) {
    PathParts parts;
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
        parts.drive = std::string(s.substr(0, 2));
        s.remove_prefix(2);
    }
    const auto sep = s.find_last_of("\\/");
    std::string_view file = s;
    if (sep != std::string_view::npos) {
        parts.folder = std::string(s.substr(0, sep + 1));
        file = s.substr(sep + 1);
    }
    // The folder is already cut off, so a dot in it does not count: "a.b\c" has no extension.
    // "a.b.txt" gives name "a.b", and ".cfg" gives an empty name with extension "cfg".
    const auto dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        parts.name = std::string(file);
    } else {
        parts.name = std::string(file.substr(0, dot));
        parts.extension = std::string(file.substr(dot + 1));
    }
    return parts;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string r(folder);
    for (char& c : r)
        if (c == '\\') c = '/';
    // Separators leading the name are dropped, so "a\" and "\b" join as "a/b".
    std::size_t skip = 0;
    while (skip < name.size() && isSeparator(name[skip])) ++skip;
    if (!r.empty() && r.back() != '/') r.push_back('/');
    for (char c : name.substr(skip)) r.push_back(c == '\\' ? '/' : c);
    return r;
}

std::optional<fs::path> localPath(std::string_view stored) {
    if (namesDriveOrNetwork(stored)) return std::nullopt;
    std::string s(stored);
    for (char& c : s)
        if (c == '\\') c = '/';
    return fs::path(toSystem(s));
}

std::string storedPath(const fs::path& local) { return fromSystem(local.generic_string()); }

std::optional<fs::path> findPath(const fs::path& folder, std::string_view relative) {
    if (namesDriveOrNetwork(relative)) return std::nullopt;
    const auto parts = components(relative);
    std::size_t found = 0;
    fs::path p = walk(onDisk(folder), parts, found);
    // The second test is needed because "." and ".." count as found without a look at the disk.
    if (found != parts.size() || !entryExists(p)) return std::nullopt;
    return p;
}

std::optional<fs::path> resolvePath(const fs::path& folder, std::string_view relative) {
    if (namesDriveOrNetwork(relative)) return std::nullopt;
    std::size_t found = 0;
    return walk(onDisk(folder), components(relative), found);
}

std::optional<fs::path> resolvePath(std::string_view stored) {
    // A network name also passes for absolute here; the overload called refuses it.
    return resolvePath(isAbsoluteStored(stored) ? fs::path("/") : fs::path(), stored);
}

std::optional<fs::path> findPath(std::string_view stored) {
    return findPath(isAbsoluteStored(stored) ? fs::path("/") : fs::path(), stored);
}

std::optional<fs::path> localFolder(std::string_view stored) {
    const std::string_view folder = runtime::alltrim(stored);
    if (folder.empty()) return std::nullopt;
    return resolvePath(folder);
}

std::string shownFolder(std::string_view stored) {
    const std::optional<fs::path> local = localFolder(stored);
    return local ? storedPath(*local) : std::string(stored);
}

std::optional<fs::path> makeFolders(const fs::path& folder, std::string_view relative) {
    auto target = resolvePath(folder, relative);
    if (!target) return std::nullopt;
    std::error_code ec;
    fs::create_directories(*target, ec);
    // create_directories also returns false when the folder already existed, so its result is not
    // used; the error code and this test decide, and a plain file standing at the target gives
    // nothing.
    if (ec || !fs::is_directory(*target, ec)) return std::nullopt;
    return target;
}

}  // namespace vyr::platform
