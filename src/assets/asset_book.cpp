/*
 * Derives from an asset's record the figures and texts that the investment-goods book lists and
 * prints. Most functions read whatever record the table stands on, so the caller positions it
 * first. Amounts start from a schedule parsed when an AssetAmounts is built, and one filtered sum
 * serves the realised totals. The grid takes texts from bookColumn; the report takes its columns
 * from bookReportColumns and its computed values from bookReportValue, so the keys of those two
 * must agree. Searching moves the table, while the invoice lookups move the received-invoice table
 * instead.
 */
#include "assets/asset_book.h"

#include <algorithm>

#include "accounting/document_numbering.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/flbi.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::assets {

namespace {

using runtime::Symbol;
using runtime::Value;

// Shared by the column builder and the value reader: the number after the prefix is the period, so
// AMORT_P2 is the second. A new fixed key must not begin with it, or bookReportValue would take
// that key for a period.
constexpr std::string_view kPeriodKey = "AMORT_P";

// A line counts as posted by an extra movement only while it still points at
// one: a line marked so whose movement is gone was, in the end, entered by
// hand.
bool linked(const ScheduleLine& line) { return line.byExtra() && line.reference > 0; }

// Adds the realised amounts of the lines that the predicate accepts, 0 for an empty schedule. As a
// template it takes both the plain function linked and lambdas that capture a period.
template <class Pred>
double sumRealised(const Schedule& schedule, Pred take) {
    double sum = 0;
    for (const ScheduleLine& line : schedule)
        if (take(line)) sum += line.realised;
    return sum;
}

// The pointer is to the company's table itself, left on the invoice found, so a later lookup moves
// the record under it: read the fields needed first. A number of 0 or less gives null without
// moving the table.
data::FRECIBIDAS* findReceived(double number) {
    if (number <= 0) return nullptr;
    auto& invoices =
        data::companyTable<data::FRECIBIDAS>(data::kRecibidas, data::orders::recibidas::kNumero);
    return invoices.SEEK(Value(number)) ? &invoices : nullptr;
}

// The 0 given when no invoice is found is turned into an empty text by supplierName, so callers
// need no test of their own.
double invoiceSupplier(double invoice) {
    data::FRECIBIDAS* found = findReceived(invoice);
    return found ? found->PROVEEDOR() : 0;
}

// With field true the value is the record field named by the key, and bookReportValue answers nil
// for it; with field false bookReportValue must have a branch for the key.
printing::CLCOLREPORT column(const char* key, bool field, const std::string& description,
                             const std::string& header, const char* type, int dbfWidth,
                             double width, bool byDefault, int alignment) {
    printing::CLCOLREPORT c =
        printing::reportColumn(key, description, header, type, field, dbfWidth, width, alignment);
    c.SIPORDEFECTO = byDefault;
    return c;
}

// Takes finished texts, not ones to translate, because some callers join pieces, insert a date
// range or pass the company's name for the tax.
printing::CLCOLREPORT amount(const char* key, bool field, const std::string& description,
                             const std::string& header, bool byDefault) {
    printing::CLCOLREPORT c = column(key, field, description, header, "N", 14, 20.0, byDefault, 1);
    c.NDECIMALES = -1;
    c.SIPUNTOS = true;
    c.SISUMABLE = 1;
    c.SISUMAR = true;
    return c;
}

// For texts that are plain literals: both are translated here, so callers must pass the
// untranslated wording.
printing::CLCOLREPORT translated(const char* key, bool field, const char* description,
                                 const char* header, const char* type, int dbfWidth, double width,
                                 bool byDefault, int alignment) {
    return column(key, field, core::TRADUCE_(description), core::TRADUCE_(header), type, dbfWidth,
                  width, byDefault, alignment);
}

// Used for the coefficient and the years, which mean nothing when added over assets; SISUMAR is
// therefore off, unlike in amount. These columns are record fields and are not among the default
// ones.
printing::CLCOLREPORT number(const char* key, const char* description, const char* header,
                             int decimals, int dbfWidth, double width) {
    printing::CLCOLREPORT c =
        translated(key, true, description, header, "N", dbfWidth, width, false, 1);
    c.NDECIMALES = decimals;
    c.SIPUNTOS = true;
    c.SISUMABLE = 2;
    c.SISUMAR = false;
    return c;
}

}  // namespace

// The schedule is a snapshot: a later change to CUADRO, or a move to another record, does not
// reach an object already built.
AssetAmounts::AssetAmounts(data::FLBI& table)
    : schedule(readSchedule(table.CUADRO(), table.CUENDOTA())) {}

double AssetAmounts::depreciated() const {
    return sumRealised(schedule, [](const ScheduleLine&) { return true; });
}

double AssetAmounts::byExtras() const { return sumRealised(schedule, linked); }

// The exact complement of byExtras, as both rest on linked. With 100 realised on a linked line and
// 50 on one marked as an extra but with reference 0, byExtras gives 100 and this gives 50.
double AssetAmounts::manual() const {
    return sumRealised(schedule, [](const ScheduleLine& line) { return !linked(line); });
}

// The end date alone places a line, so one that runs over a period's end counts whole in the
// period where it finishes. Unlinked lines are left out, so the period columns together can be
// less than the depreciated total.
double AssetAmounts::inPeriod(int period) const {
    settings::RPARAMETROS& company = settings::companySettings();
    return sumRealised(schedule, [&](const ScheduleLine& line) {
        return linked(line) && company.DAMENUMPERIODOCONTABLE(line.to, false) == period;
    });
}

// A line realised above its plan lowers the sum: planned 100 and realised 120 adds -20.
double AssetAmounts::pending() const {
    double sum = 0;
    for (const ScheduleLine& line : schedule) sum += line.planned - line.realised;
    return sum;
}

// Takes the last line as stored and compares no dates, so it relies on the schedule's order. The
// empty test is needed because back() on an empty vector is undefined.
runtime::Date AssetAmounts::plannedDisposal() const {
    return schedule.empty() ? runtime::Date() : schedule.back().to;
}

// The book opens in the order last chosen, kept per company; 1 (by name) the
// first time.
int LBI_INDICE(int order) {
    settings::RPARAMETROS& company = settings::companySettings();
    // A negative order only reads. An order of 0 is stored as it comes, but the next reading
    // answers 1, since a saved 0 counts the same as no choice.
    if (order < 0) {
        const int saved = int(runtime::val(company.VALORCOMANDO("LBI_INDICE")));
        return saved == 0 ? 1 : saved;
    }
    company.ESCRIBIRCOMANDO("LBI_INDICE", std::to_string(order));
    company.GRABAR();
    return order;
}

int orderOfColumn(Symbol key) {
    if (key == Symbol("FECHA")) return 2;
    if (key == Symbol("NOMBRE")) return 1;
    if (key == Symbol("CUENBIEN")) return 3;
    return 0;
}

// A search goes on from the asset after the current one and wraps round, so
// that searching again finds the next match; it stops back at the start.
bool findAsset(data::FLBI& table, const std::string& text) {
    // Without a current record there is no starting point to come back to, and the loop below
    // would have no record number to stop at.
    if (!table.ESTAENUNREGISTRO()) return false;
    const std::uint32_t start = table.RECNO();
    const std::string wanted = runtime::upper(text);
    for (;;) {
        // The wrap comes before the comparison, so the end of the table is never compared or
        // tested. With three records and the second current, it tests the third, then the first,
        // and stops on the second. A table of one record wraps straight back to itself and gives
        // false. The starting record must be reachable in the active order, as meeting it again is
        // what ends a search without a match.
        table.SKIP(1);
        if (table.EOF_()) table.GOTOP();
        if (table.RECNO() == start) return false;
        if (runtime::upper(table.NOMBRE()).find(wanted) != std::string::npos) return true;
    }
}

std::string receivedInvoiceText(double number) {
    // The number passed in is only the lookup key. The text shown is built by PLANTREC from the
    // company settings and the invoice's numbering at its REGFECHA.
    data::FRECIBIDAS* invoice = findReceived(number);
    if (!invoice) return {};
    return std::string(runtime::alltrim(settings::PLANTREC(
        settings::companySettings(), accounting::numbering(*invoice, invoice->REGFECHA()))));
}

// An asset bought on a received invoice need not name its supplier: the
// invoice's is shown.
double shownSupplier(double supplier, double invoice) {
    return supplier != 0 ? supplier : invoiceSupplier(invoice);
}

std::string supplierName(double supplier) {
    if (supplier <= 0) return {};
    // The lookup answers a blank supplier when there is none of that number.
    const runtime::Array found = data::LEEPROVEEDOR(supplier);
    if (found[1].asNumber() != supplier) return {};
    return std::string(runtime::rtrim(found[2].asString()));
}

// Answers texts already formatted for the grid, where bookReportValue gives plain numbers for the
// amounts. Some keys differ between the two: AMORTIZADO here is AMORT there.
Value bookColumn(data::FLBI& table, Symbol key) {
    const double net = table.COSTE() - table.RESIDUAL();
    if (key == Symbol("IMPORTE")) return Value(common::PNUMERO(net));
    if (key == Symbol("AMORTIZADO"))
        return Value(common::PNUMERO(AssetAmounts(table).depreciated()));
    if (key == Symbol("AMORTIZADOEXTRAS"))
        return Value(common::PNUMERO(AssetAmounts(table).byExtras()));
    // Two pending figures exist. With cost 10000, residual 1000 and 3000 realised, PENDIENTESI is
    // 9000 - 3000 = 6000 whatever the schedule plans. If its lines plan only 8500, PENDIENTE is
    // 8500 - 3000 = 5500.
    if (key == Symbol("PENDIENTESI"))
        return Value(common::PNUMERO(net - AssetAmounts(table).depreciated()));
    if (key == Symbol("PENDIENTE")) return Value(common::PNUMERO(AssetAmounts(table).pending()));
    if (key == Symbol("RECIBIDA")) return Value(receivedInvoiceText(table.RECIBIDA()));
    if (key == Symbol("PROVEEDOR"))
        return Value(supplierName(shownSupplier(table.PROVEEDOR(), table.RECIBIDA())));
    if (key == Symbol("REGISTRO")) return Value(common::CPNUMERO(Value(table.REGISTRO()), 0, 0));
    return {};
}

std::vector<printing::CLCOLREPORT> bookReportColumns() {
    using core::TRADUCE_;
    const int digits = core::NDIGITOSCUENTA;
    // Seven digits is the least room. A code of 5 digits keeps 7 and 12.3; one of 10 gets 10 and
    // 12.3 + 5.3 = 17.6, as 3 * 1.75 = 5.25 rounds to 5.3.
    const int accountDbf = std::max(7, digits);
    // The book widens its account columns by a whole tenth: 1.75 a digit past
    // seven, rounded to one decimal.
    const double accountWidth =
        12.3 + (digits > 7 ? runtime::roundHalfAway((digits - 7) * 1.75, 1) : 0.0);
    const std::string vat = settings::companySettings().ETIIVA;
    // RECIBIDA and PROVEEDOR are record fields too, yet are declared as computed: the report
    // prints the document number and the supplier's name, not the stored numbers.
    std::vector<printing::CLCOLREPORT> columns{
        translated("NOMBRE", true, "NOMBRE", "Nombre", "C", 64, 70.0, true, 2),
        translated("CUENBIEN", true, "CUENTA BIEN", "Cuenta", "C", accountDbf, accountWidth, true,
                   3),
        amount("COSTE", true, TRADUCE_("PRECIO DE COSTE"), TRADUCE_("Coste"), false),
        amount("RESIDUAL", true, TRADUCE_("VALOR RESIDUAL"), TRADUCE_("Residual"), false),
        amount("IMPORTE", false, TRADUCE_("VALOR NETO"), TRADUCE_("Importe"), true),
        amount("AMORT", false, TRADUCE_("IMPORTE AMORTIZADO"), TRADUCE_("Amortizado"), true),
        amount("PENDIENTE", false, TRADUCE_("PENDIENTE AMORTIZAR"), TRADUCE_("Pendiente"), false),
        amount("PENDIENTESI", false, TRADUCE_("PENDIENTE AMORTIZAR") + "/VR",
               TRADUCE_("Pendiente") + "/VR", false),
        translated("FECHA", true, "FECHA DE INICIO", "Fecha alta", "F", 10, 15.5, true, 3),
        translated("FBAJA", true, "FECHA DE BAJA", "Fecha baja", "F", 10, 15.5, true, 3),
        translated("CUENDOTA", true, "CUENTA  DOTACION", "Cta. Dotación", "C", accountDbf,
                   accountWidth, false, 3),
        translated("CUENAMORT", true, "CUENTA  AMORTIZACION", "Cta. Amort.", "C", accountDbf,
                   accountWidth, false, 3),
        number("COEFI", "COEFICIENTE DE AMORTIZACION", "Coef.", 2, 6, 10.5),
        number("PERIODO", "AÑOS AMORTIZACION", "Años", 0, 4, 7.0),
        amount("IVA", true, vat, vat, true),
        translated("RECIBIDA", false, "FACTURA RECIBIDA", "Factura", "C", 20, 20.0, false, 3),
        translated("PROVEEDOR", false, "PROVEEDOR", "Proveedor", "C", 64, 70.0, false, 2),
        translated("FBAJAPREV", false, "FECHA DE BAJA PREVISTA", "Baja prevista", "F", 10, 15.5,
                   false, 3),
        amount("AMORT_EXTRAS", false, TRADUCE_("AMORTIZADO PERIODO TOTAL"),
               TRADUCE_("Amort. Periodo"), false),
        amount("AMORT_MANUAL", false, TRADUCE_("AMORT. MANUALMENTE"), TRADUCE_("Amort. manual"),
               false),
    };
    const std::vector<settings::PeriodoContable> periods =
        settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
    // One column per accounting period, so the book shows what each year
    // depreciated through its entries.
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const std::string range =
            ui::dateText(periods[i].inicio) + " - " + ui::dateText(periods[i].fin);
        // The position plus one must be the number that DAMENUMPERIODOCONTABLE answers in
        // inPeriod: the first period becomes AMORT_P1 and asks for period 1. In another order the
        // amounts would stand under the wrong dates.
        const std::string key = std::string(kPeriodKey) + std::to_string(i + 1);
        columns.push_back(amount(key.c_str(), false, core::_1(TRADUCE_("AMORT. %1"), range),
                                 core::_1(TRADUCE_("Amort. %1"), range), false));
    }
    return columns;
}

Value bookReportValue(data::FLBI& table, Symbol key) {
    const std::string& name = key.name();
    const double net = table.COSTE() - table.RESIDUAL();
    if (key == Symbol("IMPORTE")) return Value(net);
    if (key == Symbol("AMORT")) return Value(AssetAmounts(table).depreciated());
    if (key == Symbol("AMORT_EXTRAS")) return Value(AssetAmounts(table).byExtras());
    if (key == Symbol("AMORT_MANUAL")) return Value(AssetAmounts(table).manual());
    // Matched by prefix because the number of periods depends on the company. AMORT_P12 leaves
    // "12" after the seven characters and asks for period 12; AMORT_EXTRAS differs at the seventh
    // and does not match.
    if (name.compare(0, kPeriodKey.size(), kPeriodKey) == 0)
        return Value(
            AssetAmounts(table).inPeriod(int(runtime::val(name.substr(kPeriodKey.size())))));
    if (key == Symbol("PENDIENTESI")) return Value(net - AssetAmounts(table).depreciated());
    if (key == Symbol("PENDIENTE")) return Value(AssetAmounts(table).pending());
    if (key == Symbol("RECIBIDA") || key == Symbol("PROVEEDOR")) return bookColumn(table, key);
    if (key == Symbol("FBAJAPREV")) return Value(AssetAmounts(table).plannedDisposal());
    return {};
}

// The table is shared with the book's list: it stays on the record it was on.
void setRegistryNumber(data::FLBI& table, std::uint32_t record, double value) {
    const std::uint32_t current = table.RECNO();
    // The setter writes to the record the table stands on, so the move must come first, and the
    // current number must be read before it.
    table.GOTO(record);
    table.REGISTRO(value);
    if (current != record) table.GOTO(current);
}

}  // namespace vyr::assets
