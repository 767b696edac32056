#include "core/shell_open.h"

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

}  // namespace vyr::core
