/*
 * Checks what the field formats report about themselves: name, value type, length, decimals and
 * picture. Formats of fixed shape go through one table of expected values, with a factory per row.
 * The others take their width from shared state, either the installed company's decimals or the
 * number of account digits. Those tests change that state, build the formats under it and put the
 * old value back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "core/globals.h"
#include "data/field_formats.h"
#include "registry_fixture.h"

namespace vyr {
namespace {

std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// One row of the table. The factory delays building the format until its row is checked.
struct Expected {
    std::function<std::unique_ptr<dbf::FIELDSPEC>()> make;
    // The name the format reports, which can differ from its class: FE2N0 answers "FE2N" and CPASS
    // answers "C20".
    const char* label;
    char type;
    int len;
    int dec;
    std::string picture;
};

template <class T>
std::function<std::unique_ptr<dbf::FIELDSPEC>()> maker() {
    return [] { return std::make_unique<T>(); };
}

TEST(FieldFormatsTest, FixedFormats) {
    using namespace data;
    const Expected cases[] = {
        {maker<C1M>(), "C1M", 'C', 1, 0, "!"},
        {maker<C5N>(), "C5N", 'C', 5, 0, "99999"},
        {maker<C24>(), "C24", 'C', 24, 0, repeat('!', 24)},
        {maker<C24IBAN>(), "C24IBAN", 'C', 24, 0, "!!" + repeat('9', 22)},
        {maker<C128>(), "C128", 'C', 128, 0, repeat('X', 128)},
        {maker<D8>(), "D8", 'D', 8, 0, "@D"},
        {maker<FE2N>(), "FE2N", 'N', 2, 0, "@Z 99"},
        {maker<FE2N0>(), "FE2N", 'N', 2, 0, "99"},
        {maker<FE13N>(), "FE13N", 'C', 13, 0, repeat('9', 13)},
        {maker<FE5_2>(), "FE5_2", 'N', 6, 2, "99.99"},
        {maker<FE10_2>(), "FE10_2", 'N', 10, 2, "9999999.99"},
        {maker<CPASS>(), "C20", 'C', 20, 0, ""},
        {maker<FSCLAVE>(), "FSCLAVE", 'C', 7, 0, ""},
    };
    for (const Expected& e : cases) {
        auto spec = e.make();
        SCOPED_TRACE(e.label);
        EXPECT_EQ(spec->NAME().name(), e.label);
        EXPECT_EQ(spec->VALTYPE(), e.type);
        EXPECT_EQ(spec->LENGTH(), e.len);
        EXPECT_EQ(spec->DECIMALS(), e.dec);
        EXPECT_EQ(spec->PICTURE(), e.picture);
    }
}

class CompanyFormatsTest : public ::testing::Test, protected test::CompanyFixture {};

TEST_F(CompanyFormatsTest, AmountsFollowTheCompanyDecimals) {
    // A company whose decimals the test can change between formats.
    struct Decimals : test::TestCompany {
        int decimals = 2;
        int DECIMALES() const override { return decimals; }
    } company;
    // The context keeps pointing at a local object, so the previous one is put back before the
    // test ends.
    auto* previous = data::installCompanyContext(&company);
    // With decimals the width is 13 plus their number, as in 13 + 2 = 15; without them it is 14.
    // The picture can be longer than the width: 17 characters for two decimals.
    for (auto [d, width, picture] :
         {std::tuple{0, 14, "99,999,999,999"}, std::tuple{2, 15, "99,999,999,999.99"},
          std::tuple{3, 16, "99,999,999,999.999"}}) {
        company.decimals = d;
        data::FEIMPORTES amount;
        EXPECT_EQ(amount.LENGTH(), width) << d;
        EXPECT_EQ(amount.DECIMALS(), d);
        EXPECT_EQ(amount.PICTURE(), picture);
    }
    company.decimals = 2;
    data::FEIMPORTESVAR four(4);
    EXPECT_EQ(four.LENGTH(), 17);
    EXPECT_EQ(four.DECIMALS(), 4);
    EXPECT_EQ(four.PICTURE(), "");
    EXPECT_EQ(four.NAME().name(), "FEIMPORTES");
    // Leaving the count out follows the company's two decimals, while an explicit 0 means no
    // decimals.
    EXPECT_EQ(data::FEIMPORTESVAR().LENGTH(), 15);
    EXPECT_EQ(data::FEIMPORTESVAR(0).LENGTH(), 14);
    data::installCompanyContext(previous);
}

TEST_F(CompanyFormatsTest, TextAndAccountWidths) {
    EXPECT_EQ(data::FECADENAVAR().LENGTH(), 128);
    // Here 0 stands for the default width, unlike in the amounts above.
    EXPECT_EQ(data::FECADENAVAR(0).LENGTH(), 128);
    EXPECT_EQ(data::FECADENAVAR(12).PICTURE(), repeat('X', 12));

    const auto saved = core::NDIGITOSCUENTA;
    core::NDIGITOSCUENTA = 9;
    data::FSCUENTA digits;
    data::FSCUENTAX free;
    // The digit count is restored before the checks, so they pass only if the formats took their
    // width when they were built.
    core::NDIGITOSCUENTA = saved;
    EXPECT_EQ(digits.LENGTH(), 9);
    EXPECT_EQ(digits.PICTURE(), repeat('9', 9));
    EXPECT_EQ(free.PICTURE(), repeat('X', 9));
}

}  // namespace
}  // namespace vyr
