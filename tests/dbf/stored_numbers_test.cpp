#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "dbf/dbf_field.h"

namespace vyr::dbf::test {
namespace {

// What a numeric field's bytes read as, against the C library's decimal
// conversion of the same text: the plain forms take a quicker way, which
// must give the same double to the last bit (and the same sign of zero).
struct Stored {
    const char* bytes;
    double expected;
};

class StoredNumbers : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredNumbers, ReadAsTheirDecimalValue) {
    const std::string bytes = GetParam().bytes;
    const DbfField field{"IMPORTE", 'N', int(bytes.size()), 2, 0};
    const double read = decodeField(field, bytes).asNumber();
    EXPECT_EQ(read, GetParam().expected) << '"' << bytes << '"';
    EXPECT_EQ(std::signbit(read), std::signbit(GetParam().expected)) << '"' << bytes << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredNumbers,
    ::testing::Values(Stored{"      0.30", std::strtod("0.30", nullptr)},
                      Stored{"      0.10", std::strtod("0.10", nullptr)},
                      Stored{"   1234567.89", std::strtod("1234567.89", nullptr)},
                      Stored{"   1234.56", std::strtod("1234.56", nullptr)},
                      Stored{"     -0.07", std::strtod("-0.07", nullptr)},
                      Stored{"     -0.00", -0.0}, Stored{"         7", 7.0},
                      Stored{"        7.", 7.0}, Stored{"       .25", 0.25},
                      Stored{"9999999999999.99", std::strtod("9999999999999.99", nullptr)},
                      Stored{"0.333333333333333", std::strtod("0.333333333333333", nullptr)},
                      // Past fifteen digits, exponents, a sign in front and text
                      // after the number take the full conversion.
                      Stored{"12345678901234.567", std::strtod("12345678901234.567", nullptr)},
                      Stored{"   1.5E3", 1500.0}, Stored{"     +42.5", 42.5},
                      Stored{"  12.5abc", 12.5}, Stored{"1.2.3", 1.2},
                      // Blank and unreadable bytes read 0.
                      Stored{"          ", 0.0}, Stored{"         -", 0.0},
                      Stored{"         +", 0.0}, Stored{"     *****", 0.0}));

}  // namespace
}  // namespace vyr::dbf::test
