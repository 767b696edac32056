#pragma once

namespace vyr::common {

// Tolerance tests of amounts. The zero and equality tests use 0.001, the sign
// tests 0.00001, so they are not complementary: 0.0005 is zero and positive,
// and exactly 0.001 is neither zero nor non-zero. As everywhere in the
// program, numbers closer than 0.000001 compare equal: a value within that of
// a bound (one computed to it, with rounding noise) counts as the bound.

bool ESCERO3(double x);                // |x| < 0.001
bool NOCERO3(double x);                // |x| > 0.001
bool ESIGUAL3(double a, double b);     // |a - b| < 0.001
bool ESDISTINTO3(double a, double b);  // |a - b| > 0.001
bool ESPOSITIVO3(double x);            // x > 0.00001
bool ESNEGATIVO3(double x);            // x < -0.00001
// |x| < 10 to the power -d.
bool ESCERO(double x, int d);
// a <= n <= b.
bool SIENTREDOS(long long n, long long a, long long b);
// n limited to the range: low when n < low, then high when that is above
// high (so with crossed limits the high one wins).
long long FUERALIMITES(long long n, long long low, long long high);

}  // namespace vyr::common
