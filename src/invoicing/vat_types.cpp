#include "invoicing/vat_types.h"

#include <cstdlib>

#include "common/table_view.h"
#include "core/globals.h"
#include "data/company_tables.h"
#include "data/fiva.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::invoicing {

namespace {

data::FIVA& typesInOrder1() {
    return data::companyTable<data::FIVA>(data::kTiposIva, data::orders::tipos_iva::kNumero);
}

// Stands on the kind's lowest-numbered type, or at end of table when it has
// none. A kind is one letter: anything else names no type (an empty key would
// find the first type of whatever kind comes first).
void seekKind(data::FIVA& types, std::string_view kind) {
    if (kind.size() == 1) {
        types.SEEK(runtime::Value(kind));
    } else {
        types.GOBOTTOM();
        types.SKIP();
    }
}

bool onKind(data::FIVA& types, std::string_view kind) {
    return !types.EOF_() && types.TIPO() == kind;
}

// The blank value a field of "Tipoiva" reads at end of table.
runtime::Value blankField(int element) {
    const std::vector<data::FieldDecl>& fields = data::FIVA::layout().fields;
    // Element 1 is the record number; element n holds field n - 1.
    if (element < 2 || element > static_cast<int>(fields.size()) + 1) return runtime::Value(0);
    const data::FieldDecl& field = fields[static_cast<std::size_t>(element - 2)];
    switch (field.type) {
        case 'C':
            return runtime::Value(std::string(static_cast<std::size_t>(field.len), ' '));
        case 'L':
            return runtime::Value(false);
        default:
            return runtime::Value(0);
    }
}

}  // namespace

runtime::Array IVAPORDEFECTO(std::string_view kind) {
    data::FIVA& types = typesInOrder1();
    seekKind(types, kind);
    while (onKind(types, kind)) {
        if (types.PORDEFECTO()) break;
        types.SKIP();
        // Past the kind's last type without a default: its first one.
        if (!onKind(types, kind)) {
            seekKind(types, kind);
            break;
        }
    }
    runtime::Array result =
        types.EOF_() ? runtime::Array{runtime::Value(0)} : data::ADBF2ARRAY(types);
    core::GR_DATOS = runtime::Value::array(result);
    return result;
}

runtime::Value LEEIVA(std::string_view kind, int number, int element) {
    runtime::Array record;
    if (number == 0) {
        record = IVAPORDEFECTO(kind);
        core::GR_LIMPIA();
    } else {
        std::string tipo(kind);
        if (number < 0) tipo = OTROTIPOIVA(kind);
        data::FIVA& types = typesInOrder1();
        types.SEEK(runtime::Value(tipo + runtime::str(std::abs(number), 3)));
        record = data::ADBF2ARRAY(types);
        types.POPORDER();
    }
    if (element == 0) return runtime::Value::array(std::move(record));
    if (element < 1 || element > static_cast<int>(record.size())) return blankField(element);
    return record[static_cast<std::size_t>(element - 1)];
}

std::vector<runtime::Array> VATTYPES(std::string_view kind) {
    data::FIVA& types = data::companyTable<data::FIVA>(data::kTiposIva);
    // Report columns and choosers read the types while a list may stand on
    // the shared table: its order and position are put back.
    common::TableView view(types);
    view.select(data::orders::tipos_iva::kNumero);
    std::vector<runtime::Array> answer;
    for (seekKind(types, kind); onKind(types, kind); types.SKIP()) {
        answer.push_back(data::ADBF2ARRAY(types));
    }
    return answer;
}

std::string OTROTIPOIVA(std::string_view kind) { return kind == std::string_view("S") ? "R" : "S"; }

runtime::Array BUSCAIVAABR(std::string_view kind, std::string_view abbreviation) {
    data::FIVA& types = typesInOrder1();
    for (seekKind(types, kind); onKind(types, kind); types.SKIP()) {
        if (types.ABREVIA() == abbreviation) return data::ADBF2ARRAY(types);
    }
    core::GR_LIMPIA();
    return {};
}

std::vector<std::string> LISTACUENTASIVA() {
    data::FIVA& types = typesInOrder1();
    std::vector<std::string> accounts;
    for (types.GOTOP(); !types.EOF_(); types.SKIP()) {
        std::string vat = types.CTA_IVA();
        if (!runtime::isBlankText(vat)) accounts.push_back(std::move(vat));
        std::string surcharge = types.CTA_IVA_RE();
        if (!runtime::isBlankText(surcharge)) accounts.push_back(std::move(surcharge));
    }
    return accounts;
}

}  // namespace vyr::invoicing
