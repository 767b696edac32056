#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"

namespace vyr::parties {

// The variables of recurring receipts: names written in braces inside a
// line's amount ("{CUOTA1}*1,21") or description ("CUOTA DE {CMES}"), the
// values the user gives them, and the values remembered between runs in the
// company file "rcbclav.dat".

// The names in a text, in order of appearance: each the text between "{" and
// the next "}" (the character right after "{" never closes it), upper-cased,
// trimmed and with runs of blanks collapsed. The walk stops at a "{" without
// a "}" after it or at an empty name.
std::vector<std::string> BUSCACLAVES(std::string_view text);

// A variable and its value text, as the run collects them.
struct ReceiptVariable {
    std::string name;
    std::string value;
};

// One remembered value of "rcbclav.dat": kind "I" (amounts) or "C"
// (descriptions), the name, the value.
struct RememberedVariable {
    std::string kind;
    std::string name;
    std::string value;
};

// The company's "rcbclav.dat" (in the company folder).
std::string receiptVariablesFile();

// The remembered values: every line of the file (CR LF separated) made of
// exactly three "·"-separated fields with a name, kept when its kind is "C",
// or "I" with a value whose leading number (its decimal comma read as the
// amounts read it) is not zero. A missing file gives none.
std::vector<RememberedVariable> LEECLAVESANTIGUAS();

// One row of the values dialog: its kind caption ("Importe" or "Concepto",
// translated), the name and the value typed.
struct ReceiptVariableRow {
    std::string TIPO;
    std::string CLAVE;
    std::string DATO;
};

// Rewrites "rcbclav.dat" whole (beside and swapped in): one line per dialog
// row (the caption's first character, the trimmed name and value), then one
// per remembered value not asked again.
void GUARDACLAVES(const std::vector<RememberedVariable>& remembered,
                  const std::vector<ReceiptVariableRow>& rows);

// True when a description variable begins with one of the date words
// ("AÑO", "CMES", "MES", "DIA", "TRIMESTRE", "CUATRIMESTRE"): its value is
// the issue date's evaluation of the braced name, so "AÑO+1" gives the
// following year, and it is never asked. "CDIA" begins with none of them
// and is asked like every other variable.
bool isDateVariable(std::string_view name);

// Works out a line's amount text: each "{NAME}" of the variables (the exact
// normalised name between the braces, in the list's order) replaced by its
// value text, then every "," read as "." and after that every ";" as ",",
// and the text evaluated with the closed evaluator (its pure functions
// only). The result rounded to `decimals`; nothing when the text does not
// give a number ("1.250,50" becomes "1.250.50", a braced name left over is
// no number either).
std::optional<double> evaluateReceiptAmount(std::string_view text,
                                            const std::vector<ReceiptVariable>& variables,
                                            int decimals);

// A description with each exact "{NAME}" of the variables replaced by its
// value, variable by variable in the list's order; "{ NAME }" stays.
std::string replaceReceiptVariables(std::string_view text,
                                    const std::vector<ReceiptVariable>& variables);

}  // namespace vyr::parties
