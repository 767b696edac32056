/*
 * Builds the adjustment lines an invoice receives automatically from configured field lists.
 * ERLEECTASAUTOM reads each list into a line with defaults for absent fields, computes its amount
 * with evaluateAdjustmentFormula, may offer the lines through the installed grid, and returns
 * those with an amount, signed and marked for entry breaks. withholdingLine builds a field list of
 * the same layout, which fits the extra argument.
 */
#include "invoicing/automatic_adjustments.h"

#include <array>
#include <cmath>

#include "accounting/due_date_services.h"
#include "common/amount_texts.h"
#include "core/traduce.h"
#include "data/party_lookup.h"
#include "invoicing/vat_types.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

// The bound value of a formula: TOTAL, in one slot.
class FormulaScope : public runtime::NameScope, public runtime::SlotValues {
public:
    explicit FormulaScope(const FormulaValues& values) : total_(values.total) {}

    // TOTAL, in upper or lower case, is the one name a formula can use; -1 reports any other as
    // unknown.
    int slotOf(std::string_view name) const override {
        return runtime::upper(name) == "TOTAL" ? 0 : -1;
    }
    char slotType(int) const override { return 'N'; }
    runtime::Value slot(int) const override { return runtime::Value(total_); }

private:
    double total_;
};

// Fields count from 1, so n must be at least 1. A missing field reads as empty; present tells the
// two apart where a default applies only to a missing one.
std::string field(const std::vector<std::string>& fields, std::size_t n) {
    return n <= fields.size() ? fields[n - 1] : std::string();
}

bool present(const std::vector<std::string>& fields, std::size_t n) { return n <= fields.size(); }

}  // namespace

double evaluateAdjustmentFormula(std::string_view formula, const FormulaValues& values) {
    std::string text(formula);
    const std::string& decimalSign = settings::programSettings().SIGNODECIMAL;
    // The decimal sign is replaced before the ";". With a decimal comma, "round(Total*0,21;2)"
    // becomes "ROUND(TOTAL*0.21,2)", which gives 21 for a total of 100; in the reverse order the
    // argument separator would turn into a point too.
    if (!decimalSign.empty() && decimalSign != ".") text = runtime::strtran(text, decimalSign, ".");
    text = runtime::strtran(runtime::upper(text), ";", ",");
    FormulaScope scope(values);
    const runtime::Expression expression = runtime::Expression::compile(text, &scope);
    if (!expression.valid()) return 0;
    const runtime::EvalResult result = expression.eval(&scope);
    if (!result.ok() || !result.value.isNumber()) return 0;
    const double amount = result.value.asNumber();
    // A company without decimals has the amount cut towards zero, not rounded: 12.7 gives 12 and
    // -12.7 gives -12.
    return settings::companySettings().DECIMALES == 0 ? std::trunc(amount) : amount;
}

AutomaticLinesGrid& automaticLinesGrid() {
    static AutomaticLinesGrid grid;
    return grid;
}

std::vector<AutomaticResult> ERLEECTASAUTOM(platform::WindowHandle owner, std::string_view kind,
                                            std::string_view configuration,
                                            const FormulaValues& values, runtime::Date date,
                                            const std::vector<std::string>& extra) {
    std::vector<std::vector<std::string>> configured = data::LEECONTACTOSCNF(configuration);
    if (!extra.empty()) configured.push_back(extra);
    if (configured.empty()) return {};
    const bool issued = kind == std::string_view("E");
    const std::string defaultSide = issued ? "D" : "H";
    const std::string defaultCounterpart = issued ? "C" : "G";

    std::vector<AutomaticLine> lines;
    for (const std::vector<std::string>& fields : configured) {
        AutomaticLine line;
        line.TEXTO = runtime::padr(field(fields, 2), 30);
        // The first character of field 1 is not part of the account; withholdingLine puts an "I"
        // there.
        line.CUENTA = field(fields, 1).substr(1);
        const std::string rule = field(fields, 3);
        if (!rule.empty()) line.VTO = accounting::VTOAUTOMATICO2FECHA(rule, date);
        line.CONTRA = present(fields, 4) ? field(fields, 4) : defaultCounterpart;
        line.DH = present(fields, 5) ? field(fields, 5) : defaultSide;
        const std::string change = field(fields, 6);
        line.CAMBIOAS = change == "0" || change == "1" || change == "2" ? change : "0";
        const std::string formula = field(fields, 7);
        if (!formula.empty()) line.IMPORTE = evaluateAdjustmentFormula(formula, values);
        line.NOEDITAR = present(fields, 8) ? field(fields, 8) : "N";
        std::string vat = present(fields, 9) ? field(fields, 9) : "?";
        // A missing or "?" field 9 is settled by the counterpart: "I" or "G" leaves IVA false,
        // another letter makes it true.
        if (vat == "?") vat = line.CONTRA == "I" || line.CONTRA == "G" ? "I" : "X";
        line.IVA = vat != "I";
        line.DECLTERC = present(fields, 10) ? field(fields, 10) == "S" : true;
        lines.push_back(std::move(line));
    }

    bool offered = false;
    for (const AutomaticLine& line : lines) offered = offered || line.NOEDITAR == "N";
    // The grid is called with the whole list if at least one line has "N", and a false answer
    // discards every line. With no grid installed the lines go on as computed.
    if (offered && automaticLinesGrid() && !automaticLinesGrid()(owner, kind, lines)) lines.clear();

    std::vector<AutomaticResult> result;
    bool pendingBreak = false;
    for (const AutomaticLine& line : lines) {
        if (std::abs(line.IMPORTE) <= 0.001) {
            // A line without an amount is dropped, but with "1" its entry break passes to the next
            // line that has one. With "2" the break is lost with the line.
            if (line.CAMBIOAS == "1") pendingBreak = true;
            continue;
        }
        AutomaticResult r{line, pendingBreak || line.CAMBIOAS != "0"};
        // Side "H" turns the sign, as adjustment amounts are positive for a debit.
        if (line.DH == "H") r.line.IMPORTE = -line.IMPORTE;
        pendingBreak = false;
        result.push_back(std::move(r));
    }
    return result;
}

std::vector<std::string> withholdingLine(std::string_view account, const runtime::Array& vatType) {
    const settings::RPARAMETROS& company = settings::companySettings();
    const double rate = vatType.size() >= static_cast<std::size_t>(vat_type::kIva)
                            ? vatType[static_cast<std::size_t>(vat_type::kIva - 1)].asNumber()
                            : 0;
    // The setting is read as a number and written back as one: only a
    // number's text enters the formula.
    const std::string p =
        common::NTRIMPUNTO(runtime::val(runtime::strtran(company.IRPFPORC, ",", ".")));
    // Works back from a total with VAT added and the withholding taken off. With 15 withheld and a
    // rate of 21, a base of 1000 totals 1060, and 1060 * 15 / (100 - 15 + 21) = 150. The ";"
    // becomes a comma when the formula is evaluated.
    const std::string formula = "round(Total*" + p + "/(100-" + p + "+" + common::NTRIMPUNTO(rate) +
                                ");" + std::to_string(company.DECIMALES) + ")";
    // Fields 9 and 10 are left out, so with counterpart "I" the line gets IVA false and DECLTERC
    // true.
    return {"I" + std::string(account),
            core::TRADUCE_("Retenci\xF3n de IRPF"),
            "",
            "I",
            "D",
            "0",
            formula,
            "N"};
}

const std::vector<std::pair<std::string, std::string>>& ACAMBIOASIENTO() {
    // Built on the first call, so the labels keep the translation in force then. The codes are the
    // values CAMBIOAS accepts.
    static const std::vector<std::pair<std::string, std::string>> choices = {
        {core::TRADUCE_("No"), "0"},
        {core::TRADUCE_("Siempre"), "1"},
        {core::TRADUCE_("Si con importe"), "2"}};
    return choices;
}

}  // namespace vyr::invoicing
