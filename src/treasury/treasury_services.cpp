/*
 * Fills the function slots that the accounting, bank and receipt layers declare, so that they can
 * reach the treasury's payment lines, balances, rules and settlements without depending on it. The
 * functions put there capture nothing and build or look up what they need when called, so
 * installing again assigns the same ones. The only state kept here is the pending due-date list:
 * PENDIENTE and MENU read it through pendingDueDates, RELEER refreshes it and CERRAR drops it.
 */
#include "treasury/treasury_services.h"

#include <memory>

#include "accounting/due_date_services.h"
#include "accounting/posting_services.h"
#include "accounting/source_documents.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "parties/clgenrecibos.h"
#include "treasury/bank_balances.h"
#include "treasury/bank_movements.h"
#include "treasury/bank_settlements.h"
#include "treasury/bank_transfers.h"
#include "treasury/banks.h"
#include "treasury/due_date_functions.h"
#include "treasury/due_date_rules.h"
#include "treasury/payment_lines.h"
#include "treasury/payment_terms.h"

namespace vyr::treasury {

namespace {

// A null pointer means that no reading is held. The pointer itself is returned by reference, so
// that callers can fill, replace or reset it.
std::unique_ptr<LISTAVTOS>& pendingList() {
    static std::unique_ptr<LISTAVTOS> list;
    return list;
}

}  // namespace

// The reference is good until CERRAR resets the list; do not keep it beyond that.
LISTAVTOS& pendingDueDates() {
    auto& list = pendingList();
    if (!list) list = std::make_unique<LISTAVTOS>();
    return *list;
}

void installTreasury() {
    accounting::PostingServices& posting = accounting::postingServices();
    posting.paymentEntryLines = [](double bank, double number, const std::string& account) {
        return LISTAPAGOS(bank, number).ASIENTO(account);
    };
    posting.firstPaymentAccount = [](double bank, double number) {
        const LISTAPAGOS lines(bank, number);
        return lines.NUMPAGOS() > 0 ? lines.line(1).DIRSUBCTA : std::string();
    };
    posting.automaticDescription = [](double bank, double number, int autoText) {
        return LISTAPAGOS(bank, number).MIRADESCRIPCION(autoText);
    };
    bankSettlementServices() = {writeImmediatePayment, writeCompensation};
    bankEntityHooks().REHACERTRASFERENCIAS = [] { REHACERTRASFERENCIAS(); };
    bankEntityHooks().RECSALDOTODOSBANCOS = [] { RECSALDOTODOSBANCOS(true); };
    accounting::SourceDocumentServices& documents = accounting::sourceDocumentServices();
    // Deletes the movement the shared table stands on, so the caller must have positioned it; at
    // end of file nothing is deleted and the answer is false.
    documents.BORRA1REGISTROMB = [](platform::WindowHandle) {
        auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
        if (movements.EOF_()) return false;
        return BORRA1REGISTROMB(movements.NUMERO(), true, true);
    };
    documents.RECALCULASALDOBANCO = [](double bank) {
        RECALCULASALDOBANCO(BalanceStart::FromFirst, bank);
    };

    accounting::DueDateServices& dueDates = accounting::dueDateServices();
    dueDates.VTOAUTOMATICO2FECHA = [](const std::string& rule, runtime::Date base) {
        return VTOAUTOMATICO2FECHA(rule, base);
    };
    dueDates.LEETIPOVTOCTA = [](const std::string& account) {
        return LEETIPOVTOCTA(account).ESTADO;
    };
    dueDates.VTOS_DESCRIPCION = [](double number, const std::string& account) {
        return VTOS_DESCRIPCION(number, account);
    };
    dueDates.PENDIENTE = [](const std::string& account, bool reversed) {
        return pendingDueDates().PENDIENTE(account, reversed);
    };
    dueDates.MENU = [](const std::string& account, bool reversed) {
        runtime::Array menu;
        for (std::string& item : pendingDueDates().MENU(account, reversed))
            menu.emplace_back(std::move(item));
        return menu;
    };
    // A direct payment goes before a compensation: a due date with both set is only paid through
    // PIDIRECTO, and one with neither is left as it is.
    dueDates.LIQUIDAVENCIMIENTO = [](const accounting::DueDate& d) {
        if (d.SIPAGODIRECTO) {
            PIDIRECTO(d.NUMERO, d.PENTIDAD);
        } else if (!d.CUENTACOMPENSACION.empty()) {
            PICOMPENSACION(d.NUMERO, d.CUENTACOMPENSACION);
        }
    };
    dueDates.UNMOVBANCO = [](double number) { postMovementEntry(number); };
    // A held list is read again in place, which keeps references to it good; without one a new
    // list is built.
    dueDates.RELEER = [] {
        if (pendingList()) {
            pendingList()->RELEER();
        } else {
            pendingList() = std::make_unique<LISTAVTOS>();
        }
    };
    dueDates.CERRAR = [] { pendingList().reset(); };

    // The receipts get the same two functions as the due-date services above, so both layers work
    // out dates by one rule; only the parameter types differ.
    parties::ReceiptInvoiceServices& receipts = parties::receiptInvoiceServices();
    receipts.LEETIPOVTOCTA = [](std::string_view account) { return LEETIPOVTOCTA(account).ESTADO; };
    receipts.VTOAUTOMATICO2FECHA = [](std::string_view rule, runtime::Date base) {
        return VTOAUTOMATICO2FECHA(rule, base);
    };
}

}  // namespace vyr::treasury
