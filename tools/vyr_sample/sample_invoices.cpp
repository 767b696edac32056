/*
 * Holds the types, payment terms, parties and invoices of the sample company and writes them to
 * its tables. Types and parties are written at once, while sampleInvoices() returns dated
 * documents whose write function runs later, so the caller can mix them with other documents and
 * post all in date order. The order of calls matters: the chart's accounts must exist before the
 * parties, and the parties with their payment terms before any invoice is written. Writing an
 * invoice goes from its VAT lines, which give the total, to the heading, the due date and last the
 * journal entry.
 */
#include "sample_invoices.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/account_code.h"
#include "accounting/document_posting.h"
#include "accounting/due_date_set.h"
#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/invoice_tables.h"
#include "parties/party_tables.h"
#include "runtime/codepage.h"
#include "runtime/date.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_rules.h"
#include "treasury/payment_terms.h"
#include "type_writers.h"

namespace vyr::sample {

namespace {

using runtime::Date;

// A type is identified by kind and number together, since the numbers start again at 1 for each
// kind.
struct VatType {
    char kind;
    int number;
    const char* text;
    double rate;
    const char* account;
    bool byDefault;
};

const VatType kVatTypes[] = {
    {invoicing::kIvaRepercutido, 1, "IVA general repercutido", 21, "4770000", true},
    {invoicing::kIvaRepercutido, 2, "IVA reducido repercutido", 10, "4770000", false},
    {invoicing::kIvaSoportado, 1, "IVA general soportado", 21, "4720000", true},
    {invoicing::kIvaSoportado, 2, "IVA reducido soportado", 10, "4720000", false},
};

struct OperationType {
    const char* kind;  // "C" customers, "P" suppliers, "E" issued, "R" received
    const char* text;
    // For "C" and "P" this is the beginning of the parties' accounts; for "E" and "R" it is a full
    // account of the chart.
    const char* account;
};

const OperationType kOperationTypes[] = {
    {"C", "Clientes", "430"},
    {"P", "Proveedores", "400"},
    {"E", "Ventas de mercaderías", "7000000"},
    {"R", "Compras de mercaderías", "6000000"},
};

// The payment terms: customers pay thirty days after the invoice, suppliers
// are paid on the 20th of the month after theirs.
struct PaymentTerm {
    // Party::paymentTerm refers to this number.
    int number;
    const char* text;
    bool customers;  // the default of new customers
    bool suppliers;  // the default of new suppliers
    const char* rule;
};

const PaymentTerm kPaymentTerms[] = {
    {1, "A 30 días", true, false, "D+30 M+ A+"},
    {2, "Día 20 del mes siguiente", false, true, "D=20 M+1 A="},
};

// The account must already be in the chart, where givePaymentTerm() looks it up. Invoices name
// their party by the same account.
struct Party {
    const char* account;
    const char* name;
    const char* nif;
    const char* street;
    const char* town;
    const char* province;
    const char* postcode;
    int paymentTerm;
};

const Party kCustomers[] = {
    {"4300001", "Construcciones Ibarra, S.L.", "B48123459", "Calle Autonomía 12", "Bilbao",
     "Vizcaya", "48010", 1},
    {"4300002", "Talleres Gómez e Hijos, S.C.", "B28654325", "Avenida de Castilla 40",
     "Alcalá de Henares", "Madrid", "28804", 1},
    {"4300003", "Hostelería La Ribera, S.L.", "B39781232", "Paseo de Pereda 7", "Santander",
     "Cantabria", "39004", 1},
};

const Party kSuppliers[] = {
    {"4000001", "Papelería Martínez, S.L.", "B81234569", "Calle Mayor 3", "Getafe", "Madrid",
     "28901", 2},
    {"4000002", "Suministros Eléctricos del Norte, S.A.", "A48765432", "Gran Vía 55", "Bilbao",
     "Vizcaya", "48011", 2},
};

struct VatLine {
    // The number of a VAT type within the invoice's own kind: 1 is the 21 % type of issued
    // invoices on one side and of received ones on the other.
    int type;
    double base;
};

struct Invoice {
    Date date;
    const char* party;
    const char* supplierNumber;  // received invoices: the supplier's own number
    const char* counterpart;     // sales or expense account
    std::vector<VatLine> lines;
};

// A quarter of sales; the third invoice carries two rates on one VAT
// account.
std::vector<Invoice> issued() {
    // Invoices are numbered by their place in this list, so it is kept in date order, and one put
    // in the middle renumbers those after it. The third one has 60.00 of VAT on 600.00 and 42.00
    // on 200.00, 902.00 in all.
    return {
        {Date::fromYmd(2025, 1, 15), "4300001", "", "7000000", {{1, 2400.00}}},
        {Date::fromYmd(2025, 1, 28), "4300002", "", "7000000", {{1, 850.00}}},
        {Date::fromYmd(2025, 2, 10), "4300003", "", "7000000", {{2, 600.00}, {1, 200.00}}},
        {Date::fromYmd(2025, 2, 25), "4300001", "", "7000000", {{1, 3150.00}}},
        {Date::fromYmd(2025, 3, 12), "4300002", "", "7000000", {{1, 1275.50}}},
        {Date::fromYmd(2025, 3, 27), "4300003", "", "7000000", {{2, 480.00}}},
    };
}

// A quarter of purchases of goods and of supplies.
std::vector<Invoice> received() {
    // Numbered by position, like the issued ones. The supplier's own number is stored beside that
    // internal number and does not replace it.
    return {
        {Date::fromYmd(2025, 1, 8), "4000001", "A-0107", "6000000", {{1, 1200.00}}},
        {Date::fromYmd(2025, 1, 20), "4000002", "FE25/0042", "6280000", {{1, 310.40}}},
        {Date::fromYmd(2025, 2, 7), "4000001", "A-0215", "6000000", {{1, 980.00}}},
        {Date::fromYmd(2025, 2, 19), "4000002", "FE25/0131", "6280000", {{1, 295.10}}},
        {Date::fromYmd(2025, 3, 6), "4000001", "A-0388", "6000000", {{1, 1460.00}}},
        {Date::fromYmd(2025, 3, 20), "4000002", "FE25/0220", "6280000", {{1, 288.75}}},
    };
}

// Rounds to two decimals, halves away from zero. The VAT on 310.40 at 21 % is 65.184: times 100 it
// rounds to 6518, which gives 65.18.
double cents(double amount) { return std::round(amount * 100) / 100; }

// The reference points into the constant table above, so it stays valid. A missing type means that
// the invoices and the type table here disagree, hence a logic_error.
const VatType& vatType(char kind, int number) {
    for (const VatType& t : kVatTypes)
        if (t.kind == kind && t.number == number) return t;
    throw std::logic_error("sample VAT type missing");
}

void writeVatTypes() {
    for (const VatType& t : kVatTypes)
        writeVatType(
            {t.kind, t.number, runtime::w1252(t.text), t.rate, t.account, 0, "", t.byDefault});
}

void writeOperationTypes() {
    // The types all get number 1, each within its own kind; writeHeading() stores that 1 as the
    // invoice's operation type.
    for (const OperationType& t : kOperationTypes)
        writeOperationType({t.kind, 1, runtime::w1252(t.text), t.account, true});
}

void writePaymentTerms() {
    for (const PaymentTerm& t : kPaymentTerms)
        writePaymentTerm({t.number, runtime::w1252(t.text), t.customers, t.suppliers, t.rule});
}

// The party's account in the chart pays by its payment term.
void givePaymentTerm(const Party& party) {
    // {record, CUENTA, ...}
    const runtime::Array account = accounting::LEECUENTA(party.account);
    // The first element is the account's record number. An empty array or a number that is not
    // positive means that the chart was not written before the parties.
    if (account.empty() || account[0].asNumber() <= 0)
        throw std::logic_error("sample party account missing");
    auto& chart = data::companyTable<data::FCUENTAS>(data::kCuentas);
    // PTIPO writes to the record the table stands on, so the move has to come first.
    chart.GOTO(static_cast<std::uint32_t>(account[0].asNumber()));
    chart.PTIPO(party.paymentTerm);
}

// Serves customers and suppliers alike, as both tables take the same party fields. `last` points
// one past the final party.
template <class Table>
void writeParties(int registryNumber, const Party* first, const Party* last) {
    auto& table = data::companyTable<Table>(registryNumber);
    for (const Party* p = first; p != last; ++p) {
        if (parties::appendParty(table, p->account) == 0)
            throw std::runtime_error("the sample parties cannot be written");
        // The names and addresses can have accented letters and are converted to the program's
        // code page; the tax number and the postcode are plain ASCII and go in as they are.
        parties::writePartyData(table, {.NOMBRE = runtime::w1252(p->name),
                                        .NIF = std::string(p->nif),
                                        .DOMICILIO = runtime::w1252(p->street),
                                        .LOCALIDAD = runtime::w1252(p->town),
                                        .PROVINCIA = runtime::w1252(p->province),
                                        .COD_POSTAL = std::string(p->postcode),
                                        .OPERACION = {},
                                        .IVA = 1.0});
        givePaymentTerm(*p);
    }
}

// The party's internal number, read back by account.
template <class Table>
double partyNumber(int registryNumber, const char* account) {
    auto& table = data::companyTable<Table>(registryNumber);
    // The seek also moves the table to the party's record, which is where NUMERO is then read.
    if (!parties::seekPartyAccount(table, account)) throw std::logic_error("sample party missing");
    return table.NUMERO();
}

// Writes the invoice's VAT lines and answers its total.
double writeVatLines(char kind, double invoice, const std::vector<VatLine>& lines) {
    auto& table = data::companyTable<data::FERIVA>(data::kLineasIva);
    double total = 0;
    for (const VatLine& l : lines) {
        const VatType& type = vatType(kind, l.type);
        // VAT is rounded line by line, so the stored lines add up exactly to the stored total.
        const double vat = cents(l.base * type.rate / 100);
        if (!core::appendOrTell(table)) return 0;
        // The kind is needed beside the number, because an issued and a received invoice can both
        // be number 1.
        table.TIPO(std::string(1, kind));
        table.FACTURA(invoice);
        table.NUMERO(l.type);
        table.IVA(type.rate);
        table.IVA_CTA(type.account);
        table.BASE(l.base);
        table.IVA_TOTAL(vat);
        total += l.base + vat;
    }
    // Clears the binary residue that adding decimal amounts leaves.
    return cents(total);
}

// The invoice's one due date (signed as the editors sign it: collected on
// issued invoices, paid on received ones), on the date its party's payment
// term gives, with the party account's payment data.
void writeDueDate(std::string_view kind, double number, double amount, const Invoice& inv) {
    // The term is read from the party's account, where givePaymentTerm() put it. By the terms
    // above, the customer invoice of 15 January falls due on 14 February and the supplier invoice
    // of 8 January on 20 February.
    const runtime::Date date =
        treasury::VTOAUTOMATICO2FECHA(treasury::LEETIPOVTOCTA(inv.party).ESTADO, inv.date);
    accounting::CLVTOS dues(kind, number);
    dues.PONCUENTADEVENGODEFECTO(inv.party);
    dues.CREANUEVOSEGUNCUENTA(amount, date, inv.party);
    if (!dues.GRABA(number)) throw std::runtime_error("the sample's due dates were not written");
}

// The heading fields both kinds share: the number in the table's default
// series (the one the editors propose next in), the sample's only operation
// type, and the whole total declared for third parties.
template <class Heading>
void writeHeading(Heading& table, int registryNumber, double number, const Invoice& inv,
                  double total) {
    if (!core::appendOrTell(table)) return;
    table.NUMERO(number);
    table.CNUMERO(number);
    table.TIPONUM(settings::companySettings().TIPONUMDEFECTO(registryNumber));
    table.FECHA(inv.date);
    table.TIPOOP(1);
    table.TOCUENTA(inv.counterpart);
    table.TOTAL(total);
    table.TOTALDECL(total);
}

// The internal numbers of issued and received invoices are counted apart.
SampleDocument issuedDocument(const Invoice& inv, double number) {
    // The invoice is captured by value because the vector it comes from is gone by the time the
    // document is written. Its text pointers stay valid, since they point to string literals.
    return {inv.date, [inv, number] {
                // The VAT lines are written before the heading because the heading needs their
                // total. For the first invoice that is 2400.00 plus 504.00, 2904.00.
                const double total = writeVatLines(invoicing::kIvaRepercutido, number, inv.lines);
                const double customer = partyNumber<data::FCLIENTES>(data::kClientes, inv.party);
                auto& table = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
                writeHeading(table, data::kEmitidas, number, inv, total);
                table.FREGISTRO(inv.date);
                table.CLIENTE(customer);
                table.CLCUENTA(inv.party);
                writeDueDate("E", number, total, inv);
                // Posting is given no invoice data here, so it comes last, once the lines, the
                // heading and the due date are in the tables.
                accounting::REGENERAASIENTOS().UNAEMITIDA();
            }};
}

// Follows the same steps as issuedDocument(), with the supplier's number and date added to the
// heading.
SampleDocument receivedDocument(const Invoice& inv, double number) {
    return {inv.date, [inv, number] {
                const double total = writeVatLines(invoicing::kIvaSoportado, number, inv.lines);
                const double supplier =
                    partyNumber<data::FPROVEEDORES>(data::kProveedores, inv.party);
                auto& table = data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
                writeHeading(table, data::kRecibidas, number, inv, total);
                table.REGFECHA(inv.date);
                table.PROVEEDOR(supplier);
                table.PRCUENTA(inv.party);
                table.PRFACTURA(inv.supplierNumber);
                table.PRFECHA(inv.date);
                // Money to be paid is negative: the first purchase, 1200.00 plus 252.00 of VAT,
                // gets a due date of -1452.00.
                writeDueDate("R", number, -total, inv);
                accounting::REGENERAASIENTOS().UNARECIBIDA();
            }};
}

}  // namespace

void writeSampleTypes() {
    // Existing VAT types stop both writers, so a company that has them gets no operation types
    // from here either.
    if (data::companyTable<data::FIVA>(data::kTiposIva).RECCOUNT() > 0) return;
    writeVatTypes();
    writeOperationTypes();
}

// The accounts the types name, without repeats and in the order first met: 4770000, 4720000,
// 7000000 and 6000000.
std::vector<std::string> sampleTypeAccounts() {
    std::vector<std::string> out;
    const auto add = [&out](const char* account) {
        if (std::find(out.begin(), out.end(), account) == out.end()) out.emplace_back(account);
    };
    for (const VatType& t : kVatTypes) add(t.account);
    // "C" and "P" are left out because their accounts are only prefixes, not accounts of the
    // chart. The string_view makes the comparison go by text and not by pointer.
    for (const OperationType& t : kOperationTypes)
        if (std::string_view(t.kind) == "E" || std::string_view(t.kind) == "R") add(t.account);
    return out;
}

void writeSampleParties() {
    // Terms go first, as the parties' accounts refer to them by number.
    writePaymentTerms();
    writeParties<data::FCLIENTES>(data::kClientes, std::begin(kCustomers), std::end(kCustomers));
    writeParties<data::FPROVEEDORES>(data::kProveedores, std::begin(kSuppliers),
                                     std::end(kSuppliers));
    // Done here so that posting is installed before the first invoice document runs.
    invoicing::installInvoicePosting();
}

// Writes nothing itself. Each list is numbered from 1 in its own order, so numbers and dates rise
// together and stay so when the caller sorts the documents by date.
std::vector<SampleDocument> sampleInvoices() {
    std::vector<SampleDocument> out;
    double number = 0;
    for (const Invoice& inv : issued()) out.push_back(issuedDocument(inv, ++number));
    number = 0;
    for (const Invoice& inv : received()) out.push_back(receivedDocument(inv, ++number));
    return out;
}

}  // namespace vyr::sample
