/*
 * Opens the list windows as choosers and brings the user's choice back as an optional value. The
 * lists hand over their choice in the shared result array GR_DATOS, so each chooser copies what it
 * needs and then clears that array. Clearing also after an empty choice keeps a later reader from
 * taking an old record for a new one.
 */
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

// The record array a party list chosen from left in the result array.
std::optional<runtime::Array> chosenParty() {
    std::optional<runtime::Array> chosen;
    // Demanding more than two elements makes index 1, which chooseCustomer reads, sure to exist.
    if (core::GR_CONDATOS() && core::GR_DATOS.asArray()->size() > 2)
        chosen = *core::GR_DATOS.asArray();
    core::GR_LIMPIA();
    return chosen;
}

}  // namespace

std::optional<double> chooseCustomer(QWidget* owner) {
    const std::optional<runtime::Array> chosen = chooseCustomerRecord(owner);
    if (!chosen) return std::nullopt;
    // Index 0 holds the record number, so the customer's NUMERO is at index 1.
    return (*chosen)[1].asNumber();
}

std::optional<runtime::Array> chooseCustomerRecord(QWidget* owner, int record) {
    parties::EDICIONCLIENTES(owner, false, false, record);
    return chosenParty();
}

std::optional<runtime::Array> chooseSupplier(QWidget* owner, int record) {
    parties::EDICIONPROVEEDORES(owner, false, false, record);
    return chosenParty();
}

std::optional<std::pair<double, std::string>> chooseOperation(QWidget* owner,
                                                              std::string_view kind) {
    accounting::EDICIONOPERACIONES(owner, false, std::string(kind), false);
    std::optional<std::pair<double, std::string>> chosen;
    if (core::GR_CONDATOS() && core::GR_DATOS.asArray()->size() > 4) {
        // This reference points into the shared array, so both values are copied out before
        // GR_LIMPIA.
        const runtime::Array& type = *core::GR_DATOS.asArray();
        chosen.emplace(type[2].asNumber(), type[4].asString());
    }
    core::GR_LIMPIA();
    return chosen;
}

std::optional<runtime::Array> chooseVatType(QWidget* owner, std::string_view kind, bool editing) {
    EDICIONIVA(owner, editing, std::string(kind), false);
    std::optional<runtime::Array> chosen;
    // The whole array is passed on whatever its size; callers that index it must know the VAT-type
    // record layout.
    if (core::GR_CONDATOS()) chosen = *core::GR_DATOS.asArray();
    core::GR_LIMPIA();
    return chosen;
}

}  // namespace vyr::invoicing
