/*
 * Describes a due date's origin document for the lists. An installed describer takes every
 * request; without one, kind "B" is looked up among the bank movements and other kinds are
 * answered from DAMETRFX, leaving account and notes empty.
 */
#include "treasury/origin_describer.h"

#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "treasury/banks.h"
#include "treasury/due_date_functions.h"
#include "ui/desformatea.h"

namespace vyr::treasury {

// Hands out a reference to the single stored function, so assigning to the result installs a
// describer for later calls.
std::function<OriginText(std::string_view kind, double number)>& originDescriber() {
    static std::function<OriginText(std::string_view, double)> describer;
    return describer;
}

OriginText describeOrigin(std::string_view kind, double number) {
    if (const auto& describe = originDescriber()) return describe(kind, number);
    using core::TRADUCE_;
    OriginText d;
    if (kind == "B") {
        auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
        // The number search needs its own index order, so the caller's order is kept here and put
        // back before returning.
        const int order = movements.INDEXORD();
        movements.SETORDER(data::orders::mov_bancos::kNumero);
        if (movements.SEEK(runtime::Value(number))) {
            d.kind = TRADUCE_(movements.BANCO() == kRemittanceEntity ? "Remesa" : "Mov.Banco");
            d.number = ui::dateText(movements.FECHA());
            d.text = std::string(runtime::rtrim(movements.TEXTO()));
            d.date = movements.FECHA();
            d.found = true;
        } else {
            d.kind = TRADUCE_("Mov.Banco");
        }
        movements.SETORDER(order);
        return d;
    }
    const DueDateOwner owner = DAMETRFX(kind, number);
    d.kind = TRADUCE_(kind == "E" ? "Emitida" : kind == "R" ? "Recibida" : "Extra");
    d.number = std::string(runtime::alltrim(owner.reference));
    d.text = std::string(runtime::rtrim(owner.text));
    d.date = owner.date;
    // An owner without a reference counts as not found, though its kind text is filled.
    d.found = !owner.reference.empty();
    return d;
}

}  // namespace vyr::treasury
