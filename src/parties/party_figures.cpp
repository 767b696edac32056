/*
 * Works out the amounts that a party list shows beside its stored fields. PendingDueDates reads
 * the due dates in one pass and groups them by normalised account; PartyFigures creates that list
 * and the balance cache when first needed and answers from them until drop(). Supplier figures
 * mostly have their sign turned, so that both kinds of list read alike. The gross and net totals
 * take another path: they are added from the invoices straight into fields of the list table.
 */
#include "parties/party_figures.h"

#include <memory>

#include "accounting/posting_services.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "core/globals.h"
#include "data/company_tables.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

// Any kind other than "E" and "R", a blank one included, is shown as "Ext".
std::string documentKindName(const std::string& kind) {
    if (kind == "E") return "Emi";
    if (kind == "R") return "Rec";
    return "Ext";
}

}  // namespace

// Storing and looking up both go through here, so they always agree. With 8 digits, "4300001"
// becomes "43000010" followed by four spaces.
std::string PendingDueDates::key(std::string_view account) {
    return runtime::padr(core::XCUENTA(std::string(runtime::alltrim(account))), 12);
}

PendingDueDates::PendingDueDates() {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    data::MARCAPOSICION position(&dueDates);
    // Rows are appended in the order of this walk, so each account's list is in date order without
    // any sorting.
    dueDates.SETORDER(data::orders::vencimientos::kFecha);
    // Drops exact zeros only; negative pending amounts stay and lower the sums.
    dueDates.SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("PENDIENTE").asNumber() != 0; },
                       "PENDIENTE#0.00");
    for (dueDates.GOTOP(); !dueDates.EOF_(); dueDates.SKIP(1)) {
        std::string account = dueDates.FIELDGET("CUENTA").asString();
        if (runtime::isBlankText(account)) account = dueDates.FIELDGET("CUENTADEF").asString();
        byAccount_[key(account)].push_back(Row{dueDates.NUMERO(), dueDates.TIPO(),
                                               dueDates.TPNUMERO(), dueDates.FECHA(),
                                               dueDates.PENDIENTE()});
    }
    position.RECUPERA();
}

const std::vector<PendingDueDates::Row>& PendingDueDates::rows(std::string_view account) const {
    // A shared empty list lets the function return a reference even for an unknown account.
    // References to found rows last only as long as this object, which PartyFigures::drop()
    // destroys.
    static const std::vector<Row> none;
    const auto found = byAccount_.find(key(account));
    return found == byAccount_.end() ? none : found->second;
}

double PendingDueDates::sum(std::string_view account, bool negate) const {
    double total = 0;
    for (const Row& row : rows(account)) total += row.pending;
    return negate ? -total : total;
}

runtime::Array PendingDueDates::menu(std::string_view account, bool negate) const {
    const std::vector<Row>& list = rows(account);
    if (list.empty()) return {};
    runtime::Array items{runtime::Value("%Pendiente")};
    for (const Row& row : list) {
        // A row of kind "E" with document 12 and number 3 ends in "Emi 12 / 3". The casts cut the
        // stored doubles to whole numbers.
        items.push_back(runtime::Value(common::PNUMERO(negate ? -row.pending : row.pending) + "  " +
                                       row.date.text(true) + "  " + documentKindName(row.kind) +
                                       " " + std::to_string(long(row.document)) + " / " +
                                       std::to_string(long(row.number))));
    }
    return items;
}

PendingDueDates& PartyFigures::pending() {
    if (!pending_) pending_ = std::make_unique<PendingDueDates>();
    return *pending_;
}

double PartyFigures::PENDIENTE(std::string_view account) {
    // Tested before pending() is called, since afterwards the list always exists. If
    // PENDIENTEFILTRO created the list first, the flag is not set here.
    if (!pending_) pendingShown_ = true;
    return pending().sum(account, !side_.customer);
}

std::string PartyFigures::CPENDIENTE(std::string_view account) {
    const double amount = PENDIENTE(account);
    return common::ESCERO3(amount) ? std::string() : common::PNUMERO(amount);
}

void PartyFigures::PENDIENTEFILTRO(runtime::Array& target, std::string_view account, bool sum,
                                   bool each) {
    // Makes room for the total even when the account has no rows, while a total already there is
    // added to. Rows of 100 and 50 with both flags give {150, 100, 50} for a customer and {-150,
    // -100, -50} for a supplier.
    if (sum && target.empty()) target.emplace_back(0.0);
    for (const PendingDueDates::Row& row : pending().rows(account)) {
        const double amount = side_.customer ? row.pending : -row.pending;
        if (sum) target[0] = target[0].asNumber() + amount;
        if (each) target.emplace_back(amount);
    }
}

double PartyFigures::SALDO(std::string_view account) {
    if (!balances_) balances_ = std::make_unique<accounting::CLSALDOCUENTAS>();
    const double balance = balances_->DAMESALDO(account);
    return side_.customer ? balance : -balance;
}

double PartyFigures::SALDOANTICIPOS(std::string_view advances) {
    if (runtime::isBlankText(advances)) return 0;
    if (!balances_) balances_ = std::make_unique<accounting::CLSALDOCUENTAS>();
    // Shares the balance cache with SALDO, but the sign is not turned for suppliers.
    return balances_->DAMESALDO(advances);
}

runtime::Array PartyFigures::pendingMenu(std::string_view account) {
    if (!pendingShown_) return {};
    // The lines show the amounts as stored, also for suppliers, whose PENDIENTE has the opposite
    // sign.
    return pending().menu(account, false);
}

void PartyFigures::DETBRUTONETO(data::JSERVER& list) {
    SIDETBRUTONETO = true;
    auto& invoices = data::companyTable<data::JSERVER>(side_.invoicesTable);
    data::MARCAPOSICION position(&list);
    // The same mark covers the invoice table, so one RECUPERA ends the work on both.
    position.MARCA(&invoices);
    for (list.GOTOP(); !list.EOF_(); list.SKIP(1)) {
        list.FIELDPUT("BRUTO", runtime::Value(0.0));
        list.FIELDPUT("NETO", runtime::Value(0.0));
    }
    // Set only after the zeroing pass, which walks the list in its own order; SEEK by party number
    // needs this one. Invoices of parties it does not find are left out.
    list.SETORDER(data::orders::terceros::kNumero);
    const auto& vatLines = accounting::postingServices().LEEIVAFACTURA;
    for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP(1)) {
        const double party = invoices.FIELDGET(side_.invoiceParty).asNumber();
        if (!list.SEEK(runtime::Value(party))) continue;
        const double total = invoices.FIELDGET("TOTAL").asNumber();
        double taxes = 0;
        // Without a VAT service the taxes stay 0 and the net total equals the gross.
        if (vatLines) {
            for (const accounting::VatLine& line :
                 vatLines(side_.invoiceKind, invoices.FIELDGET("NUMERO").asNumber(), true)) {
                taxes += line.IVA_TOTAL + line.RE_TOTAL;
            }
        }
        list.FIELDPUT("BRUTO", runtime::Value(list.FIELDGET("BRUTO").asNumber() + total));
        // An invoice of 126.20 with 21 of VAT and 5.20 of surcharge adds 126.20 to BRUTO and 100
        // to NETO.
        list.FIELDPUT("NETO", runtime::Value(list.FIELDGET("NETO").asNumber() + total - taxes));
    }
    position.RECUPERA();
}

// Leaves pendingShown_ and the BRUTO and NETO totals as they are, so a menu already available is
// simply built from a fresh list.
void PartyFigures::drop() {
    pending_.reset();
    balances_.reset();
}

}  // namespace vyr::parties
