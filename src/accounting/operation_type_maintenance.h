#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyr::data {
class FOPERACIONES;
}

namespace vyr::accounting {

// The rules of the operation types' list window and editor (company table
// 10), on the registry's table as the list holds it (order 2, both scopes on
// the kind). Kinds: "C" customer and "P" supplier types (account prefixes),
// "E" issued-invoice and "R" received-invoice types (accounts of the chart).

// The list's title word of a kind ("CLIENTES", "PROVEEDORES", "FACTURAS
// RECIBIDAS", "FACTURAS EMITIDAS"), its help topic ("TipoCli", ...) and the
// editor's noun ("Cliente", ...); untranslated. Empty for another kind.
struct OperationKindTexts {
    std::string listTitle;
    std::string help;
    std::string noun;
};
OperationKindTexts operationKindTexts(std::string_view kind);

// Quick search: from the record after the current one (back to the first of
// the view at its end) until the walk returns to the current record, the
// first type whose stored TEXTO holds the upper-cased text. True with the
// table on it; false with the table back where it was.
bool BUSCAOPERACION(data::FOPERACIONES& types, const std::string& text);

// The document or party that keeps the current type from being deleted:
// for "E" the first issued invoice (table 4) with this TIPOOP, else the first
// customer (table 2) with this OPERACION; "R" likewise with received invoices
// (14) and suppliers (13). The message names the invoice's number text or
// the party's name; nothing for a free type and for "C" and "P". The tables
// looked at are left as found.
std::optional<std::string> operationTypeInUse(std::string_view kind, double number);

// BORRA of the list: "¿ Borramos este tipo ?", the use check (its message),
// then the deletion of the current record under the company write lock. True
// when deleted.
bool BORRAOPERACION(data::FOPERACIONES& types, std::string_view kind);

// The editor's values.
struct OperationTypeValues {
    std::string title;
    std::string account;  // as typed; a "." expands to zeros
    bool byDefault = false;
};

// CONTROLERRORES of the editor: the first failure (the field to focus,
// "TEXTO" or "CUENTA", and its message); nothing when the type may be saved.
struct OperationCheckFailure {
    std::string field;
    std::string message;
};
std::optional<OperationCheckFailure> CONTROLERRORESOPERACION(std::string_view kind,
                                                             const OperationTypeValues& values);

// _GRABADATOS of the editor, inside the caller's company write lock: writes
// record `record`, or a new type (record 0) with the smallest number its kind
// does not use; a type saved as the default clears the flag of every other
// type of its kind. IVA is left as it is. The record written; 0 when a new
// type found no free number (the user has been told).
std::uint32_t GRABAOPERACION(data::FOPERACIONES& types, std::string_view kind, std::uint32_t record,
                             const OperationTypeValues& values);

}  // namespace vyr::accounting
