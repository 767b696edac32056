#include "platform/shell.h"

#include <cctype>
#include <filesystem>
#include <string>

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

bool shellOpen(std::string_view target) {
    std::string argument;
    if (looksLikeUrl(target)) {
        argument = std::string(target);
    } else {
        auto path = findPath(target);
        if (!path) return false;
        std::error_code ec;
        argument = storedPath(std::filesystem::absolute(*path, ec));
        if (ec) return false;
    }
    return startDetached("xdg-open", {argument});
}

}  // namespace vyr::platform
