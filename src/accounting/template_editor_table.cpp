/*
 * Holds the lines of an entry template in a working table while they are edited, apart from the
 * template itself. The constructor loads the lines and adds spare blank rows; edits then act
 * through the table's cursor, so the current row decides what put, up, down and remove change.
 * imbalance, check and writeInto walk the row data directly and leave the cursor where it is,
 * whereas calculated reads the current row. writeInto validates nothing, so check must have passed
 * before it is called.
 */
#include "accounting/template_editor_table.h"

#include "accounting/account_code.h"
#include "accounting/entry_template.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/company_settings.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::accounting {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

namespace {

Value field(std::string name, std::string type, int length, int decimals) {
    return Value(std::make_shared<Array>(
        Array{Value(std::move(name)), Value(std::move(type)), Value(length), Value(decimals)}));
}

// The order of the values must match the structure built in the constructor, because other methods
// read them by index: 0 amount, 1 side, 2 account, 3 touched. The account is cut or padded to
// exactly the digit count: with 8 digits, "430" is held with five blanks after it.
Value row(double importe, bool haber, const std::string& cuenta, bool tocado) {
    const std::size_t digits = std::size_t(core::NDIGITOSCUENTA);
    return Value(std::make_shared<Array>(
        Array{Value(importe), Value(haber),
              Value(runtime::padr(runtime::left(cuenta, long(digits)), digits)), Value(tocado)}));
}

// Undoes the padding added by row(); a blank field becomes "", which the callers take as a row
// without account.
std::string trimmedAccount(const Value& cuenta) {
    return std::string(runtime::alltrim(cuenta.asString()));
}

}  // namespace

TemplateEditorTable::TemplateEditorTable(const CTAPLANTILLAS& plantilla) {
    const int digits = core::NDIGITOSCUENTA;
    auto structure = std::make_shared<Array>(
        Array{field("IMPORTE", "N", 14, common::companySettings().DECIMALES()),
              field("DH", "L", 1, 0), field("CUENTA", "C", digits, 0), field("TOCADO", "L", 1, 0)});
    auto rows = std::make_shared<Array>();
    for (const CTAPLANTILLASAP& apunte : plantilla.AAPUNTES)
        rows->push_back(row(apunte.IMPORTE, apunte.SIHABER, apunte.CUENTA, true));
    // Blank rows start untouched so that their side shows as empty; a touched row with the same
    // false value would show "Debe".
    for (int i = 0; i < kEmptyRows; ++i) rows->push_back(row(0, false, {}, false));
    table_ = std::make_shared<ui::JTABLA>(structure, rows);
    table_->GOTOP();
}

void TemplateEditorTable::touch(long record) {
    table_->GOTO(record);
    table_->SYMFIELDPUT(template_fields::TOCADO, Value(true));
}

void TemplateEditorTable::put(Symbol name, const Value& value) { table_->SYMFIELDPUT(name, value); }

// touch comes first because it moves the cursor to `record`, and put writes wherever the cursor
// stands.
void TemplateEditorTable::store(long record, Symbol name, const Value& value) {
    touch(record);
    put(name, value);
}

void TemplateEditorTable::up() { table_->SUBIR(); }

void TemplateEditorTable::down() { table_->BAJAR(); }

// The blank row is pushed straight into the data array, so PONDATOS hands that array to the table
// again. The row number is read before the delete and restored last, which leaves the cursor on
// the row that followed the removed one.
void TemplateEditorTable::remove() {
    const long current = table_->RECNO();
    table_->DELETE();
    table_->DATA()->push_back(row(0, false, {}, false));
    table_->PONDATOS(table_->DATA());
    table_->GOTO(current);
}

// Positive when debits exceed credits: a debit of 100 and a credit of 60 give 40, and the reverse
// gives -40. Rows count even when they have no account.
double TemplateEditorTable::imbalance() const {
    double sum = 0;
    for (const Value& r : *table_->DATA()) {
        const Array& values = *r.asArray();
        const double importe = values[0].asNumber();
        if (common::NOCERO3(importe)) sum += values[1].asLogical() ? -importe : importe;
    }
    return sum;
}

std::string TemplateEditorTable::imbalanceText(bool pagos) const {
    const double sum = imbalance();
    if (!common::NOCERO3(sum)) return {};
    return core::TRADUCE_(pagos ? "Total :" : "Descuadre :") + " " + common::PNUMERO(sum);
}

// The tests run in a fixed order and stop at the first failure, so an amount without account in
// row 2 is reported before an unknown account in row 5.
std::optional<TemplateEditorTable::Refusal> TemplateEditorTable::check(std::string_view concepto,
                                                                       bool pagos,
                                                                       bool conCuadre) const {
    if (runtime::isBlankText(concepto))
        return Refusal{core::TRADUCE_("Falta indicar la descripción de la plantilla"), true};
    int withAccount = 0;
    for (const Value& r : *table_->DATA()) {
        const Array& values = *r.asArray();
        const std::string cuenta = trimmedAccount(values[2]);
        // Spare rows are skipped here, but one that carries an amount is refused, since writeInto
        // would drop it and the amount would be lost.
        if (cuenta.empty()) {
            if (common::NOCERO3(values[0].asNumber()))
                return Refusal{core::TRADUCE_(
                    "Se ha indicado un importe sin precisar la cuenta a la que se asigna")};
            continue;
        }
        if (!EXISTECUENTA(cuenta))
            return Refusal{core::TRADUCE_("La cuenta") + " " + cuenta + " " +
                           core::TRADUCE_("no existe")};
        ++withAccount;
    }
    if (withAccount == 0) return Refusal{core::TRADUCE_("No se ha indicado ningún apunte")};
    // Either payment/collection mode or a balancing account is enough to waive this test.
    if (!pagos && !conCuadre && common::NOCERO3(imbalance()))
        return Refusal{core::TRADUCE_("No está cuadrado")};
    return std::nullopt;
}

// ZAP has to run before the loop, which rebuilds the lines from nothing. Within the loop
// PONCUENTANUEVA goes first, as the two ULTIMO calls fill in the last line.
void TemplateEditorTable::writeInto(CTAPLANTILLAS& plantilla, std::string_view concepto,
                                    std::string_view cuadre) const {
    plantilla.CCONCEPTO = std::string(concepto);
    plantilla.ZAP();
    for (const Value& r : *table_->DATA()) {
        const Array& values = *r.asArray();
        const std::string cuenta = trimmedAccount(values[2]);
        if (cuenta.empty()) continue;
        plantilla.PONCUENTANUEVA(cuenta);
        plantilla.PONSIHABERULTIMO(values[1].asLogical());
        plantilla.PONIMPORTEULTIMO(values[0].asNumber());
    }
    // Keeps only the code of the display text: "4300 : Clientes" gives "4300". Without a separator
    // find answers npos and the whole text is passed, so "" stays "".
    plantilla.PONCUADRE(cuadre.substr(0, cuadre.find(" : ")));
}

std::string TemplateEditorTable::sideText(bool haber, bool pagos) {
    if (pagos) return core::TRADUCE_(haber ? "Cobro" : "Pago");
    return core::TRADUCE_(haber ? "Haber" : "Debe");
}

// Columns other than TEXTO and DH answer nil. The 3 passed to LEECUENTA counts from 1: it is the
// title that balancingAccountText reads at index 2.
Value TemplateEditorTable::calculated(Symbol name, bool pagos) const {
    if (name == template_fields::TEXTO) {
        const std::string cuenta = trimmedAccount(table_->SYMFIELDGET(template_fields::CUENTA));
        if (cuenta.empty()) return Value(std::string());
        return Value(std::string(runtime::rtrim(LEECUENTA(cuenta, 3).asString())));
    }
    if (name == template_fields::DH) {
        if (!table_->SYMFIELDGET(template_fields::TOCADO).asLogical()) return Value(std::string());
        return Value(sideText(table_->SYMFIELDGET(template_fields::DH).asLogical(), pagos));
    }
    return Value();
}

// Length is tested before the chart is consulted, so with 8 digits "4300" is Partial whatever the
// chart holds. A zero in the first element of the record means that the account was not found.
TypedAccount classifyTypedAccount(std::string_view text) {
    const std::string code(runtime::alltrim(text));
    if (code.empty()) return {TypedAccount::Empty, {}};
    if (long(code.size()) < core::NDIGITOSCUENTA) return {TypedAccount::Partial, code};
    const Array found = LEECUENTA(code);
    if (found[0].asNumber() == 0) return {TypedAccount::Missing, code};
    return {TypedAccount::Found, core::XCUENTA(found[1].asString())};
}

// The " : " written here is the separator at which writeInto cuts the code off again, so both must
// change together.
std::string balancingAccountText(std::string_view code, bool pagos) {
    if (pagos || runtime::isBlankText(code)) return {};
    const std::string cuenta = core::XCUENTA(std::string(code));
    const Array found = LEECUENTA(cuenta);
    if (found[0].asNumber() == 0) return {};
    return cuenta + " : " + std::string(runtime::rtrim(found[2].asString()));
}

}  // namespace vyr::accounting
