#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace vyr::parties {

// The VAT types that the party windows show and choose, read by the invoicing
// layer above this one, which installs its lookups at start-up. Record
// arrays are those of the VAT types table: {record number, TIPO, NUMERO,
// TEXTO, ...}; {0} stands for no type.
struct VatTypeServices {
    // The default type of a VAT kind ("R" output, "S" input).
    std::function<runtime::Array(std::string_view kind)> defaultType;
    // Type `number` of the kind (0: the default); a missing type answers a
    // record of blank fields.
    std::function<runtime::Array(std::string_view kind, int number)> type;
    // Every type of the kind in number order.
    std::function<std::vector<runtime::Array>(std::string_view kind)> types;
};

VatTypeServices& vatTypeServices();

// Through the installed lookups; without them no kind has types ({0}, an
// empty list).
runtime::Array defaultVatType(std::string_view kind);
runtime::Array vatType(std::string_view kind, int number);
std::vector<runtime::Array> vatTypes(std::string_view kind);

}  // namespace vyr::parties
