#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyr::data {
class FIVA;
}

namespace vyr::invoicing {

// The rules of the VAT types' list window and editor (company table 8), on
// the registry's table as the list holds it (order 2, both scopes on the
// kind). Kinds: "R" output VAT, "S" input VAT.

// "REPERCUTIDO" / "SOPORTADO" and "repercutido" / "soportado", translated.
std::string vatKindWord(std::string_view kind, bool upper);

// Quick search by description from the record after the current one.
bool BUSCAIVA(data::FIVA& types, const std::string& text);

// What keeps type `number` of `kind` from being deleted: a VAT line of
// that kind with the number, or of the other kind with it negated (its
// invoice named by its number text), a customer ("R") or supplier ("S")
// with it as default type, an item with it as its sales ("R") or purchase
// ("S") type, or an operation type of that side with it. The message;
// nothing for a free type. The tables looked at are left as found.
std::optional<std::string> vatTypeInUse(std::string_view kind, double number);

// BORRA of the list: "¿ Borramos este tipo de IVA ?", then, under the
// company write lock, the use check (its message) and the deletion of the
// current record. True when deleted.
bool BORRAIVA(data::FIVA& types, std::string_view kind);

// The number a new type of `kind` takes: the smallest positive number no
// type of the kind uses. Numbers are three digits: when 1 to 999 are all
// taken the user is told and the answer is 0, never a number in use.
int NUEVONUMEROIVA(std::string_view kind);

// The editor's values.
struct VatTypeValues {
    std::string title;
    std::string abbreviation;
    double rate = 0;
    std::string account;
    double surchargeRate = 0;
    std::string surchargeAccount;
    bool byDefault = false;
    bool active = true;
};

// CONTROLERRORES of the editor: the first failure (the control to focus,
// "TEXTO", "BUSCARCTAIVA", "IVA_RE" or "BUSCARCTARE", and its message);
// nothing when the type may be saved.
struct VatTypeCheckFailure {
    std::string control;
    std::string message;
};
std::optional<VatTypeCheckFailure> CONTROLERRORESIVA(const VatTypeValues& values);

// _GRABADATOS of the editor, inside the caller's company write lock: writes
// record `record`, or a new type (record 0) with NUEVONUMEROIVA; a zero
// rate stores no account; a type saved as the default clears the mark of
// every other type of its kind. The record written; 0 when a new type found
// no free number.
std::uint32_t GRABAIVA(data::FIVA& types, std::string_view kind, std::uint32_t record,
                       const VatTypeValues& values);

}  // namespace vyr::invoicing
