#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::invoicing {

// One automatic adjustment line of a new invoice, as the grid of automatic
// lines edits it: text, unsigned amount with its side ("D" debit, "H"
// credit), account, due date (empty for none), counterpart letter, entry
// change ("0" no, "1" always, "2" only with an amount), whether it is kept
// from the grid ("N" offered for editing), inside the VAT base, and counted
// in the declaration of operations with third parties.
struct AutomaticLine {
    std::string TEXTO;
    double IMPORTE = 0;
    std::string DH;
    std::string CUENTA;
    runtime::Date VTO;
    std::string CONTRA;
    std::string CAMBIOAS = "0";
    std::string NOEDITAR = "N";
    bool IVA = true;
    bool DECLTERC = true;
};

// One line ERLEECTASAUTOM hands back: the line with its amount signed
// (credit negative) and its entry change settled.
struct AutomaticResult {
    AutomaticLine line;
    bool newEntry = false;
};

// The value a line's amount formula may name: TOTAL, the invoice total. It
// is bound to the closed evaluator as a variable: nothing of it is pasted
// into the formula's text.
struct FormulaValues {
    double total = 0;
};

// Evaluates an amount formula as typed in a party's configured line: the
// program's decimal sign read as ".", ";" between arguments read as ",",
// names in any case. A formula that does not compile, fails while it runs
// (a divisor that comes to 0) or gives no number answers 0: the line then
// has no amount unless the user types one in the grid. In a company without
// amount decimals the result is truncated to whole units.
double evaluateAdjustmentFormula(std::string_view formula, const FormulaValues& values);

// The grid of automatic lines (VERVARIOS): shows the lines offered for
// editing (NOEDITAR "N") of invoice kind `kind` and lets the user change
// them in place; true when accepted. Installed by the windows library;
// without it the lines are taken as configured.
using AutomaticLinesGrid = std::function<bool(platform::WindowHandle owner, std::string_view kind,
                                              std::vector<AutomaticLine>& lines)>;
AutomaticLinesGrid& automaticLinesGrid();

// ERLEECTASAUTOM: the automatic adjustment lines of a new invoice of kind
// `kind` ("E" or "R") from the configured lines of the party's memo
// `configuration` and one `extra` line (its fields; empty for none), dated
// from `date` through the due-date rules, amounts from their formulas. When
// a line is offered for editing the grid opens; a cancelled grid drops every
// line. A zero-amount line is left out, its entry change "1" passing to the
// next line with an amount. Empty when there is no configured line.
std::vector<AutomaticResult> ERLEECTASAUTOM(platform::WindowHandle owner, std::string_view kind,
                                            std::string_view configuration,
                                            const FormulaValues& values, runtime::Date date,
                                            const std::vector<std::string>& extra);

// The withholding line the issued-invoice editor adds to a new invoice
// when the company has a withholding account: its fields as a configured
// line, its formula "round(Total*p/(100-p+v);d)" with p the company's
// withholding percentage, v the rate of the invoice's VAT type `vatType` (a
// VAT-type record array; none counts 0) and d the company's amount
// decimals, each written as the text of a number.
std::vector<std::string> withholdingLine(std::string_view account, const runtime::Array& vatType);

// ACAMBIOASIENTO: {{"No", "0"}, {"Siempre", "1"}, {"Si con importe", "2"}},
// translated once.
const std::vector<std::pair<std::string, std::string>>& ACAMBIOASIENTO();

}  // namespace vyr::invoicing
