#include "output/script_runner.h"

#include <sodium.h>

#include <array>
#include <cctype>
#include <fstream>
#include <system_error>

#include "core/traduce.h"
#include "platform/paths.h"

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

}  // namespace

std::optional<std::string> fileSha256(const fs::path& file) {
    if (sodium_init() < 0) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::array<char, 65536> buffer;
    while (in) {
        in.read(buffer.data(), buffer.size());
        const auto got = in.gcount();
        if (got > 0) {
            crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                                      static_cast<unsigned long long>(got));
        }
    }
    if (in.bad()) return std::nullopt;
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest;
    crypto_hash_sha256_final(&state, digest.data());
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    hex.pop_back();
    return hex;
}

std::optional<std::string> scriptRefusal(const fs::path& script, const fs::path& programFolder) {
    const std::string shown = platform::storedPath(script);
    std::error_code ec;
    const fs::path real = fs::canonical(script, ec);
    if (ec || !fs::is_regular_file(real, ec)) {
        return core::_1(core::TRADUCE_("No se encuentra el programa externo %1"), shown);
    }
    const fs::path folder = fs::canonical(programFolder, ec);
    if (ec || !isInside(real, folder)) {
        return core::_1(core::TRADUCE_("El programa externo %1 no está en la carpeta del programa"),
                        shown);
    }
    const fs::path allowList = real.parent_path() / kAllowListName;
    const auto listed = listedHash(allowList, platform::storedPath(real.filename()));
    if (!listed) {
        return core::_2(core::TRADUCE_("El programa externo %1 no está autorizado en %2"), shown,
                        platform::storedPath(allowList));
    }
    const auto actual = fileSha256(real);
    if (!actual || *actual != *listed) {
        return core::_1(core::TRADUCE_("El programa externo %1 ha cambiado desde que se autorizó"),
                        shown);
    }
    return std::nullopt;
}

ScriptRun runAllowedScript(const fs::path& script, const fs::path& programFolder,
                           const std::vector<std::string>& arguments, std::function<bool()> cancel,
                           std::chrono::milliseconds pollInterval) {
    ScriptRun run;
    if (auto refusal = scriptRefusal(script, programFolder)) {
        run.refusal = std::move(*refusal);
        return run;
    }
    platform::ProcessOptions options;
    options.workingFolder = fs::canonical(script).parent_path();
    options.cancel = std::move(cancel);
    options.pollInterval = pollInterval;
    run.process = platform::runProcess(fs::canonical(script), arguments, options);
    run.started = run.process.status != platform::ProcessResult::Status::NotStarted;
    return run;
}

ScriptStart startAllowedScript(const fs::path& script, const fs::path& programFolder,
                               const std::vector<std::string>& arguments) {
    ScriptStart start;
    if (auto refusal = scriptRefusal(script, programFolder)) {
        start.refusal = std::move(*refusal);
        return start;
    }
    const fs::path real = fs::canonical(script);
    start.started = platform::startDetached(real, arguments, real.parent_path());
    return start;
}

}  // namespace vyr::output
