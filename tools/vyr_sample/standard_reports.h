#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_definition.h"
#include "reports/report_lines.h"

namespace vyr::sample {

// What the standard accounting reports are made of: their lines and
// columns, and the writing of a read-only standard store. Texts are
// Windows-1252.

// Concepts of a line's operations.
inline constexpr int kDebit = 1;       // "Debe cuenta(s)"
inline constexpr int kBalance = 3;     // "Saldo cuenta(s)"
inline constexpr int kPositive = 4;    // "Saldo positivo cuenta(s)"
inline constexpr int kNegative = 5;    // "Saldo negativo cuenta(s)"
inline constexpr int kByColumn = 6;    // "Por defecto en columna" (an account list)
inline constexpr int kKey = 7;         // "Clave" (a calculated line)
inline constexpr int kAdd = 1;         // operation "Sumar"
inline constexpr int kAlways = 1;      // printed "Siempre"
inline constexpr int kNotZero = 2;     // printed "Si importe distinto de cero"
inline constexpr int kTextOnly = 2;    // MODO_IMP "Sólo texto"
inline constexpr int kNotPrinted = 3;  // MODO_IMP "No imprimir"

// The entries of a column: each flag takes the entries of that kind.
struct ColumnEntries {
    bool opening = true;
    bool regularisation = true;
    bool closing = false;
    bool rest = true;
};

// A column summing the accounts over the base year, whose accounts' amount
// is `kind` ("1" debit, "2" credit, "3" balance).
reports::ColumnRow yearColumn(const std::string& heading, const char* kind, bool changeSign,
                              ColumnEntries entries = {});

// A line of kind `tipo` (reports::LineKind) under the report, printed with
// its amount always, counted in its group, its operations `ops`.
reports::ReportLine reportLine(int tipo, const std::string& texto,
                               std::vector<reports::LineOperation> ops = {});
// An operation adding the amount `amount` (a concept) of the accounts beginning with
// `prefix`, or the amounts of the line keyed `prefix` (kKey).
reports::LineOperation addOperation(int amount, const std::string& prefix);

// The lines of a tree in stored form: each line's NUMERO its place in
// pre-order and PADRE its parent's, from the nodes' own nesting.
struct LineNode {
    reports::ReportLine line;
    std::vector<LineNode> children;
};
std::vector<reports::ReportLine> flatten(const std::vector<LineNode>& tree);

// The trial balance: every account with movement in the year, group by group
// of `groups` ({prefix, title}), its debit and credit sums and its balance;
// each group with movement totalled and the whole at the foot, whose balance
// is zero.
std::vector<reports::ReportLine> trialBalance(
    const std::vector<std::pair<std::string, std::string>>& groups);

struct StandardReport {
    std::string name;
    std::string title;
    std::vector<reports::ColumnRow> columns;
    std::vector<reports::ReportLine> lines;
    int textWidth = 60;
};

// Writes `reports` for plan `plan` into the standard store `folder`: once, a
// store that holds reports already is left as it is. Runs with a company's
// table registry open, which keeps the company's own report tables. Throws
// when the store cannot be written.
void writeStandardReports(const std::filesystem::path& folder, const std::string& plan,
                          const std::vector<StandardReport>& reports);

}  // namespace vyr::sample
