#include "core/shell_open.h"

#include <chrono>
#include <utility>

#include "platform/shell.h"

namespace vyr::core {

namespace {

DesktopOpener& installed() {
    static DesktopOpener opener;
    return opener;
}

}  // namespace

DesktopOpener installDesktopOpener(DesktopOpener opener) {
    return std::exchange(installed(), std::move(opener));
}

bool desktopOpen(const std::string& target) {
    const DesktopOpener& opener = installed();
    return opener ? opener(target) : platform::shellOpen(target);
}

bool desktopOpenWatched(const std::string& target) {
    // Long enough for xdg-open to find no handler; short enough that a
    // handler that waits for its browser keeps the window still only briefly.
    constexpr std::chrono::milliseconds kWatch{1500};
    const DesktopOpener& opener = installed();
    return opener ? opener(target) : platform::shellOpenWatched(target, kWatch);
}

}  // namespace vyr::core
