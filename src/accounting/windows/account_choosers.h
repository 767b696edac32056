#pragma once

#include <string_view>

#include "runtime/value.h"

class QWidget;

namespace vyr::accounting {

// The partial-code chooser for a window: the accounts that begin with the
// longest matching prefix of `code`; one is the choice, several are offered
// in the pick list "Elija una cuenta" (code and title) over `owner`. The
// answer is element `element` of the chosen account's record (2 the stored
// code, 3 the title, 0 the whole record), or nil when nothing matches or the
// list was closed without a choice.
runtime::Value ELIGECUENTA(QWidget* owner, std::string_view code, int element);

}  // namespace vyr::accounting
