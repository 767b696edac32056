/*
 * Finds where account codes are in use, through one walk over settings and tables that callers can
 * use directly and that also answers for a single code. The walk hands each code to a callback
 * with a function that makes the reason text, so texts are translated and names read only when the
 * callback asks. That function may read the record the table stands on, so it must be called
 * before the callback returns. The single-code question seeks the journal, customers and suppliers
 * by account and falls back on the walk when none of them answers.
 */
#include "accounting/account_use.h"

#include "accounting/journal_codes.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

using Use = std::function<void(const std::string&, const std::function<std::string()>&)>;

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

// Keeps the pointer and not a copy of the text, so pass a string literal or something else that
// outlives the returned function.
std::function<std::string()> fixed(const char* reason) {
    return [reason] { return core::TRADUCE_(reason); };
}

// The visitor must leave the table's position and order alone, as SKIP goes on from wherever the
// table stands. The walk ends past the last record.
template <class Table>
void walk(Table& table, const std::function<void(Table&)>& visit) {
    table.SETORDER(data::orders::kRecordOrder);
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) visit(table);
}

// A party's adjustment lines (lines of CONTACTOS beginning with "I", fields
// separated by "·") name their account in the first field after the "I".
template <class Party>
void partyAccounts(Party& party, const char* label, const Use& use) {
    auto reason = [&party, label] { return core::TRADUCE_(label) + " " + trimmed(party.NOMBRE()); };
    // The first field still has its leading letter here: "I4300001" goes on as "4300001".
    for (const std::vector<std::string>& fields : data::LEECONTACTOSCNF(party.CONTACTOS())) {
        use(trimmed(fields[0].substr(1)), reason);
    }
    use(trimmed(party.CUENTA()), reason);
}

}  // namespace

// Unset accounts are passed on as empty strings, and a code is passed again for each place that
// names it, so the callback has to cope with blanks and repeats.
void forEachUsedAccount(const Use& use, bool withJournal) {
    const settings::RPARAMETROS& company = settings::companySettings();
    for (const std::string* code :
         {&company.PTEAPLIC, &company.IVADEBE, &company.IVAHABER, &company.PYG, &company.DIFCAMBIO,
          &company.IRPFCUENTA, &company.CLVARIOS, &company.CLOCASIONALES, &company.PRVARIOS,
          &company.PROCASIONALES}) {
        use(trimmed(*code), fixed("en los parámetros de la empresa"));
    }
    walk<data::FBANCOS>(data::companyTable<data::FBANCOS>(data::kBancos), [&](data::FBANCOS& t) {
        use(trimmed(t.CUENTA()),
            [&t] { return core::TRADUCE_("por el banco") + " " + trimmed(t.NOMBRE()); });
    });
    walk<data::FCLIENTES>(data::companyTable<data::FCLIENTES>(data::kClientes),
                          [&](data::FCLIENTES& t) { partyAccounts(t, "por el cliente", use); });
    if (withJournal) {
        walk<data::FDIARIO>(
            data::companyTable<data::FDIARIO>(data::kDiario),
            [&](data::FDIARIO& t) { use(trimmed(t.CUENTA()), fixed("en el diario")); });
    }
    walk<data::FIVA>(data::companyTable<data::FIVA>(data::kTiposIva), [&](data::FIVA& t) {
        use(trimmed(t.CTA_IVA()), fixed("por un tipo de IVA"));
        use(trimmed(t.CTA_IVA_RE()), fixed("por un tipo de IVA"));
    });
    walk<data::FOPERACIONES>(data::companyTable<data::FOPERACIONES>(data::kTiposOperacion),
                             [&](data::FOPERACIONES& t) {
                                 use(trimmed(t.CUENTA()), fixed("por un tipo de operación"));
                             });
    walk<data::FPROVEEDORES>(
        data::companyTable<data::FPROVEEDORES>(data::kProveedores),
        [&](data::FPROVEEDORES& t) { partyAccounts(t, "por el proveedor", use); });
}

std::optional<std::string> accountUseReason(const std::string& code) {
    const std::string wanted = trimmed(code);
    // A blank code would otherwise equal the first unset account field the walk passes on, and be
    // reported as in use.
    if (wanted.empty()) return std::nullopt;
    // The indexed places first, as they answer at once for most accounts.
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kCuenta);
    if (journal.SEEK(runtime::Value(wanted))) return core::TRADUCE_("en el diario");
    auto& customers =
        data::companyTable<data::FCLIENTES>(data::kClientes, data::orders::terceros::kCuenta);
    // The record found counts only if its trimmed account equals the whole code; otherwise the
    // search goes on to the next place.
    if (customers.SEEK(runtime::Value(wanted)) && trimmed(customers.CUENTA()) == wanted) {
        return core::TRADUCE_("por el cliente") + " " + trimmed(customers.NOMBRE());
    }
    auto& suppliers =
        data::companyTable<data::FPROVEEDORES>(data::kProveedores, data::orders::terceros::kCuenta);
    if (suppliers.SEEK(runtime::Value(wanted)) && trimmed(suppliers.CUENTA()) == wanted) {
        return core::TRADUCE_("por el proveedor") + " " + trimmed(suppliers.NOMBRE());
    }
    std::optional<std::string> found;
    // The walk cannot be stopped early, so the first match is kept and later ones are ignored.
    // Customers and suppliers are read again because the seeks above do not cover their adjustment
    // lines.
    forEachUsedAccount(
        [&](const std::string& used, const std::function<std::string()>& reason) {
            if (!found && used == wanted) found = reason();
        },
        false);
    return found;
}

}  // namespace vyr::accounting
