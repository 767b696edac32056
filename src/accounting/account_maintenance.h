#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vyr::data {
class FCUENTAS;
}

namespace vyr::accounting {

// The rules of the chart of accounts' list window and account editor, on the
// registry's accounts table (company table 3). Each one that writes tells the
// user why it refuses and answers false.

// BORRA of the accounts list on the table's current record. A blank record
// (empty code) is deleted at once; any other account only when nothing uses
// it (accountUseReason: "Esta cuenta está siendo utilizada <reason>, y no se
// puede borrar") and the user confirms ("¿ Borramos esta cuenta ?"). The
// deletion happens under the company write lock. True when deleted.
bool BORRACUENTA();

// BNUAPUNTA: the record of the first account whose code begins with `code`
// (trimmed; nothing for an empty code) in the accounts table's order 1,
// added to `used` unless it is there already.
void BNUAPUNTA(std::vector<std::uint32_t>& used, const std::string& code);

// BORRANOUSADAS: deletes every record of the chart that nothing uses
// (forEachUsedAccount, the code matched as a prefix by BNUAPUNTA), blank
// records included. Needs the exclusive administrator, the dangerous-
// operation warning, the user's "¿ Borramos las cuentas no utilizadas en
// esta empresa ?" and the company write lock of the only instance; the
// bulk-writer checks run first. The table is reindexed first and packed
// afterwards when this instance holds it alone (otherwise the blanked
// records stay to be reused). The table's position is put back. True when
// it ran.
bool BORRANOUSADAS();

// BUSCA of the accounts list: from the record after the current one (round
// to the top at the end) up to the record before it, the first whose code
// begins with the upper-cased text or whose trimmed, upper-cased title holds
// it. True with the table on it; false with the table back on its record.
bool BUSCACUENTA(data::FCUENTAS& accounts, const std::string& text);

// CSVIMPORTAR: imports accounts from a CSV file with the required columns
// "Cuenta" and "Nombre" (also "Descripcion" or "Concepto"): the reader's
// question, the file picked (or `file` when given), a first pass that stops
// at the first faulty row ("Error en línea %1 : " + "Falta la cuenta",
// "Falta el nombre" or "error en la cuenta %1 tiene que tener %1 dígitos")
// writing nothing, then, after the bulk-writer checks and under the company
// write lock, a second pass that adds missing accounts (XCUENTA of the code)
// and gives every account of the file its name in upper case. Rows with
// both fields empty are skipped. True when accounts were imported.
bool CSVIMPORTAR(const std::string& file = {});

// The account editor's rules.
// True when the journal has a row whose account begins with `code` (its code
// may then not change).
bool CUENTACONAPUNTES(const std::string& code);
// CONTROLERRORES: the first failure, naming the field to focus ("TEXTO" or
// "CUENTA") and the message; nothing when the account may be saved. `loaded`
// is the code as loaded ("" for a new account); `code` is read with its dots
// expanded and trimmed.
struct AccountCheckFailure {
    std::string field;
    std::string message;
};
std::optional<AccountCheckFailure> CONTROLERRORESCUENTA(const std::string& loaded,
                                                        const std::string& code,
                                                        const std::string& title);
// _GRABADATOS: writes the account into record `record`, or into a new record
// for 0; every field is written only when it changes. The record written.
struct AccountValues {
    std::string code;
    std::string title;
    double entity = 0;    // PENTIDAD
    bool direct = false;  // PDIRECTO
    double type = 0;      // PTIPO
};
std::uint32_t GRABACUENTA(std::uint32_t record, const AccountValues& values);

}  // namespace vyr::accounting
