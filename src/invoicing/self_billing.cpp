/*
 * Edits and saves self-invoices, which are kept in the issued-invoice table with the supplier's
 * number negated in the customer field. DBF2VARIABLES_ starts the editor on a stored record or a
 * new invoice, the PON methods take the user's choices, and ACEPTAR checks, locks and saves. Date,
 * base and VAT live in the view and are read from it when needed, while supplier, VAT types and
 * record are members. One VAT amount serves both sides: it is posted to the input account and,
 * with opposite sign, to the output account, and the two VAT lines mirror each other likewise.
 */
#include "invoicing/self_billing.h"

#include <cmath>

#include "common/amount_tests.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/eriva.h"
#include "invoicing/invoice_editing.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_types.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {

namespace {

// Positions count from 1, as elementOf and LEEPROVEEDOR take them.
constexpr std::size_t kSupplierName = 3;
constexpr std::size_t kSupplierTrade = 4;
constexpr std::size_t kSupplierAccount = 11;
// A VAT row with fewer elements than this is rebuilt from defaults in vatLines.
constexpr std::size_t kVatLineSize = 13;

data::FEMITIDAS& invoices() { return data::companyTable<data::FEMITIDAS>(data::kEmitidas); }

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

// Element `position` (from 1) of a lookup's answer, blank when it is short.
runtime::Value elementOf(const runtime::Array& record, std::size_t position) {
    return position <= record.size() ? record[position - 1] : runtime::Value();
}

// An answer that is not an array becomes an empty one, from which elementOf yields blanks instead
// of reading past the end.
runtime::Array vatTypeRecord(std::string_view kind, int number) {
    const runtime::Value type = LEEIVA(kind, number);
    return type.asArray() ? *type.asArray() : runtime::Array{};
}

// The name of type `number` of `kind`; none for 0, which would name the
// kind's default.
std::string vatTypeName(std::string_view kind, int number) {
    return number == 0 ? std::string() : trimmed(LEEIVA(kind, number, vat_type::kTexto).asString());
}

// Type 0 means none chosen. Looking it up would bring the account of the kind's default, and
// CONTROLERRORES would take the type as having one.
std::string vatAccount(std::string_view kind, int number) {
    if (number == 0) return {};
    return trimmed(elementOf(vatTypeRecord(kind, number), vat_type::kCtaIva).asString());
}

// Does no bounds check: the row must already reach the position, which vatLines ensures by filling
// short rows first.
void setElement(runtime::Array& row, int position, runtime::Value value) {
    row[static_cast<std::size_t>(position - 1)] = std::move(value);
}

bool fieldsMissing(double supplier, runtime::Date date, std::uint32_t number, int input, int output,
                   double base, double vat) {
    return supplier == 0 || date.empty() || number == 0 || input == 0 || output == 0 ||
           !common::NOCERO3(base) || !common::NOCERO3(vat);
}

}  // namespace

SelfInvoiceEditor::SelfInvoiceEditor(SelfInvoiceView& view) : view_(view) {}

// The entry object unlinks itself from the page, which may go first.
SelfInvoiceEditor::~SelfInvoiceEditor() = default;

runtime::Date SelfInvoiceEditor::date() const { return ui::textDate(view_.CADFECHA()); }

void SelfInvoiceEditor::newObjects() {
    // The old entry object has to go before the new one is built on the same page. Assigning
    // directly would construct the new one first and let the old one unlink from the page
    // afterwards.
    oconta_.reset();
    oconta_ = std::make_unique<accounting::EDICIONASIENTOS>(view_.entryPage(), "E", NUMERO, " ");
    // A self-invoice has no adjustments page for the ledger to ask about.
    oconta_->SINAJUSTES();
    oreferencias_ = std::make_unique<accounting::ACTREF>(
        view_.window(), "E", NUMERO,
        [this](const std::string& caption) { view_.showReferencesCaption(caption); });
}

// Record 0 means a new invoice. Either branch fills the view's dates before the numbering reads
// them through date(), so the numbering calls have to stay after ANTIGUA or NUEVA.
void SelfInvoiceEditor::DBF2VARIABLES_(std::uint32_t record) {
    NRECNO = record;
    onumeracion_ = accounting::CLNUMERACION();
    onumeracion_.INIT(view_.window(), data::kEmitidas, &invoices(),
                      data::orders::emitidas::kCnumero);
    onumeracion_.CONTROLES(view_.numberingControls());
    if (NRECNO != 0) {
        ANTIGUA();
        onumeracion_.ANTIGUO();
    } else {
        NUEVA();
        onumeracion_.NUEVAAUTOFACTURA(date());
    }
    MUESTRACONTABILIDAD();
    onumeracion_.PONCONTROLES(date(), ui::textDate(view_.registrationDateText()));
}

void SelfInvoiceEditor::NUEVA() {
    NUMERO = 0;
    PROVEEDOR = 0;
    TIPOIVASOPORTADO = TIPOIVAREPERCUTIDO = 0;
    data::FEMITIDAS& table = invoices();
    // The proposed date is that of the last invoice in number order, which need not be the latest
    // date. With an empty book it stays empty, and CONTROLERRORES then asks for it.
    runtime::Date last;
    {
        data::MARCAPOSICION position(&table);
        table.SETORDER(data::orders::emitidas::kCnumero);
        table.GOBOTTOM();
        if (!table.EOF_()) last = table.FECHA();
        // The order and position changed here are put back, as the table is shared.
        position.RECUPERA();
    }
    view_.setDateText(ui::dateText(last));
    view_.setRegistrationDateText(ui::dateText(last));
    view_.setRegistrationNumberText({});
    view_.setBase(0);
    view_.setVat(0);
    view_.showSupplier({});
    view_.showVatType("S", {});
    view_.showVatType("R", {});
    view_.showDefaultDeclarationKey();
    // Comes last because both objects are built with NUMERO, which must already be that of this
    // invoice.
    newObjects();
}

void SelfInvoiceEditor::ANTIGUA() {
    data::FEMITIDAS& table = invoices();
    table.GOTO(NRECNO);
    view_.setDateText(ui::dateText(table.FECHA()));
    NUMERO = table.NUMERO();
    // Undoes the sign that writeInvoice applies: a customer of -42 is supplier 42.
    PROVEEDOR = -table.CLIENTE();
    view_.showSupplier(trimmed(data::LEEPROVEEDOR(PROVEEDOR, kSupplierName).asString()));
    const std::vector<runtime::Array> lines = LEEIVAFACTURA("E", NUMERO, true);
    TIPOIVASOPORTADO = TIPOIVAREPERCUTIDO = 0;
    view_.setBase(0);
    view_.setVat(0);
    // Only a pair of lines can be read back as output and input side. With any other count the
    // base, VAT and types stay at zero, and the invoice cannot be accepted until they are filled
    // in.
    if (lines.size() == 2) {
        TIPOIVAREPERCUTIDO = static_cast<int>(rowElement(lines[0], vat_line::kNumero).asNumber());
        view_.setBase(rowElement(lines[0], vat_line::kBase).asNumber());
        view_.setVat(rowElement(lines[0], vat_line::kIvaTotal).asNumber());
        // The input line holds its type negated, so -3 is read as type 3. Base and VAT come from
        // the first line alone, since the second repeats them with the sign changed.
        TIPOIVASOPORTADO = -static_cast<int>(rowElement(lines[1], vat_line::kNumero).asNumber());
    }
    view_.showVatType("R", vatTypeName("R", TIPOIVAREPERCUTIDO));
    view_.showVatType("S", vatTypeName("S", TIPOIVASOPORTADO));
    // Returns to the invoice after the lookups above, so the fields read next are its own wherever
    // those left the table.
    table.GOTO(NRECNO);
    view_.setRegistrationDateText(ui::dateText(table.FREGISTRO()));
    view_.setRegistrationNumberText(trimmed(runtime::str(table.REGISTRO(), 10)));
    view_.showDeclarationKey(table.DECLTERC());
    newObjects();
}

void SelfInvoiceEditor::PONPROVEEDOR(double supplier) {
    PROVEEDOR = supplier;
    view_.showSupplier(trimmed(data::LEEPROVEEDOR(supplier, kSupplierName).asString()));
}

// A type without a VAT account is refused with a message and the previous choice stays. A kind
// other than "S" is taken as the output side.
bool SelfInvoiceEditor::PONTIPOIVA(std::string_view kind, const runtime::Array& type) {
    if (trimmed(elementOf(type, vat_type::kCtaIva).asString()).empty()) {
        core::MUESTRAERROR(
            core::TRADUCE_("El tipo de IVA elegido ha de tener una cuenta asignada"));
        return false;
    }
    const int number = static_cast<int>(elementOf(type, vat_type::kNumero).asNumber());
    (kind == "S" ? TIPOIVASOPORTADO : TIPOIVAREPERCUTIDO) = number;
    view_.showVatType(kind, trimmed(elementOf(type, vat_type::kTexto).asString()));
    return true;
}

// Proposes the VAT only while it is zero, so an amount already there is kept even if the base or
// type changes later. A base of 250 at 21 % gives 52.5, rounded to the company's decimals.
void SelfInvoiceEditor::PONIMPORTEIVA() {
    if (common::NOCERO3(view_.vat()) || TIPOIVASOPORTADO <= 0) return;
    const double rate = LEEIVA("S", TIPOIVASOPORTADO, vat_type::kIva).asNumber();
    if (rate == 0) return;
    view_.setVat(
        runtime::roundHalfAway(view_.base() * rate / 100, settings::companySettings().DECIMALES));
}

// The two amounts cancel out, so the entry balances without a supplier line: VAT of 210 gives 210
// on the input account and -210 on the output account.
std::vector<accounting::EntryLine> SelfInvoiceEditor::CONTABILIDAD() const {
    const double v = view_.vat();
    return {{vatAccount("S", TIPOIVASOPORTADO), v}, {vatAccount("R", TIPOIVAREPERCUTIDO), -v}};
}

std::string SelfInvoiceEditor::entryText() const {
    const runtime::Array supplier = data::LEEPROVEEDOR(PROVEEDOR);
    // The number as its field holds it: under free numbering the one typed,
    // which no series template gives back.
    accounting::NumberingControls* field = view_.numberingControls();
    // The view may have no numbering controls; the text then goes without a number.
    const std::string shown = field ? field->numberText() : std::string();
    return core::TRADUCE_("Autofactura") + " : " +
           settings::PLANTILLACON(settings::companySettings().PLEMICON, onumeracion_.NCNUMERO,
                                  date().year(), elementOf(supplier, kSupplierName).asString(),
                                  elementOf(supplier, kSupplierTrade).asString(),
                                  runtime::rtrim(shown), "AUTOFACTURA");
}

void SelfInvoiceEditor::MUESTRACONTABILIDAD() {
    // There is no entry object until newObjects has run, and then there is nothing to show.
    if (!oconta_) return;
    oconta_->DATOSMAYOR(date(), "M", common::NUMEROC4(onumeracion_.NCNUMERO));
    oconta_->MUESTRA(CONTABILIDAD(), entryText());
}

bool SelfInvoiceEditor::CONTROLERRORES() {
    const runtime::Date when = date();
    // The type numbers are tested here first, so that the account check below only meets types
    // that were chosen.
    if (fieldsMissing(PROVEEDOR, when, onumeracion_.NCNUMERO, TIPOIVASOPORTADO, TIPOIVAREPERCUTIDO,
                      view_.base(), view_.vat())) {
        core::MUESTRAERROR(core::TRADUCE_("Es necesario rellenar todos los campos"));
        return false;
    }
    // A type may have lost its account since it was chosen: its line could
    // not be posted.
    if (vatAccount("S", TIPOIVASOPORTADO).empty() || vatAccount("R", TIPOIVAREPERCUTIDO).empty()) {
        core::MUESTRAERROR(
            core::TRADUCE_("El tipo de IVA elegido ha de tener una cuenta asignada"));
        return false;
    }
    if (!common::CONTROLFECHACONTABLE(when)) return false;
    // A stored invoice already has its number; only a new one goes through the check for new
    // numbers.
    if (NRECNO != 0) return true;
    return onumeracion_.COMPROBARNUEVO(when);
}

// Turns the invoice's present rows into its two VAT lines, reusing them so that elements not set
// here keep their values. The output side is first and positive, the input side second and
// negative: base 1000 and VAT 210 give 1000 and 210, then -1000 and -210. ANTIGUA relies on this
// order and these signs when it reads them back.
std::vector<runtime::Array> SelfInvoiceEditor::vatLines(std::vector<runtime::Array> lines) const {
    lines.resize(2);
    const double base = view_.base();
    const double vat = view_.vat();
    const struct {
        std::string_view kind;
        int type;
        double sign;
    } sides[] = {{"R", TIPOIVAREPERCUTIDO, 1}, {"S", TIPOIVASOPORTADO, -1}};
    for (std::size_t i = 0; i < 2; ++i) {
        runtime::Array& line = lines[i];
        if (line.size() < kVatLineSize) {
            line = {runtime::Value(0),  runtime::Value("R"), runtime::Value(0), runtime::Value(0),
                    runtime::Value(0),  runtime::Value(""),  runtime::Value(0), runtime::Value(0),
                    runtime::Value(""), runtime::Value(0),   runtime::Value(0), runtime::Value("N"),
                    runtime::Value("N")};
        }
        const runtime::Array type = vatTypeRecord(sides[i].kind, sides[i].type);
        // Both rows carry "R"; the input side is told apart by its negative type number.
        setElement(line, vat_line::kTipo, runtime::Value("R"));
        setElement(line, vat_line::kFactura, runtime::Value(NUMERO));
        setElement(line, vat_line::kNumero, runtime::Value(sides[i].sign * sides[i].type));
        setElement(line, vat_line::kIva, elementOf(type, vat_type::kIva));
        setElement(line, vat_line::kIvaCta, elementOf(type, vat_type::kCtaIva));
        setElement(line, vat_line::kIvaTotal, runtime::Value(sides[i].sign * vat));
        setElement(line, vat_line::kBase, runtime::Value(sides[i].sign * base));
    }
    return lines;
}

// Must run with the company write lock held, as ACEPTAR does. The result is the saved record, or 0
// when a step was refused.
std::uint32_t SelfInvoiceEditor::GRABADATOS_() {
    return data::wholeSave(core::TRADUCE_("una autofactura"), [this] { return writeInvoice(); });
}

// Writes the invoice record, its number, VAT lines, journal entry and references in that order,
// and stops with 0 at the first refusal. The editor's own state moves to the saved invoice only
// once all of them have succeeded.
std::uint32_t SelfInvoiceEditor::writeInvoice() {
    data::FEMITIDAS& table = invoices();
    const std::uint32_t record = placeInvoiceRecord(table, NRECNO == 0, NUMERO);
    if (record == 0) return 0;
    const runtime::Date when = date();
    table.FECHA(when);
    // The negative sign marks a supplier in the customer field, and ANTIGUA turns it back.
    table.CLIENTE(-PROVEEDOR);
    table.CLCUENTA(data::LEEPROVEEDOR(PROVEEDOR, kSupplierAccount).asString());
    // The supplier lookup came in between, so the table is put on the invoice again before more
    // fields are written.
    table.GOTO(record);
    table.FREGISTRO(ui::textDate(view_.registrationDateText()));
    table.REGISTRO(runtime::val(view_.registrationNumberText()));
    table.DECLTERC(view_.declarationKey());
    // The number is confirmed here, inside the lock, against the year of the
    // date just written.
    onumeracion_.GRABA();

    // Lines past the second (a self-invoice has two) are dropped by the
    // save; missing ones are added.
    ERIVA lines("E", NUMERO);
    lines.ADATOS(vatLines(lines.ADATOS()));
    // Its refusal is told naming the table or the record: one message.
    if (!lines.GRABA(NUMERO)) return 0;
    // The entry takes its number from CNUMERO of this record, so the table must stand on it, and
    // the numbering must have been saved before.
    table.GOTO(record);
    if (!oconta_->ESCRIBE(NUMERO, common::NUMEROC4(static_cast<long long>(table.CNUMERO())), when,
                          CONTABILIDAD()))
        return 0;
    if (!oreferencias_->GRABA(NUMERO)) {
        core::MUESTRAERROR(core::TRADUCE_("No se ha podido grabar la factura."));
        return 0;
    }

    // The editor stands on what it saved.
    NRECNO = record;
    newObjects();
    MUESTRACONTABILIDAD();
    return record;
}

// The checks, with their messages, run before the lock is taken, so it is not held while the user
// reads them. It lasts until the save has returned.
std::uint32_t SelfInvoiceEditor::ACEPTAR() {
    if (!CONTROLERRORES()) return 0;
    common::CompanyWriteLock lock;
    if (!lock.held()) return 0;
    return GRABADATOS_();
}

}  // namespace vyr::invoicing
