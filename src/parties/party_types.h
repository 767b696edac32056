#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace vyr::parties {

// The operation types (invoice types, kinds "E" issued and "R" received) and
// VAT types (kinds "R" output and "S" input) that parties take by default.

// A type the user chose: its number and description.
struct ChosenType {
    int code = 0;
    std::string text;
};

// Type `number` of the kind as its record array {record number, TIPO,
// NUMERO, TEXTO, ...}; 0 gives the kind's default type (the one marked as
// default, else its first); {0} when the kind has no types; a number the
// kind lacks gives blank fields. VAT types come from the invoices'
// subsystem (vatTypeServices); without it no kind has VAT types.
runtime::Array typeRecord(std::string_view kind, int number, bool vat);

// The VAT types of the kind offered by number and description through the
// user-interface services ("ELECCION DE TIPOS DE IVA REPERCUTIDO" or
// "SOPORTADO"); nothing when there are none or none was chosen.
std::optional<ChosenType> chooseVatType(std::string_view kind);

}  // namespace vyr::parties
