/*
 * Passes a command, a user number and a company number to another copy of the program through a
 * short text file. One function writes the lines and the other checks, reads and deletes the file,
 * so both must agree on the line order.
 */
#include "ui/relaunch_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/fichtemporal.h"
#include "core/globals.h"
#include "platform/directory.h"
#include "runtime/text.h"

namespace vyr::ui {

std::string writeRelaunchFile(int command, const core::CLUSUARIO& profile, int userNumber,
                              int company) {
    const std::string path = common::FICHTEMPORAL("rll");
    if (path.empty()) return {};
    core::CLUSUARIO shown = profile;
    shown.CCLAVE.clear();
    // Binary mode keeps each CR LF as written, without newline translation.
    std::ofstream out(platform::nativePath(path), std::ios::binary | std::ios::trunc);
    out << command << "\r\n" << shown.TEXTO() << "\r\n" << userNumber << "\r\n" << company;
    // Closing flushes the data, so the test below also catches a late write failure.
    out.close();
    return out ? path : std::string();
}

std::optional<RelaunchRequest> takeRelaunchFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = fs::weakly_canonical(fs::path(platform::nativePath(path)), error);
    // Appending a name and taking its parent drops a trailing separator, which could otherwise
    // leave an empty last component that no file path matches.
    const fs::path folder =
        fs::weakly_canonical(fs::path(core::CARPETATMP) / "x", error).parent_path();
    const auto inside = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (error || inside.first != folder.end() ||
        runtime::lower(file.extension().string()) != ".rll" || !fs::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    in.close();
    const auto number = [&lines](std::size_t i) {
        return i < lines.size() ? std::atoi(lines[i].c_str()) : 0;
    };
    if (lines.empty() || number(0) <= 0) return std::nullopt;
    fs::remove(file, error);
    return RelaunchRequest{number(0), number(2), number(3)};
}

}  // namespace vyr::ui
