/*
 * Finds one party's invoices whose total account is a given advance account, and adds up what the
 * chosen ones moved on that account. invoiceAdvances gives the list, and the entries chosen from
 * it go to advancesOnAccount, directly or through customerCompensation for issued invoices.
 * Accounts pass through padded() before they are compared or looked up, so both sides have the
 * same form.
 */
#include "invoicing/invoice_advances.h"

#include <algorithm>
#include <cmath>

#include "accounting/document_numbering.h"
#include "accounting/entry_services.h"
#include "common/amount_texts.h"
#include "common/table_view.h"
#include "core/globals.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

std::string padded(std::string_view account) {
    return core::XCUENTA(std::string(runtime::alltrim(account)));
}

// The invoices of `table` whose party (`partyOf`) is `party` and whose total
// account is `account`.
template <class Table, class PartyOf, class NumberText>
std::vector<InvoiceAdvance> advancesIn(Table& table, double party, const std::string& account,
                                       PartyOf partyOf, NumberText numberText) {
    std::vector<InvoiceAdvance> out;
    common::TableView view(table);
    view.select(data::orders::facturas::kTercero);
    // A filter left on the table would hide invoices from the search.
    view.clearFilter();
    if (!table.SEEK(runtime::Value(party))) return out;
    // The order keeps a party's invoices together, so the first one of another party ends the
    // walk. The account is tested on each invoice, and a mismatch only skips that one.
    for (; !table.EOF_() && partyOf(table) == party; table.SKIP(1)) {
        if (padded(table.TOCUENTA()) != account) continue;
        out.push_back(
            {table.FECHA(), table.NUMERO(), numberText(table), common::PNUMERO(table.TOTAL())});
    }
    return out;
}

}  // namespace

std::optional<std::vector<InvoiceAdvance>> invoiceAdvances(std::string_view kind, double party,
                                                           std::string_view advanceAccount) {
    // No value means there is no advance account; an empty list means there is one but no invoice
    // uses it.
    if (runtime::isBlankText(advanceAccount)) return std::nullopt;
    const std::string account = padded(advanceAccount);
    const settings::RPARAMETROS& company = settings::companySettings();
    std::vector<InvoiceAdvance> out;
    if (kind == "E") {
        out = advancesIn(
            data::companyTable<data::FEMITIDAS>(data::kEmitidas), party, account,
            [](data::FEMITIDAS& t) { return t.CLIENTE(); },
            [&company](data::FEMITIDAS& t) {
                return settings::PLANTEMI(company, accounting::numbering(t, t.FREGISTRO()));
            });
    } else {
        out = advancesIn(
            data::companyTable<data::FRECIBIDAS>(data::kRecibidas), party, account,
            [](data::FRECIBIDAS& t) { return t.PROVEEDOR(); },
            [&company](data::FRECIBIDAS& t) {
                return settings::PLANTREC(company, accounting::numbering(t, t.REGFECHA()));
            });
    }
    // Newest first; the stable sort keeps invoices of the same date in the order they were read.
    std::stable_sort(out.begin(), out.end(), [](const InvoiceAdvance& a, const InvoiceAdvance& b) {
        return b.date < a.date;
    });
    return out;
}

// The amounts come from IMPORTECTAASIENTO by invoice number, not from the totals shown in the
// list. With nothing chosen the sum is 0.
double advancesOnAccount(std::string_view kind, std::string_view advanceAccount,
                         const std::vector<InvoiceAdvance>& chosen) {
    const std::string account = padded(advanceAccount);
    double sum = 0;
    for (const InvoiceAdvance& advance : chosen)
        sum += accounting::IMPORTECTAASIENTO(account, kind, advance.number);
    return sum;
}

AdjustmentLine customerCompensation(std::string_view advanceAccount,
                                    const std::vector<InvoiceAdvance>& chosen) {
    AdjustmentLine line;
    line.account = padded(advanceAccount);
    // The sign is dropped after adding, so advances of opposite sign offset each other: 100 and
    // -30 give 70, not 130.
    line.amount = std::fabs(advancesOnAccount("E", advanceAccount, chosen));
    line.counterpart = "I";
    line.position = 2;
    return line;
}

}  // namespace vyr::invoicing
