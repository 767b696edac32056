/*
 * Prints the registry books of issued and received invoices with one row for each VAT line.
 * ADMONLEMI and ADMONLREC prepare the invoice table and call IMPRIME on a book object, whose class
 * overrides the questions, the record selection, the title, the columns and the values of the
 * general invoice printing. askOptions keeps the user's choice in selection_, from which
 * CONDICIONES and bookTitle work, so it has to run before them.
 */
#include "taxbooks/windows/vat_registry_books.h"

#include <set>
#include <utility>

#include "accounting/windows/marca_fr.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "invoicing/additional_information.h"
#include "platform/windows/window_handles.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::taxbooks {

namespace {

using core::TRADUCE_;
using printing::CLCOLREPORT;
using runtime::Symbol;
using runtime::Value;
using namespace invoicing::invoice_columns;

constexpr int kDialogNumber = 181;

// The shared register number column, changed in a copy so that it is shown by default.
CLCOLREPORT shownRegisterNumber() {
    CLCOLREPORT c = registerNumber();
    c.SIPORDEFECTO = true;
    return c;
}

// For values repeated on each row of an invoice. An invoice of 231 with two VAT lines has 231 on
// both rows, and adding them up would give 462.
CLCOLREPORT notTotalled(CLCOLREPORT c) {
    c.SISUMAR = false;
    return c;
}

// The payments of the invoice, not shown by default.
void appendPayments(std::vector<CLCOLREPORT>& c) {
    c.push_back(amount("PAGADO", "PAGOS : IMPORTE PAGADO", "Pagado"));
    c.push_back(text("FPAGO", "PAGOS : FECHA DE PAGO", "F. Pago", 10, 17.5, 3));
    c.push_back(text("ENTPAGO", "PAGOS : ENTIDAD DE PAGO", "Entidad de pago", 30, 52.5, 2));
    c.push_back(text("NUMPAGO", "PAGOS: NUMERO", "Número de pago", 30, 32.5, 2));
}

// The keys a book answers from the row's VAT line.
bool vatKey(const std::string& name) {
    // Names must match exactly, capitals included. The set is built on the first call and kept.
    static const std::set<std::string> keys{"IVA",  "RE",         "TOTAL_IVA", "PIVA",   "PRE",
                                            "NETO", "BINVERSION", "NODEDU",    "TIPOIVA"};
    return keys.count(name) != 0;
}

}  // namespace

// A column whose value differs from one VAT line to the next must also have its key in vatKey;
// otherwise IMPFUNCION would answer it with the value of the whole invoice.
std::vector<CLCOLREPORT> FR_EMIREGISTRO() {
    const std::string vat = vatLabel();
    std::vector<CLCOLREPORT> c{
        shownRegisterNumber(),
        date("FREGISTRO", "FECHA DE REGISTRO", "F. Registro", 20, true),
        date("FECHA", "FECHA", "Fecha", 15.5, true),
        text("NUMREG", "NUMERO", "Número", 20, 14, 1, true),
        text("CLIENTE", "CLIENTE", "Cliente", 64, 52.5, 2, true),
        text("NIF", "NIF", "NIF", 20, 35, 2, true),
        notTotalled(amount("TOTAL", "TOTAL", "Total", true)),
        amount("NETO", "BASE IMPONIBLE", "Base Impon.", true),
        rate("PIVA", core::_1(TRADUCE_("PORCENTAJE DE %1"), vat), "%" + vat, true),
        amount("IVA", vat, vat, true),
        rate("PRE", TRADUCE_("PORCENTAJE DE R.EQ."), "%" + TRADUCE_("RE"), false),
        amount("RE", "RECARGO EQUIVALENCIA", "Rec. Eq.")};
    appendPayments(c);
    return c;
}

// Differs from the issued book in having the supplier's own date and invoice number beside the
// register's. The VAT columns use the same keys, so vatKey serves both books.
std::vector<CLCOLREPORT> FR_RECREGISTRO() {
    const std::string vat = vatLabel();
    // Built apart from the list because SIPUNTOS has to be cleared on it first.
    CLCOLREPORT total = amount("TOTAL", "TOTAL", "Total", true);
    total.SIPUNTOS = false;
    std::vector<CLCOLREPORT> c{
        shownRegisterNumber(),
        date("REGFECHA", "FECHA REGISTRO", "F.Reg.", 15.5, true),
        date("FECHA", "FECHA", "Fecha", 15.5, true),
        text("NUMREG", "NUMERO DE ORDEN DE ENTRADA", "N. Entrada", 20, 17.5, 1, true),
        text("PROVEEDOR", "PROVEEDOR", "Proveedor", 64, 55, 2, true),
        text("NIF", "NIF", "NIF", 20, 17.5, 2, true),
        date("PRFECHA", "FECHA PROVEEDOR", "Fecha  prov.", 15.5, true),
        text("PRFACTURA", "Nº FACTURA  PROVEEDOR", "Fact. prov.", 30, 22, 1, true),
        total,
        amount("NETO", "BASE IMPONIBLE", "Base", true),
        rate("PIVA", TRADUCE_("PORCENTAJE DE") + " " + vat, "%" + vat, true),
        amount("IVA", vat, vat, true),
        rate("PRE", TRADUCE_("PORCENTAJE DE R.EQ."), "%" + TRADUCE_("RE"), false),
        amount("RE", "RECARGO EQUIVALENCIA", "RE")};
    appendPayments(c);
    return c;
}

template <class Print>
std::optional<RegistryBookSelection> RegistryBook<Print>::askSelection() {
    // The owner belongs to a base class that depends on the template argument, so without this->
    // the name would not be found.
    VLIBROREGISTRO dialog(this->owner_);
    dialog.SETUP(kDialogNumber);
    dialog.SETUP2(table_);
    dialog.SHOW();
    return dialog.result();
}

template <class Print>
std::optional<invoicing::RegisterPrintOptions> RegistryBook<Print>::askOptions(bool) {
    std::optional<RegistryBookSelection> chosen = askSelection();
    // A cancelled dialog returns before selection_ is assigned, so an earlier choice stays as it
    // was.
    if (!chosen) return std::nullopt;
    selection_ = std::move(*chosen);
    invoicing::RegisterPrintOptions options;
    // The dialog always gives a range, so the option of printing all records is switched off.
    options.all = false;
    options.from = selection_.from;
    options.to = selection_.to;
    // One row per VAT line.
    options.vatSeparate = true;
    return options;
}

// Ignores the options passed in and takes the records from selection_. The answer is always true,
// as the choice is made by selectRecords and not by a test here.
template <class Print>
bool RegistryBook<Print>::CONDICIONES(const invoicing::RegisterPrintOptions&, bool) {
    this->nonDeductible = false;
    this->selectRecords(selection_.records);
    return true;
}

// For an invoice with lines at 21 and 10, PIVA gives 21 on one row and 10 on the other, while
// TOTAL gives the same amount on both.
template <class Print>
Value RegistryBook<Print>::IMPFUNCION(Symbol key) {
    // Every row of an invoice repeats its own values; only the VAT values
    // are the row's line's.
    if (vatKey(key.name())) return this->IMPFUNCIONIVA(key);
    return this->invoiceValue(key);
}

// Gives the book's name, a blank and the two dates joined by a hyphen, both from the stored
// selection.
template <class Print>
std::string RegistryBook<Print>::bookTitle(const std::string& book) const {
    return book + " " + ui::dateText(selection_.from) + "-" + ui::dateText(selection_.to);
}

// The template's bodies stand in this source file, so other files can link only to the versions
// instantiated here. A book over another printing class needs its own line.
template class RegistryBook<invoicing::EMIIMPRESION>;
template class RegistryBook<invoicing::RECIMPRESION>;

// The table number passed here is the one askSelection hands to the dialog.
EMIIMPREGISTRO::EMIIMPREGISTRO(QWidget* owner) : RegistryBook(owner, data::kEmitidas) {}

std::string EMIIMPREGISTRO::title(const invoicing::RegisterPrintOptions&, bool) {
    return bookTitle(TRADUCE_("Registro de Facturas Emitidas"));
}

// MARCA_FR gets only the registry's own columns, because the additional information and the party
// columns are dealt with after it. Moving it down would let it work on those as well.
std::vector<CLCOLREPORT> EMIIMPREGISTRO::printColumns(int) {
    std::vector<CLCOLREPORT> columns = FR_EMIREGISTRO();
    accounting::MARCA_FR(columns);
    invoicing::FRINFOADICIONAL(data::kEmitidas, columns);
    addPartyColumns(columns);
    return columns;
}

RECIMPREGISTRO::RECIMPREGISTRO(QWidget* owner) : RegistryBook(owner, data::kRecibidas) {}

std::string RECIMPREGISTRO::title(const invoicing::RegisterPrintOptions&, bool) {
    return bookTitle(TRADUCE_("Registro de Facturas Recibidas"));
}

// Same order of steps as in the issued book, with the additional information of the received
// invoices.
std::vector<CLCOLREPORT> RECIMPREGISTRO::printColumns(int) {
    std::vector<CLCOLREPORT> columns = FR_RECREGISTRO();
    accounting::MARCA_FR(columns);
    invoicing::FRINFOADICIONAL(data::kRecibidas, columns);
    addPartyColumns(columns);
    return columns;
}

// The table that companyTable answers is not used; the call is there to have the issued invoices
// in the company's register order before the book runs through them.
void ADMONLEMI(platform::WindowHandle owner) {
    data::companyTable<data::FEMITIDAS>(data::kEmitidas,
                                        settings::companySettings().NORDENEMITIDAS);
    // The book is a temporary that lives until IMPRIME returns, so the selection it holds lasts
    // for the whole print.
    EMIIMPREGISTRO(platform::widgetOf(owner)).IMPRIME(236, true);
}

// The counterpart for received invoices, with their own table, order and report number.
void ADMONLREC(platform::WindowHandle owner) {
    data::companyTable<data::FRECIBIDAS>(data::kRecibidas,
                                         settings::companySettings().NORDENRECIBIDAS);
    RECIMPREGISTRO(platform::widgetOf(owner)).IMPRIME(237, true);
}

}  // namespace vyr::taxbooks
