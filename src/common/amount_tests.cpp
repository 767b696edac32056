#include "common/amount_tests.h"

#include <cmath>

namespace vyr::common {

namespace {

// The program's float comparisons: numbers closer than this are equal, so a
// value computed to a bound (with rounding noise either way) is the bound,
// neither below nor above it.
constexpr double kEqualWithin = 0.000001;

bool below(double a, double b) { return a < b && b - a >= kEqualWithin; }
bool above(double a, double b) { return a > b && a - b >= kEqualWithin; }

}  // namespace

bool ESCERO3(double x) { return below(std::fabs(x), 0.001); }
bool NOCERO3(double x) { return above(std::fabs(x), 0.001); }
bool ESIGUAL3(double a, double b) { return below(std::fabs(a - b), 0.001); }
bool ESDISTINTO3(double a, double b) { return above(std::fabs(a - b), 0.001); }
bool ESPOSITIVO3(double x) { return above(x, 0.00001); }
bool ESNEGATIVO3(double x) { return below(x, -0.00001); }
bool ESCERO(double x, int d) { return below(std::fabs(x), std::pow(10.0, -d)); }
bool SIENTREDOS(long long n, long long a, long long b) { return a <= n && n <= b; }

long long FUERALIMITES(long long n, long long low, long long high) {
    if (n < low) n = low;
    if (n > high) n = high;
    return n;
}

}  // namespace vyr::common
