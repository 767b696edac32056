/*
 * Asks for the accounts first and the dates second, stopping at the first refusal, so LEERDATOS
 * and IMPRIMIR run only on a job that has both.
 */
#include "ledger/windows/account_statement_window.h"

#include <optional>
#include <string>

#include "accounting/windows/account_filter_page.h"
#include "accounting/windows/accounting_date_range.h"
#include "core/globals.h"
#include "ledger/account_statement.h"

namespace vyr::ledger {

bool PEDIRCONFIGURACION(QWidget* owner, CUENTACORRIENTE& job) {
    const std::optional<std::string> conditions =
        accounting::EDICIONCUENTASFILTRO(owner, false, {}, true);
    if (!conditions) return false;
    // The conditions are already held in a local string, so the shared dialog result can be
    // emptied before the period dialog runs.
    core::GR_LIMPIA();
    if (!job.ELIGECUENTAS(accounting::TEXTO2FILTROCUENTAS(*conditions))) return false;
    const std::optional<ui::DateRange> range = accounting::LEEDESDEHASTACONTA(owner);
    if (!range) return false;
    job.PONFECHAS(range->from, range->to);
    return true;
}

bool UNACUENTACORRIENTE(QWidget* owner) {
    CUENTACORRIENTE job(owner);
    if (!PEDIRCONFIGURACION(owner, job) || !job.LEERDATOS()) return false;
    job.IMPRIMIR();
    return true;
}

}  // namespace vyr::ledger
