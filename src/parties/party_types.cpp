#include "parties/party_types.h"

#include <vector>

#include "accounting/company_tables.h"
#include "accounting/operation_types.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/foperaciones.h"
#include "data/record_array.h"
#include "parties/vat_type_services.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

std::vector<runtime::Array> operationTypes(std::string_view kind) {
    auto& types = accounting::companyTable<data::FOPERACIONES>(accounting::kTiposOperacion, 1);
    std::vector<runtime::Array> answer;
    if (kind.size() != 1) return answer;
    for (types.SEEK(runtime::Value(std::string(kind))); !types.EOF_() && types.TIPO() == kind; types.SKIP()) {
        answer.push_back(data::ADBF2ARRAY(types));
    }
    return answer;
}

std::string kindName(std::string_view kind, bool vat) {
    if (vat) {
        return settings::companySettings().ETIIVA + " " +
               core::TRADUCE_(kind == "S" ? "SOPORTADO" : "REPERCUTIDO");
    }
    if (kind == "E") return core::TRADUCE_("FACTURAS EMITIDAS");
    if (kind == "R") return core::TRADUCE_("FACTURAS RECIBIDAS");
    if (kind == "C") return core::TRADUCE_("CLIENTES");
    return core::TRADUCE_("PROVEEDORES");
}

}  // namespace

runtime::Array typeRecord(std::string_view kind, int number, bool vat) {
    if (vat) return number == 0 ? defaultVatType(kind) : vatType(kind, number);
    const runtime::Value record = accounting::LEEOPERACION(kind, number);
    return record.asArray() ? *record.asArray() : runtime::Array{runtime::Value(0)};
}

std::optional<ChosenType> chooseType(std::string_view kind, bool vat) {
    const std::vector<runtime::Array> types = vat ? vatTypes(kind) : operationTypes(kind);
    if (types.empty()) return std::nullopt;
    std::vector<std::string> items;
    for (const runtime::Array& type : types) {
        items.push_back(runtime::str(type[2].asNumber(), 3) + "  " + std::string(runtime::rtrim(type[3].asString())));
    }
    const std::string title =
        core::TRADUCE_("ELECCION") + " " + core::TRADUCE_("DE TIPOS DE") + " " + kindName(kind, vat);
    const std::optional<int> chosen = platform::ui().askChoice(title, title, items, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(types.size())) return std::nullopt;
    const runtime::Array& type = types[static_cast<std::size_t>(*chosen)];
    return ChosenType{static_cast<int>(type[2].asNumber()), std::string(runtime::rtrim(type[3].asString()))};
}

}  // namespace vyr::parties
