/*
 * Stores payment defaults on a ledger account, either directly or after a yes/no question. The
 * asking function reads the account first, builds a text that spells out the values, and hands the
 * same terms on to the saving function once the user agrees. The saving function looks the account
 * up again under the company lock instead of relying on the record number found before the
 * question. Both answer true only when the write went through.
 */
#include "accounting/account_payment_terms.h"

#include <cstdint>

#include "accounting/account_code.h"
#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "common/table_view.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/table_numbers.h"
#include "runtime/text.h"
#include "runtime/value.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

bool saveAccountPaymentTerms(std::string_view account, const AccountPaymentTerms& terms) {
    // Another instance may be editing the chart: the defaults go in under
    // the company lock.
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    // The chart is shared with the window that asked (a list or an editor
    // on its own record, in its own order): both are put back.
    auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    // Declared after the lock and so destroyed before it: the chart goes back to its place while
    // the lock is still held, on the early returns below as well.
    const common::TableView kept(accounts);
    const auto record = std::uint32_t(LEECUENTA(account, 1).asNumber());
    if (record == 0) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("La cuenta %1 no existe"), account));
        return false;
    }
    if (!core::writableOrTell(accounts)) return false;
    // The GOTO comes after the checks and before the setters, which work on the record the table
    // stands on.
    accounts.GOTO(record);
    accounts.PENTIDAD(terms.entity);
    accounts.PDIRECTO(terms.immediate);
    accounts.PTIPO(terms.type);
    return core::commitOrTell(accounts);
}

bool offerAccountPaymentTerms(const std::string& account, std::optional<bool> payment,
                              const AccountPaymentTerms& terms, const std::string& typeName) {
    using core::TRADUCE_;
    // {record, CUENTA, TEXTO, ...}; record 0 when the chart has no such
    // account.
    const runtime::Array chart = LEECUENTA(account);
    const auto record = static_cast<std::uint32_t>(chart.at(0).asNumber());
    if (record == 0) return false;
    // An unset `payment` covers both directions. The word goes into three lines of the question:
    // with false, entity 0 and `immediate` set, the first two read "Entidad de cobro ninguna" and
    // "Con cobro inmediato".
    const std::string word = !payment   ? TRADUCE_("cobro/pago")
                             : *payment ? TRADUCE_("pago")
                                        : TRADUCE_("cobro");
    const std::string entity =
        terms.entity == 0 ? TRADUCE_("ninguna")
                          : common::NOMBREBANCO(static_cast<int>(terms.entity),
                                                data::companyTable<data::FBANCOS>(data::kBancos));
    const std::string question =
        TRADUCE_("Ponemos en la cuenta :") + " " +
        settings::FCUENTA(settings::companySettings(), chart.at(1).asString()) + " " +
        std::string(runtime::alltrim(chart.at(2).asString())) + "\r\n" +
        TRADUCE_("como valores por defecto en las nuevos vencimientos que se generen :") + "\r\n" +
        "     " + TRADUCE_("Entidad de") + " " + word + " " + entity + "\r\n" + "     " +
        TRADUCE_(terms.immediate ? "Con" : "Sin") + " " + word + TRADUCE_(" inmediato") + "\r\n" +
        "     " + TRADUCE_("Tipo de") + " " + word + " : " + typeName + "\r\n\r\n" +
        TRADUCE_("¿ Es correcto ?") + " ";
    if (!core::PREGUNTA(question)) return false;
    return saveAccountPaymentTerms(account, terms);
}

}  // namespace vyr::accounting
