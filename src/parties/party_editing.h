#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/date.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::parties {

// The rules of the customer and supplier editors, on the registry's party
// tables (2 customers, 13 suppliers), chart of accounts (3) and invoices (4
// issued, 14 received). A party kind is "C" for customers and anything else
// for suppliers.

bool isCustomerKind(std::string_view kind);
// The registry number of the party table of the kind.
int partyTableNumber(std::string_view kind);
// The registry's party table of the kind.
data::JSERVER& partyTable(std::string_view kind);

// What the editor shows and saves of one party. Customers use the bank
// fields, suppliers CTAIRPF and CCAJA; PENTIDAD, PDIRECTO and PTIPO are the
// due-date defaults kept on the party's account.
struct PartyForm {
    std::string NOMBRE, COMERCIAL, DOMICILIO, LOCALIDAD, PROVINCIA, COD_POSTAL, AP_CORREOS, NOTAS,
        NIF;
    std::string CUENTA, ANTICIPO;
    std::string BANCO_TIT, BANCO_NOM, BANCO_SUC, BANCO_DIG, MANDATO, BIC;
    runtime::Date F_MANDATO;
    std::string CTAIRPF;
    bool CCAJA = false;
    double OPERACION = 0, IVA = 0;
    std::string DECLTERC;
    std::string CONTACTOS;
    double PENTIDAD = 0;
    bool PDIRECTO = false;
    double PTIPO = 0;
};

// The chart's record of the account of the party at the current record of
// its table (where its due-date defaults are kept), 0 when the chart lacks
// it.
std::uint32_t partyChartRecord(std::string_view kind);

// The party at the current record of its table, with the due-date defaults
// of its account. Texts come trimmed at their end; CUENTA and ANTICIPO as
// the table reads them (cut to the account digits), CUENTA padded with "0"
// for customers (XCUENTA); an empty ANTICIPO stays empty.
PartyForm LEEPARTE(std::string_view kind);

// A tax id as the duplicate check compares it: upper case, only the letters
// A to Z and the digits 0 to 9 kept.
std::string NIFNORMALIZADO(std::string_view text);

// The first failure of the field checks of the editor: the name, the account
// (trimmed, at least the account digits long), the advance account (empty or
// exactly the account digits) and, for suppliers, the withholding account
// (empty or an account of the chart with exactly the account digits). The
// field is "NOMBRE", "CUENTA", "ANTICIPO" or "CTAIRPF".
struct PartyCheckFailure {
    std::string field;
    std::string message;
};
std::optional<PartyCheckFailure> partyFieldErrors(std::string_view kind, const PartyForm& form);

// The trimmed name of the first party of the table, walked in its current
// order, whose trimmed NIF is `taxId` (already normalised, not empty) and
// whose record is not `record` (0 for a new party: every row counts). The
// table's position is put back. Nothing when there is none.
std::optional<std::string> duplicateTaxIdName(std::string_view kind, std::string_view taxId,
                                              std::uint32_t record);

// The question of a duplicate tax id, for the party named `name`.
std::string duplicateTaxIdQuestion(std::string_view kind, std::string_view name);

// The trimmed name of the first party of `table`, walked in record order
// whatever its order, filter and scope, whose trimmed NIF is the trimmed
// `taxId`; the table's position is put back. Nothing when there is none.
std::optional<std::string> occasionalTaxIdOwner(data::JSERVER& table, std::string_view taxId);

// The town and province of the postal-code script's reply: exactly two
// pieces separated by "·" (a line end after it left out); any other reply
// gives nothing.
std::optional<std::pair<std::string, std::string>> postalCodeReply(std::string_view reply);

// True when the trimmed account differs from the trimmed CUENTA stored at
// `record` (an existing party); the table is left on that record.
bool partyAccountChanged(std::string_view kind, std::uint32_t record, std::string_view account);
std::string accountChangeQuestion(std::string_view kind);

// Writes the party of the form: into `record`, or into a new record with the
// table's next NUMERO for 0, the account `account` (the one the checks
// settled). Writes the party's fields (CONTACTOS as given; the customer's
// post-office box is cut to the supplier's four characters for suppliers),
// the advance account (padded to the account digits and added to the chart
// as "ANTICIPO <name>" when missing; an empty field clears it), the account
// in the chart (added when missing) with the party's name in upper case and
// the due-date defaults. When the account of an existing party changed, every
// invoice of the party (issued for customers, received for suppliers) takes
// the new account and has its journal entry written again, inside the wait
// window "Cambiando la cuenta en las facturas ...". The caller holds the
// company write lock.
struct PartySaved {
    std::uint32_t record = 0;
    int number = 0;
};
PartySaved GRABAPARTE(std::string_view kind, std::uint32_t record, const PartyForm& form,
                      std::string_view account);

}  // namespace vyr::parties
