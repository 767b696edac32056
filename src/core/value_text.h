#pragma once

#include <string>

#include "runtime/value.h"

namespace vyr::core {

// The generic text of a value, as reports and trace lines show it: a text as
// it stands, a whole number without decimals and any other number with up to
// 6 decimals (trailing zeros cut), a date as dd/mm/yyyy, a logical as ".T." or
// ".F.", nil as "NIL", an array as "{...}", an object as its class name, a
// code block as "{||...}", a symbol as its name.
std::string valueText(const runtime::Value& value);

}  // namespace vyr::core
