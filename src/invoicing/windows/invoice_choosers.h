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
// The same for a supplier.
std::optional<double> chooseSupplier(QWidget* owner);
// The operation types of issued invoices: {number, account}.
std::optional<std::pair<double, std::string>> chooseIssuedOperation(QWidget* owner);
// A VAT type of `kind` ("R" or "S") chosen in the VAT types list, as its
// record array.
std::optional<runtime::Array> chooseVatType(QWidget* owner, std::string_view kind);

}  // namespace vyr::invoicing
