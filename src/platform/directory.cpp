/*
 * Turns stored paths into local ones, lists and searches folders, and makes small changes to
 * single files. Both listings split the pattern into a folder and a name part, collect and sort
 * the matching names, and only then read the facts of each item. A folder that cannot be opened
 * gives an empty list and an item whose facts cannot be read is left out, so an empty answer does
 * not tell a missing folder from one without matches.
 */
#include "platform/directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/paths.h"
#include "runtime/text.h"

namespace vyr::platform {

namespace fs = std::filesystem;

std::string nativePath(std::string_view stored) {
    const auto local = resolvePath(stored);
    return local ? local->string() : std::string();
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    const std::string p = runtime::upper(pattern);
    const std::string n = runtime::upper(name);
    if (p == "*.*" || p == "*") return true;
    // Iterative matcher with one backtracking point for the last "*".
    std::size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        // "?" takes exactly one character, while "*" may take none.
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
            // Mismatch after a star: the star swallows one more character and the rest is tried
            // again. With "*B.TXT" against "ABB.TXT" the star first takes "A", fails where the
            // second "B" meets ".", then takes "AB" and matches.
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // "name.*" also matches "name" (no extension), as Windows listings do.
    if (pi + 2 == p.size() && p[pi] == '.' && p[pi + 1] == '*') return true;
    return pi == p.size();
}

LocalDateTime localDateTime(std::int64_t secondsSinceEpoch) {
    std::tm tm{};
    const time_t t = static_cast<time_t>(secondsSinceEpoch);
    localtime_r(&t, &tm);
    char buf[16];
    // The padding to two digits matters: COMPARAFECHAFICHEROS compares these times as text, and
    // "09:00:00" must sort before "10:00:00".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return {runtime::Date::fromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), buf};
}

namespace {

// A pattern's folder (ending in "/", "." for none) and name part, with the
// folder found without regard to case; nothing when it cannot be resolved.
std::optional<std::pair<std::string, std::string>> splitPattern(std::string_view pattern) {
    const std::string native = nativePath(pattern);
    if (native.empty()) return std::nullopt;
    const std::size_t cut = native.rfind('/');
    std::string folder = cut == std::string::npos ? "." : native.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? native : native.substr(cut + 1);
    return std::make_pair(folder.empty() ? std::string("/") : folder, name);
}

DirEntry entryFor(const std::string& name, const struct stat& st) {
    DirEntry e;
    e.name = name;
    const bool dir = S_ISDIR(st.st_mode);
    e.size = dir ? 0 : static_cast<long long>(st.st_size);
    LocalDateTime written = localDateTime(st.st_mtime);
    e.date = written.date;
    e.time = std::move(written.time);
    if (dir) e.attributes += 'D';
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") e.attributes += 'H';
    // Looks at the owner's write bit alone, the one clearReadOnly sets again.
    if (!(st.st_mode & S_IWUSR)) e.attributes += 'R';
    if (!dir) e.attributes += 'A';
    return e;
}

}  // namespace

std::vector<DirEntry> listDirectory(std::string_view pattern, std::string_view attributes) {
    std::vector<DirEntry> out;
    const auto parts = splitPattern(pattern);
    if (!parts) return out;
    const auto& [folder, namePattern] = *parts;
    const std::string attrs = runtime::upper(attributes);
    const bool withDirs = attrs.find('D') != std::string::npos;
    const bool withHidden = attrs.find('H') != std::string::npos;

    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return out;
    // stat follows links, so a link is listed with the facts of its target. A dangling link, or an
    // item deleted since the names were read, is dropped.
    auto accept = [&](const std::string& name) {
        struct stat st {};
        if (::stat((fs::path(folder) / name).c_str(), &st) != 0) return;
        DirEntry e = entryFor(name, st);
        const bool dir = e.attributes.find('D') != std::string::npos;
        const bool hidden = e.attributes.find('H') != std::string::npos;
        if (dir && !withDirs) return;
        if (!dir && !S_ISREG(st.st_mode)) return;
        if (hidden && !withHidden) return;
        out.push_back(std::move(e));
    };
    // directory_iterator never yields these two, so they are added by hand, ahead of the sorted
    // names.
    if (withDirs && (namePattern == "*" || namePattern == "*.*")) {
        accept(".");
        accept("..");
    }
    std::vector<std::string> names;
    for (const auto& de : it) {
        // Both sides are compared in their stored form, Windows-1252, where an accented letter is
        // a single character for "?".
        if (wildcardMatch(storedPath(namePattern), storedPath(de.path().filename()))) {
            names.push_back(de.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    for (const auto& n : names) accept(n);
    return out;
}

std::vector<FoundItem> findItems(std::string_view pattern) {
    std::vector<FoundItem> out;
    const auto parts = splitPattern(pattern);
    if (!parts || parts->second.empty()) return out;
    const auto& [folder, namePattern] = *parts;
    const std::string storedPattern = storedPath(namePattern);
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return out;
    std::vector<std::string> names;
    // The dots must match the pattern like other names: "*.*" finds them, "*.txt" does not. They
    // are sorted in with the rest.
    for (const char* dots : {".", ".."})
        if (wildcardMatch(storedPattern, dots)) names.push_back(dots);
    for (const auto& de : it) {
        std::string name = de.path().filename().string();
        if (wildcardMatch(storedPattern, storedPath(name))) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // statx is used because plain stat has no creation time. The flags value 0 makes it follow
        // links.
        struct statx sx {};
        const std::string path = (fs::path(folder) / name).string();
        if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) continue;
        const bool folderItem = S_ISDIR(sx.stx_mode);
        if (!folderItem && !S_ISREG(sx.stx_mode)) continue;
        FoundItem item;
        item.name = storedPath(name);
        item.size = folderItem ? 0 : sx.stx_size;
        item.written = sx.stx_mtime.tv_sec;
        item.accessed = sx.stx_atime.tv_sec;
        // The mask tells whether the file system supplied a creation time; without the test a
        // missing one would pass for a moment in 1970.
        if (sx.stx_mask & STATX_BTIME) item.created = sx.stx_btime.tv_sec;
        item.folder = folderItem;
        item.hidden = name.size() > 1 && name[0] == '.' && name != "..";
        item.readOnly = !(sx.stx_mode & S_IWUSR);
        out.push_back(std::move(item));
    }
    return out;
}

bool clearReadOnly(std::string_view path) {
    const std::string native = nativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return false;
    // chmod replaces the whole mode, so the present permission bits are passed back with the
    // owner's write bit added: 0444 becomes 0644. The mask strips the file type, which st_mode
    // also holds.
    return ::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool moveToTrash(std::string_view path) {
    return QFile::moveToTrash(QString::fromStdString(nativePath(path)));
}

}  // namespace vyr::platform
