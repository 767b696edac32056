#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/value.h"

class QWidget;

namespace vyr::invoicing {

// The choosers the invoice windows open. Each answers nothing when the user
// chose nothing and leaves the result array empty.

// The customers list as a chooser: the chosen customer's number.
std::optional<double> chooseCustomer(QWidget* owner);
// The customers list as a chooser, standing on record `record` (0 none):
// the chosen customer's record array {record, NUMERO, NOMBRE, ...}.
std::optional<runtime::Array> chooseCustomerRecord(QWidget* owner, int record = 0);
// The suppliers list as a chooser, standing on record `record` (0 none):
// the chosen supplier's record array {record, NUMERO, NOMBRE, ...}.
std::optional<runtime::Array> chooseSupplier(QWidget* owner, int record = 0);
// The operation types of invoices of `kind` ("E" issued, "R" received):
// {number, account}.
std::optional<std::pair<double, std::string>> chooseOperation(QWidget* owner,
                                                              std::string_view kind);
// A VAT type of `kind` ("R" or "S") chosen in the VAT types list, as its
// record array; `editing` offers new, edit and delete in the list.
std::optional<runtime::Array> chooseVatType(QWidget* owner, std::string_view kind,
                                            bool editing = false);

}  // namespace vyr::invoicing
