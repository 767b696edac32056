/*
 * Keeps one shared set of installed operations and answers from it which kinds of document can be
 * posted and which description a bank movement shows. Subsystems fill the set through the
 * reference postingServices returns, so the answers change as operations are installed.
 */
#include "accounting/posting_services.h"

#include "accounting/journal_codes.h"
#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::accounting {

PostingServices& postingServices() {
    static PostingServices services;
    return services;
}

std::string TEXTOREAL(data::FMOVBANCOS& movement) {
    const int autoText = static_cast<int>(movement.AUTOTEXT());
    const auto& describe = postingServices().automaticDescription;
    // Calling an empty std::function throws, so the operation is tested before use; without it, or
    // when its text is blank, the stored TEXTO is returned.
    if (autoText > 0 && describe) {
        std::string text = describe(movement.BANCO(), movement.NUMERO(), autoText);
        if (!runtime::isBlankText(text)) return text;
    }
    return movement.TEXTO();
}

bool postingAvailable(char kind) {
    const PostingServices& services = postingServices();
    if (kind == kEmitida || kind == kRecibida) return services.invoicesAvailable();
    if (kind == kMovBanco) return services.bankMovementsAvailable();
    return true;
}

std::string postingKindName(char kind) {
    switch (kind) {
        case kEmitida:
            return core::TRADUCE_("Facturas emitidas");
        case kRecibida:
            return core::TRADUCE_("Facturas recibidas");
        case kMovBanco:
            return core::TRADUCE_("Movimientos de bancos");
        default:
            return core::TRADUCE_("Movimientos extra");
    }
}

}  // namespace vyr::accounting
