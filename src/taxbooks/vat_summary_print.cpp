/*
 * Builds the VAT summary of a period as text lines and prints it. IMPRIMIR declares three column
 * sets, takes the lines from summaryLines and hands both to the form printer. summaryLines passes
 * the output rows and then the input rows through one Composer, whose side() appends the detail
 * lines and answers the sums from which the totals, the amount to pay or collect and the sums of
 * bases are worked out. Each line names its column set and is padded to fixed widths, so a width
 * changed in Composer must change in IMPRIMIR too.
 */
#include <cmath>

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_signs.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "taxbooks/resumeniva.h"
#include "taxbooks/vat_rows.h"
#include "ui/desformatea.h"

namespace vyr::taxbooks {

namespace {

namespace vl = invoicing::vat_line;
using core::TRADUCE_;
using printing::FormLine;
using runtime::Array;
using runtime::padc;
using runtime::padl;
using runtime::padr;
using runtime::Value;

// The first member of each FormLine. IMPRIMIR lists its column sets in this same order: titles,
// details, totals.
constexpr int kTitles = 1;
constexpr int kDetails = 2;
constexpr int kTotals = 3;

// Pieces wider than their column are cut.
std::string left(std::string_view text, std::size_t width) {
    // The cut keeps the first width characters and the padding fills short text, so the result has
    // exactly the column's width and the next piece starts at its place.
    return padr(text.substr(0, width), width);
}
std::string right(std::string_view text, std::size_t width) {
    return padl(text.substr(0, width), width);
}

// Two decimals with the configured separator: with a comma, a rate of 21 is shown as 21,00.
std::string rateText(double rate) {
    std::string text(runtime::str(rate, 5, 2));
    for (char& c : text)
        if (c == '.') c = common::SEPARADORDECIMAL();
    return text;
}

enum class Section { General, Investment, NonDeductible };

// Puts a row in exactly one section, so that no amount is counted twice. The non-deductible mark
// wins: a row with both marks set to S belongs to NonDeductible and not to Investment. An empty
// row belongs to no section and is handled by side().
bool belongs(const Array& row, Section section) {
    if (row.empty()) return false;
    const bool nonDeductible = text(row, vl::kNoDedu) == "S";
    const bool investment = text(row, vl::kBInversion) == "S";
    switch (section) {
        case Section::General:
            return !investment && !nonDeductible;
        case Section::Investment:
            return investment && !nonDeductible;
        case Section::NonDeductible:
            return nonDeductible;
    }
    return false;
}

// The lines of the summary, with the running totals of both sides.
class Composer {
public:
    explicit Composer(std::size_t digits) : digits_(digits) {}

    // Without text the line is 40 blanks, which serves as vertical space; ruled() puts one such
    // line before and after the line that has rule 1.
    void title(const std::string& text = {}, int rule = 0) {
        lines.push_back({kTitles, rule, left(text, 40)});
    }
    void ruled() {
        title();
        title({}, 1);
        title();
    }
    void detail(std::string text) { lines.push_back({kDetails, 0, std::move(text)}); }
    // The widths 8, 60, 14 and 40 are those of the third column set in IMPRIMIR. The note is
    // centred in the last one and is blank when not given.
    void total(const std::string& label, double amount, const std::string& note = {}) {
        lines.push_back({kTotals, 0,
                         std::string(8, ' ') + right(label + " :", 60) +
                             right(common::PNUMERO(amount), 14) + padc(note, 40)});
    }
    // Leaves out totals that ESCERO3 takes for zero. An amount that must appear even at zero goes
    // through total() directly.
    void totalIfAny(const std::string& label, double amount) {
        if (!common::ESCERO3(amount)) total(label, amount);
    }

    // One side's sections; answers {VAT, base} of the general and of the
    // investment-goods section.
    std::array<double, 4> side(const std::vector<Array>& rows, bool output, data::FIVA& types) {
        const std::string& label = settings::companySettings().ETIIVA;
        const std::string word =
            core::_1(TRADUCE_(output ? "%1 Repercutido" : "%1 Soportado"), label);
        // VAT stands at 0 and 2, the base at 1 and 3. A section without rows is skipped and leaves
        // its two places at zero, so the caller can add and subtract all four without checks.
        std::array<double, 4> sums{};
        for (const Section section :
             {Section::General, Section::Investment, Section::NonDeductible}) {
            // Empty rows do not count here, so they cannot open a section by themselves.
            if (std::none_of(rows.begin(), rows.end(),
                             [section](const Array& r) { return belongs(r, section); }))
                continue;
            ruled();
            title(word + (section == Section::Investment ? " - " + TRADUCE_("Bienes de Inversión")
                          : section == Section::NonDeductible ? " - " + TRADUCE_("No deducible")
                                                              : std::string()));
            title();
            double vat = 0, base = 0;
            for (const Array& row : rows) {
                // Tested before belongs(), which would refuse it: an empty row becomes a fixed
                // note in each section that is opened and adds nothing to the sums.
                if (row.empty()) {
                    detail("   " + left("* " + TRADUCE_("Registrado en Bancos/Extras"), 30));
                } else if (belongs(row, section)) {
                    detail(detailLine(row, output, types));
                    // The surcharge is part of the VAT sum. A base of 1000 with 210 of VAT and 52
                    // of surcharge adds 262 here and 1000 to the base.
                    vat += number(row, vl::kIvaTotal) + number(row, vl::kReTotal);
                    base += number(row, vl::kBase);
                }
            }
            // Non-deductible rows are listed only. Leaving here keeps them out of the section
            // total, out of sums and so out of the result to pay or collect.
            if (section == Section::NonDeductible) continue;
            // Only the printed total depends on the base. Bases of 100 and -100 cancel out and
            // print no total, yet their VAT is still stored in sums below.
            if (common::NOCERO3(base)) {
                title();
                // The blanks stand for the account column (digits_ + 10) and the rate column (7),
                // so that the VAT total falls under the VAT amounts of the detail lines.
                detail("   " + std::string(30, ' ') + right(TRADUCE_("Total") + " :", 7) +
                       right(common::PNUMERO(base), 14) + std::string(digits_ + 10 + 7, ' ') +
                       right(common::PNUMERO(vat), 14));
            }
            const std::size_t at = section == Section::General ? 0 : 2;
            sums[at] = vat;
            sums[at + 1] = base;
        }
        return sums;
    }

    std::vector<FormLine> lines;

private:
    // Joins the pieces in the order and widths of the second column set. The first part takes 3 +
    // 30 + 7 + 14 = 54 characters, then come the account, the rate and the VAT amount, and the
    // surcharge columns if there is one.
    std::string detailLine(const Array& row, bool output, data::FIVA& types) const {
        const std::string& label = settings::companySettings().ETIIVA;
        double type = number(row, vl::kNumero);
        std::string name;
        // Numbers from 10001 up carry an offset of 10000 over the type they refer to: 10004 is
        // looked up as type 4 and its name starts with CC.
        if (type >= 10001) {
            type -= 10000;
            name = "CC ";
        }
        // The key is the side's letter and the number padded to three places, so type 4 of the
        // output side is R, two blanks and 4. When it is not found the line is still printed,
        // without the type's text.
        if (types.SEEK(Value(std::string(output ? "R" : "S") + runtime::str(type, 3, 0))))
            name += types.TEXTO();
        const double rate = number(row, vl::kIva);
        // A zero rate prints the word for exempt instead of a percentage and leaves out the
        // account. With a three-letter label the full caption takes exactly digits_ + 10: three
        // blanks, the label, the account and four characters of brackets, blank and colon.
        const bool taxed = !common::ESCERO3(rate);
        std::string line =
            "   " + left(name, 30) + right(TRADUCE_("Base") + " :", 7) +
            right(common::PNUMERO(number(row, vl::kBase)), 14) +
            right("   " + label + (taxed ? " (" + compact(text(row, vl::kIvaCta)) + ")" : "") + ":",
                  digits_ + 10) +
            right(taxed ? rateText(rate) : TRADUCE_("Exento"), 7) +
            right(common::PNUMERO(number(row, vl::kIvaTotal)), 14);
        const double surcharge = number(row, vl::kReTotal);
        // Without a surcharge the line simply ends after the VAT amount.
        if (!common::ESCERO3(surcharge)) {
            line += right(std::string(output ? " " : "   ") + "R.Eq (" +
                              compact(text(row, vl::kReCta)) + "):",
                          digits_ + 10) +
                    right(rateText(number(row, vl::kRe)) + "%", 7) +
                    right(common::PNUMERO(surcharge), 12);
        }
        return line;
    }

    // Drops the blanks of an account code, inner ones too, so that it takes no more room in its
    // column than its own characters.
    static std::string compact(const std::string& code) {
        std::string out;
        for (char c : code)
            if (c != ' ') out += c;
        return out;
    }

    // Length of an account code. It must be the NDIGITOSCUENTA with which IMPRIMIR sizes the two
    // account columns.
    std::size_t digits_;
};

}  // namespace

// Reads members that must be filled beforehand: AREPERCUTIDO, ASOPORTADO, NDEVOLVERANTERIOR and
// DFECHADEVOLVER. The lines come out in the order of the calls, so moving a call moves its block
// on paper.
std::vector<FormLine> RESUMENIVA::summaryLines() {
    const settings::RPARAMETROS& company = settings::companySettings();
    const std::string& label = company.ETIIVA;
    // detailLine seeks by letter and number, which needs the table in this order.
    data::FIVA& types =
        data::companyTable<data::FIVA>(data::kTiposIva, data::orders::tipos_iva::kNumero);
    Composer c(static_cast<std::size_t>(core::NDIGITOSCUENTA));
    const std::array<double, 4> out = c.side(AREPERCUTIDO, true, types);
    const std::array<double, 4> in = c.side(ASOPORTADO, false, types);

    c.ruled();
    c.totalIfAny(core::_1(TRADUCE_("Total %1 Repercutido"), label), out[0]);
    c.totalIfAny(core::_1(TRADUCE_(" Total %1 Repercutido en Bienes de Inversión"), label), out[2]);
    c.totalIfAny(core::_1(TRADUCE_("Total %1 Soportado"), label), in[0]);
    c.totalIfAny(core::_1(TRADUCE_("Total %1 Soportado en Bienes de Inversión"), label), in[2]);
    // Output VAT less input VAT, investment goods included on both sides. With 210 and 150 the
    // result is 60 to pay; with 150 and 210 it is -60, printed as 60 to collect, because the label
    // already tells the direction. Zero is printed too, as an amount to collect.
    const double result = out[0] + out[2] - in[0] - in[2];
    c.total(core::_1(TRADUCE_("Importe a %1"), TRADUCE_(result > 0 ? "pagar" : "cobrar")),
            std::fabs(result));
    c.title();
    // The balance of the earlier period is shown for information and is not added to the result
    // above. A negative one brings a message, with a margin of 0.001 for rounding, and is printed
    // all the same.
    if (NDEVOLVERANTERIOR != 0) {
        if (NDEVOLVERANTERIOR < -0.001)
            core::MENSAJE(core::_1(TRADUCE_("El %1 a devolver acumulado es negativo, cuando "
                                            "teóricamente debiera ser positivo"),
                                   label));
        c.total(TRADUCE_("A cobrar periodo anterior"), NDEVOLVERANTERIOR,
                core::_2(TRADUCE_("Saldo cta %1 al %2"), company.IVADEBE,
                         ui::dateText(DFECHADEVOLVER)));
    }
    c.ruled();
    c.totalIfAny(core::_1(TRADUCE_("Suma bases %1 Repercutido"), label), out[1]);
    c.totalIfAny(core::_1(TRADUCE_("Suma bases %1 Reperc. Bienes Inv."), label), out[3]);
    c.totalIfAny(core::_1(TRADUCE_("Suma bases %1 Soportado"), label), in[1]);
    c.totalIfAny(core::_1(TRADUCE_("Suma bases %1 Soport. Bienes Inv."), label), in[3]);
    c.totalIfAny(TRADUCE_("Diferencia"), out[1] + out[3] - in[1] - in[3]);
    c.title();
    c.title({}, 1);
    // The lines are a member of a local object, which a plain return would copy; the move hands
    // them over.
    return std::move(c.lines);
}

void RESUMENIVA::IMPRIMIR() {
    const std::string& label = settings::companySettings().ETIIVA;
    const int d = core::NDIGITOSCUENTA;
    using printing::formColumn;
    // For captions that are translated or combined with the VAT label here. The five values keep
    // this order: width, kind, alignment, key, caption.
    const auto column = [](int width, const char* kind, const char* alignment, const char* key,
                           const std::string& caption) {
        return Value::array(
            {Value(width), Value(kind), Value(alignment), Value(key), Value(caption)});
    };
    // One array for each kind of line, with the widths that Composer pads to. The first column of
    // the second and third sets, 3 and 8 wide, covers the blanks with which those lines begin.
    std::vector<Value> sets{
        Value::array({column(40, "C", "I", "TITULO", TRADUCE_("Título"))}),
        Value::array({formColumn(3, "C", "I"),
                      column(30, "C", "I", "TEXTO", core::_1(TRADUCE_("Tipo de %1"), label)),
                      formColumn(7, "C", "D", "TBASE", "Base"),
                      formColumn(14, "N", "D", "BASE", "Base imponible"),
                      column(d + 10, "C", "I", "CTIVA", core::_1(TRADUCE_("Cuenta de %1"), label)),
                      column(7, "N", "I", "PIVA", "% " + label),
                      column(14, "N", "D", "IIVA", core::_1(TRADUCE_("Importe de %1"), label)),
                      formColumn(d + 10, "C", "I", "TRE", "Cuenta Req. Equiv"),
                      column(7, "N", "I", "PRE", "% " + TRADUCE_("Req. Equiv.")),
                      formColumn(12, "N", "D", "IRE", "Importe RE")}),
        Value::array({formColumn(8, "C", "I"),
                      formColumn(60, "C", "D", "TITTOTAL", "Concepto total"),
                      formColumn(14, "N", "D", "TOTAL", "Importe total"),
                      column(40, "C", "C", "ACLAR",
                             core::_1(TRADUCE_("Aclaración %1 a devolver"), label))})};
    const std::vector<FormLine> lines = summaryLines();
    core::FINMENSESPERA();
    printing::printFormLines(OVENTANA,
                             core::_1(TRADUCE_("Resumen de %1 del periodo"), label) + " " +
                                 ui::dateText(AFECHAS[0]) + "-" + ui::dateText(AFECHAS[1]),
                             140, lines, std::move(sets), 210, 4);
}

}  // namespace vyr::taxbooks
