// The days of the treasury tests: March 2025 unless another month is given.
#pragma once

#include "runtime/date.h"

namespace vyr::test {

inline runtime::Date day(int d, int m = 3) { return runtime::Date::fromYmd(2025, m, d); }

}  // namespace vyr::test
