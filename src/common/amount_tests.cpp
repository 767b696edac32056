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
bool ESCERO(double x, int d) {
    // The usual places from a table: lists test every row's amount this way.
    static constexpr double kUnit[] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                       1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
    const double unit = d >= 0 && d < 16 ? kUnit[d] : std::pow(10.0, -d);
    return below(std::fabs(x), unit);
}
bool SIENTREDOS(long long n, long long a, long long b) { return a <= n && n <= b; }

long long FUERALIMITES(long long n, long long low, long long high) {
    if (n < low) n = low;
    if (n > high) n = high;
    return n;
}

}  // namespace vyr::common
