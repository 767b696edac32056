/*
 * Forwards VAT type queries to three replaceable functions held in one process-wide object. Each
 * wrapper tests its own function, so a partly filled set still works and an empty std::function is
 * never called.
 */
#include "parties/vat_type_services.h"

namespace vyr::parties {

VatTypeServices& vatTypeServices() {
    static VatTypeServices services;
    return services;
}

runtime::Array defaultVatType(std::string_view kind) {
    const VatTypeServices& s = vatTypeServices();
    return s.defaultType ? s.defaultType(kind) : runtime::Array{runtime::Value(0)};
}

runtime::Array vatType(std::string_view kind, int number) {
    const VatTypeServices& s = vatTypeServices();
    return s.type ? s.type(kind, number) : runtime::Array{runtime::Value(0)};
}

std::vector<runtime::Array> vatTypes(std::string_view kind) {
    const VatTypeServices& s = vatTypeServices();
    return s.types ? s.types(kind) : std::vector<runtime::Array>{};
}

}  // namespace vyr::parties
