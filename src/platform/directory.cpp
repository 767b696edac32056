#include "platform/directory.h"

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
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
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

namespace {

DirEntry entryFor(const std::string& name, const struct stat& st) {
    DirEntry e;
    e.name = name;
    const bool dir = S_ISDIR(st.st_mode);
    e.size = dir ? 0 : static_cast<long long>(st.st_size);
    std::tm tm{};
    time_t t = st.st_mtime;
    localtime_r(&t, &tm);
    e.date = runtime::Date::fromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    e.time = buf;
    if (dir) e.attributes += 'D';
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") e.attributes += 'H';
    if (!(st.st_mode & S_IWUSR)) e.attributes += 'R';
    if (!dir) e.attributes += 'A';
    return e;
}

}  // namespace

std::vector<DirEntry> listDirectory(std::string_view pattern, std::string_view attributes) {
    std::vector<DirEntry> out;
    const std::string native = nativePath(pattern);
    if (native.empty()) return out;
    const std::size_t cut = native.rfind('/');
    const std::string folder = cut == std::string::npos ? "." : native.substr(0, cut + 1);
    const std::string namePattern = cut == std::string::npos ? native : native.substr(cut + 1);
    const std::string attrs = runtime::upper(attributes);
    const bool withDirs = attrs.find('D') != std::string::npos;
    const bool withHidden = attrs.find('H') != std::string::npos;

    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "/" : folder, ec);
    if (ec) return out;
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
    if (withDirs && (namePattern == "*" || namePattern == "*.*")) {
        accept(".");
        accept("..");
    }
    std::vector<std::string> names;
    for (const auto& de : it) {
        if (wildcardMatch(storedPath(namePattern), storedPath(de.path().filename()))) {
            names.push_back(de.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    for (const auto& n : names) accept(n);
    return out;
}

bool clearReadOnly(std::string_view path) {
    const std::string native = nativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return false;
    return ::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool moveToTrash(std::string_view path) {
    return QFile::moveToTrash(QString::fromStdString(nativePath(path)));
}

}  // namespace vyr::platform
