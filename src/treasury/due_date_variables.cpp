/*
 * Answers a print variable by finding its due date afresh in the set on each call, then formatting
 * the field asked for. No position is remembered between calls.
 */
#include "treasury/due_date_variables.h"

#include "common/amount_texts.h"
#include "common/amount_words.h"
#include "core/globals.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/payment_terms.h"
#include "ui/desformatea.h"

namespace vyr::treasury {

namespace {

// Deleted due dates and those on another account do not use up a position: if only the second and
// fourth entries qualify, n = 2 gives the fourth. An n below 1 never equals the count, so it ends
// in nullptr like one past the last.
const accounting::DueDate* ownDueDate(const accounting::CLVTOS& set, int n) {
    const std::string own = core::XCUENTA(std::string(runtime::alltrim(set.cuentaDevengo())));
    int seen = 0;
    for (const accounting::DueDate& d : set.vencimientos()) {
        if (d.borrado) continue;
        const std::string account(runtime::alltrim(d.CUENTA));
        if (!account.empty() && core::XCUENTA(account) != own) continue;
        if (++seen == n) return &d;
    }
    return nullptr;
}

}  // namespace

std::string FMVAR(const accounting::CLVTOS& set, int n, std::string_view name) {
    const accounting::DueDate* d = ownDueDate(set, n);
    if (!d) return {};
    if (name == "IMPORTE") return common::PNUMERO(d->IMPORTE);
    if (name == "CIMPORTE")
        return common::NUMEROENLETRAS(d->IMPORTE, settings::companySettings().ENEUROS);
    if (name == "FECHA") return ui::dateText(d->FECHA);
    if (name == "TIPOVTO") return std::string(runtime::rtrim(LEETIPOVTO(d->PTIPO).TEXTO));
    return {};
}

}  // namespace vyr::treasury
