/*
 * Checks the discount and price arithmetic with tables of worked cases: combining discounts,
 * rebuilding them from a family's list, finding the first one again, and adding VAT to a price.
 * The discount functions need no data, while the price tests use a company whose VAT types are
 * added by the test itself.
 */
#include "commerce/item_prices.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "commerce_company.h"
#include "data/fiva.h"
#include "data/table_numbers.h"

namespace vyr::commerce {
namespace {

TEST(CascadedDiscounts, CombineAsTheyApplyOneAfterAnother) {
    struct Case {
        double d1, d2, d3, combined;
    };
    // Each discount applies to what the one before left: three of 10 take 100 to 90, 81 and 72.9,
    // so 27.1. A negative one is a surcharge: 0.9 * 1.1 = 0.99 leaves 1.
    for (const Case& c : {Case{10, 10, 10, 27.1}, Case{0, 0, 0, 0}, Case{50, 50, 0, 75},
                          Case{10, -10, 0, 1}, Case{100, 20, 5, 100}, Case{33.33, 0, 0, 33.33}}) {
        EXPECT_DOUBLE_EQ(SUMA3DCTOS(c.d1, c.d2, c.d3), c.combined) << c.d1 << " " << c.d2;
        if (c.d3 == 0) {
            EXPECT_DOUBLE_EQ(SUMA2DCTOS(c.d1, c.d2), c.combined);
        }
    }
}

TEST(CascadedDiscounts, TheEditorShowsTheCombinationWithTwoDecimals) {
    EXPECT_EQ(combinedDiscountText(10, 10, 10), "27.10 %");
    EXPECT_EQ(combinedDiscountText(0, 0, 0), "0.00 %");
    EXPECT_EQ(combinedDiscountText(100, 0, 0), "100.00 %");
    EXPECT_EQ(combinedDiscountText(-10, -10, 0), "-21.00 %") << "a surcharge";
}

TEST(CascadedDiscounts, TheFamilysListRebuildsTheSaleDiscounts) {
    struct Case {
        std::vector<double> family;
        bool first;
        std::array<double, 3> discounts;
    };
    // When first is false the item's own 7 stays in front and the list moves one place back: 5
    // comes second, and 3 and 2 fold into 1 - 0.97 * 0.98 = 4.94 %. Entries are rounded to two
    // decimals, as 2.345 to 2.35.
    const Case cases[] = {
        {{5, 3, 2}, true, {5, 3, 2}},
        {{5, 3, 2}, false, {7, 5, 4.94}},  // the last two folded into the third
        {{5}, false, {7, 5, 0}},
        {{5}, true, {5, 0, 0}},
        {{5, 3, 2, 9}, true, {5, 3, 2}},  // a fourth entry is never used
        {{5, 3, 2, 9}, false, {7, 5, 4.94}},
        {{2.345, 1}, true, {2.35, 1, 0}},
        {{}, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family.size() << " entries, first " << c.first);
        const std::array<double, 3> got = rebuiltSaleDiscounts(c.family, c.first, 7);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(got[i], c.discounts[i]) << i;
    }
}

TEST(FirstDiscount, InvertsTheFoldAndNeverDividesByZero) {
    struct Case {
        double combined, second, third, first;
    };
    // 10 then 5 make 14.5; a full second discount leaves no first to find.
    for (const Case& c : {Case{14.5, 5, 0, 10}, Case{20, 0, 0, 20}, Case{5, 5, 0, 0},
                          Case{50, 100, 0, 0}, Case{50, 50, 100, 0}}) {
        EXPECT_DOUBLE_EQ(firstDiscountFor(c.combined, c.second, c.third), c.first)
            << c.combined << " " << c.second << " " << c.third;
    }
}

class SalePrice : public ::testing::Test {
protected:
    void addVatType(double number, double vat, double surcharge) {
        auto& types = *shop.company.registry.N<data::FIVA>(data::kTiposIva);
        ASSERT_TRUE(types.APPEND());
        types.FIELDPUT("TIPO", runtime::Value("R"));
        types.FIELDPUT("NUMERO", runtime::Value(number));
        types.FIELDPUT("TEXTO", runtime::Value("GENERAL"));
        types.FIELDPUT("IVA", runtime::Value(vat));
        types.FIELDPUT("IVA_RE", runtime::Value(surcharge));
    }
    test::CommerceCompany shop;
};

TEST_F(SalePrice, AddsVatAndSurchargeOfTheType) {
    addVatType(1, 21, 5.2);
    struct Case {
        double price, discount;
        int type;
        double result;
    };
    // 21 and 5.2 add up to 26.2 %. Type 0 falls back on the one output type there is, while the
    // unknown type 7 adds no tax. A discount of 99.99 gives 0, but 99.989 still leaves a cent to
    // be taxed.
    for (const Case& c :
         {Case{100, 0, 1, 126.2}, Case{100, 99.99, 1, 0}, Case{100, 99.989, 1, 0.01 * 1.262},
          Case{100, 10, 0, 90 * 1.262}, Case{100, 0, 7, 100}}) {
        EXPECT_NEAR(CALCULAPVENTA(c.price, c.discount, c.type), c.result, 1e-9)
            << c.price << " " << c.discount << " " << c.type;
    }
}

TEST_F(SalePrice, WithoutAnyOutputTypeTheDiscountedPriceComesBack) {
    EXPECT_DOUBLE_EQ(CALCULAPVENTA(100, 10, 0), 90);
}

TEST_F(SalePrice, LineAmountsSkipTinyAndNegativeDiscountsAndRound) {
    struct Case {
        double price, quantity, d1, d2, d3, amount;
    };
    // A discount of 0.001 or less does not count here, so -9.99 is no surcharge, unlike in
    // SUMA3DCTOS: 30 less 10 % stays 27. The amount is rounded to two decimals.
    for (const Case& c : {Case{10, 3, 0, 0, 0, 30}, Case{10, 3, 10, 10, 0, 24.3},
                          Case{10, 3, 0.001, -5, 0, 30}, Case{10, 3, -0.001, 0, 0, 30},
                          Case{10, 3, 10, -9.99, 0, 27}, Case{10, 3, 0.0005, 0, 0, 30},
                          Case{10, 3, 10, 10, 10, 21.87}, Case{10, 3, 0, 0, 99.99, 0},
                          Case{10, 3, 99.99, 0, 0, 0}, Case{3.333, 1, 0, 0, 0, 3.33}}) {
        EXPECT_DOUBLE_EQ(CALCULAIMPORTE(c.price, c.quantity, c.d1, c.d2, c.d3), c.amount);
    }
    // 10.1236 * 0.9 is 9.11124; the price keeps four decimals.
    EXPECT_DOUBLE_EQ(DESCUENTAPRECIO(10.1236, 10), 9.1112);
}

}  // namespace
}  // namespace vyr::commerce
