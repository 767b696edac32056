/*
 * Makes the grid's texts from program-wide settings read at each call, so a new decimal sign or
 * century setting shows in the next text made.
 */
#include "ui/grid_cell_text.h"

#include <algorithm>

#include "common/number_format.h"
#include "common/number_signs.h"
#include "runtime/expression.h"

namespace vyr::ui {

std::string gridNumberText(double x) {
    std::string text = common::NTRIMINTERNO(x);
    const char sign = common::SEPARADORDECIMAL();
    if (sign != '.') std::replace(text.begin(), text.end(), '.', sign);
    return text;
}

std::string gridDateText(const runtime::Value& v) {
    return v.isDate() ? v.asDate().text(runtime::Expression::settings().century) : std::string();
}

}  // namespace vyr::ui
