/*
 * Turns the receipt at the current row of a work table into an invoice with its VAT line and due
 * date, and for customers also into a delivery note. GENERAFACTALB runs the generators inside one
 * save, and each generator reads the receipt again from the same row. They work through the
 * current record of shared company tables, so the party must be positioned and the document
 * appended before fields are copied. A refused write travels up as 0 or false until the save is
 * given up.
 */
#include <cmath>

#include "accounting/document_posting.h"
#include "accounting/due_date_set.h"
#include "accounting/numbering.h"
#include "accounting/operation_types.h"
#include "common/record_numbering.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/clgenrecibos.h"
#include "parties/party_tables.h"
#include "parties/vat_type_services.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

// The rows of the receipt at the work table's current row; the table is put
// back on that row.
struct Receipt {
    double party = 0;                                  // record in the party table
    std::vector<std::pair<double, std::string>> rows;  // amount, description
    // The sum is not rounded here, and a receipt without rows gives 0.
    double base() const {
        double sum = 0;
        for (const auto& row : rows) sum += row.first;
        return sum;
    }
};

// Reads forward from the current row until RECIBO changes or the table ends, so the rows of a
// receipt must be contiguous and the caller must stand on the first one. Going back to the start
// lets the delivery note read the same rows after the invoice did.
Receipt readReceipt(dbf::DBSERVER& work) {
    Receipt receipt;
    const std::uint32_t start = work.RECNO();
    const double number = work.FIELDGET("RECIBO").asNumber();
    receipt.party = work.FIELDGET("REGISTRO").asNumber();
    for (; !work.EOF_() && work.FIELDGET("RECIBO").asNumber() == number; work.SKIP(1))
        receipt.rows.emplace_back(
            work.FIELDGET("IMPORTE").asNumber(),
            std::string(runtime::rtrim(work.FIELDGET("CONCEPTO").asString())));
    work.GOTO(start);
    return receipt;
}

int decimals() { return data::companyContext().DECIMALES(); }

double rounded(double value) { return runtime::roundHalfAway(value, decimals()); }

// What an invoice of the party takes from its operation type and VAT type.
struct Terms {
    double operation = 0;
    std::string operationAccount;
    double vatNumber = 0;
    double vatRate = 0;
    std::string vatAccount;
    double surchargeRate = 0;
    std::string surchargeAccount;
};

// Looks up both types and copies out what an invoice stores. The size checks cover the highest
// element read in each record, 4 and 7. A shorter record, such as the {0} of a kind without types,
// leaves the numbers at 0 and the accounts empty, which makes the VAT and surcharge come out as 0.
Terms termsOf(std::string_view operationKind, double operation, std::string_view vatKind,
              double vat) {
    Terms terms;
    const runtime::Value type =
        accounting::LEEOPERACION(operationKind, static_cast<int>(operation), 0);
    const runtime::Array& op = *type.asArray();
    if (op.size() > 4) {
        terms.operation = op[2].asNumber();
        terms.operationAccount = op[4].asString();
    }
    core::GR_LIMPIA();
    // A party whose VAT type is 0 takes the default type of the kind; 0 here does not mean a rate
    // of zero.
    const runtime::Array rate =
        vat == 0 ? defaultVatType(vatKind) : vatType(vatKind, static_cast<int>(vat));
    if (rate.size() > 7) {
        terms.vatNumber = rate[2].asNumber();
        terms.vatRate = rate[4].asNumber();
        terms.vatAccount = rate[5].asString();
        terms.surchargeRate = rate[6].asNumber();
        terms.surchargeAccount = rate[7].asString();
    }
    core::GR_LIMPIA();
    return terms;
}

// Writes the one VAT line of an invoice and answers its total: base, VAT
// and surcharge; nothing, the user told, when the line was refused.
std::optional<double> writeVatLine(char lineKind, double invoice, double base, const Terms& terms) {
    // VAT and surcharge are rounded one by one before they are added, so the amounts stored in the
    // line add up to the total returned. With two decimals, a base of 33.33 at 21 and 5.2 per cent
    // gives 7.00 and 1.73, and a total of 42.06.
    const double vat = rounded(base * terms.vatRate / 100);
    const double surcharge = rounded(base * terms.surchargeRate / 100);
    auto& lines = data::companyTable<data::FERIVA>(data::kLineasIva);
    if (!core::appendOrTell(lines)) return std::nullopt;
    {
        lines.TIPO(std::string(1, lineKind));
        lines.FACTURA(invoice);
        lines.NUMERO(terms.vatNumber);
        lines.IVA(terms.vatRate);
        lines.IVA_CTA(terms.vatAccount);
        lines.IVA_TOTAL(vat);
        lines.RE(terms.surchargeRate);
        lines.RE_CTA(terms.surchargeAccount);
        lines.RE_TOTAL(surcharge);
        lines.BASE(base);
        lines.NODEDU("N");
        lines.BINVERSION("N");
    }
    return base + vat + surcharge;
}

// The company's withholding on a base: 0 without a withholding account.
double withholdingOf(double base) {
    const settings::RPARAMETROS& company = settings::companySettings();
    // The account decides, not the percentage: a percentage without an account withholds nothing.
    // The result is positive for a positive base, and the callers take it off the total
    // themselves.
    if (runtime::alltrim(company.IRPFCUENTA).empty()) return 0;
    return rounded(base * runtime::val(company.IRPFPORC) / 100);
}

// Tries the rule of the account first, then the company's rule. The issue date is the answer when
// neither has a rule, when no service can turn a rule into a date, or when the service gives an
// empty date.
runtime::Date dueDate(std::string_view account, runtime::Date issued) {
    const ReceiptInvoiceServices& services = receiptInvoiceServices();
    std::string rule;
    if (services.LEETIPOVTOCTA) rule = services.LEETIPOVTOCTA(account);
    if (runtime::alltrim(rule).empty()) rule = settings::companySettings().VTOAUTOMATICO;
    if (runtime::alltrim(rule).empty() || !services.VTOAUTOMATICO2FECHA) return issued;
    const runtime::Date date = services.VTOAUTOMATICO2FECHA(rule, issued);
    return date.empty() ? issued : date;
}

// False, the user told, when the due date could not be written.
bool writeDueDate(std::string_view kind, double invoice, double amount, std::string_view account,
                  runtime::Date issued) {
    accounting::CLVTOS dueDates(kind, 0);
    dueDates.PONCUENTADEVENGODEFECTO(account);
    dueDates.CREANUEVOSEGUNCUENTA(amount, dueDate(account, issued), account);
    // The invoice number is handed over here, and the answer goes back to the generator, which
    // gives up the receipt on false.
    return dueDates.GRABA(invoice);
}

// Numbers the document at the current record of `table` (registry number
// `registryNumber`) in the default series of the issue date's year.
template <class Document>
void numberDocument(Document& table, int registryNumber, runtime::Date issued) {
    // The numbering works on this same table and may move it. The callers go on writing fields
    // into the current record, so the table has to be back on the new document afterwards.
    const std::uint32_t record = table.RECNO();
    accounting::CLNUMERACION numbering;
    numbering.INIT(nullptr, registryNumber, &table, data::orders::facturas::kCnumero);
    numbering.NUEVO("", issued);
    numbering.GRABA();
    table.GOTO(record);
}

}  // namespace

// One object for the whole program, created on first use; whatever is set through this reference
// is seen by the later calls of the generators.
ReceiptInvoiceServices& receiptInvoiceServices() {
    static ReceiptInvoiceServices services;
    return services;
}

ReceiptDocuments CLGENRECIBOS::GENERAFACTALB(std::string_view kind, dbf::DBSERVER& work,
                                             runtime::Date issued, runtime::Date registered,
                                             bool deliveryNotes, bool invoices) {
    // Without the defaults of the kind nothing is started, and the caller can tell this from a
    // refused write.
    if (!defaultsPresent(kind)) return ReceiptDocuments::Skipped;
    // Each receipt is one save, its invoice and its delivery note together:
    // one whose due date, VAT line or note line cannot be written is taken
    // back whole instead of staying without it, and a killed run leaves no
    // invoice without its note.
    const bool written = data::wholeSave(core::TRADUCE_("un recibo"), [&] {
        // Stays 0 when no invoices are wanted, and the delivery note then stores 0 as its FACTURA.
        // The generators also answer 0 on failure, so the result is tested only when an invoice
        // was asked for.
        double invoice = 0;
        if (kind == "C") {
            if (invoices && (invoice = GENEMITIDA(work, issued, registered)) == 0) return false;
            if (deliveryNotes && !GENALBARANEMI(work, invoice, issued)) return false;
        } else if (invoices && (invoice = GENRECIBIDA(work, issued, registered)) == 0) {
            return false;
        }
        return true;
    });
    return written ? ReceiptDocuments::Written : ReceiptDocuments::Refused;
}

// Writes the customer's invoice from its header to its accounting entries and answers its internal
// number, or 0 when a write is refused. A 0 after the append leaves a partly written invoice
// behind, so this has to run inside the save of GENERAFACTALB, which takes it back.
double CLGENRECIBOS::GENEMITIDA(dbf::DBSERVER& work, runtime::Date issued,
                                runtime::Date registered) {
    const Receipt receipt = readReceipt(work);
    auto& invoices = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
    auto& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
    // This number ties the pieces together: the VAT line, the withholding entry and the due date
    // are all given it.
    const double number = common::NUEVONUMERO(invoices);
    // The receipt holds a record number, so the customer is reached by GOTO; the invoice stores
    // the customer's NUMERO instead.
    customers.GOTO(static_cast<std::uint32_t>(receipt.party));
    if (!core::appendOrTell(invoices)) return 0;
    invoices.NUMERO(number);
    numberDocument(invoices, data::kEmitidas, issued);
    const std::string account = customers.CUENTA();
    invoices.FECHA(issued);
    invoices.CLIENTE(customers.NUMERO());
    invoices.CLCUENTA(account);
    // "E" asks for issued operation types, while "R" asks for output VAT types; the same letter
    // "R" means received invoices in the operation kinds.
    const Terms terms = termsOf("E", customers.OPERACION(), "R", customers.IVA());
    invoices.TIPOOP(terms.operation);
    invoices.TOCUENTA(terms.operationAccount);
    const double base = receipt.base();
    const std::optional<double> withVat = writeVatLine('R', number, base, terms);
    if (!withVat) return 0;
    double total = *withVat;
    const double withholding = withholdingOf(base);
    if (!runtime::alltrim(settings::companySettings().IRPFCUENTA).empty()) {
        receiptInvoiceServices().APUNTESER("E", number, settings::companySettings().IRPFCUENTA,
                                           withholding, "I", false, true, true);
        // From here the total is what the customer owes, and the due date below is written for
        // that net amount.
        total -= withholding;
    }
    invoices.TOTAL(total);
    if (!writeDueDate("E", number, total, account, issued)) return 0;
    invoices.FREGISTRO(registered);
    invoices.DECLTERC(customers.DECLTERC());
    // Adds the withholding back, so the declared total is the one before it. A base of 1000 with
    // 21 per cent VAT and 15 withheld gives a TOTAL of 1060 and a TOTALDECL of 1210.
    invoices.TOTALDECL(total + withholding);
    // Called without an invoice number, and placed after the header, VAT line and due date have
    // been written.
    accounting::REGENERAASIENTOS().UNAEMITIDA();
    ++invoices_;
    return number;
}

// The supplier's counterpart of GENEMITIDA, with the same order of steps and the same 0 on
// refusal, which also relies on the enclosing save. No withholding is applied, so TOTAL and
// TOTALDECL are equal.
double CLGENRECIBOS::GENRECIBIDA(dbf::DBSERVER& work, runtime::Date issued,
                                 runtime::Date registered) {
    const Receipt receipt = readReceipt(work);
    auto& invoices = data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
    auto& suppliers = data::companyTable<data::FPROVEEDORES>(data::kProveedores);
    const double number = common::NUEVONUMERO(invoices);
    suppliers.GOTO(static_cast<std::uint32_t>(receipt.party));
    if (!core::appendOrTell(invoices)) return 0;
    invoices.NUMERO(number);
    numberDocument(invoices, data::kRecibidas, issued);
    const std::string account = suppliers.CUENTA();
    invoices.FECHA(issued);
    invoices.PROVEEDOR(suppliers.NUMERO());
    invoices.PRCUENTA(account);
    // Received operations go with input VAT, kind "S", and the VAT line below is marked with the
    // same letter.
    const Terms terms = termsOf("R", suppliers.OPERACION(), "S", suppliers.IVA());
    invoices.TIPOOP(terms.operation);
    invoices.TOCUENTA(terms.operationAccount);
    const std::optional<double> withVat = writeVatLine('S', number, receipt.base(), terms);
    if (!withVat) return 0;
    const double total = *withVat;
    invoices.TOTAL(total);
    // The due amount is negated, so a supplier invoice of 121 is due as -121, opposite in sign to
    // a customer's.
    if (!writeDueDate("R", number, -total, account, issued)) return 0;
    invoices.REGFECHA(registered);
    invoices.PRFECHA(registered);
    invoices.DECLTERC(suppliers.DECLTERC());
    invoices.TOTALDECL(total);
    accounting::REGENERAASIENTOS().UNARECIBIDA();
    ++invoices_;
    return number;
}

// Writes a customer's delivery note: the header, one line per receipt row, a withholding line if
// the company has that account, and last the header's amount and line count. False means a record
// could not be appended, and the enclosing save then takes back the invoice too.
bool CLGENRECIBOS::GENALBARANEMI(dbf::DBSERVER& work, double invoice, runtime::Date issued) {
    const Receipt receipt = readReceipt(work);
    auto& notes = data::companyTable<data::FALBEMI>(data::kAlbaranesEmitidos);
    auto& lines = data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes);
    auto& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
    const double number = common::NUEVONUMERO(notes);
    customers.GOTO(static_cast<std::uint32_t>(receipt.party));
    if (!core::appendOrTell(notes)) return false;
    notes.NUMERO(number);
    numberDocument(notes, data::kAlbaranesEmitidos, issued);
    notes.FECHA(issued);
    notes.CLIENTE(customers.NUMERO());
    notes.FACTURA(invoice);
    const Terms terms = termsOf("E", customers.OPERACION(), "R", customers.IVA());
    // Appends a line and fills the fields shared by both line types. The new line stays current,
    // which lets the callers add their own fields straight after it.
    const auto newLine = [&](std::string_view type, std::string_view text, double amount) {
        if (!core::appendOrTell(lines)) return false;
        lines.ALBARAN(number);
        lines.TALBARAN("E");
        lines.FECHA(issued);
        lines.TIPO(type);
        lines.TEXTO(text);
        lines.IMPORTE(amount);
        lines.TIVA(terms.vatNumber);
        lines.TIPOOP(terms.operation);
        return true;
    };
    for (const auto& [amount, text] : receipt.rows) {
        if (!newLine("1", text, amount)) return false;
        // With a quantity of 1, the price is the whole amount of the row.
        lines.PRECIO(amount);
        lines.CANTIDAD(1);
    }
    int count = static_cast<int>(receipt.rows.size());
    const double base = receipt.base();
    const ReceiptInvoiceServices& services = receiptInvoiceServices();
    // Rounds VAT and surcharge separately, as the invoice's VAT line does. Rows of 60 and 40 with
    // 21 per cent VAT and 15 withheld give 100 + 21 - 15 = 106, and a count of 3 lines.
    double total =
        base + rounded(terms.vatRate * base / 100) + rounded(terms.surchargeRate * base / 100);
    if (!runtime::alltrim(settings::companySettings().IRPFCUENTA).empty()) {
        // Negated for the line, so it is added to the total below instead of subtracted.
        const double withholding = -withholdingOf(base);
        if (!newLine("6", core::TRADUCE_("I.R.P.F."), withholding)) return false;
        lines.DCTO1(runtime::val(settings::companySettings().IRPFPORC));
        total += withholding;
        ++count;
    }
    // Asked by note number, so the lines have to be written first. When the service is there, its
    // amount and line count replace the ones worked out above, and CPI is written; without it CPI
    // is left alone.
    if (services.ALBARANTOTALES) {
        // A note's amount is the one its editor and list show.
        const ReceiptInvoiceServices::NoteTotals totals = services.ALBARANTOTALES(number);
        total = totals.amount;
        count = static_cast<int>(totals.lines);
        notes.CPI(totals.cpi);
    }
    notes.IMPORTE(total);
    notes.APUNTES(count);
    ++notes_;
    return true;
}

}  // namespace vyr::parties
