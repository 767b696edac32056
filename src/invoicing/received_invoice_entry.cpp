/*
 * Helpers for entering received invoices: they look for a repeated supplier invoice and ask the
 * user about it, work out what is owed, propose a register date and build the row that compensates
 * advances. The invoice table is shared with other code, so each function that moves it does so
 * under a TableView. RECIBIDAREPETIDA builds on findReceivedDuplicate, and amountToPay reads rows
 * of the kind compensationRow makes.
 */
#include "invoicing/received_invoice_entry.h"

#include <algorithm>
#include <cmath>

#include "accounting/document_numbering.h"
#include "accounting/entry_services.h"
#include "common/amount_texts.h"
#include "common/table_view.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

data::FRECIBIDAS& invoices() { return data::companyTable<data::FRECIBIDAS>(data::kRecibidas); }

// Reads the record the table stands on, so the caller has to position it first.
std::string numberText(data::FRECIBIDAS& table) {
    return settings::PLANTREC(settings::companySettings(),
                              accounting::numbering(table, table.REGFECHA()));
}

}  // namespace

std::optional<std::uint32_t> findReceivedDuplicate(std::string_view number, double supplier,
                                                   runtime::Date date, std::uint32_t except) {
    if (runtime::isBlankText(number)) return std::nullopt;
    data::FRECIBIDAS& table = invoices();
    common::TableView view(table);
    view.select(data::orders::recibidas::kRepetida);
    view.clearFilter();
    const std::string padded = runtime::padr(number, 20);
    // The key joins the number at 20 characters, the supplier at width 5 and the date, and must
    // match the layout of the kRepetida order. The loop below compares the three fields again and
    // stops at the first record that differs.
    const std::string key = padded + runtime::str(supplier, 5) + date.dtos();
    if (!table.SEEK(runtime::Value(key))) return std::nullopt;
    // Every invoice under the key but the one being edited counts.
    for (; !table.EOF_(); table.SKIP(1)) {
        if (runtime::padr(table.PRFACTURA(), 20) != padded || table.PROVEEDOR() != supplier ||
            table.PRFECHA() != date)
            break;
        if (table.RECNO() != except) return table.RECNO();
    }
    return std::nullopt;
}

bool RECIBIDAREPETIDA(std::string_view number, double supplier, runtime::Date date,
                      std::uint32_t except) {
    const std::optional<std::uint32_t> found =
        findReceivedDuplicate(number, supplier, date, except);
    if (!found) return false;
    data::FRECIBIDAS& table = invoices();
    common::TableView view(table);
    // The search gives only a record number, so the table has to be moved there before the
    // question reads its number and total.
    table.GOTO(*found);
    const std::string twoLines = "\r\n\r\n";
    const std::string question =
        core::TRADUCE_(
            "Hay una factura del mismo proveedor, con los datos iguales de factura del "
            "proveedor, así como la fecha") +
        twoLines +
        core::_2(core::TRADUCE_("La factura es la %1 e importe : %2"), numberText(table),
                 common::PNUMERO(table.TOTAL())) +
        twoLines + core::TRADUCE_("¿ Es correcto ?");
    // A yes to the question means the invoice is accepted, hence the negation.
    return !core::PREGUNTA(question);
}

double amountToPay(double total, const std::vector<AutomaticResult>& rows) {
    // With a total of 1210 and a "P" row of -210 the result is -1210 + 210 = -1000. Rows with
    // another CONTRA leave it unchanged.
    double amount = -total;
    for (const AutomaticResult& row : rows)
        if (row.line.CONTRA == "P") amount -= row.line.IMPORTE;
    return amount;
}

runtime::Date proposedRegisterDate() {
    const settings::RPARAMETROS& company = settings::companySettings();
    if (runtime::rtrim(company.FECREGRECIBIDAS) == "H") return runtime::Date::today();
    data::FRECIBIDAS& table = invoices();
    runtime::Date date;
    {
        common::TableView view(table);
        view.select(data::orders::recibidas::kFecha);
        view.clearFilter();
        table.GOBOTTOM();
        // At the end of file after GOBOTTOM there is no invoice to take a date from.
        date = table.EOF_() ? company.FINIEJE : table.FECHA();
    }
    if (date.empty()) date = runtime::Date::fromYmd(runtime::Date::today().year(), 1, 1);
    return date;
}

AutomaticResult compensationRow(std::string_view advanceAccount,
                                const std::vector<InvoiceAdvance>& chosen) {
    const std::string account = core::XCUENTA(std::string(runtime::alltrim(advanceAccount)));
    const double sum = advancesOnAccount("R", advanceAccount, chosen);
    AutomaticResult row;
    row.line.IMPORTE = -sum;
    // Advances of 500 give IMPORTE -500 and "D"; a sum of -500 gives 500 and "H". The small margin
    // keeps rounding residue around zero on "H".
    row.line.DH = -sum < -0.00001 ? "D" : "H";
    row.line.CUENTA = account;
    // Being "G" and not "P", this row does not alter amountToPay.
    row.line.CONTRA = "G";
    row.line.IVA = true;
    row.line.DECLTERC = false;
    row.newEntry = false;
    return row;
}

}  // namespace vyr::invoicing
