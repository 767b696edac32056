#include "accounting/operation_type_maintenance.h"

#include "accounting/account_code.h"
#include "accounting/document_numbering.h"
#include "accounting/operation_types.h"
#include "common/bulk_write_guard.h"
#include "common/table_view.h"
#include "common/title_search.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

// The first record of `table`, in record order and whatever its view, for
// which `uses` is true; the table is left as found.
template <class Table, class Uses, class Describe>
std::optional<std::string> firstUse(Table& table, Uses uses, Describe describe) {
    common::TableView view(table);
    view.clearFilter();
    view.select(data::orders::kRecordOrder);
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
        if (uses(table)) return describe(table);
    }
    return std::nullopt;
}

std::string invoiceInUse(const std::string& numberText) {
    return core::_1(
        core::TRADUCE_(
            "La factura nº %1 es de este tipo de operación %npor lo que no se puede borrar."),
        runtime::rtrim(numberText));
}

std::string partyInUse(const std::string& name) {
    return std::string(runtime::rtrim(name)) + "\r\n" +
           core::TRADUCE_(
               " tiene este tipo de operación por defecto%npor lo que no se puede borrar.");
}

// The invoice of that type, else the party that proposes it.
template <class Invoices, class Parties, class NumberText>
std::optional<std::string> typeUse(Invoices& invoices, Parties& parties, double number,
                                   NumberText numberText) {
    if (auto use = firstUse(
            invoices, [&](Invoices& t) { return t.TIPOOP() == number; },
            [&](Invoices& t) { return invoiceInUse(numberText(t)); })) {
        return use;
    }
    return firstUse(
        parties, [&](Parties& t) { return t.OPERACION() == number; },
        [](Parties& t) { return partyInUse(t.NOMBRE()); });
}

bool isPrefixKind(std::string_view kind) { return kind == "C" || kind == "P"; }

}  // namespace

OperationKindTexts operationKindTexts(std::string_view kind) {
    if (kind == "C") return {"CLIENTES", "TipoCli", "Cliente"};
    if (kind == "P") return {"PROVEEDORES", "TipoProv", "Proveedor"};
    if (kind == "R") return {"FACTURAS RECIBIDAS", "TipoRec", "factura Recibida"};
    if (kind == "E") return {"FACTURAS EMITIDAS", "TipoEmi", "factura Emitida"};
    return {};
}

bool BUSCAOPERACION(data::FOPERACIONES& types, const std::string& text) {
    return common::BUSCATITULO(types, "TEXTO", text);
}

std::optional<std::string> operationTypeInUse(std::string_view kind, double number) {
    if (kind == "E") {
        return typeUse(
            data::companyTable<data::FEMITIDAS>(data::kEmitidas),
            data::companyTable<data::FCLIENTES>(data::kClientes), number, [](data::FEMITIDAS& t) {
                return settings::PLANTEMI(settings::companySettings(), numbering(t, t.FREGISTRO()));
            });
    }
    if (kind == "R") {
        return typeUse(data::companyTable<data::FRECIBIDAS>(data::kRecibidas),
                       data::companyTable<data::FPROVEEDORES>(data::kProveedores), number,
                       [](data::FRECIBIDAS& t) {
                           return settings::PLANTREC(settings::companySettings(),
                                                     numbering(t, t.REGFECHA()));
                       });
    }
    return std::nullopt;
}

bool BORRAOPERACION(data::FOPERACIONES& types, std::string_view kind) {
    if (types.EOF_() || types.RECNO() == 0) return false;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos este tipo ?"))) return false;
    const std::uint32_t record = types.RECNO();
    if (const std::optional<std::string> use = operationTypeInUse(kind, types.NUMERO())) {
        core::MUESTRAERROR(*use);
        return false;
    }
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    types.GOTO(record);
    return types.BORRAREGISTRO();
}

std::optional<OperationCheckFailure> CONTROLERRORESOPERACION(std::string_view kind,
                                                             const OperationTypeValues& values) {
    if (runtime::alltrim(values.title).empty()) {
        return OperationCheckFailure{"TEXTO", core::TRADUCE_("Es necesario poner un título")};
    }
    const std::string account(runtime::alltrim(CUENTAEXPANDEPUNTOS(values.account)));
    if (isPrefixKind(kind)) {
        if (account.empty()) {
            return OperationCheckFailure{
                "CUENTA", core::TRADUCE_("Es necesario elegir al menos un dígito de la cuenta")};
        }
    } else if (LEECUENTA(account, 2).asString().empty()) {
        return OperationCheckFailure{"CUENTA",
                                     core::TRADUCE_("Se ha de indicar una cuenta que ya exista")};
    }
    return std::nullopt;
}

std::uint32_t GRABAOPERACION(data::FOPERACIONES& types, std::string_view kind, std::uint32_t record,
                             const OperationTypeValues& values) {
    const std::string letter = runtime::padr(kind, 1);
    if (record != 0) {
        types.GOTO(record);
    } else {
        const int number = NUEVONUMEROOPERACION(letter);
        if (number == 0) return 0;
        if (!types.APPEND()) return 0;
        types.NUMERO(number);
        record = types.RECNO();
    }
    types.TIPO(letter);
    types.TEXTO(runtime::upper(runtime::alltrim(values.title)));
    types.CUENTA(runtime::alltrim(CUENTAEXPANDEPUNTOS(values.account)));
    types.PORDEFECTO(values.byDefault);
    if (values.byDefault) {
        common::TableView view(types);
        view.clearFilter();
        view.select(data::orders::tipos_operacion::kNumero);
        for (types.SEEK(runtime::Value(letter)); !types.EOF_() && types.TIPO() == letter;
             types.SKIP(1)) {
            if (types.RECNO() != record && types.PORDEFECTO()) types.PORDEFECTO(false);
        }
    }
    types.GOTO(record);
    return record;
}

}  // namespace vyr::accounting
