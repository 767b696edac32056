/*
 * Fetches operation and VAT types as record arrays and lets the user pick a VAT type from a list.
 * The list is built in the order of the type vector, so the position chosen indexes that vector
 * directly.
 */
#include "parties/party_types.h"

#include <vector>

#include "accounting/operation_types.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "parties/vat_type_services.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

runtime::Array typeRecord(std::string_view kind, int number, bool vat) {
    if (vat) return number == 0 ? defaultVatType(kind) : vatType(kind, number);
    const runtime::Value record = accounting::LEEOPERACION(kind, number);
    // The fallback has a single element, so a caller must check the size before reading the number
    // (2) or the text (3).
    return record.asArray() ? *record.asArray() : runtime::Array{runtime::Value(0)};
}

std::optional<ChosenType> chooseVatType(std::string_view kind) {
    const std::vector<runtime::Array> types = vatTypes(kind);
    if (types.empty()) return std::nullopt;
    std::vector<std::string> items;
    for (const runtime::Array& type : types) {
        items.push_back(runtime::str(type[2].asNumber(), 3) + "  " +
                        std::string(runtime::rtrim(type[3].asString())));
    }
    // Kind "S" is titled SOPORTADO and any other kind REPERCUTIDO.
    const std::string title = core::TRADUCE_("ELECCION") + " " + core::TRADUCE_("DE TIPOS DE") +
                              " " + settings::companySettings().ETIIVA + " " +
                              core::TRADUCE_(kind == "S" ? "SOPORTADO" : "REPERCUTIDO");
    const std::optional<int> chosen = platform::ui().askChoice(title, title, items, 0);
    // A position outside the vector counts as no choice: with three types, 0 to 2 are accepted, -1
    // and 3 are not.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(types.size())) return std::nullopt;
    const runtime::Array& type = types[static_cast<std::size_t>(*chosen)];
    return ChosenType{static_cast<int>(type[2].asNumber()),
                      std::string(runtime::rtrim(type[3].asString()))};
}

}  // namespace vyr::parties
