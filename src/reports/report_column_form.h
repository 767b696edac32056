#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "reports/report_definition.h"

namespace vyr::reports {

// One column definition as the column editor's controls hold it. Items are
// the positions of the drop-down lists, from 1; 0 is no item chosen.
struct ColumnForm {
    std::string heading;
    double width = 14;
    int decimalsItem = 1;   // 1 automatic ("A"), k the digit k - 2
    int alignmentItem = 2;  // 1 "I", 2 "D", 3 "C"
    bool opening = true;
    bool regularisation = false;
    bool closing = false;
    bool rest = true;
    int contentItem = 1;  // 1 "S" sum of accounts, 2 "O" operation, 3 "P" percentages
    std::string operation;
    // From-day, from-month, from-year offset, to-day, to-month, to-year
    // offset; 0 shows as a blank field.
    std::array<int, 6> period{};
    int amountKindItem = 1;  // field 11
    bool changeSign = false;
    std::string filter;      // the filter page's text ("·" between entries)
    std::string activities;  // the activities page's text
};

// ALINEACIONN2C: item 1 "I", 2 "D", 3 "C", any other "I". ALINEACIONC2N:
// the reverse, any other code item 1.
std::string ALINEACIONN2C(int item);
int ALINEACIONC2N(std::string_view code);

// The controls of a new column: empty heading and period, width 14,
// automatic decimals, right-aligned, opening and other entries, sum of
// accounts, debit as default amount kind, no sign change, no filter or
// activities.
ColumnForm newColumnForm();
// The controls of row `row` (at least 14 fields): a kind other than "S",
// "O" or "P" selects no content item; the operation of "O" and "P" loses
// its trailing blanks; the filter gets its "·" back.
ColumnForm columnForm(const ColumnRow& row);
// Writes the controls into fields 1 to 14 of `row` (grown to 14 fields when
// shorter): the period pairs right-aligned with blanks, the operation
// without blanks, fields 9 and 10 kept when no content item is chosen, the
// filter stored as columnFilterText does, the activities only while
// `analytic`.
void writeColumnForm(const ColumnForm& form, ColumnRow& row, bool analytic);

// The first check the controls fail, as the column editor makes it before
// writing: the period of a sum column, or the missing operation of the
// other kinds.
struct ColumnFormError {
    enum Field { Period, Operation } field;
    std::string message;  // translated
};
std::optional<ColumnFormError> checkColumnForm(const ColumnForm& form);

}  // namespace vyr::reports
