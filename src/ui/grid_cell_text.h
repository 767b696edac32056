#pragma once

#include <string>

#include "runtime/value.h"

namespace vyr::ui {

// The texts the grid shows for numbers and dates, in its cells and editors:
// a number in its shortest form with the program's decimal sign; a date in
// the current century setting, empty for a value that is not a date.
std::string gridNumberText(double x);
std::string gridDateText(const runtime::Value& v);

}  // namespace vyr::ui
