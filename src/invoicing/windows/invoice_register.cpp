/*
 * Prints the issued and received invoice lists and registers, and writes an issued invoice's data
 * to a merge. IMPRIME asks for options, lets CONDICIONES build an optional sorted selection of
 * record numbers, and hands itself to JFORMREPORT, which steps with IMPNUEVOREGISTRO and gets
 * cells from IMPFUNCION. Values come from the current table record plus what load() read for it,
 * so load() must follow each move to another invoice. With vatLines on, an invoice takes one row
 * per VAT line, and vatLine_ says which. The column functions define keys that the value methods
 * answer by name.
 */
#include "invoicing/windows/invoice_register.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "accounting/document_numbering.h"
#include "accounting/entry_services.h"
#include "accounting/journal_print_services.h"
#include "accounting/record_marks.h"
#include "accounting/references.h"
#include "accounting/windows/entry_print_protocol.h"
#include "accounting/windows/marca_fr.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/additional_information.h"
#include "invoicing/adjustment_lines.h"
#include "invoicing/issued_invoice_list.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_rate_columns.h"
#include "invoicing/vat_types.h"
#include "invoicing/windows/related_entity_columns.h"
#include "output/xfusion.h"
#include "parties/contact_memo.h"
#include "parties/party_lookups.h"
#include "printing/jformreport.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_functions.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {

namespace invoice_columns {

using core::TRADUCE_;
using printing::CLCOLREPORT;

// Texts arrive here already translated; text(), date() and the const char* overload of amount()
// translate them first. The shown argument only sets the default, so a column can belong to a list
// and still start hidden.
CLCOLREPORT column(const char* key, std::string description, std::string header, const char* type,
                   int exportWidth, double printedWidth, int alignment, bool shown) {
    CLCOLREPORT c = printing::reportColumn(key, std::move(description), std::move(header), type,
                                           false, exportWidth, printedWidth, alignment);
    c.SIPORDEFECTO = shown;
    return c;
}

CLCOLREPORT text(const char* key, const char* description, const char* header, int exportWidth,
                 double printedWidth, int alignment, bool shown) {
    return column(key, TRADUCE_(description), TRADUCE_(header), "C", exportWidth, printedWidth,
                  alignment, shown);
}

CLCOLREPORT date(const char* key, const char* description, const char* header, double printedWidth,
                 bool shown) {
    return column(key, TRADUCE_(description), TRADUCE_(header), "F", 10, printedWidth, 3, shown);
}

// Takes finished texts, for headings built around the VAT label. amount("IVA", vat, vat) lands
// here because vat is a std::string, while two literals choose the const char* overload below and
// get translated. One std::string among the two texts is enough to skip the translation. The
// column is totalled, so a value repeated on several rows would be counted several times.
CLCOLREPORT amount(const char* key, std::string description, std::string header, bool shown) {
    CLCOLREPORT c = column(key, std::move(description), std::move(header), "N", 14, 20, 1, shown);
    c.NDECIMALES = -1;
    c.SIPUNTOS = true;
    c.SISUMAR = true;
    return c;
}

CLCOLREPORT amount(const char* key, const char* description, const char* header, bool shown) {
    return amount(key, TRADUCE_(description), TRADUCE_(header), shown);
}

// A rate: two decimals, never totalled.
CLCOLREPORT rate(const char* key, std::string description, std::string header, bool shown) {
    CLCOLREPORT c = column(key, std::move(description), std::move(header), "N", 5, 8.8, 1, shown);
    c.NDECIMALES = 2;
    c.SISUMABLE = 2;
    return c;
}

// A sum of register numbers means nothing, so the column is marked as a rate is. It is the only
// one built here that sets SICAMPO, and neither commonValue nor EMIIMPRESION::invoiceValue has a
// case for its key.
CLCOLREPORT registerNumber() {
    CLCOLREPORT c = column("REGISTRO", TRADUCE_("Nº DE REGISTRO"), TRADUCE_("Nº Registro"), "N", 14,
                           20, 1, false);
    c.SICAMPO = true;
    c.SIPUNTOS = true;
    c.SISUMABLE = 2;
    return c;
}

// Passes zero widths because setAccountColumnWidths sets the real ones right after.
CLCOLREPORT account(const char* key, const char* description, const char* header) {
    CLCOLREPORT c = text(key, description, header, 0, 0, 3);
    setAccountColumnWidths(c);
    return c;
}

// Read from the company settings on each call, so headings follow the label of the current
// company.
std::string vatLabel() { return settings::companySettings().ETIIVA; }

// Joins the caller's head, the shared middle, rest, the tax flags and payment columns, and own, in
// that order, which is also the order of the resulting list. Headers and widths that differ
// between lists come in through ListMiddle. A new key also needs a case in a value method:
// EMIIMPRESION::invoiceValue answers an unknown key with empty text.
std::vector<CLCOLREPORT> listSet(std::vector<CLCOLREPORT> head, ListMiddle middle,
                                 std::vector<CLCOLREPORT> rest, int referenceWidth,
                                 std::vector<CLCOLREPORT> own) {
    const std::string vat = vatLabel();
    std::vector<CLCOLREPORT> columns = std::move(head);
    const auto append = [&columns](std::vector<CLCOLREPORT> more) {
        for (CLCOLREPORT& c : more) columns.push_back(std::move(c));
    };
    append({text("AP_CORREOS", "APDO. CORREOS", "A.C.", 5, 8.8, middle.boxAlignment),
            amount("NETO", "BASE IMPONIBLE", middle.baseHeader),
            text("COD_POSTAL", "CODIGO POSTAL", "C.P.", 5, 8.8, 3),
            text("COMERCIAL", "COMERCIAL", middle.tradeNameHeader, middle.tradeNameWidth, 52.5, 2),
            text("CONTACTO", "CONTACTO", "Contacto", 64, 52.5, 2),
            text("EMAIL", "CORREO INTERNET", "eMail", 64, 52.5, 2),
            std::move(middle.operationAccount), std::move(middle.partyAccount),
            text("DOMICILIO", "DOMICILIO", "Domicilio", middle.addressWidth,
                 middle.addressPrintedWidth, 2),
            text("FAX", "FAX", "Fax", 64, middle.faxPrintedWidth, 2)});
    append(std::move(rest));
    append(
        {column("BINVERSION", core::_1(TRADUCE_("%1 BIEN INVERSION"), vat), TRADUCE_("BI"), "C", 3,
                5.3, 3, false),
         column("NODEDU", vat + TRADUCE_(" NO DEDUCIBLE"), TRADUCE_("ND"), "C", 3, 5.3, 3, false),
         text("VTOPTE", "VENCIMIENTO PENDIENTE", "Vto. Pendiente", 12, 15.8, 3),
         text("REFERENCIA", "REFERENCIAS", "Referencias", referenceWidth, 21, 2),
         amount("PAGADO", "PAGOS : IMPORTE PAGADO", "Pagado"),
         text("FPAGO", "PAGOS : FECHA DE PAGO", "F. Pago", 10, 17.5, 3),
         text("ENTPAGO", "PAGOS : ENTIDAD DE PAGO", "Entidad de pago", 30, 52.5, 2),
         text("NUMPAGO", "PAGOS: NUMERO", "Número de pago", 30, 32.5, 2),
         amount("TOTALDECL", "TOTAL A DECLARAR", "Total a declarar"),
         amount("DIFTOTALDECL", "DIFERENCIA DECLARAR-TOTAL", "Declarar-Total")});
    append(std::move(own));
    // The setting only decides whether the column is offered; commonValue would answer its key
    // either way.
    if (settings::programSettings().SIFACTURACION) {
        columns.push_back(amount("TOTALALB", "SUMA ALBARANES", "Suma albaranes"));
    }
    accounting::FRLISTAVARIABLESCUENTAS(columns);
    return columns;
}

}  // namespace invoice_columns

namespace {

using core::TRADUCE_;
using printing::CLCOLREPORT;
using runtime::Symbol;
using runtime::Value;
using namespace invoice_columns;

// Job 4 takes the full invoice list; EMIIMPRESION::jobColumns gives any other job the VAT
// breakdown columns.
constexpr int kListJob = 4;

namespace L = vat_line;
// Elements of a party record array shared by customers and suppliers.
constexpr std::size_t kNombre = 2, kComercial = 3, kDomicilio = 4, kLocalidad = 5, kProvincia = 6,
                      kCodPostal = 7, kApCorreos = 8, kNif = 9;

// An element past the end or of another type gives empty text, so a short or empty party record
// prints blank cells instead of failing.
std::string textOf(const runtime::Array& record, std::size_t i) {
    return i < record.size() && record[i].isString() ? record[i].asString() : std::string();
}

double numberOf(const runtime::Array& row, int position) {
    return rowElement(row, position).asNumber();
}

// Only the exact text "S" counts as set.
bool flagged(const runtime::Array& row, int position) {
    return rowElement(row, position).asString() == "S";
}

bool anyFlag(const std::vector<runtime::Array>& rows, int position) {
    return std::any_of(rows.begin(), rows.end(),
                       [position](const runtime::Array& row) { return flagged(row, position); });
}

double sum(const std::vector<runtime::Array>& rows, int position) {
    double total = 0;
    for (const runtime::Array& row : rows) total += numberOf(row, position);
    return total;
}

}  // namespace

// Of the head columns, only the register number and the register date start hidden. In texts with
// %1 the VAT label is filled in after translation, so each language can place it where its phrase
// needs it.
std::vector<CLCOLREPORT> FR_EMITIDAS() {
    const std::string vat = vatLabel();
    return listSet(
        {
            registerNumber(),
            date("FREGISTRO", "FECHA DE REGISTRO", "F. Registro", 20, false),
            date("FECHA", "FECHA", "Fecha", 15.5, true),
            text("NUMREG", "NUMERO", "Número", 20, 14, 1, true),
            text("CLIENTE", "CLIENTE", "Cliente", 64, 52.5, 2, true),
            amount("TOTAL", "TOTAL", "Total", true),
            amount("PTE", "PENDIENTE", "Pendiente", true),
        },
        // ListMiddle: the box's alignment, the base's header, the trade
        // name's width and header, the accounts, the address's widths, the fax's.
        {3, "Base Impon.", 64, "Comercial", account("TOCUENTA", "CUENTA  DE GASTO", "Cuenta"),
         account("CLCUENTA", "CUENTA DEL CLIENTE", "Cta Cliente"), 64, 70, 52.5},
        {
            amount("IVA", vat, vat),
            text("LOCALIDAD", "LOCALIDAD", "Localidad", 30, 52.5, 2),
            text("NIF", "NIF", "NIF", 20, 35, 2),
            text("NOTAS", "NOTAS", "Notas", 64, 52.5, 2),
            rate("PIVA", core::_1(TRADUCE_("PORCENTAJE DE %1"), vat), "%" + vat, false),
            rate("PRE", TRADUCE_("PORCENTAJE DE R.EQ."), "%" + TRADUCE_("RE"), false),
            text("PROVINCIA", "PROVINCIA", "Provincia", 20, 35, 2),
            amount("RE", "RECARGO EQUIVALENCIA", "Rec. Eq."),
            text("TELEFONOS", "TELEFONOS", "Teléfonos", 64, 52.5, 2),
            text("TIPOOP", "TIPO DE OPERACION", "Tipo de operación", 30, 52.5, 2),
            amount("TOTAL_IVA", core::_1(TRADUCE_("TOTAL %1"), vat),
                   core::_1(TRADUCE_("Total %1"), vat)),
            text("VTO", "VENCIMIENTO", "Vencimiento", 10, 15.8, 3),
            column("IRPFP", TRADUCE_("IRPF %"), "%" + TRADUCE_("IRPF"), "C", 5, 8.8, 1, false),
            amount("IRPFI", "IRPF IMPORTE", "IRPF"),
        },
        12);
}

// The VAT breakdown set, built apart from listSet because it shows the tax figures by default and
// carries no payment columns. TIPOIVA belongs to a single VAT line, so it is IMPFUNCIONIVA that
// answers it.
std::vector<CLCOLREPORT> FR_IVAREP() {
    const std::string vat = vatLabel();
    CLCOLREPORT number = registerNumber();
    number.SIPORDEFECTO = true;
    return {number,
            date("FREGISTRO", "FECHA DE REGISTRO", "F. Registro", 20, true),
            date("FECHA", "FECHA", "Fecha", 15.5, true),
            text("NUMREG", "NUMERO", "Número", 20, 14, 1, true),
            text("CLIENTE", "CLIENTE", "Cliente", 64, 52.5, 2, true),
            text("NIF", "NIF", "NIF", 20, 18, 2, true),
            amount("NETO", "BASE IMPONIBLE", "Base Impon.", true),
            rate("PIVA", TRADUCE_("PORCENTAJE DE") + " " + vat, "%" + vat, true),
            amount("IVA", vat, vat, true),
            amount("TOTAL", "TOTAL", "Total", true),
            text("TIPOOP", "TIPO DE OPERACION", "Tipo de operación", 30, 30, 2, true),
            text("DOMICILIO", "DOMICILIO", "Domicilio", 40, 70, 2),
            text("LOCALIDAD", "LOCALIDAD", "Localidad", 30, 52.5, 2),
            text("PROVINCIA", "PROVINCIA", "Provincia", 20, 35, 2),
            rate("PRE", TRADUCE_("PORCENTAJE DE R.EQ."), "%" + TRADUCE_("RE"), false),
            amount("RE", "RECARGO EQUIVALENCIA", "Rec. Eq."),
            column("TIPOIVA", TRADUCE_("TIPO DE") + " " + vat, TRADUCE_("Tipo de") + " " + vat, "C",
                   30, 52.5, 2, false),
            column("IRPFP", TRADUCE_("IRPF %"), "%" + TRADUCE_("IRPF"), "C", 5, 8.8, 1, false),
            amount("IRPFI", "IRPF IMPORTE", "IRPF")};
}

// kind is "E" for issued and "R" for received invoices and goes to the VAT, due date and analytic
// lookups. table is the number used for marks and additional information. Both must describe the
// same table as invoices, since nothing here checks that they agree.
template <class Table>
InvoicePrint<Table>::InvoicePrint(QWidget* owner, Table& invoices, const char* kind, int table)
    : owner_(owner), invoices_(invoices), kind_(kind), table_(table) {}

template <class Table>
InvoicePrint<Table>::~InvoicePrint() = default;

// No value in the result makes IMPRIME stop before it has moved the table.
template <class Table>
std::optional<RegisterPrintOptions> InvoicePrint<Table>::askOptions(bool registerMode) {
    const bool received = std::string_view(kind_) == "R";
    VIMPRESIONER dialog(owner_);
    dialog.SETUP(135, std::nullopt, std::nullopt, received ? "FactImpre" : "");
    // Only issued invoices can be self-invoices.
    if (received) dialog.NOAUTOFACTURAS();
    if (registerMode) dialog.SIREGISTRO();
    dialog.SHOW();
    return dialog.result();
}

// Runs one print from the options dialog to the clean-up. job chooses the columns and the
// orientation; registerMode changes the dialog, the filter and the title.
template <class Table>
void InvoicePrint<Table>::IMPRIME(int job, bool registerMode) {
    const std::optional<RegisterPrintOptions> options = askOptions(registerMode);
    if (!options) return;
    // Taken before CONDICIONES, because selectBy, the title and the report all walk invoices_
    // itself and not a copy. RECUPERA below brings back the record that was current.
    data::MARCAPOSICION position(&invoices_);
    // Must come before the report, which steps through the SKIP of this object and would otherwise
    // run over the whole table. The returned flag is not needed, as SKIP looks at selection_
    // itself.
    CONDICIONES(*options, registerMode);
    vatLines = options->vatSeparate;
    const std::string jobTitle = title(*options, registerMode);
    printing::JFORMREPORT(owner_, &invoices_, *this, settings::companySettings().IDNOMBRE, jobTitle,
                          job, printColumns(job), false, false, orientation(job));
    position.RECUPERA();
    // Drops the selection, so that a later SKIP walks the table again and not the invoices of this
    // print.
    FINAL();
}

// key is called with the table standing on the record to judge and answers no value to leave that
// record out. Only record numbers are kept, and SKIP goes back to the records through them.
template <class Table>
void InvoicePrint<Table>::selectBy(const std::function<std::optional<std::string>()>& key) {
    core::MENSESPERA(TRADUCE_("Ordenando facturas para imprimir"));
    std::vector<std::pair<std::string, std::uint32_t>> keys;
    for (invoices_.GOTOP(); !invoices_.EOF_(); invoices_.SKIP(1))
        if (std::optional<std::string> k = key())
            keys.emplace_back(std::move(*k), invoices_.RECNO());
    core::FINMENSESPERA();
    // Only the keys are compared, and the stable sort leaves invoices with equal keys in table
    // order. Keys A, Z, A on records 1, 2, 3 give the order 1, 3, 2.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Set even when no invoice matched: SKIP then reports the end at once. A selection_ without a
    // value means the opposite, the whole table.
    selection_.emplace();
    selection_->reserve(keys.size());
    for (const auto& entry : keys) selection_->push_back(entry.second);
}

// Moves to the invoice of the next row and returns true when there is none. An n of 0 does not
// mean stay but go to the first, which is how a print starts.
template <class Table>
bool InvoicePrint<Table>::SKIP(int n) {
    if (!selection_) {
        if (n == 0) {
            invoices_.GOTOP();
        } else {
            invoices_.SKIP(n);
        }
        return invoices_.EOF_();
    }
    // next_ is an index into selection_, not a record number. With records 7, 3, 9 selected,
    // SKIP(0) goes to 7, SKIP(1) to 3 and then to 9; one more call returns true and leaves the
    // table on 9.
    next_ = n == 0 ? 0 : next_ + std::size_t(n);
    if (next_ >= selection_->size()) return true;
    invoices_.GOTO((*selection_)[next_]);
    return false;
}

template <class Table>
void InvoicePrint<Table>::FINAL() {
    selection_.reset();
}

// Reads what the columns need beyond the table record itself. A move without this call would mix
// the fields of the new invoice with the VAT lines and party of the previous one. nonDeductible
// must be set by now, since it is passed on to the reading of the VAT lines.
template <class Table>
void InvoicePrint<Table>::load() {
    vat_ = LEEIVAFACTURA(kind_, invoices_.NUMERO(), nonDeductible);
    party_ = readParty();
    // ANALITICA_SUMA later gets only a column name and no invoice, so the analytic data has to be
    // read here.
    accounting::ANALITICA_LEE(kind_, invoices_.NUMERO());
}

// Steps one row and answers 1 when there is a row to print, 0 at the end.
template <class Table>
Value InvoicePrint<Table>::IMPNUEVOREGISTRO(bool first) {
    if (vatLines) return IMPNUEVOREGISTROIVA(first);
    if (SKIP(first ? 0 : 1)) return Value(0);
    load();
    return Value(1);
}

// With three VAT lines, the first call loads the invoice and sets vatLine_ to 1, the next two make
// it 2 and 3, and the fourth finds 4 past the end and moves to the next invoice. An invoice
// without VAT lines still gets one row, because the count is only looked at when leaving it.
template <class Table>
Value InvoicePrint<Table>::IMPNUEVOREGISTROIVA(bool first) {
    bool newInvoice = first;
    if (first) {
        if (SKIP(0)) return Value(0);
    } else if (++vatLine_ > int(vat_.size())) {
        if (SKIP(1)) return Value(0);
        newInvoice = true;
    }
    if (newInvoice) {
        load();
        vatLine_ = 1;
    }
    return Value(1);
}

template <class Table>
Value InvoicePrint<Table>::IMPFUNCION(Symbol key) {
    return vatLines ? IMPFUNCIONIVA(key) : invoiceValue(key);
}

template <class Table>
std::string InvoicePrint<Table>::partyText(std::size_t i) const {
    return textOf(party_, i);
}

// The base over all VAT lines of the loaded invoice, from which invoiceValue works out the
// withholding.
template <class Table>
double InvoicePrint<Table>::vatBase() const {
    return sum(vat_, L::kBase);
}

// A plain list keeps its title as given. A register title adds the period: the dates asked for or,
// with options.all, those found by walking the table. counts is called on each record and tells
// whether it belongs to the register.
template <class Table>
std::string InvoicePrint<Table>::titleOf(const RegisterPrintOptions& options, bool registerMode,
                                         const std::string& list, const std::string& book,
                                         const std::function<bool()>& counts) {
    if (!registerMode) return list;
    runtime::Date first = options.from, last = options.to;
    if (options.all) {
        first = last = {};
        const std::uint32_t record = invoices_.RECNO();
        // The list's order, before the keys sorted it.
        for (invoices_.GOTOP(); !invoices_.EOF_(); invoices_.SKIP(1)) {
            if (!counts()) continue;
            // Both ends follow the order of the table, not a comparison of dates: first takes the
            // first counted date that is not empty, last the date of the last counted record. When
            // no record counts, both stay empty.
            if (first.empty()) first = invoices_.FECHA();
            last = invoices_.FECHA();
        }
        // The walk ended past the last record, so go back, unless there was no record to go back
        // to.
        if (record >= 1) invoices_.GOTO(record);
    }
    return book + " " + ui::dateText(first) + "-" + ui::dateText(last);
}

// Answers the keys whose meaning does not depend on the kind of invoice, for the loaded invoice as
// a whole. No value means the key is not known here and the caller decides; a known key with
// nothing to show returns a blank or zero value instead. partyKey names the column that holds the
// party's name, "CLIENTE" for issued invoices.
template <class Table>
std::optional<Value> InvoicePrint<Table>::commonValue(Symbol key, const char* partyKey) {
    const std::string& name = key.name();
    const double number = invoices_.NUMERO();
    const auto starts = [&name](std::string_view prefix) {
        return name.compare(0, prefix.size(), prefix) == 0;
    };
    if (starts("ACT_")) return Value(accounting::ANALITICA_SUMA(name));
    if (name == partyKey) return Value(textOf(party_, kNombre));
    static const std::pair<const char*, std::size_t> partyFields[] = {{"COMERCIAL", kComercial},
                                                                      {"DOMICILIO", kDomicilio},
                                                                      {"LOCALIDAD", kLocalidad},
                                                                      {"PROVINCIA", kProvincia},
                                                                      {"COD_POSTAL", kCodPostal},
                                                                      {"AP_CORREOS", kApCorreos},
                                                                      {"NIF", kNif}};
    for (const auto& [field, element] : partyFields)
        if (name == field) return Value(textOf(party_, element));
    static const std::pair<const char*, const char*> contactKinds[] = {
        {"TELEFONOS", "T"}, {"CONTACTO", "P"}, {"FAX", "F"}, {"EMAIL", "C"}};
    for (const auto& [field, kind] : contactKinds) {
        if (name != field) continue;
        // The position of CONTACTOS in the party table serves as the index into party_, so
        // partyTable() must name the table that readParty() read from.
        auto& parties = data::companyTable<data::JSERVER>(partyTable());
        return Value(
            parties::LEECONTACTO(textOf(party_, std::size_t(parties.FIELDPOS("CONTACTOS"))), kind));
    }
    if (name == "FECHA") return Value(invoices_.FECHA());
    if (name == "TOTAL") return Value(invoices_.TOTAL());
    if (name == "TOTALDECL") return Value(invoices_.TOTALDECL());
    if (name == "DIFTOTALDECL") return Value(invoices_.TOTALDECL() - invoices_.TOTAL());
    if (name == "TOCUENTA") return Value(invoices_.TOCUENTA());
    if (name == "NOTAS") {
        // The memo's first line as it prints 250 characters wide: a longer
        // line breaks at its last blank that fits, not inside a word.
        const std::vector<std::string> lines =
            common::ADIVBLOQUES(common::firstMemoLine(invoices_.NOTAS()), 250);
        return Value(lines.empty() ? std::string() : lines.front());
    }
    if (name == "NUMERO") return Value(number);
    if (name == "TIPOOP") {
        return Value(invoiceOperationText(kind_, invoices_.TIPOOP(), invoices_.TOCUENTA()));
    }
    // Sums over the whole invoice. Lines of 100 at 21% and 50 at 10% give an IVA of 21 + 5 = 26
    // here, while IMPFUNCIONIVA gives 21 and 5 on separate rows.
    if (name == "IVA") return Value(sum(vat_, L::kIvaTotal));
    if (name == "RE") return Value(sum(vat_, L::kReTotal));
    if (name == "TOTAL_IVA") return Value(sum(vat_, L::kIvaTotal) + sum(vat_, L::kReTotal));
    if (name == "NETO") {
        const double base = sum(vat_, L::kBase);
        // A base that sums to practically zero is replaced by the total less the taxes. An invoice
        // of 150 without VAT lines therefore shows a base of 150.
        if (std::abs(base) >= 0.001) return Value(base);
        return Value(invoices_.TOTAL() - (sum(vat_, L::kIvaTotal) + sum(vat_, L::kReTotal)));
    }
    if (name == "PTE") return Value(treasury::VTOS_PENDIENTE(kind_, number));
    // A single cell holds a single rate, so an invoice with lines at 21% and 10% shows the one
    // that comes first in vat_.
    if (name == "PIVA") return vat_.empty() ? Value(0) : Value(numberOf(vat_[0], L::kIva));
    if (name == "PRE") return vat_.empty() ? Value(0) : Value(numberOf(vat_[0], L::kRe));
    if (name == "BINVERSION") {
        return Value(anyFlag(vat_, L::kBInversion) ? TRADUCE_("Si") : std::string());
    }
    if (name == "NODEDU") {
        return Value(anyFlag(vat_, L::kNoDedu) ? TRADUCE_("Si") : std::string());
    }
    if (name == "VTO") return Value(treasury::VTOS_FECHA(kind_, number));
    if (name == "VTOPTE") return Value(treasury::VTOS_FECHAPTE(kind_, number));
    if (name == "REFERENCIA") return Value(accounting::LEEROTULOREF(kind_, number));
    if (name == "PAGADO" || name == "FPAGO" || name == "ENTPAGO" || name == "NUMPAGO") {
        // One lookup brings all four payment fields, and the key picks one of them. It is repeated
        // for each of these columns.
        const treasury::DueDatePayments paid = treasury::VTOS_PAGOS(kind_, number);
        if (name == "PAGADO") return Value(paid.paid);
        return Value(name == "FPAGO" ? paid.dates : name == "ENTPAGO" ? paid.banks : paid.numbers);
    }
    if (starts("IA")) {
        // Made at the first such column and then kept. The invoice number goes with each LEECAMPO
        // call, so the same object serves the following invoices.
        if (!information_)
            information_ = std::make_unique<CLINFOADICIONAL>(CTIPOINFOADICIONAL(table_), 0);
        return Value(information_->LEECAMPO(number, name));
    }
    if (name == "MARCA") return Value(accounting::MARCA_IMPFUNCION(table_, invoices_.MARCA()));
    if (name == "TOTALALB") return Value(SUMAALBARANES(kind_, number));
    if (starts("IVA_")) return Value(FR_MIRAIVA(name, vat_));
    if (starts("CTA_")) {
        // Passes on what follows the four characters of the prefix: CTA_AB asks for AB.
        return Value(accounting::IMPORTEGRUPOASIENTO(name.substr(4), kind_, number));
    }
    return std::nullopt;
}

template <class Table>
Value InvoicePrint<Table>::IMPFUNCIONIVA(Symbol key) {
    const std::string& name = key.name();
    const bool rows = !vat_.empty();
    const runtime::Array empty;
    // vatLine_ counts from 1, hence the subtraction. Without VAT lines the reference is bound to
    // the local empty array, and each use below checks rows first.
    const runtime::Array& row = rows ? vat_[std::size_t(vatLine_ - 1)] : empty;
    if (name == "IVA") return rows ? Value(numberOf(row, L::kIvaTotal)) : Value(0);
    if (name == "RE") return rows ? Value(numberOf(row, L::kReTotal)) : Value(0);
    if (name == "TOTAL_IVA") {
        return rows ? Value(numberOf(row, L::kIvaTotal) + numberOf(row, L::kReTotal)) : Value(0);
    }
    if (name == "PIVA") return rows ? Value(numberOf(row, L::kIva)) : Value(0);
    if (name == "PRE") return rows ? Value(numberOf(row, L::kRe)) : Value(0);
    if (name == "NETO") return rows ? Value(numberOf(row, L::kBase)) : Value(0);
    if (name == "BINVERSION" || name == "NODEDU") {
        const bool on = rows && flagged(row, name == "BINVERSION" ? L::kBInversion : L::kNoDedu);
        return Value(on ? TRADUCE_("Si") : std::string());
    }
    if (name == "TIPOIVA") {
        if (!rows) return Value(std::string());
        const Value type =
            LEEIVA(std::string(1, lineKind(kind_)), int(numberOf(row, L::kNumero)), 4);
        // A type that does not come back as text prints blank.
        return Value(type.isString() ? type.asString() : std::string());
    }
    if (vatLine_ < 2) return invoiceValue(key);
    // The invoice's own data prints on its first VAT line only; the received
    // book also zeroes its withholding and blanks its supplier's and
    // register dates.
    const bool received = std::string_view(kind_) == "R";
    for (const char* amount : {"TOTAL", "PTE", "TOTALDECL"})
        if (name == amount) return Value(0.0);
    if (received && name == "IRPFI") return Value(0.0);
    // Blanked cells keep their type: an empty date here, 0 for numbers, empty text for the rest.
    if (name == "FECHA" || (received && (name == "PRFECHA" || name == "REGFECHA")))
        return Value(runtime::Date());
    if (name == "NUMERO") return Value(0);
    return Value(std::string());
}

// Has to run before cells are asked for, because addPartyColumns creates the provider that
// partyColumnValue relies on.
template <class Table>
std::vector<CLCOLREPORT> InvoicePrint<Table>::printColumns(int job) {
    std::vector<CLCOLREPORT> columns = jobColumns(job);
    accounting::MARCA_FR(columns);
    activityColumns(columns);
    FRINFOADICIONAL(table_, columns);
    // Issued invoices charge output VAT ("R"), received ones bear input VAT.
    FR_COLUMNASIVA(std::string_view(kind_) == "R" ? "S" : "R", columns);
    addPartyColumns(columns);
    return columns;
}

template <class Table>
void InvoicePrint<Table>::addPartyColumns(std::vector<CLCOLREPORT>& columns) {
    // Replaces the provider of an earlier print. Until the first print there is none, and
    // partyColumnValue answers no value.
    partyColumns_ = newPartyColumns();
    partyColumns_->FR_(columns);
}

// No value means the key is not a party column, so the caller goes on to its other keys. A party
// of 0 or below gives blank text without a lookup; self-invoices carry negative customer numbers,
// so their cells in these columns stay empty. readParty runs before the provider is asked, since
// the provider gets only the key.
template <class Table>
std::optional<Value> InvoicePrint<Table>::partyColumnValue(Symbol key, double party,
                                                           const std::function<void()>& readParty) {
    if (!partyColumns_ || !partyColumns_->SICLAVE(key)) return std::nullopt;
    if (party <= 0) return Value(std::string());
    readParty();
    return partyColumns_->IMPFUNCION(key);
}

// The member bodies live in this .cpp, so other sources can link only the instantiations named
// here. Another table type needs its own line.
template class InvoicePrint<data::FEMITIDAS>;
template class InvoicePrint<data::FRECIBIDAS>;

EMIIMPRESION::EMIIMPRESION(QWidget* owner)
    : InvoicePrint(owner, data::companyTable<data::FEMITIDAS>(data::kEmitidas), "E",
                   data::kEmitidas) {}

EMIIMPRESION::~EMIIMPRESION() = default;

std::vector<CLCOLREPORT> EMIIMPRESION::jobColumns(int job) const {
    return job == kListJob ? FR_EMITIDAS() : FR_IVAREP();
}

std::unique_ptr<PartyColumnProvider> EMIIMPRESION::newPartyColumns() const {
    return std::make_unique<ZI_CLIENTE>();
}

// Sets nonDeductible before the early return, because load() needs it in both cases. Returns true
// when a selection was built and false when the table's own order serves as it is.
bool EMIIMPRESION::CONDICIONES(const RegisterPrintOptions& options, bool registerMode) {
    nonDeductible = options.nonDeductible;
    FINAL();
    // Nothing to filter or reorder. Register mode never leaves here, as it still has to drop the
    // invoices without a register date.
    if (options.all && !options.byDate && !options.selfBillingLast && !options.groupSeries &&
        !registerMode) {
        return false;
    }
    selectBy([&]() -> std::optional<std::string> {
        const runtime::Date registered = invoices_.FREGISTRO();
        // The register holds registered invoices only.
        if (registerMode && registered.empty()) return std::nullopt;
        // The register filters and sorts by register date, the list by invoice date. Both ends of
        // the range are included.
        const runtime::Date reference = registerMode ? registered : invoices_.FECHA();
        if (!options.all && (reference < options.from || reference > options.to))
            return std::nullopt;
        // The key is one character for self-invoices, one for the series and then the date, which
        // dtos writes year first so that text order is date order. With all three options on, an
        // ordinary invoice of series B starts with "AB" and a self-invoice with "ZB", so
        // self-invoices come last whatever their series.
        std::string key = options.selfBillingLast && invoices_.CLIENTE() < 0 ? "Z" : "A";
        // Padding to exactly one character keeps the date at the same place in every key, even
        // when TIPONUM is empty.
        key += options.groupSeries ? runtime::padr(invoices_.TIPONUM(), 1) : " ";
        if (options.byDate) key += reference.dtos();
        return key;
    });
    return true;
}

std::string EMIIMPRESION::title(const RegisterPrintOptions& options, bool registerMode) {
    // The register's period spans the registered invoices.
    return titleOf(options, registerMode, TRADUCE_("Listado de Facturas Emitidas"),
                   TRADUCE_("Registro de Facturas Emitidas"),
                   [this] { return !invoices_.FREGISTRO().empty(); });
}

// A negative customer number marks a self-invoice: -35 reads supplier 35. The result becomes
// party_, whose elements commonValue reads at the same positions for suppliers and customers.
runtime::Array EMIIMPRESION::readParty() {
    const double customer = invoices_.CLIENTE();
    return customer < 0 ? data::LEEPROVEEDOR(-customer)
                        : parties::LEECLIENTECUENTA(customer, invoices_.CLCUENTA());
}

// Must test the same sign as readParty(), or the contacts would be looked up at the position of
// the wrong table.
int EMIIMPRESION::partyTable() const {
    // A self-invoice's party is a supplier.
    return invoices_.CLIENTE() < 0 ? data::kProveedores : data::kClientes;
}

// Tries the keys of issued invoices first, then the party columns, then commonValue, so a key
// known to two of them is answered by the earlier one. Expects load() to have run for the current
// record.
Value EMIIMPRESION::invoiceValue(Symbol key) {
    const std::string& name = key.name();
    if (name == "FREGISTRO") return Value(invoices_.FREGISTRO());
    if (name == "CLCUENTA") return Value(invoices_.CLCUENTA());
    if (name == "NUMREG") {
        return Value(settings::PLANTEMI(settings::companySettings(),
                                        accounting::numbering(invoices_, invoices_.FREGISTRO())));
    }
    if (name == "NUMALT") return Value(invoices_.CNUMALT());
    if (name == "IRPFP" || name == "IRPFI") {
        BASEAPUNTESER adjustments("E");
        adjustments.LEE(invoices_.NUMERO());
        const settings::RPARAMETROS& company = settings::companySettings();
        // The VAT lines must be loaded, as their summed base goes into the calculation along with
        // the withholding account and percentage of the company settings.
        const BASEAPUNTESER::Withholding withholding =
            adjustments.IRPF(vatBase(), company.IRPFCUENTA, runtime::val(company.IRPFPORC));
        return name == "IRPFP" ? Value(withholding.percentage) : Value(withholding.amount);
    }
    const double customer = invoices_.CLIENTE();
    if (std::optional<Value> value =
            partyColumnValue(key, customer, [customer] { data::LEECLIENTE(customer); }))
        return *std::move(value);
    if (std::optional<Value> value = commonValue(key, "CLIENTE")) return *std::move(value);
    return Value(std::string());
}

// Lists the merge fields with the type that tells IMPFUSIONGRABA how to write each: C text, N
// amount, F date, % rate, X a percentage held as text. The 23 fixed keys, 20 note lines and 5 VAT
// lines with 5 figures each make 68 fields. Their order is fixed, so a merge sees the same fields
// for each invoice.
std::vector<EMIIMPRESION::MergeKey> EMIIMPRESION::IMPFUSIONCLAVES() {
    static const char* const fixed[][3] = {{"CLIENTE", "Nombre del cliente", "C"},
                                           {"XCOMERCIAL", "Nombre comercial del cliente", "C"},
                                           {"XDOMICILIO", "Domicilio del cliente", "C"},
                                           {"XLOCALIDAD", "Localidad del cliente", "C"},
                                           {"XPROVINCIA", "Provincia del cliente", "C"},
                                           {"XCOD_POSTAL", "Código postal del cliente", "C"},
                                           {"XAP_CORREOS", "Apartado de correos del cliente", "C"},
                                           {"XNIF", "NIF del cliente", "C"},
                                           {"XTELEFONOS", "Teléfono del cliente", "C"},
                                           {"CONTACTO", "Personal de contacto", "C"},
                                           {"FAX", "Fax del cliente", "C"},
                                           {"EMAIL", "Correo electrónico del cliente", "C"},
                                           {"FECHA", "Fecha de la factura", "F"},
                                           {"TOTAL", "Importe total", "N"},
                                           {"TOCUENTA", "Cuenta de gasto", "C"},
                                           {"CLCUENTA", "Cuenta del cliente", "C"},
                                           {"NUMREG", "Número de factura", "C"},
                                           {"TIPOOP", "Tipo de operación", "C"},
                                           {"NUMALT", "Número alternativo", "C"},
                                           {"VTO", "Vencimiento", "C"},
                                           {"PTE", "Importe pendiente", "N"},
                                           {"IRPFP", "Porcentaje de IRPF", "X"},
                                           {"IRPFI", "Importe de IRPF", "N"}};
    std::vector<MergeKey> keys;
    // The static table keeps the untranslated texts; the translation is done again on each call.
    for (const auto& [key, description, type] : fixed)
        keys.push_back({key, TRADUCE_(description), type});
    for (int n = 1; n <= 20; ++n) {
        keys.push_back({"NOTAS." + std::to_string(n),
                        core::_1(TRADUCE_("Línea %1 de observaciones"), std::to_string(n)), "C"});
    }
    const std::string vat = vatLabel();
    // This count is the only limit on VAT lines: IMPFUSIONGRABA compares the number with the lines
    // the invoice has.
    for (int n = 1; n <= 5; ++n) {
        const std::string line = std::to_string(n);
        keys.push_back(
            {"NETO." + line, core::_2(TRADUCE_("Base imponible %1 de %2"), line, vat), "N"});
        keys.push_back({"IVA." + line, core::_2(TRADUCE_("Importe %1 de %2"), line, vat), "N"});
        keys.push_back({"RE." + line, core::_1(TRADUCE_("Importe %1 de Req. Equiv."), line), "N"});
        keys.push_back({"PIVA." + line, core::_2(TRADUCE_("Porcentaje %1 de %2"), line, vat), "%"});
        keys.push_back(
            {"PRE." + line, core::_1(TRADUCE_("Porcentaje %1 de Req. Equiv."), line), "%"});
    }
    return keys;
}

// Writes the invoice the table stands on, so the caller positions it first. nonDeductible is
// switched on before load(), whatever the last print chose, and stays on until CONDICIONES sets it
// again.
void EMIIMPRESION::IMPFUSIONGRABA(output::XFUSION& merge, const std::vector<MergeKey>& keys) {
    nonDeductible = true;
    load();
    const std::vector<std::string> notes = common::ADIVPALABRAS(invoices_.NOTAS(), "\r\n");
    const int decimals = settings::companySettings().DECIMALES;
    for (const MergeKey& key : keys) {
        Value value;
        // A dot separates the name from a line number that counts from 1. NOTAS.1 is the first
        // line of the notes, and NETO.2 the base of the second VAT line.
        const std::size_t dot = key.key.find('.');
        if (dot != std::string::npos) {
            const int n = std::atoi(key.key.c_str() + dot + 1);
            if (key.key.compare(0, 5, "NOTAS") == 0) {
                value = Value(n >= 1 && n <= int(notes.size()) ? notes[std::size_t(n - 1)]
                                                               : std::string());
            } else if (n >= 1 && n <= int(vat_.size())) {
                // Selects the row that IMPFUNCIONIVA reads. The numbered keys from IMPFUSIONCLAVES
                // are all figures of a VAT line, so they never reach its blanking of later rows.
                vatLine_ = n;
                value = IMPFUNCIONIVA(Symbol(key.key.substr(0, dot)));
            } else {
                // A VAT line the invoice lacks is still written, as 0, just as a missing note line
                // is written as empty text. Each key in the list thus gets a value.
                value = Value(0);
            }
        } else {
            // The leading X exists only in the merge field's name: XNIF asks for NIF. A plain key
            // passed in here must therefore not begin with X.
            value = invoiceValue(Symbol(key.key[0] == 'X' ? key.key.substr(1) : key.key));
        }
        if (key.type == "F") {
            // The date goes out as formatted text, hence type C and not F.
            merge.GRABA("D", key.key, "C", Value(ui::dateText(value.asDate())), decimals);
        } else if (key.type == "%") {
            // Rates keep two decimals, whatever number of decimals the company uses for amounts.
            merge.GRABA("D", key.key, "N", value, 2);
        } else if (key.type == "X") {
            // A percentage the program wrote as text, with either decimal
            // sign; read as VAL reads it, never by the machine's locale.
            const std::string text = value.isString() ? value.asString() : std::string();
            // Turning the comma into a point first lets "7,5" and "7.5" both give 7.5.
            merge.GRABA("D", key.key, "N", Value(runtime::val(runtime::strtran(text, ",", "."))),
                        2);
        } else {
            merge.GRABA("D", key.key, key.type, value, decimals);
        }
    }
}

}  // namespace vyr::invoicing
