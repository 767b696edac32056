#include "accounting/account_payment_terms.h"

#include <cstdint>

#include "accounting/account_code.h"
#include "common/bulk_write_guard.h"
#include "common/table_view.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/table_numbers.h"

namespace vyr::accounting {

bool saveAccountPaymentTerms(std::string_view account, const AccountPaymentTerms& terms) {
    // Another instance may be editing the chart: the defaults go in under
    // the company lock.
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    // The chart is shared with the window that asked (a list or an editor
    // on its own record, in its own order): both are put back.
    auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    const common::TableView kept(accounts);
    const auto record = std::uint32_t(LEECUENTA(account, 1).asNumber());
    if (record == 0) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("La cuenta %1 no existe"), account));
        return false;
    }
    if (!core::writableOrTell(accounts)) return false;
    accounts.GOTO(record);
    accounts.PENTIDAD(terms.entity);
    accounts.PDIRECTO(terms.immediate);
    accounts.PTIPO(terms.type);
    return core::commitOrTell(accounts);
}

}  // namespace vyr::accounting
