#include "platform/shell.h"

#include <QStandardPaths>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/system_text.h"

namespace vyr::platform {

bool looksLikeUrl(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text.substr(0, colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

namespace {

// What the desktop's handler is given for `target`: a URL as it is, a stored
// path as the absolute path of the file it finds; nothing for a file that
// does not exist.
std::optional<std::string> openArgument(std::string_view target) {
    if (looksLikeUrl(target)) return std::string(target);
    auto path = findPath(target);
    if (!path) return std::nullopt;
    std::error_code ec;
    std::string argument = storedPath(std::filesystem::absolute(*path, ec));
    if (ec) return std::nullopt;
    return argument;
}

}  // namespace

bool shellOpen(std::string_view target) {
    const std::optional<std::string> argument = openArgument(target);
    return argument && startDetached("xdg-open", {*argument});
}

bool shellOpenWatched(std::string_view target, std::chrono::milliseconds watch) {
    const std::optional<std::string> argument = openArgument(target);
    if (!argument) return false;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) return false;
    ChildProcess handler;
    if (!handler.start(program.toStdString(), {*argument})) return false;
    const auto end = std::chrono::steady_clock::now() + watch;
    while (handler.poll() == ChildProcess::State::Running && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Still running (a browser it waits for) is opened as well; the child is
    // reaped by later polls once it ends.
    return handler.state() == ChildProcess::State::Running ||
           (handler.state() == ChildProcess::State::Exited && handler.exitCode() == 0);
}

}  // namespace vyr::platform
