// A date as the tests write it: year, month, day.
#pragma once

#include "runtime/date.h"

namespace vyr::test {

inline runtime::Date ymd(int y, int m, int d) { return runtime::Date::fromYmd(y, m, d); }

}  // namespace vyr::test
