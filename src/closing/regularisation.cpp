/*
 * Cancels the balances of the income and expense accounts, from the start of the accounting period
 * to the closing date, against the profit and loss account. That account is checked first; then
 * one walk over the journal gathers the balance of each account and their total, and the
 * cancelling lines go to writeGeneratedEntry as a movement of kind "R".
 */
#include "closing/regularisation.h"

#include <cmath>
#include <string>

#include "accounting/account_code.h"
#include "accounting/account_filter.h"
#include "accounting/setting_accounts.h"
#include "closing/account_balances.h"
#include "closing/cierrecontable.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::closing {

bool REGULINGRESOSGASTOS(platform::WindowHandle, runtime::Date fecha) {
    auto& company = settings::companySettings();
    const std::optional<std::string> result =
        accounting::requireSettingAccount(accounting::AccountSetting::PerdidasGanancias);
    if (!result) return false;
    const std::string& pyg = *result;
    if (!accounting::EXISTECUENTA(pyg)) {
        core::MUESTRAERROR(core::TRADUCE_("No existe la cuenta de Pérdidas y Ganancias") + " " +
                           company.PYG + "\r\n" +
                           core::TRADUCE_("Se indica en \"Otros\", \"Parámetros de empresa\", "
                                          "página \"Cuentas\", y ha de existir en el plan "
                                          "de cuentas"));
        return false;
    }
    const runtime::Date inicio = company.LEEPERIODOSCONTABLES(fecha).inicio;
    const accounting::AccountFilter filter =
        accounting::CREAFILTROIG(company.GGASTOS + "," + company.GINGRESOS);
    AccountBalances balances;
    ChartNames names;
    std::int64_t total = 0;
    walkPeriod(inicio, fecha, [&](data::FDIARIO& journal) {
        const std::string tipo = journal.TPASIENTO();
        // Kind "R" is what this function writes, so running it again still sees the full balances:
        // expenses of 600 with an earlier -600 would otherwise add up to 0.
        if (tipo == "Z" || tipo == "R") return true;
        const std::string account(runtime::rtrim(journal.CUENTA()));
        if (account.empty() || !accounting::SIENFILTRO(filter, account)) return true;
        const std::optional<std::string>& name = names.find(account);
        // An account without a name stays out of both the balances and the total, so the two keep
        // matching.
        if (!name) return true;
        const double amount = journal.IMPORTE();
        balances.add(account, *name, amount);
        total += std::llround(amount * 100.0);
        return true;
    });
    // Expenses of 600.00 and income of -1000.00 give a total of -40000 cents, so this account gets
    // 40000 and the balances add up to zero.
    balances.set(pyg, *names.find(pyg), -total);
    balances.writeScratch();

    accounting::ExtraGenerado extra;
    extra.fecha = fecha;
    extra.tipo = "R";
    extra.texto = core::TRADUCE_("REGUL. DE INGRESOS Y GASTOS");
    extra.lineas = balances.cancellingLines();
    std::string informe;
    const bool written = writeGeneratedEntry(extra, extra.texto, informe);
    // No order, scope or position of the walk stays on the company's tables.
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
    if (!written) return false;
    core::MENSAJE(informe);
    return true;
}

}  // namespace vyr::closing
