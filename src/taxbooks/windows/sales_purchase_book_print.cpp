/*
 * Prints the sales and purchase books and their summaries. The four entries at the end pass a
 * purchases flag to printBook or printSummary, which select the journal lines into a local
 * LIBROSREGISTRO, mark its side in CLIBRO and open the report window through IMPRIME or
 * RESUMENIMPRIME. Those two read CLIBRO to choose the job and the columns, so it must be set
 * before they are called. A summary must also be created before it is printed and closed
 * afterwards.
 */
#include "taxbooks/windows/sales_purchase_book_print.h"

#include "accounting/windows/accounting_date_range.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/fdiario.h"
#include "invoicing/windows/invoice_register.h"
#include "printing/jformreport.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "taxbooks/sales_purchase_books.h"

namespace vyr::taxbooks {

namespace {

using core::TRADUCE_;
using printing::CLCOLREPORT;
using namespace invoicing::invoice_columns;

constexpr int kPurchasesJob = 216, kSalesJob = 217;
constexpr int kPurchasesSummaryJob = 218, kSalesSummaryJob = 219;

// The account column, shown.
CLCOLREPORT accountColumn() {
    CLCOLREPORT c = account("CUENTA", "CUENTA", "Cuenta");
    c.SIPORDEFECTO = true;
    return c;
}

// The book's nineteen columns.
std::vector<CLCOLREPORT> bookColumns(bool purchases) {
    // Both books have the same column names in the same order. The flag changes captions and some
    // sizes, such as 20 against 8 for the invoice number, and decides whether the VAT rate has
    // SIPUNTOS.
    const std::string vat = vatLabel();
    CLCOLREPORT number =
        column("NUMERO", TRADUCE_("NUMERO CORRELATIVO"), TRADUCE_("Número"), "N", 8, 12, 1, true);
    number.SIPUNTOS = true;
    number.SISUMABLE = 2;
    CLCOLREPORT rateColumn = rate("PIVA", TRADUCE_("PORCENTAJE DE") + " " + vat, "%" + vat, true);
    rateColumn.SIPUNTOS = purchases;
    CLCOLREPORT surchargeRate =
        rate("PRE", TRADUCE_("PORCENTAJE DE R.EQ."), "%" + TRADUCE_("RE"), false);
    // Unlike the VAT rate, the surcharge rate may be totalled.
    surchargeRate.SISUMABLE = 0;
    CLCOLREPORT entry =
        column("ASIENTO", TRADUCE_("ASIENTO"), TRADUCE_("Asiento"), "N", 8, 14, 1, false);
    entry.SIPUNTOS = true;
    CLCOLREPORT party = purchases ? text("AGENTE", "PROVEEDOR", "Proveedor", 64, 59, 2, true)
                                  : text("AGENTE", "CLIENTE", "Cliente", 64, 52.5, 2, true);
    CLCOLREPORT totalVat =
        amount("TOTAL_IVA", TRADUCE_("TOTAL") + " " + vat, TRADUCE_("Total") + " " + vat);
    return {number,
            date("FECHA", "FECHA", "Fecha", 15.5, true),
            accountColumn(),
            text("CONCEPTO", "DESCRIPCION CUENTA", "Concepto", 64, 52.5, 2, true),
            text("NIF", "NIF", "NIF", 20, purchases ? 24 : 20, 2, true),
            party,
            text("FACTURA", "NUMERO DE FACTURA", "Factura", purchases ? 20 : 8, 14, 1, true),
            amount("IMPORTE", "IMPORTE", "Importe", true),
            amount("NETO", "BASE IMPONIBLE", "Base Impon.", true),
            rateColumn,
            amount("IVA", vat, vat, true),
            entry,
            text("DESCRIPC", "DESCRIPCION  ASIENTO", "Descripción", 64, 70, 2),
            text("DOCU", "DOCUMENTO", "Documento", 15, 26.3, 2),
            surchargeRate,
            amount("RE", "RECARGO EQUIVALENCIA", "Rec. Eq."),
            purchases ? text("TIPOOP", "TIPO DE OPERACION", "Tipo de operación", 20, 35, 2)
                      : text("TIPOOP", "TIPO DE OPERACION", "Tipo de operación", 30, 52.5, 2),
            totalVat,
            amount("TOTAL", core::_1(TRADUCE_("TOTAL = IMPORTE+TOTAL %1"), vat), TRADUCE_("Total"),
                   true)};
}

// A summary column reads the summary table's field of its name.
CLCOLREPORT field(CLCOLREPORT c) {
    c.SICAMPO = true;
    return c;
}

// The flag must be the one given to RESUMENCREA, as these columns read the fields of the table
// built there. Separating by tax number gives nine columns: account and concept, tax number and
// party, and five amounts. Otherwise there are seven.
std::vector<CLCOLREPORT> summaryColumns(bool purchases, bool byTaxNumber) {
    const std::string vat = vatLabel();
    std::vector<CLCOLREPORT> c{field(accountColumn()), field(text("CONCEPTO", "DESCRIPCION CUENTA",
                                                                  "Concepto", 64, 52.5, 2, true))};
    if (byTaxNumber) {
        c.push_back(field(text("NIF", "NIF", "NIF", 20, 24, 2, true)));
        c.push_back(field(purchases ? text("AGENTE", "PROVEEDOR", "Proveedor", 64, 52.5, 2, true)
                                    : text("AGENTE", "CLIENTE", "Cliente", 64, 52.5, 2, true)));
    }
    // The temporary vector lives until the loop ends, and the non-const reference lets each column
    // be moved out of it instead of copied.
    for (CLCOLREPORT& amountColumn : std::vector<CLCOLREPORT>{
             amount("IMPORTE", "IMPORTE", "Importe", true),
             amount("NETO", "BASE IMPONIBLE", "Base Impon.", true), amount("IVA", vat, vat, true),
             amount("RE", "RECARGO EQUIVALENCIA", "Rec. Eq."),
             amount("TOTAL_IVA", TRADUCE_("TOTAL") + " " + vat, TRADUCE_("Total") + " " + vat)})
        c.push_back(field(std::move(amountColumn)));
    return c;
}

// The book's journal lines of a range the user picks; false when cancelled
// or when there are none.
bool select(QWidget* owner, LIBROSREGISTRO& book, bool purchases) {
    // Purchases are looked for with the company's GGASTOS and sales with its GINGRESOS. A
    // cancelled range returns before the book is touched.
    const std::optional<ui::DateRange> range = accounting::LEEDESDEHASTACONTA(owner);
    if (!range) return false;
    const settings::RPARAMETROS& company = settings::companySettings();
    return book.MARCAFECHAS(purchases ? company.GGASTOS : company.GINGRESOS, range->from,
                            range->to);
}

void printBook(QWidget* owner, bool purchases) {
    LIBROSREGISTRO book;
    if (!select(owner, book, purchases)) return;
    // IMPRIME takes any value other than C as sales, so this has to stand before the call.
    book.CLIBRO = purchases ? "C" : "V";
    IMPRIME(owner, book, purchases ? TRADUCE_("Compras y Gastos") : TRADUCE_("Ventas e Ingresos"));
}

// The steps depend on each other: the selection feeds the summary, the summary feeds the report,
// and the report must end before the summary is closed.
void printSummary(QWidget* owner, bool purchases) {
    LIBROSREGISTRO book;
    if (!select(owner, book, purchases)) return;
    // Both are set before RESUMENCREA runs on the book. SIUNALINEA is fixed here, whereas IMPRIME
    // asks the user for it.
    book.SIPIDENUMERO = false;
    book.SIUNALINEA = true;
    // Asked only once the range is known to have lines. The single answer goes to both RESUMENCREA
    // and RESUMENIMPRIME, which keeps the table and its columns in step.
    const bool byTaxNumber =
        core::PREGUNTA(TRADUCE_("¿ Separamos entre distintas líneas según el NIF ?"));
    book.CLIBRO = purchases ? "C" : "V";
    book.RESUMENCREA(byTaxNumber);
    RESUMENIMPRIME(owner, book,
                   purchases ? TRADUCE_("Compras y Gastos") : TRADUCE_("Ventas e Ingresos"),
                   byTaxNumber);
    // Only after printing, because RESUMENIMPRIME reads the summary table. The two early returns
    // above have created none.
    book.closeSummary();
}

}  // namespace

// These four fix the side for callers that need just the columns; IMPRIME and RESUMENIMPRIME use
// them as well.
std::vector<CLCOLREPORT> FR_LREGISTROV() { return bookColumns(false); }
std::vector<CLCOLREPORT> FR_LREGISTROC() { return bookColumns(true); }
std::vector<CLCOLREPORT> FR_LRESUMENV(bool byTaxNumber) {
    return summaryColumns(false, byTaxNumber);
}
std::vector<CLCOLREPORT> FR_LRESUMENC(bool byTaxNumber) {
    return summaryColumns(true, byTaxNumber);
}

void IMPRIME(QWidget* owner, LIBROSREGISTRO& book, const std::string& title) {
    // The answer is turned round: yes clears SIUNALINEA. An invoice with rates of 21 and 10 then
    // gives two records, and with no it gives one.
    book.SIUNALINEA = !core::PREGUNTA(
        core::_1(TRADUCE_("¿ Separamos en distintas líneas si hay varios %1s en una factura ?"),
                 vatLabel()));
    const bool purchases = book.CLIBRO == "C";
    // The journal supplies the records and the book itself is passed along to compute the columns.
    // The last argument is 2 for landscape; the summary passes 1 for portrait.
    printing::JFORMREPORT(owner, &book.journal(), book, settings::companySettings().IDNOMBRE,
                          core::_1(TRADUCE_("Libro de registro de %1"), title),
                          purchases ? kPurchasesJob : kSalesJob,
                          purchases ? FR_LREGISTROC() : FR_LREGISTROV(), false, false, 2);
}

void RESUMENIMPRIME(QWidget* owner, LIBROSREGISTRO& book, const std::string& title,
                    bool byTaxNumber) {
    const bool purchases = book.CLIBRO == "C";
    // Reads the summary table in place of the journal, so RESUMENCREA must have run and
    // closeSummary must not.
    printing::JFORMREPORT(owner, book.summaryTable(), book, settings::companySettings().IDNOMBRE,
                          core::_1(TRADUCE_("Resumen del libro registro de %1"), title),
                          purchases ? kPurchasesSummaryJob : kSalesSummaryJob,
                          purchases ? FR_LRESUMENC(byTaxNumber) : FR_LRESUMENV(byTaxNumber), false,
                          false, 1);
}

void VENTAS(QWidget* owner) { printBook(owner, false); }
void COMPRAS(QWidget* owner) { printBook(owner, true); }
void RESUMENVENTAS(QWidget* owner) { printSummary(owner, false); }
void RESUMENCOMPRAS(QWidget* owner) { printSummary(owner, true); }

}  // namespace vyr::taxbooks
