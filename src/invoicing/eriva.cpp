/*
 * Holds the VAT breakdown of one invoice as rows of 13 elements, computes their amounts from a
 * total or a base, and writes them to the table. Rows come from the table, from the line dialog
 * through VatLineInput, or from a VAT type through lineFromType, whose zero amounts the caller
 * then fills in. The operations share lines_ and selected_, which counts from 1 with 0 for no
 * selection. A negative type number marks a type of the other kind, so a lookup must flip the kind
 * and the sign together. Edits stay in memory until GRABA, which pairs rows with records by the
 * record number each row carries.
 */
#include "invoicing/eriva.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "common/amount_texts.h"
#include "common/number_format.h"
#include "common/table_view.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/feriva.h"
#include "data/fiva.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_types.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace vl = vat_line;
namespace vt = vat_type;

namespace {

int decimals() { return settings::companySettings().DECIMALES; }

double rounded(double amount) { return runtime::roundHalfAway(amount, decimals()); }

// Positions count from 1 and the element must already exist: lineFromType and addLine size their
// row to 13 before writing through this.
runtime::Value& at(runtime::Array& row, int position) {
    return row[static_cast<std::size_t>(position - 1)];
}

double num(const runtime::Array& row, int position) { return rowElement(row, position).asNumber(); }

// A value that is not a string reads as empty, so a flag compared with "S" then counts as not set.
std::string text(const runtime::Array& row, int position) {
    const runtime::Value& v = rowElement(row, position);
    return v.isString() ? v.asString() : std::string();
}

// A rate as the suite shows numbers: with the program's decimal sign.
std::string rateText(double rate) { return common::CPNUMERO(runtime::Value(rate), 0, 2); }

}  // namespace

// After a change of type check() measures the kept amounts against the new rates: base 100 with
// VAT 21 and a new rate of 10 expects 10, and the user is asked.
void VatLineInput::takeType(const runtime::Array& t) {
    type = static_cast<int>(num(t, vt::kNumero));
    rate = num(t, vt::kIva);
    surchargeRate = num(t, vt::kIvaRe);
    account = text(t, vt::kCtaIva);
    surchargeAccount = text(t, vt::kCtaIvaRe);
    description = std::string(runtime::alltrim(text(t, vt::kTexto)));
}

// With two decimals, base 33.33 at 21 gives 6.9993, so 7.00 is expected.
double VatLineInput::expectedVat() const { return rounded(base * rate / 100); }

double VatLineInput::expectedSurcharge() const { return rounded(base * surchargeRate / 100); }

// A missing type or base refuses the line outright, while a deviating amount only asks. VAT and
// surcharge are asked about separately, and a "no" to the first ends the check before the second.
bool VatLineInput::check() const {
    const std::string label = settings::companySettings().ETIIVA;
    const double tolerance = decimals() == 0 ? 1 : 0.01;
    if (type == 0) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("No se ha elegido ningún tipo de %1"), label));
        return false;
    }
    // Tested by absolute value, so a negative base is accepted and only one within a thousandth of
    // zero counts as missing.
    if (std::abs(base) <= 0.001) {
        core::MUESTRAERROR(core::TRADUCE_("Falta la base imponible"));
        return false;
    }
    // Compared in hundredths: a difference of exactly one cent asks.
    const auto differs = [&](double a, double b) {
        // Both sides become whole hundredths before the subtraction, because a binary difference
        // of one cent may come out a hair under 0.01. Expected 21.00 against 21.01 gives 1 >= 1
        // and asks; without decimals the limit is 100, so 21 against 22 asks.
        return std::abs(std::round(a * 100) - std::round(b * 100)) >= std::round(tolerance * 100);
    };
    if (differs(expectedVat(), vat) &&
        !core::PREGUNTA(core::_2(core::TRADUCE_("Con estos datos, el importe de %1 debiera ser : "
                                                "%2%nNo coincide la base imponible por el %1 con "
                                                "el importe indicado."),
                                 label, common::PNUMERO(expectedVat())) +
                        "\r\n" + core::TRADUCE_("¿ Es correcto ?")))
        return false;
    if (differs(expectedSurcharge(), surcharge) &&
        !core::PREGUNTA(core::_1(core::TRADUCE_("Con estos datos, el importe del R. Eq. debiera "
                                                "ser : %1%nNo coincide la base imponible por el "
                                                "req. equiv. con el importe indicado.%n"),
                                 common::PNUMERO(expectedSurcharge())) +
                        "\r\n" + core::TRADUCE_("¿ Es correcto ?")))
        return false;
    return true;
}

// The order must match the vat_line positions. The record number 1 is only a filler: addLine
// replaces it with 0 and modifySelected does not copy it. The type number goes out positive, and
// those two methods give it its sign. The deductible flag is stored inverted, "S" meaning not
// deductible.
runtime::Array VatLineInput::row() const {
    return {runtime::Value(1),
            runtime::Value(""),
            runtime::Value(""),
            runtime::Value(static_cast<double>(type)),
            runtime::Value(rate),
            runtime::Value(account),
            runtime::Value(vat),
            runtime::Value(surchargeRate),
            runtime::Value(surchargeAccount),
            runtime::Value(surcharge),
            runtime::Value(base),
            runtime::Value(deductible ? " " : "S"),
            runtime::Value(investment ? "S" : " ")};
}

// Rates and accounts come from the row itself, so the line keeps those it was entered with; only
// the description is looked up in the type.
VatLineInput VatLineInput::fromRow(std::string_view lineKind, const runtime::Array& r) {
    VatLineInput input;
    int number = static_cast<int>(num(r, vl::kNumero));
    std::string kind(lineKind);
    // A line numbered -3 is type 3 of the other kind. The flip must come before LEEIVA, which
    // needs the matching kind and a positive number.
    if (number < 0) {
        kind = OTROTIPOIVA(kind);
        number = -number;
    }
    input.type = number;
    input.rate = num(r, vl::kIva);
    input.account = text(r, vl::kIvaCta);
    input.surchargeRate = num(r, vl::kRe);
    input.surchargeAccount = text(r, vl::kReCta);
    input.description = std::string(runtime::alltrim(LEEIVA(kind, number, vt::kTexto).asString()));
    input.base = num(r, vl::kBase);
    input.vat = num(r, vl::kIvaTotal);
    input.surcharge = num(r, vl::kReTotal);
    input.deductible = text(r, vl::kNoDedu) != "S";
    input.investment = text(r, vl::kBInversion) == "S";
    return input;
}

ERIVA::ERIVA(std::string_view invoiceKind, double number)
    : tipo_(1, lineKind(invoiceKind)),
      number_(number),
      lines_(LEEIVAFACTURA(invoiceKind, number, true)) {
    if (!lines_.empty()) selected_ = 1;
}

// The rows are taken as they are. The record numbers they carry later decide in GRABA whether a
// record is rewritten or a new one added.
void ERIVA::ADATOS(std::vector<runtime::Array> lines) {
    lines_ = std::move(lines);
    selected_ = lines_.empty() ? 0 : 1;
}

// A position out of range clears the selection instead of moving to the nearest line.
void ERIVA::select(int position) {
    selected_ = position >= 1 && position <= static_cast<int>(lines_.size()) ? position : 0;
}

// Collects the invoice's records, lets each line claim its own or append one, then deletes those
// left over. With records 5, 6 and 7 stored and lines holding 5, 7 and 0, it rewrites 5 and 7,
// appends one and deletes 6. On a failure midway the lines already written stay written and keep
// their new record numbers.
bool ERIVA::GRABA(double number) {
    data::FERIVA& table =
        data::companyTable<data::FERIVA>(data::kLineasIva, data::orders::lineas_iva::kFactura);
    // The invoice's records as the table holds them now, found by key: a
    // record number remembered from an earlier reading may have been
    // blanked and reused for another invoice by another copy meanwhile.
    std::set<std::uint32_t> stored;
    table.SEEK(runtime::Value(tipo_ + runtime::str(number, 8)));
    // The walk relies on the order keeping an invoice's records together. It finishes before any
    // write, because the saves below move the table's position.
    for (; !table.EOF_() && table.TIPO() == tipo_ && table.FACTURA() == number; table.SKIP())
        stored.insert(table.RECNO());
    // A read-only table takes no field written over a stored line either:
    // refused before anything is, or the save would keep its old lines.
    if ((!lines_.empty() || !stored.empty()) && !core::writableOrTell(table)) return false;
    const bool wholeUnits = decimals() == 0;
    for (runtime::Array& line : lines_) {
        // New lines hold 0. The lower bound keeps a negative number away from the conversion to
        // unsigned.
        const auto record = static_cast<std::uint32_t>(std::max(0.0, num(line, vl::kRecord)));
        // The erase both tests and claims. A record number that is not among this invoice's, or
        // that an earlier line has already claimed, leads to an append, so neither another
        // invoice's record nor a line just saved is overwritten.
        if (stored.erase(record) == 1) {
            table.GOTO(record);
            if (!core::recordFreeOrTell(table)) return false;
        } else if (!core::appendOrTell(table)) {
            return false;
        }
        // The table's properties write only what differs: an unchanged line
        // leaves its record as it was.
        table.TIPO(text(line, vl::kTipo));
        table.FACTURA(number);
        table.NUMERO(num(line, vl::kNumero));
        table.IVA(num(line, vl::kIva));
        table.IVA_CTA(text(line, vl::kIvaCta));
        table.RE(num(line, vl::kRe));
        table.RE_CTA(text(line, vl::kReCta));
        double base = num(line, vl::kBase), vat = num(line, vl::kIvaTotal),
               surcharge = num(line, vl::kReTotal);
        // Truncation is towards zero, 12.7 to 12 and -12.7 to -12, and applies to what the table
        // gets: the line in memory keeps its amounts.
        if (wholeUnits) {
            base = std::trunc(base);
            vat = std::trunc(vat);
            surcharge = std::trunc(surcharge);
        }
        table.IVA_TOTAL(vat);
        table.RE_TOTAL(surcharge);
        table.BASE(base);
        table.NODEDU(text(line, vl::kNoDedu));
        table.BINVERSION(text(line, vl::kBInversion));
        // Without the record number written back, the next call would append this line again and
        // delete the record just saved.
        at(line, vl::kRecord) = runtime::Value(static_cast<double>(table.RECNO()));
        at(line, vl::kFactura) = runtime::Value(number);
    }
    // What is still in the set belongs to lines that were removed or replaced. An invoice left
    // without lines loses all its records here.
    for (std::uint32_t record : stored) {
        table.GOTO(record);
        if (!core::deleteOrTell(table)) return false;
    }
    // The object takes the new number only once every line and deletion has succeeded.
    number_ = number;
    return true;
}

// Builds a line not yet in the table, hence record 0. Rates and accounts are copied from the type,
// and the three amounts stay 0 until the caller sets them.
runtime::Array ERIVA::lineFromType(const runtime::Array& type) const {
    runtime::Array line(13);
    at(line, vl::kRecord) = runtime::Value(0);
    at(line, vl::kTipo) = runtime::Value(tipo_);
    at(line, vl::kFactura) = runtime::Value(number_);
    at(line, vl::kNumero) = runtime::Value(num(type, vt::kNumero));
    at(line, vl::kIva) = runtime::Value(num(type, vt::kIva));
    at(line, vl::kIvaCta) = rowElement(type, vt::kCtaIva);
    at(line, vl::kIvaTotal) = runtime::Value(0);
    at(line, vl::kRe) = runtime::Value(num(type, vt::kIvaRe));
    at(line, vl::kReCta) = rowElement(type, vt::kCtaIvaRe);
    at(line, vl::kReTotal) = runtime::Value(0);
    at(line, vl::kBase) = runtime::Value(0);
    at(line, vl::kNoDedu) = runtime::Value("N");
    at(line, vl::kBInversion) = runtime::Value("N");
    return line;
}

// Takes the tax out of a total that includes it. With two decimals, 10 at 21% gives b = 8.26 and
// VAT 1.73, which add up to 9.99; the base is therefore stored as 10 - 1.73 = 8.27.
void ERIVA::computeFromTotal(runtime::Array& line, double total) const {
    const double rate = num(line, vl::kIva), surchargeRate = num(line, vl::kRe);
    const double b = rounded(total * 100 / (100 + rate + surchargeRate));
    const double vat = rounded(rate * b / 100), surcharge = rounded(surchargeRate * b / 100);
    at(line, vl::kIvaTotal) = runtime::Value(vat);
    at(line, vl::kReTotal) = runtime::Value(surcharge);
    // The base takes the rounding remainder: the line adds up to the total.
    at(line, vl::kBase) = runtime::Value(rounded(total - (vat + surcharge)));
    // Both flags are reset even when PONSEGUNTOTAL recomputes a line that had them set.
    at(line, vl::kNoDedu) = runtime::Value("N");
    at(line, vl::kBInversion) = runtime::Value("N");
}

// Whatever record, kind and invoice number the row carries is replaced by this object's, so the
// line is saved as a new one. It is also the line selected afterwards.
void ERIVA::addLine(const runtime::Array& row, bool otherKind) {
    runtime::Array line = row;
    line.resize(13);
    at(line, vl::kRecord) = runtime::Value(0);
    at(line, vl::kTipo) = runtime::Value(tipo_);
    at(line, vl::kFactura) = runtime::Value(number_);
    // Taking the absolute value first keeps a number that is already negative from turning
    // positive.
    if (otherKind) at(line, vl::kNumero) = runtime::Value(-std::abs(num(line, vl::kNumero)));
    lines_.push_back(std::move(line));
    selected_ = static_cast<int>(lines_.size());
}

void ERIVA::modifySelected(const runtime::Array& row) {
    if (selected_ == 0) return;
    runtime::Array& line = lines_[static_cast<std::size_t>(selected_ - 1)];
    // The edited row carries no sign of its own, so the stored line decides: -4 edited to type 7
    // becomes -7.
    const bool negative = num(line, vl::kNumero) < 0;
    const double type = std::abs(num(row, vl::kNumero));
    at(line, vl::kNumero) = runtime::Value(negative ? -type : type);
    // Relies on the positions from the rate to the investment flag being consecutive. Record, kind
    // and invoice number lie before them and stay untouched.
    for (int e = vl::kIva; e <= vl::kBInversion; ++e) at(line, e) = rowElement(row, e);
}

std::pair<std::string, int> ERIVA::selectedType() const {
    if (selected_ == 0) return {tipo_, 0};
    const int type =
        static_cast<int>(num(lines_[static_cast<std::size_t>(selected_ - 1)], vl::kNumero));
    if (type < 0) return {OTROTIPOIVA(tipo_), -type};
    return {tipo_, type};
}

// The selection keeps its position, so the following line moves into it. Removing the last of
// three selects the second, and removing the only line gives select(0), no selection. The record
// itself goes at the next GRABA.
void ERIVA::MENOS() {
    if (selected_ == 0) return;
    lines_.erase(lines_.begin() + (selected_ - 1));
    select(std::min(selected_, static_cast<int>(lines_.size())));
}

void ERIVA::REDONDEO(bool up) {
    if (selected_ == 0) return;
    runtime::Array& line = lines_[static_cast<std::size_t>(selected_ - 1)];
    // The smallest unit of the company's amounts: 0.01 with two decimals, 1 with none.
    const double step = (up ? 1 : -1) * std::pow(10.0, -decimals());
    for (int amount : {vl::kIvaTotal, vl::kReTotal}) {
        // An amount of zero stays zero, so an exempt line gains no tax. The base does not change,
        // so the line's total moves by one step for each non-zero amount.
        if (num(line, amount) != 0)
            at(line, amount) = runtime::Value(rounded(num(line, amount) + step));
    }
}

// `type` matters only when there is no line yet. Otherwise the selected line keeps its own rates
// and takes what the others leave: total 231 with another line of 100 + 10 leaves 121, which at
// 21% becomes 100 + 21. With lines but no selection nothing changes.
void ERIVA::PONSEGUNTOTAL(double total, const runtime::Array& type) {
    if (lines_.empty()) {
        runtime::Array line = lineFromType(type);
        computeFromTotal(line, total);
        lines_.push_back(std::move(line));
        selected_ = 1;
        return;
    }
    if (selected_ == 0) return;
    double remaining = total;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (static_cast<int>(i) + 1 == selected_) continue;
        remaining -= num(lines_[i], vl::kIvaTotal) + num(lines_[i], vl::kReTotal) +
                     num(lines_[i], vl::kBase);
    }
    computeFromTotal(lines_[static_cast<std::size_t>(selected_ - 1)], remaining);
}

// Drops every existing line, whose records GRABA then deletes, because the replacement carries
// record 0.
void ERIVA::PONNUEVOSEGUNTOTAL(double total, const runtime::Array& type) {
    runtime::Array line = lineFromType(type);
    computeFromTotal(line, total);
    lines_ = {std::move(line)};
    selected_ = 1;
}

// The base is stored as given and only the taxes are rounded. Base 100 at 21% with a 5.2%
// surcharge returns 126.2.
double ERIVA::PONNUEVOSEGUNBASE(double base, const runtime::Array& type) {
    runtime::Array line = lineFromType(type);
    const double vat = rounded(num(line, vl::kIva) * base / 100);
    const double surcharge = rounded(num(line, vl::kRe) * base / 100);
    at(line, vl::kIvaTotal) = runtime::Value(vat);
    at(line, vl::kReTotal) = runtime::Value(surcharge);
    at(line, vl::kBase) = runtime::Value(base);
    lines_ = {std::move(line)};
    selected_ = 1;
    return base + vat + surcharge;
}

// The amounts go in as passed, without being computed from or compared with the type's rates.
void ERIVA::NUEVOREGISTRO(bool startAfresh, const runtime::Array& type, double base, double vat,
                          double surcharge) {
    if (startAfresh) lines_.clear();
    runtime::Array line = lineFromType(type);
    at(line, vl::kBase) = runtime::Value(base);
    at(line, vl::kIvaTotal) = runtime::Value(vat);
    at(line, vl::kReTotal) = runtime::Value(surcharge);
    lines_.push_back(std::move(line));
    if (selected_ == 0) selected_ = 1;
}

// Any element other than the two flags is ignored. Only "S" counts as set, so "N", a blank or a
// value that is not a string all turn into "S", and "S" turns into a blank.
void ERIVA::CAMBIARPULSADO(int element) {
    if (selected_ == 0 || (element != vl::kNoDedu && element != vl::kBInversion)) return;
    runtime::Value& flag = at(lines_[static_cast<std::size_t>(selected_ - 1)], element);
    flag = runtime::Value(flag.isString() && flag.asString() == "S" ? " " : "S");
}

// Returned by reference so that the dialog can be installed by assignment. Until then the function
// is empty, which MULTIIVA tests before calling it.
MultiVatDialog& multiVatDialog() {
    static MultiVatDialog dialog;
    return dialog;
}

// When the dialog is accepted `total` plays no part: the lines come from the bases alone, and if
// all of these are zero the breakdown ends up empty. The same `types` must go to the dialog and to
// applyMultiVat, since bases and types are matched by position.
void ERIVA::MULTIIVA(double total, const runtime::Array& type, platform::WindowHandle owner) {
    if (SIVARIOSIVA && multiVatDialog()) {
        const std::vector<runtime::Array> types = multiVatTypes();
        if (types.size() >= 2) {
            if (const std::optional<std::vector<MultiVatBase>> bases =
                    multiVatDialog()(owner, types)) {
                applyMultiVat(types, *bases);
                return;
            }
        }
    }
    PONSEGUNTOTAL(total, type);
}

std::vector<runtime::Array> ERIVA::multiVatTypes() const {
    std::vector<runtime::Array> types;
    data::FIVA& table = data::companyTable<data::FIVA>(data::kTiposIva);
    common::TableView view(table);
    view.select(data::orders::tipos_iva::kTexto);
    // The walk covers the whole table because the order is by description, not by kind, so each
    // record is tested for its kind.
    for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
        if (!table.INACTIVO() && table.TIPO() == tipo_) types.push_back(data::ADBF2ARRAY(table));
    }
    return types;
}

void ERIVA::applyMultiVat(const std::vector<runtime::Array>& types,
                          const std::vector<MultiVatBase>& bases) {
    lines_.clear();
    // Stops at the shorter list, so a base without a type at its position is ignored.
    for (std::size_t i = 0; i < bases.size() && i < types.size(); ++i) {
        if (std::abs(bases[i].base) <= 0.001) continue;
        runtime::Array line = lineFromType(types[i]);
        const double base = rounded(bases[i].base);
        at(line, vl::kBase) = runtime::Value(base);
        // The taxes are taken from the base as typed, not from the rounded one: with two decimals,
        // 10.024 at 21% stores base 10.02 and VAT 2.11, where 10.02 would give 2.10.
        at(line, vl::kIvaTotal) =
            runtime::Value(rounded(num(line, vl::kIva) * bases[i].base / 100));
        at(line, vl::kReTotal) = runtime::Value(rounded(num(line, vl::kRe) * bases[i].base / 100));
        at(line, vl::kNoDedu) = runtime::Value(bases[i].nonDeductible ? "S" : "N");
        at(line, vl::kBInversion) = runtime::Value(bases[i].investment ? "S" : "N");
        lines_.push_back(std::move(line));
    }
    selected_ = lines_.empty() ? 0 : 1;
}

// Adds VAT and surcharge of every line, deductible or not.
double ERIVA::SUMAIMPORTES() const {
    double sum = 0;
    for (const runtime::Array& l : lines_) sum += num(l, vl::kIvaTotal) + num(l, vl::kReTotal);
    return sum;
}

// A line marked "S" adds its base alone, its surcharge being left out along with its VAT: 100 + 21
// marked and 50 + 5 unmarked give 155.
double ERIVA::SUMABASESMASIVADEDUCIBLE() const {
    double sum = 0;
    for (const runtime::Array& l : lines_) {
        sum += num(l, vl::kBase);
        if (text(l, vl::kNoDedu) != "S") sum += num(l, vl::kIvaTotal) + num(l, vl::kReTotal);
    }
    return sum;
}

double ERIVA::SUMABASES() const {
    double sum = 0;
    for (const runtime::Array& l : lines_) sum += num(l, vl::kBase);
    return sum;
}

double ERIVA::SUMABASESMASIVA() const { return SUMABASES() + SUMAIMPORTES(); }

// Gives a rate, not an amount. 0 means either no lines or a first line at 0%.
double ERIVA::DAMEPRIMERIVA() const { return lines_.empty() ? 0 : num(lines_.front(), vl::kIva); }

// The order must match the columns listRows() fills.
std::array<std::string, 8> ERIVA::listTitles() {
    const std::string label = settings::companySettings().ETIIVA;
    return {core::_1(core::TRADUCE_("Tipo de %1"), label),
            core::TRADUCE_("Base Imp."),
            "%" + label,
            core::TRADUCE_("Total :"),
            "%" + core::TRADUCE_("RE"),
            core::TRADUCE_("Total RE"),
            core::TRADUCE_("Deducible"),
            core::TRADUCE_("B. Inversi\xF3n")};
}

std::vector<std::array<std::string, 8>> ERIVA::listRows() const {
    std::vector<std::array<std::string, 8>> rows;
    for (const runtime::Array& l : lines_) {
        const int type = static_cast<int>(num(l, vl::kNumero));
        std::string description;
        // The description must be looked up under the other kind with the positive number. The
        // prefix tells such a line apart from one of the object's own kind.
        if (type < 0) {
            description = std::string(tipo_ == "S" ? "REP" : "SOP") + "-" +
                          std::string(runtime::alltrim(
                              LEEIVA(OTROTIPOIVA(tipo_), -type, vt::kTexto).asString()));
        } else {
            description = std::string(runtime::alltrim(LEEIVA(tipo_, type, vt::kTexto).asString()));
        }
        const double rate = num(l, vl::kIva), surchargeRate = num(l, vl::kRe);
        // A rate within a thousandth of zero shows as exempt, while such a surcharge rate shows
        // nothing. The last two columns read "S" in opposite ways: "No" for deductible, "Si" for
        // investment.
        rows.push_back(
            {description, common::PNUMERO(num(l, vl::kBase)),
             std::abs(rate) <= 0.001 ? core::TRADUCE_("Exento") : rateText(rate),
             common::PNUMERO(num(l, vl::kIvaTotal)),
             std::abs(surchargeRate) <= 0.001 ? std::string() : rateText(surchargeRate),
             common::PNUMERO(num(l, vl::kReTotal)),
             text(l, vl::kNoDedu) == "S" ? core::TRADUCE_("No") : core::TRADUCE_("Si"),
             text(l, vl::kBInversion) == "S" ? core::TRADUCE_("Si") : core::TRADUCE_("No")});
    }
    return rows;
}

}  // namespace vyr::invoicing
