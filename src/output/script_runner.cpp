#include "output/script_runner.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/traduce.h"
#include "platform/paths.h"
#include "ui/tktask.h"

namespace vyr::output {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// True when `inner` (canonical) lies inside `folder` (canonical).
bool isInside(const fs::path& inner, const fs::path& folder) {
    auto i = inner.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++i) {
        if (f->empty()) continue;  // the empty element of a trailing "/"
        if (i == inner.end() || *i != *f) return false;
    }
    return i != inner.end();
}

// The hash listed for `name` in the allow-list file, matched without regard
// to case as every file name of the program; nothing when not listed.
std::optional<std::string> listedHash(const fs::path& allowList, const std::string& name) {
    std::ifstream in(allowList);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line.size() < 66) continue;
        const std::string hash = lower(line.substr(0, 64));
        if (hash.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        std::size_t at = 64;
        while (at < line.size() && line[at] == ' ') ++at;
        if (at < line.size() && line[at] == '*') ++at;
        if (lower(line.substr(at)) == lower(name)) return hash;
    }
    return std::nullopt;
}

// The hex SHA-256 of what `fd` holds, read from its start.
std::optional<std::string> descriptorSha256(int fd) {
    if (sodium_init() < 0) return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::array<unsigned char, 65536> buffer;
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        crypto_hash_sha256_update(&state, buffer.data(), static_cast<unsigned long long>(got));
        at += got;
    }
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest;
    crypto_hash_sha256_final(&state, digest.data());
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    hex.pop_back();
    return hex;
}

// A script opened once: every check looks at what was opened, and the
// start runs exactly that, so no link or rename between the check and the
// start can put another file in its place.
class OpenedScript {
public:
    OpenedScript() = default;
    ~OpenedScript() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenedScript(const OpenedScript&) = delete;
    OpenedScript& operator=(const OpenedScript&) = delete;

    // Opens `script` and checks it; the refusal naming it, or nothing.
    std::optional<std::string> open(const fs::path& script, const fs::path& programFolder) {
        const std::string shown = platform::storedPath(script);
        // Non-blocking, so that a pipe put in the script's place cannot hang
        // the program; a regular file reads as ever.
        fd_ = ::open(script.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        struct stat file {};
        if (fd_ < 0 || ::fstat(fd_, &file) != 0)
            return core::_1(core::TRADUCE_("No se encuentra el programa externo %1"), shown);
        if (!S_ISREG(file.st_mode))
            return core::_1(core::TRADUCE_("El programa externo %1 no es un fichero"), shown);
        std::error_code ec;
        real_ = fs::read_symlink("/proc/self/fd/" + std::to_string(fd_), ec);
        const fs::path folder = fs::canonical(programFolder, ec);
        struct stat owner {};
        if (ec || real_.empty() || !isInside(real_, folder) || ::stat(folder.c_str(), &owner) != 0)
            return core::_1(
                core::TRADUCE_("El programa externo %1 no está en la carpeta del programa"), shown);
        if (file.st_uid != owner.st_uid || (file.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return core::_1(core::TRADUCE_("El programa externo %1 no pertenece al dueño de la "
                                           "carpeta del programa o lo pueden cambiar otros"),
                            shown);
        const fs::path allowList = real_.parent_path() / kAllowListName;
        const auto listed = listedHash(allowList, platform::storedPath(real_.filename()));
        if (!listed)
            return core::_2(core::TRADUCE_("El programa externo %1 no está autorizado en %2"),
                            shown, platform::storedPath(allowList));
        const auto actual = descriptorSha256(fd_);
        if (!actual || *actual != *listed)
            return core::_1(
                core::TRADUCE_("El programa externo %1 ha cambiado desde que se autorizó"), shown);
        return std::nullopt;
    }
    int descriptor() const { return fd_; }
    // The opened file's path, links resolved.
    const fs::path& real() const { return real_; }

private:
    int fd_ = -1;
    fs::path real_;
};

}  // namespace

std::optional<std::string> fileSha256(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> hash = descriptorSha256(fd);
    ::close(fd);
    return hash;
}

std::optional<std::string> scriptRefusal(const fs::path& script, const fs::path& programFolder) {
    OpenedScript opened;
    return opened.open(script, programFolder);
}

namespace {

// Opens and checks `script`; a refusal goes into the result, else `start`
// runs what was opened and fills the result.
template <class Result, class Start>
Result afterTheCheck(const fs::path& script, const fs::path& programFolder, Start start) {
    Result result;
    OpenedScript opened;
    if (auto refusal = opened.open(script, programFolder))
        result.refusal = std::move(*refusal);
    else
        start(opened, result);
    return result;
}

}  // namespace

ScriptRun runAllowedScript(const fs::path& script, const fs::path& programFolder,
                           const std::vector<std::string>& arguments, std::function<bool()> cancel,
                           std::chrono::milliseconds pollInterval) {
    return afterTheCheck<ScriptRun>(
        script, programFolder, [&](const OpenedScript& opened, ScriptRun& run) {
            platform::ProcessOptions options;
            options.workingFolder = opened.real().parent_path();
            options.cancel = std::move(cancel);
            options.pollInterval = pollInterval;
            options.programFile = opened.descriptor();
            run.process = platform::runProcess(opened.real(), arguments, options);
            run.started = run.process.status != platform::ProcessResult::Status::NotStarted;
        });
}

ScriptStart startAllowedScript(const fs::path& script, const fs::path& programFolder,
                               const std::vector<std::string>& arguments) {
    return afterTheCheck<ScriptStart>(
        script, programFolder, [&](const OpenedScript& opened, ScriptStart& start) {
            start.started = platform::startDetached(
                opened.real(), arguments, opened.real().parent_path(), opened.descriptor());
        });
}

ScriptStart waitForAllowedScript(const fs::path& script, const fs::path& programFolder,
                                 const std::vector<std::string>& arguments, int periodMs) {
    return afterTheCheck<ScriptStart>(
        script, programFolder, [&](const OpenedScript& opened, ScriptStart& start) {
            ui::TKTASK task;
            task.COMMANDLINE(opened.real(), arguments);
            task.startIn(opened.real().parent_path(), opened.descriptor());
            task.LAUNCHWHILE(periodMs);
            start.started = task.TASKID() != 0;
        });
}

}  // namespace vyr::output
