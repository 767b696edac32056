#pragma once

#include <array>
#include <string>
#include <vector>

#include "reports/report_definition.h"

namespace vyr::reports {

// The five translated default amount kinds of column field 11, in item
// order: "Debe cuenta(s)" ... "Saldo negativo cuenta(s)".
std::array<std::string, 5> amountKindLabels();

// The twelve cells of column `position` (from 1) in the report editor's
// column list: "C" and the position, heading, width, decimals ("Auto : "
// and the company's decimals for "A"), alignment name, the four entry-kind
// flags, the amount kind's label (empty outside 1 to 5), the sign flag and
// the content text: the period of a sum column ("+Cuentas :  d/mm/Base...
// hasta  d/mm/Base...") or "Operación : " and the formula.
std::array<std::string, 12> columnListCells(const ColumnRow& row, std::size_t position,
                                            const std::array<std::string, 5>& amountKinds);

// Whether the year splits into periods of `months` months (1, 2, 3, 4, 6
// or 12).
bool validSplit(int months);
// The columns of the automatic split into periods of `months` months (a
// valid count): each summing one period of the base year with automatic
// decimals, right-aligned, opening and other entries, debit as default
// kind; headed by the month name, "n. Trimestre" and the like, or
// "Ejercicio {año}".
std::vector<ColumnRow> splitYearColumns(int months);

}  // namespace vyr::reports
