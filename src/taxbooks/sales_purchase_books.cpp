/*
 * Turns selected journal lines into book records and shares each invoice's VAT lines out over
 * them. MARCAFECHAS collects the record numbers, NUEVOREGISTRO walks them and fills one shared
 * record, and FUNCION reads that record column by column. The VAT lines of the current invoice are
 * a working copy that is used up as the walk advances, so records depend on being read in order
 * from the start. RESUMENCREA runs the same walk into a sorted list, and while that list exists
 * the report protocol walks it instead of the journal. CLIBRO and SIUNALINEA are read during the
 * walk and must be set before it starts.
 */
#include "taxbooks/sales_purchase_books.h"

#include <algorithm>

#include "accounting/account_code.h"
#include "accounting/journal_texts.h"
#include "accounting/operation_types.h"
#include "common/amount_tests.h"
#include "common/listaordenada.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/ffacturas.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "taxbooks/invoice_numbers.h"

namespace vyr::taxbooks {

namespace {

using core::TRADUCE_;
using runtime::Symbol;
using runtime::Value;
namespace L = invoicing::vat_line;

// Elements of a party record array (from 0): its name and tax number.
constexpr std::size_t kNombre = 2, kNif = 9;

// A record too short, or an element that is not a string, gives an empty text, so callers need no
// test of their own.
std::string textOf(const runtime::Array& record, std::size_t i) {
    return i < record.size() && record[i].isString() ? record[i].asString() : std::string();
}

double element(const runtime::Array& row, int position) {
    return invoicing::rowElement(row, position).asNumber();
}

// Positions count from 1, as in the vat_line constants, while the array counts from 0.
void setElement(runtime::Array& row, int position, double value) {
    row.at(std::size_t(position - 1)) = Value(value);
}

// Puts `invoices` on invoice `number`; its order is put back.
bool seekInvoice(data::JSERVER& invoices, double number) {
    // The order is put back whether or not the number was found; the callers only read fields of
    // the invoice found, so they do not need the number order afterwards.
    const int order = invoices.INDEXORD();
    invoices.SETORDER(data::orders::facturas::kNumero);
    const bool found = invoices.SEEK(Value(number));
    invoices.SETORDER(order);
    return found;
}

// The summary list's fields.
Value summaryStructure(int keyWidth) {
    const int digits = core::NDIGITOSCUENTA;
    const auto field = [](const char* name, const char* type, int width, int decimals) {
        return Value::array({Value(name), Value(type), Value(width), Value(decimals)});
    };
    // RESUMENCREA fills a new row by position, so its ten values must follow this order.
    return Value::array({field("ORDEN", "C", keyWidth, 0), field("CUENTA", "C", digits, 0),
                         field("CONCEPTO", "C", 64, 0), field("NIF", "C", 20, 0),
                         field("AGENTE", "C", 64, 0), field("IMPORTE", "N", 14, 2),
                         field("NETO", "N", 14, 2), field("IVA", "N", 14, 2),
                         field("RE", "N", 14, 2), field("TOTAL_IVA", "N", 14, 2)});
}

// Pairs by index with the amounts array in RESUMENCREA; both must keep the same order and length.
const char* const kSummed[] = {"IMPORTE", "NETO", "IVA", "RE", "TOTAL_IVA"};

}  // namespace

LIBROSREGISTRO::LIBROSREGISTRO()
    : journal_(data::companyTable<data::FDIARIO>(data::kDiario)),
      texts_(data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt)),
      issued_(data::companyTable<data::FEMITIDAS>(data::kEmitidas)),
      received_(data::companyTable<data::FRECIBIDAS>(data::kRecibidas)) {}

// Defined here because the unique_ptr needs the full LISTAORDENADA type to destroy it, and the
// header only declares that class.
LIBROSREGISTRO::~LIBROSREGISTRO() = default;

bool LIBROSREGISTRO::MARCAFECHAS(const std::string& groups, runtime::Date from, runtime::Date to) {
    const std::vector<std::string> prefixes = common::ADIVPALABRAS(groups, ",");
    const auto inGroups = [&prefixes](const std::string& account) {
        // With groups "70,75" account 7000001 matches on its first two characters; an account
        // shorter than the prefix does not match.
        for (const std::string& prefix : prefixes)
            if (!prefix.empty() && account.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    };
    lines_.clear();
    journal_.SETORDER(data::orders::diario::kFecha);
    // The loop has no test for lines before `from`: it relies on the date order and on the seek
    // landing on the first line at or after that day. The first later date ends it.
    for (journal_.SEEK(Value(from.dtos()), true); !journal_.EOF_() && journal_.FECHA() <= to;
         journal_.SKIP(1)) {
        // Opening, regularisation and closing entries move balances between
        // years: they are neither sales nor purchases.
        const std::string type = journal_.TPASIENTO();
        if (type == "A" || type == "R" || type == "Z") continue;
        if (inGroups(journal_.CUENTA())) lines_.push_back(journal_.RECNO());
    }
    // Leaves the journal on the first selected line rather than where the scan stopped.
    if (!lines_.empty()) journal_.GOTO(lines_.front());
    return !lines_.empty();
}

// The index is stored even when it lies past the end, so further calls to move on keep answering
// false.
bool LIBROSREGISTRO::moveTo(std::size_t index) {
    next_ = index;
    if (next_ >= lines_.size()) return false;
    journal_.GOTO(lines_[next_]);
    return true;
}

int LIBROSREGISTRO::NUEVOREGISTRO(bool first) {
    // AIVA is used up by a walk, so the invoice remembered must be forgotten too. Otherwise a
    // second walk beginning with the invoice that ended the first would find the same number, keep
    // the spent lines and show no VAT.
    if (first) {
        NCONTADOR = 0;
        NARRASTRE = 0;
        SIPENDIENTE = false;
        AIVA.clear();
        NFACTURAANT = 0;
        CTIPOANT.clear();
        if (!moveTo(0)) return 0;
    } else {
        // A continuation stays on the same journal line: neither the position nor the running
        // number advances.
        if (SIPENDIENTE) {
            NUEVOREGISTROIVA();
            return 1;
        }
        if (!moveTo(next_ + 1)) return 0;
    }
    ++NCONTADOR;
    const accounting::LineText text = accounting::DIARIOTXTDOC(journal_, texts_);
    record_.DESCRIPC = text.text;
    record_.DOCU = text.reference;
    const std::string kind = journal_.TIPO();
    if (kind == "E" || kind == "R") {
        NUEVOREGISTROFACT();
    } else {
        NUEVOREGISTRONOFACT();
    }
    return 1;
}

void LIBROSREGISTRO::lineValues() {
    record_.FECHA = journal_.FECHA();
    // Sales are credits in the journal: the sales book shows them positive.
    record_.IMPORTE = CLIBRO == "V" ? -journal_.IMPORTE() : journal_.IMPORTE();
    record_.CUENTA = journal_.CUENTA();
    // Looked up from the account just stored, so CUENTA has to be set first.
    record_.CONCEPTO = accounting::LEECUENTA(record_.CUENTA, 3).asString();
    record_.ASIENTO = journal_.ASIENTO();
}

void LIBROSREGISTRO::NUEVOREGISTRONOFACT() {
    // The record is reused from line to line, so whatever only an invoice fills must be blanked
    // here.
    record_.NIF.clear();
    record_.FACTURA.clear();
    record_.TIPOOP.clear();
    record_.AGENTE.clear();
    SIPENDIENTE = false;
    lineValues();
    record_.IVA = record_.RE = record_.TOTAL_IVA = record_.NETO = record_.PIVA = record_.PRE = 0;
    NNUMERO = NCONTADOR;
}

// Fills the record from an invoice's journal line. The VAT lines are loaded once per invoice, and
// each journal line then takes its share of them through ADJUDICALINEAIVA.
void LIBROSREGISTRO::NUEVOREGISTROFACT() {
    const std::string kind = journal_.TIPO();
    const double number = journal_.NUMERO();
    bool found = false;
    if (kind == "E") {
        found = seekInvoice(issued_, number);
        if (found) {
            const runtime::Array customer = data::LEECLIENTE(issued_.CLIENTE());
            record_.NIF = textOf(customer, kNif);
            record_.FACTURA = invoiceNumberText(issued_);
            record_.AGENTE = textOf(customer, kNombre);
            record_.TIPOOP = accounting::LEEOPERACION("E", int(issued_.TIPOOP()), 4).asString();
        }
    } else {
        found = seekInvoice(received_, number);
        if (found) {
            const runtime::Array supplier = data::LEEPROVEEDOR(received_.PROVEEDOR());
            record_.NIF = textOf(supplier, kNif);
            record_.FACTURA = received_.PRFACTURA();
            record_.AGENTE = textOf(supplier, kNombre);
            record_.TIPOOP = accounting::LEEOPERACION("R", int(received_.TIPOOP()), 4).asString();
        }
    }
    // Emptying AIVA as well keeps this line from taking VAT that belongs to the invoice read
    // before; the record then shows its amount with no base or VAT.
    if (!found) {
        record_.NIF.clear();
        record_.AGENTE.clear();
        record_.FACTURA.clear();
        record_.TIPOOP.clear();
        AIVA.clear();
    } else if (kind != CTIPOANT || number != NFACTURAANT) {
        // The working copy of the invoice's lines is used up line by line
        // over the invoice's consecutive journal lines.
        AIVA = invoicing::LEEIVAFACTURA(kind, number, false);
        NFACTURAANT = number;
        CTIPOANT = kind;
    }
    // Printed on separate lines, the invoice's other VAT lines add their VAT
    // to the total of this journal line, so that its total is the invoice's.
    NARRASTRE = 0;
    // The sum starts at the second VAT line because the first is left for the record itself. For
    // one journal line of 1500 over bases of 1000 (VAT 210) and 500 (VAT 50), NARRASTRE is 50.
    if (!SIUNALINEA) {
        for (std::size_t i = 1; i < AIVA.size(); ++i)
            NARRASTRE += element(AIVA[i], L::kIvaTotal) + element(AIVA[i], L::kReTotal);
    }
    lineValues();
    // The amount still to be matched with bases, in the book's sign. It outlives this call, since
    // a continuation record goes on from what is left.
    NRESTO = record_.IMPORTE;
    ADJUDICALINEAIVA();
    NNUMERO = NCONTADOR;
}

void LIBROSREGISTRO::NUEVOREGISTROIVA() {
    // A blank record has IMPORTE 0, so the journal amount is not added twice and TOTAL gives 0
    // here.
    record_ = Record{};
    NNUMERO = 0;
    ADJUDICALINEAIVA();
}

// Matches NRESTO with the bases in AIVA and fills the VAT values of the record. It lowers both as
// it goes; a base of zero marks a line already used.
void LIBROSREGISTRO::ADJUDICALINEAIVA() {
    record_.IVA = record_.RE = record_.TOTAL_IVA = record_.NETO = record_.PIVA = record_.PRE = 0;
    // Cleared before any return, so the walk asks for another continuation only if this call sets
    // it again. This is what ends a run of continuations.
    SIPENDIENTE = false;
    // A VAT line whose base is the journal amount exactly is that line's own;
    // only when none is, the amount is shared out over the bases in order.
    if (common::ESCERO3(NRESTO)) return;
    // For an amount of 500 over bases of 1000 and 500, this pass picks the second line. Sharing
    // out in order would instead take half of the first line and its VAT.
    for (runtime::Array& row : AIVA) {
        if (!common::ESIGUAL3(element(row, L::kBase), NRESTO)) continue;
        record_.IVA = element(row, L::kIvaTotal);
        record_.RE = element(row, L::kReTotal);
        record_.PIVA = element(row, L::kIva);
        record_.PRE = element(row, L::kRe);
        record_.NETO = element(row, L::kBase);
        record_.TOTAL_IVA = record_.IVA + record_.RE;
        // Only the base is cleared; the row keeps its VAT amounts, and the zero base is what makes
        // later passes skip it.
        setElement(row, L::kBase, 0);
        NRESTO = 0;
        return;
    }
    const int decimals = settings::companySettings().DECIMALES;
    bool mixed = false;
    for (std::size_t i = 0; i < AIVA.size(); ++i) {
        runtime::Array& row = AIVA[i];
        const double base = element(row, L::kBase);
        if (common::ESCERO3(base)) continue;
        const double vat = element(row, L::kIvaTotal), surcharge = element(row, L::kReTotal);
        const double rate = element(row, L::kIva), surchargeRate = element(row, L::kRe);
        const auto setRates = [&] {
            // On the first line taken the rates are simply copied. After that a different rate
            // turns the shown one to 0, so lines at 21 and 10 folded together show 0.
            if (!mixed) {
                record_.PIVA = rate;
                record_.PRE = surchargeRate;
                return;
            }
            // A record folding several lines shows a rate they all share.
            if (record_.PIVA != rate) record_.PIVA = 0;
            if (record_.PRE != surchargeRate) record_.PRE = 0;
        };
        // A base larger than what is left takes a part of its VAT in
        // proportion, rounded to the company's decimals; the rest of the
        // base and VAT waits for the invoice's next journal line.
        const bool larger = NRESTO < 0 ? base < NRESTO : base > NRESTO;
        // With 400 left over a base of 1000 and VAT of 210, the record takes 400 and 84, and the
        // row keeps 600 and 126. For negative amounts the test is reversed: -1000 is larger than
        // -400.
        if (larger) {
            setElement(row, L::kBase, base - NRESTO);
            const double partVat = runtime::roundHalfAway(vat * NRESTO / base, decimals);
            // The row keeps the difference and not a second rounded share, so the parts always add
            // up to the line's VAT.
            setElement(row, L::kIvaTotal, vat - partVat);
            double partSurcharge = surcharge;
            if (surcharge != 0) {
                partSurcharge = runtime::roundHalfAway(surcharge * NRESTO / base, decimals);
                setElement(row, L::kReTotal, surcharge - partSurcharge);
            }
            record_.IVA += partVat;
            record_.RE += partSurcharge;
            record_.TOTAL_IVA = record_.IVA + record_.RE;
            record_.NETO += NRESTO;
            setRates();
            NRESTO = 0;
            return;
        }
        // The whole line fits in what is left, so it is taken complete and its VAT needs no
        // rounding.
        setElement(row, L::kBase, 0);
        record_.IVA += vat;
        record_.RE += surcharge;
        record_.TOTAL_IVA = record_.IVA + record_.RE;
        record_.NETO += base;
        setRates();
        NRESTO -= base;
        // Separated, whatever is left goes on a continuation record, even
        // when no later line has a base left to take it.
        SIPENDIENTE = !common::ESCERO3(NRESTO) && !SIUNALINEA;
        // With 1500 over bases of 1000 and 500, separate lines stop here with 500 left for a
        // continuation record. On a single line the loop goes on, and the record ends with a NETO
        // of 1500 and the VAT of both.
        if (!SIUNALINEA || common::ESCERO3(NRESTO)) return;
        mixed = true;
    }
    // What no line reaches has neither base nor VAT.
    NRESTO = 0;
}

// Answers by column name from the current record. TOTAL and NUMERO also change state, so the order
// and number of requests matter for them.
Value LIBROSREGISTRO::FUNCION(Symbol key) {
    const std::string& name = key.name();
    if (name == "FECHA") return Value(record_.FECHA);
    if (name == "CUENTA") return Value(record_.CUENTA);
    if (name == "ASIENTO") return Value(record_.ASIENTO);
    if (name == "DESCRIPC") return Value(record_.DESCRIPC);
    if (name == "FACTURA") return Value(record_.FACTURA);
    if (name == "NIF") return Value(record_.NIF);
    if (name == "IMPORTE") return Value(record_.IMPORTE);
    if (name == "NETO") return Value(record_.NETO);
    if (name == "IVA") return Value(record_.IVA);
    if (name == "PIVA") return Value(record_.PIVA);
    if (name == "PRE") return Value(record_.PRE);
    if (name == "RE") return Value(record_.RE);
    if (name == "TOTAL_IVA") return Value(record_.TOTAL_IVA);
    if (name == "DOCU") return Value(record_.DOCU);
    if (name == "TIPOOP") return Value(record_.TIPOOP);
    if (name == "AGENTE") return Value(record_.AGENTE);
    if (name == "CONCEPTO") return Value(record_.CONCEPTO);
    // The carried VAT goes into the first total asked for only, so that it
    // is not counted twice.
    if (name == "TOTAL") {
        // A zero amount returns before NARRASTRE is touched. In the example of 1500 with VAT of
        // 210 and 50, the first record gives 1500 + 210 + 50 = 1760 and its continuation gives 0.
        if (common::ESCERO3(record_.IMPORTE)) return Value(0.0);
        const double total = record_.IMPORTE + record_.TOTAL_IVA + NARRASTRE;
        NARRASTRE = 0;
        return Value(total);
    }
    if (name == "NUMERO") {
        if (!SIPIDENUMERO) return Value(NNUMERO);
        if (std::optional<double> start =
                platform::ui().askDigitsOver(reportWindow_, TRADUCE_("Número inicial") + " :",
                                             TRADUCE_("Indica el número inicial"), 1, 5))
            NCONTADOR = int(*start);
        // Cleared even when no number was given, so the question does not return for every record.
        SIPIDENUMERO = false;
        return Value(NCONTADOR);
    }
    return {};
}

void LIBROSREGISTRO::RESUMENCREA(bool byTaxNumber) {
    core::MENSESPERA(TRADUCE_("Tomando datos..."));
    const int digits = core::NDIGITOSCUENTA;
    // Grouped by account, or by account and tax number: the list's key is
    // the account in its full form, then the tax number.
    OLISTA = std::make_unique<common::LISTAORDENADA>(
        summaryStructure(byTaxNumber ? digits + 20 : digits));
    // Calls the book's walk directly: the list already exists, so IMPNUEVOREGISTRO would walk the
    // list instead.
    for (int more = NUEVOREGISTRO(true); more == 1; more = NUEVOREGISTRO(false)) {
        std::string key = core::XCUENTA(record_.CUENTA);
        // The key width allows 20 more characters for this part, the same width as the NIF field.
        if (byTaxNumber) key += record_.NIF;
        if (!OLISTA->BUSCA(Value(key))) {
            // The description, tax number and party name come from the first record that opens the
            // row; later records with the same key only add amounts.
            OLISTA->NUEVO({Value(key), Value(record_.CUENTA), Value(record_.CONCEPTO),
                           Value(record_.NIF), Value(record_.AGENTE), Value(0), Value(0), Value(0),
                           Value(0), Value(0)});
        }
        const double amounts[] = {record_.IMPORTE, record_.NETO, record_.IVA, record_.RE,
                                  record_.TOTAL_IVA};
        // The sums go to the row the list stands on, either found by BUSCA or just added by NUEVO.
        for (std::size_t i = 0; i < std::size(kSummed); ++i)
            OLISTA->SUMA(Value(kSummed[i]), amounts[i]);
    }
    core::FINMENSESPERA();
}

// Moves only the list's table and leaves the book record untouched. Without a list it answers 0,
// like an empty one.
int LIBROSREGISTRO::NUEVORESUMEN(bool first) {
    dbf::DBSERVER* table = summaryTable();
    if (!table) return 0;
    if (first) {
        table->GOTOP();
    } else {
        table->SKIP(1);
    }
    return table->EOF_() ? 0 : 1;
}

dbf::DBSERVER* LIBROSREGISTRO::summaryTable() { return OLISTA ? OLISTA->DBF() : nullptr; }

// Dropping the list also sends the report protocol back to the book's own walk.
void LIBROSREGISTRO::closeSummary() { OLISTA.reset(); }

Value LIBROSREGISTRO::IMPNUEVOREGISTRO(bool first) {
    // The existence of the list alone decides which walk answers.
    return Value(OLISTA ? NUEVORESUMEN(first) : NUEVOREGISTRO(first));
}

Value LIBROSREGISTRO::IMPFUNCION(Symbol key) { return FUNCION(key); }

}  // namespace vyr::taxbooks
