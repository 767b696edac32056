#include "parties/party_types.h"

#include "accounting/operation_types.h"
#include "parties/vat_type_services.h"

namespace vyr::parties {

runtime::Array typeRecord(std::string_view kind, int number, bool vat) {
    if (vat) return number == 0 ? defaultVatType(kind) : vatType(kind, number);
    const runtime::Value record = accounting::LEEOPERACION(kind, number);
    return record.asArray() ? *record.asArray() : runtime::Array{runtime::Value(0)};
}

}  // namespace vyr::parties
