#include "invoicing/windows/invoice_choosers.h"

#include <vector>

#include "accounting/operation_types.h"
#include "accounting/windows/voperaciones.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "invoicing/windows/viva.h"
#include "parties/windows/edicionclientes.h"
#include "runtime/text.h"

namespace vyr::invoicing {

namespace {

// The party number of the record a party chooser left in the result array.
std::optional<double> chosenParty() {
    std::optional<double> chosen;
    if (core::GR_CONDATOS() && core::GR_DATOS.asArray()->size() > 1)
        chosen = (*core::GR_DATOS.asArray())[1].asNumber();
    core::GR_LIMPIA();
    return chosen;
}

}  // namespace

std::optional<double> chooseCustomer(QWidget* owner) {
    parties::EDICIONCLIENTES(owner, false, false, 0);
    return chosenParty();
}

std::optional<double> chooseSupplier(QWidget* owner) {
    parties::EDICIONPROVEEDORES(owner, false, false, 0);
    return chosenParty();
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

std::optional<runtime::Array> chooseVatType(QWidget* owner, std::string_view kind) {
    EDICIONIVA(owner, false, std::string(kind), false);
    std::optional<runtime::Array> chosen;
    if (core::GR_CONDATOS()) chosen = *core::GR_DATOS.asArray();
    core::GR_LIMPIA();
    return chosen;
}

}  // namespace vyr::invoicing
