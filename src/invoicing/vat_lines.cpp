/*
 * Reads the VAT lines of an invoice out of "Eriva" as row arrays, whole or weighted for cash
 * accounting. LEEIVAFACTURA turns the invoice kind into the line kind, seeks the first line and
 * walks until the kind or the number changes. LEEIVAFACTURACC takes those rows and scales them by
 * what the lookup held in PAGOSENUNPERIODO answers, so that lookup has to be installed first.
 * vatLineRecords walks the same lines but collects just their record numbers.
 */
#include "invoicing/vat_lines.h"

#include <cmath>
#include <string>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/feriva.h"
#include "data/marcaposicion.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/invoice_tables.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

runtime::Value& element(runtime::Array& row, int position) {
    return row[static_cast<std::size_t>(position - 1)];
}

}  // namespace

const runtime::Value& rowElement(const runtime::Array& row, int position) {
    return row.at(static_cast<std::size_t>(position - 1));
}

char lineKind(std::string_view invoiceKind) {
    return invoiceKind == std::string_view("E") ? kIvaRepercutido : kIvaSoportado;
}

std::vector<runtime::Array> LEEIVAFACTURA(std::string_view invoiceKind, double number,
                                          bool withNonDeductible) {
    std::vector<runtime::Array> rows;
    if (number <= 0) return rows;
    const std::string tipo(1, lineKind(invoiceKind));
    const bool wholeUnits = settings::companySettings().DECIMALES == 0;
    data::FERIVA& lines =
        data::companyTable<data::FERIVA>(data::kLineasIva, data::orders::lineas_iva::kFactura);
    // The key is the kind letter followed by the number at width 8, so issued invoice 42 is sought
    // as "R" plus 42 in eight places. When nothing matches, the loop condition fails at once and
    // the result is empty.
    lines.SEEK(runtime::Value(tipo + runtime::str(number, 8)));
    for (; !lines.EOF_() && lines.TIPO() == tipo && lines.FACTURA() == number; lines.SKIP()) {
        // Lines of older versions carry no flags: they are filled in as read.
        if (runtime::isBlankText(lines.NODEDU())) lines.NODEDU("N");
        if (runtime::isBlankText(lines.BINVERSION())) lines.BINVERSION("N");
        // The row is the record as it stands after those writes (on a
        // read-only table, its flags as stored).
        runtime::Array row = data::ADBF2ARRAY(lines);
        // The test comes after the flags are filled in, so a skipped line has had its blank
        // BINVERSION completed too.
        if (!withNonDeductible && element(row, vat_line::kNoDedu).asString() == "S") continue;
        if (wholeUnits) {
            // Truncation drops the decimals without rounding: 12.9 becomes 12 and -12.9 becomes
            // -12.
            for (int amount : {vat_line::kBase, vat_line::kIvaTotal, vat_line::kReTotal})
                element(row, amount) = runtime::Value(std::trunc(element(row, amount).asNumber()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::uint32_t> vatLineRecords(std::string_view invoiceKind, double number) {
    std::vector<std::uint32_t> records;
    if (number <= 0) return records;
    const std::string tipo(1, lineKind(invoiceKind));
    data::FERIVA& lines = data::companyTable<data::FERIVA>(data::kLineasIva);
    // Taken before SETORDER, so that RECUPERA brings back the caller's order as well as its place.
    data::MARCAPOSICION position(&lines);
    lines.SETORDER(data::orders::lineas_iva::kFactura);
    for (lines.SEEK(runtime::Value(tipo + runtime::str(number, 8)));
         !lines.EOF_() && lines.TIPO() == tipo && lines.FACTURA() == number; lines.SKIP())
        records.push_back(lines.RECNO());
    position.RECUPERA();
    return records;
}

PeriodPaymentsLookup& PAGOSENUNPERIODO() {
    // A local static returned by reference: assigning to the result installs the treasury's
    // function for all later callers.
    static PeriodPaymentsLookup lookup;
    return lookup;
}

std::vector<runtime::Array> LEEIVAFACTURACC(std::string_view invoiceKind, double number,
                                            runtime::Date invoiceDate, runtime::Date from,
                                            runtime::Date to) {
    std::vector<runtime::Array> rows = LEEIVAFACTURA(invoiceKind, number, true);
    if (rows.empty()) return rows;
    if (!PAGOSENUNPERIODO()) {
        core::NODISPONIBLE(
            core::TRADUCE_("Bancos y tesorer\xED"
                           "a"));
        return {};
    }
    const PeriodPayments paid = PAGOSENUNPERIODO()(invoiceKind, number, from, to);
    double factor = 0;
    // A due total of zero leaves the factor at 0, which avoids the division and ends in an empty
    // result.
    if (!runtime::amountIsZero(paid.dueTotal)) {
        factor = paid.paidInPeriod / paid.dueTotal;
        const int invoiceYear = invoiceDate.year();
        if (invoiceYear < to.year()) {
            // With 1000 due, 600 paid in total and 250 of it in the period, the factor is normally
            // 0.25. If the invoice is from the year before and the period ends in December, it is
            // (1000 - 600) / 1000 = 0.4.
            if (to.year() == invoiceYear + 1 && to.month() == 12)
                factor = (paid.dueTotal - paid.paidTotal) / paid.dueTotal;
            else if (to.year() > invoiceYear + 1)
                factor = 0;
        }
    }
    if (runtime::amountIsZero(factor)) return {};
    for (runtime::Array& row : rows) {
        for (int amount : {vat_line::kBase, vat_line::kIvaTotal, vat_line::kReTotal})
            element(row, amount) = runtime::Value(element(row, amount).asNumber() * factor);
        // Type 3 becomes 10003, which keeps weighted rows apart from ordinary rows of the same
        // type.
        element(row, vat_line::kNumero) =
            runtime::Value(element(row, vat_line::kNumero).asNumber() + 10000);
        row.emplace_back(factor);
    }
    return rows;
}

}  // namespace vyr::invoicing
