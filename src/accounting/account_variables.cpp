/*
 * Gathers the codes of the account groups and of the chart into one list, each marked as group or
 * account.
 */
#include "accounting/account_variables.h"

#include "accounting/account_groups.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::accounting {

std::vector<AccountVariable> accountVariables() {
    std::vector<AccountVariable> codes;
    for (const AccountGroup& group : CLAPCUENTAS().ALISTA)
        codes.push_back({true, std::string(runtime::alltrim(group.prefix))});
    auto& chart = data::companyTable<data::FCUENTAS>(data::kCuentas);
    // Taken before the order changes and recovered after the walk, which leaves the shared chart
    // past its last record.
    data::MARCAPOSICION saved(&chart);
    chart.SETORDER(data::orders::cuentas::kCuenta);
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP(1))
        codes.push_back({false, std::string(runtime::rtrim(chart.CUENTA()))});
    saved.RECUPERA();
    return codes;
}

}  // namespace vyr::accounting
