#include "treasury/treasury_services.h"

#include <memory>

#include "accounting/due_date_services.h"
#include "parties/clgenrecibos.h"
#include "treasury/due_date_functions.h"
#include "treasury/due_date_rules.h"
#include "treasury/payment_terms.h"

namespace vyr::treasury {

namespace {

// The pending due dates the account lists ask about, read on first use and
// again on RELEER.
std::unique_ptr<LISTAVTOS>& pendingList() {
    static std::unique_ptr<LISTAVTOS> list;
    return list;
}

LISTAVTOS& pending() {
    auto& list = pendingList();
    if (!list) list = std::make_unique<LISTAVTOS>();
    return *list;
}

}  // namespace

void installTreasury() {
    accounting::DueDateServices& dueDates = accounting::dueDateServices();
    dueDates.VTOAUTOMATICO2FECHA = [](const std::string& rule, runtime::Date base) {
        return VTOAUTOMATICO2FECHA(rule, base);
    };
    dueDates.PENDIENTE = [](const std::string& account, bool reversed) {
        return pending().PENDIENTE(account, reversed);
    };
    dueDates.RELEER = [] {
        if (pendingList()) pendingList()->RELEER();
    };

    parties::ReceiptInvoiceServices& receipts = parties::receiptInvoiceServices();
    receipts.LEETIPOVTOCTA = [](std::string_view account) { return LEETIPOVTOCTA(account).ESTADO; };
    receipts.VTOAUTOMATICO2FECHA = [](std::string_view rule, runtime::Date base) {
        return VTOAUTOMATICO2FECHA(rule, base);
    };
}

}  // namespace vyr::treasury
