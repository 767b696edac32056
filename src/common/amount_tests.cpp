#include "common/amount_tests.h"

#include <cmath>

#include "runtime/numbers.h"

namespace vyr::common {

bool ESCERO3(double x) { return runtime::amountIsZero(x); }
bool NOCERO3(double x) { return std::fabs(x) > 0.001; }
bool ESIGUAL3(double a, double b) { return runtime::amountsEqual(a, b); }
bool ESDISTINTO3(double a, double b) { return std::fabs(a - b) > 0.001; }
bool ESPOSITIVO3(double x) { return runtime::amountIsPositive(x); }
bool ESNEGATIVO3(double x) { return runtime::amountIsNegative(x); }
bool ESCERO(double x, int d) { return std::fabs(x) < std::pow(10.0, -d); }
bool SIENTREDOS(long long n, long long a, long long b) { return a <= n && n <= b; }

long long FUERALIMITES(long long n, long long low, long long high) {
    if (n < low) n = low;
    if (n > high) n = high;
    return n;
}

}  // namespace vyr::common
