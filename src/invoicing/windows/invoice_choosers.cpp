#include "invoicing/windows/invoice_choosers.h"

#include <vector>

#include "accounting/operation_types.h"
#include "accounting/windows/voperaciones.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "invoicing/vat_types.h"
#include "parties/windows/edicionclientes.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

std::optional<double> chooseCustomer(QWidget* owner) {
    parties::EDICIONCLIENTES(owner, false, false, 0);
    std::optional<double> chosen;
    if (core::GR_CONDATOS() && core::GR_DATOS.asArray()->size() > 1)
        chosen = (*core::GR_DATOS.asArray())[1].asNumber();
    core::GR_LIMPIA();
    return chosen;
}

std::optional<std::pair<double, std::string>> chooseIssuedOperation(QWidget* owner) {
    accounting::EDICIONOPERACIONES(owner, false, "E", false);
    std::optional<std::pair<double, std::string>> chosen;
    if (core::GR_CONDATOS() && core::GR_DATOS.asArray()->size() > 4) {
        const runtime::Array& type = *core::GR_DATOS.asArray();
        chosen.emplace(type[2].asNumber(), type[4].asString());
    }
    core::GR_LIMPIA();
    return chosen;
}

std::optional<runtime::Array> chooseVatType(QWidget*, std::string_view kind) {
    std::vector<runtime::Array> types;
    std::vector<std::string> items;
    for (const runtime::Array& type : VATTYPES(kind)) {
        if (type[vat_type::kInactivo - 1].asLogical()) continue;
        items.push_back(runtime::str(type[vat_type::kNumero - 1].asNumber(), 3) + "  " +
                        std::string(runtime::rtrim(type[vat_type::kTexto - 1].asString())));
        types.push_back(type);
    }
    const std::string title =
        core::_1(core::TRADUCE_("Tipos de %1"), settings::companySettings().ETIIVA);
    const std::optional<int> index = platform::ui().askChoice(title, title, items, 0);
    if (!index || *index < 0 || *index >= static_cast<int>(types.size())) return std::nullopt;
    return types[static_cast<std::size_t>(*index)];
}

}  // namespace vyr::invoicing
