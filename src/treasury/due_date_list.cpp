/*
 * Builds what a due-date tab shows: column definitions on one side, rows of eight texts on the
 * other. The two are tied by position alone, so a column added, removed or moved in one must
 * change in the other. Each live due date is turned into a row by splitting its amount by sign and
 * choosing its account, entity and term texts.
 */
#include "treasury/due_date_list.h"

#include <cmath>

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/table_numbers.h"
#include "runtime/text.h"
#include "treasury/payment_terms.h"
#include "ui/desformatea.h"

namespace vyr::treasury {

namespace {

// A PENTIDAD equal to this value leaves the payment-term column blank, although the entity name is
// still looked up.
constexpr double kRemittances = -3;

std::string pendingText(const accounting::DueDate& d) {
    using core::TRADUCE_;
    // Tested first, because a zero amount with nothing pending would otherwise read as paid.
    if (common::ESCERO3(d.IMPORTE)) return {};
    const double pending = d.PENDIENTE();
    if (common::ESCERO3(pending))
        return "* " + TRADUCE_(d.IMPORTE > 0 ? "cobrado" : "pagado") + " *";
    if (pending > 0) return common::PNUMERO(pending);
    // A negative pending amount loses its sign and gains brackets: -25 shows as the text of 25
    // between "(" and ")".
    return "(" + common::PNUMERO(std::fabs(pending)) + ")";
}

}  // namespace

std::string ROTULOCUENTA(std::string_view kind) {
    const char* word = kind == "E"   ? "cliente"
                       : kind == "R" ? "proveedor"
                       : kind == "X" ? "apunte"
                                     : "";
    // The test on the first character keeps a kind without a word from showing as "<>".
    return *word ? "<" + core::TRADUCE_(word) + ">" : std::string();
}

std::vector<DueDateListColumn> dueDateListColumns() {
    using core::TRADUCE_;
    return {{TRADUCE_("Fecha"), 8, 0},
            {TRADUCE_("Total a cobrar"), 9, 1},
            {TRADUCE_("Total a pagar"), 9, 1},
            {TRADUCE_("Pendiente"), 9, 1},
            {TRADUCE_("Cuenta pago"), 9, 2},
            {TRADUCE_("Entidad pago"), 10, 0},
            {TRADUCE_("PI"), 3, 2},
            {TRADUCE_("Forma"), 6, 0}};
}

std::vector<std::array<std::string, 8>> dueDateListRows(const accounting::CLVTOS& set) {
    std::vector<std::array<std::string, 8>> rows;
    if (set.NUMVENCIMIENTOS() == 0) return rows;
    const TIPOVTOS terms("X");
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    const std::string blank(10, ' ');
    const std::string_view own = runtime::alltrim(set.cuentaDevengo());
    for (const accounting::DueDate& d : set.vencimientos()) {
        if (d.borrado) continue;
        const std::string amount = common::PNUMERO(std::fabs(d.IMPORTE));
        const std::string_view account = runtime::alltrim(d.CUENTA);
        const bool compensated = !d.CUENTACOMPENSACION.empty();
        std::string entity;
        // A compensation account takes precedence over the paying entity, and also blanks the
        // payment term below.
        if (compensated) {
            entity = d.CUENTACOMPENSACION;
        } else if (d.PENTIDAD != 0) {
            entity = common::NOMBREBANCO(static_cast<int>(d.PENTIDAD), banks);
        }
        // An IMPORTE of 120 fills the "Total a cobrar" text and leaves ten blanks in "Total a
        // pagar"; -120 does the reverse, as 120 without sign.
        rows.push_back(
            {ui::dateText(d.FECHA), d.IMPORTE > 0 ? amount : blank, d.IMPORTE > 0 ? blank : amount,
             pendingText(d),
             account.empty() || account == own ? ROTULOCUENTA(set.kind()) : std::string(account),
             entity, d.SIPAGODIRECTO ? core::TRADUCE_("SI") : std::string(),
             compensated || d.PENTIDAD == kRemittances ? std::string() : terms.ROTULO(d.PTIPO)});
    }
    return rows;
}

}  // namespace vyr::treasury
