#pragma once

#include <vector>

#include "platform/window_handle.h"

namespace vyr::accounting {

// ELIGEBANCO: the bank and cash entities of company table 1 whose number is
// above 0 and not in `excluded`, in the banks' order by name (ALISTABANCOS);
// one is taken without asking, several are offered by name in the pop-up
// list over `owner`, none of them marked. The chosen entity's number; 0 when
// there is none or the list was closed without a choice.
double ELIGEBANCO(platform::WindowHandle owner, const std::vector<double>& excluded);

}  // namespace vyr::accounting
