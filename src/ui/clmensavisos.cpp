/*
 * Splits a stored reminder into recipients and text, and joins them again. LEE fills the two
 * public members from the encoded field, GRABA builds the field from them, and SIUSUARIO and
 * CLISTAUSUARIOS read the recipient list, where empty means everybody.
 */
#include "ui/clmensavisos.h"

#include <algorithm>

#include "core/traduce.h"

namespace vyr::ui {

namespace {
constexpr std::string_view kOpen = "}]";
constexpr std::string_view kClose = "[{";
constexpr std::string_view kSeparator = "\xB7";
}  // namespace

void CLMENSAVISOS::LEE(const std::string& encoded) {
    // Cleared first, so an object can be reused for another field without keeping the old names.
    AUSUARIOS.clear();
    const std::size_t close = encoded.find(kClose);
    if (!encoded.starts_with(kOpen) || close == std::string::npos || close < kOpen.size()) {
        MENSAJE = encoded;
        return;
    }
    const std::string names = encoded.substr(kOpen.size(), close - kOpen.size());
    if (!names.empty()) {
        // Empty names between separators stay in the list.
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = names.find(kSeparator, from);
            // At the last name `at` is npos, and the huge count makes substr take the rest. Names
            // "ana", "" and "luis" come out of two separators standing together.
            AUSUARIOS.push_back(names.substr(from, at - from));
            if (at == std::string::npos) break;
            from = at + kSeparator.size();
        }
    }
    MENSAJE = encoded.substr(close + kClose.size());
}

std::string CLMENSAVISOS::GRABA() const {
    if (AUSUARIOS.empty()) return MENSAJE;
    std::string out(kOpen);
    for (std::size_t i = 0; i < AUSUARIOS.size(); ++i) {
        if (i > 0) out += kSeparator;
        out += AUSUARIOS[i];
    }
    return out + std::string(kClose) + MENSAJE;
}

bool CLMENSAVISOS::SIUSUARIO(const std::optional<std::string>& user) const {
    if (AUSUARIOS.empty()) return true;
    return user && std::find(AUSUARIOS.begin(), AUSUARIOS.end(), *user) != AUSUARIOS.end();
}

std::string CLMENSAVISOS::CLISTAUSUARIOS() const {
    std::string out;
    for (std::size_t i = 0; i < AUSUARIOS.size(); ++i) {
        if (i > 0) out += ',';
        // The translation is for display only; the list keeps the stored name that SIUSUARIO
        // compares.
        out += AUSUARIOS[i] == kAdministratorName ? core::TRADUCE_("Administrador") : AUSUARIOS[i];
    }
    return out;
}

}  // namespace vyr::ui
