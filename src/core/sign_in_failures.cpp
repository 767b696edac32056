#include "core/sign_in_failures.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <sstream>

#include "core/globals.h"

namespace vyr::core {

namespace {

using Counts = std::map<std::string, int>;

Counts& inProcess() {
    static Counts counts;
    return counts;
}

Counts parse(const std::string& text) {
    Counts counts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.rfind('\t');
        if (tab == std::string::npos || tab == 0) continue;
        try {
            if (const int n = std::stoi(line.substr(tab + 1)); n > 0)
                counts[line.substr(0, tab)] = n;
        } catch (const std::exception&) {
            // A damaged line counts nothing.
        }
    }
    return counts;
}

std::string textOf(const Counts& counts) {
    std::string text;
    for (const auto& [user, n] : counts) text += user + "\t" + std::to_string(n) + "\n";
    return text;
}

// Runs `change` on the counts under the lock of the shared file, writes
// them back when they changed, and answers the counts that stand. They are
// counted in this process instead when there is no data root or the file
// cannot be opened or written (a read-only share): the delays then hold for
// this copy at least.
Counts update(const std::function<void(Counts&)>& change) {
    if (CARPETACOMUN.empty()) {
        change(inProcess());
        return inProcess();
    }
    const std::filesystem::path file = std::filesystem::path(CARPETACOMUN) / "Entradas.fallidas";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        change(inProcess());
        return inProcess();
    }
    while (::flock(fd, LOCK_EX) < 0 && errno == EINTR) {
    }
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::pread(fd, buffer, sizeof buffer, off_t(text.size()))) > 0)
        text.append(buffer, std::size_t(got));
    Counts counts = parse(text);
    const Counts before = counts;
    change(counts);
    bool stored = true;
    if (counts != before) {
        const std::string written = textOf(counts);
        stored = ::ftruncate(fd, 0) == 0 &&
                 ::pwrite(fd, written.data(), written.size(), 0) == ssize_t(written.size()) &&
                 ::fsync(fd) == 0;
    }
    ::close(fd);
    if (!stored) change(inProcess());
    for (const auto& [user, n] : inProcess())
        if (counts[user] < n) counts[user] = n;
    return counts;
}

}  // namespace

int signInFailures(const std::string& user) {
    const Counts counts = update([](Counts&) {});
    const auto found = counts.find(user);
    return found == counts.end() ? 0 : found->second;
}

int addSignInFailure(const std::string& user) {
    return update([&](Counts& counts) { ++counts[user]; })[user];
}

void clearSignInFailures(const std::string& user) {
    update([&](Counts& counts) { counts.erase(user); });
    inProcess().erase(user);
}

void clearAllSignInFailures() {
    update([](Counts& counts) { counts.clear(); });
    inProcess().clear();
}

}  // namespace vyr::core
