/*
 * Passes each data exchange call on to the function installed for it in one shared table, or tells
 * the user that the operation is not available.
 */
#include "accounting/inter_company_transfer.h"

#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::accounting {

InterCompanyTransfer& interCompanyTransfer() {
    // Built on the first call and kept until the program ends. The wrappers look their entry up on
    // every call, so one installed later takes effect from the next call.
    static InterCompanyTransfer services;
    return services;
}

bool TRASVASEEXPORTA(platform::WindowHandle owner, int table, const std::string& title) {
    if (const auto& run = interCompanyTransfer().EXPORTA) return run(owner, table, title);
    core::NODISPONIBLE(core::TRADUCE_("Trasvase entre empresas"));
    return false;
}

bool TRASVASEIMPORTA(platform::WindowHandle owner, int table, const std::string& title) {
    if (const auto& run = interCompanyTransfer().IMPORTA) return run(owner, table, title);
    core::NODISPONIBLE(core::TRADUCE_("Trasvase entre empresas"));
    return false;
}

void IMPORTATIPOS(platform::WindowHandle owner, const std::string& kind, int table,
                  const std::string& typeKind) {
    if (const auto& run = interCompanyTransfer().IMPORTATIPOS)
        return run(owner, kind, table, typeKind);
    core::NODISPONIBLE(core::TRADUCE_("Importación desde otra empresa"));
}

}  // namespace vyr::accounting
