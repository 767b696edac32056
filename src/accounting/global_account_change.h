#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/account_code_rewrite.h"

namespace vyr::dbf {
class DBSERVER;
}
namespace vyr::settings {
class RPARAMETROS;
}

namespace vyr::accounting {

// One change of the global account-code change: the five texts of its list
// line.
struct CambioCuenta {
    std::string origen;         // origin code, normalised
    std::string nombreOrigen;   // origin account's name
    std::string destino;        // destination code, normalised
    std::string nombreDestino;  // the name the destination will carry
    std::string nueva;          // translated "SI": created; "NO": it exists
};

// The rules of the global account-code change (the dialog
// VCAMBIOGLOBALCUENTAS moves values between its controls and this object):
// the change list and its editing, and the run that rewrites every account
// field of the company through the list, brings the accounts table in line
// and posts the whole journal again.
//
// Group headings (codes shorter than the account-digit count) move with a
// group change: the headings within the origin prefix get rows of their own,
// under their stored codes, so they are created under the destination prefix
// and, with LBORRAR, removed from the old one; no table but the chart holds
// them. Rows are applied by their origin only, never chained: with A to B and
// B to A both codes are exchanged everywhere.
class CambioGlobalCuentas {
public:
    explicit CambioGlobalCuentas(settings::RPARAMETROS& company);

    std::vector<CambioCuenta> ACAMBIOS;
    // "Borrar cuentas cambiadas": origins no row uses as destination are
    // deleted.
    bool LBORRAR = true;

    // The records of the company's chart (record order); headings included.
    std::vector<CuentaLeida> cuentas() const;
    // The record of exactly that code as the chart reads it (an account's or
    // a heading's, trailing blanks left out), if any.
    std::optional<CuentaLeida> cuenta(std::string_view code) const;

    // Why the destination typed for an origin is refused ("" when it is
    // accepted): a code of another length than the digit count, or the
    // origin itself. `destination` is normalised first.
    std::string errorDestino(std::string_view origin, std::string_view destination) const;
    // Appends the change of the chart record chosen by its code (an account
    // or a heading) to a destination: the origin is that code normalised,
    // with the record's title; the destination is normalised; a new
    // destination carries the origin's name, an existing one its own.
    // False, nothing added, when the code is no record of the chart or the
    // destination is refused.
    bool MAS(std::string_view origin, std::string_view destination);
    // Appends one change per record, account or heading, whose code begins
    // with `originPrefix`, to `destinationPrefix` + the rest of its code, in
    // code order, each proposing the origin's name. Nothing when the prefixes
    // differ in length or are equal. The number of rows added.
    std::size_t MASGRUPO(std::string_view originPrefix, std::string_view destinationPrefix);
    // Removes the row at `position` (from 1).
    void MENOS(std::size_t position);
    // The menu commands of the change button for the row at `position`:
    // 100 sets `text` as the destination name (an empty text changes
    // nothing), 101 the origin's name, 102 the destination account's current
    // name.
    void TOOLS(std::size_t position, int command, std::string_view text = {});

    // A code through the list: "" for a blank code; the first row whose
    // origin is the normalised code gives its destination; else the
    // normalised code.
    std::string CAMBIAUNA(std::string_view code) const;

    // Runs the change (the dialog's acceptance): nothing for an empty list.
    // The whole list is checked first; the company must be writable, this
    // copy must be the only one on the company and its user an administrator
    // who confirms the dangerous operation; then, under the company write
    // lock, every table changes at once or none does, and the journal is
    // posted again. True when the codes were changed.
    bool EJECUTA();

    // The accounts-table step, on the table's copy (in record order): the
    // destinations created or renamed, the origins deleted when LBORRAR, and
    // every later record of a code, account or heading, deleted (the first
    // by record number stays). False, the user told, when a destination
    // could not be appended.
    [[nodiscard]] bool CAMBIACUENTAS(dbf::DBSERVER& table) const;

private:
    settings::RPARAMETROS& company_;
};

// Puts straight what an interrupted account-code change left: a change
// caught half way is undone; one whose tables were all changed but whose
// journal was not posted again is posted now. Run before any new change and
// at the company's opening.
void RECUPERACAMBIOCUENTAS(settings::RPARAMETROS& company);

// The translated "SI" and "NO" of a change row.
std::string textoSi();
std::string textoNo();

}  // namespace vyr::accounting
