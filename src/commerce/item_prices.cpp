/*
 * Computes discounts, sale prices and line amounts, and writes prices and quantities as text,
 * without keeping any state of its own. Decimals come from the company settings at each call, so a
 * change there takes effect at once. The functions differ on purpose-relevant points a caller must
 * know: when they round, and whether a negative discount adds to the amount or is skipped.
 */
#include "commerce/item_prices.h"

#include <algorithm>
#include <cmath>

#include "common/amount_tests.h"
#include "common/number_format.h"
#include "core/globals.h"
#include "invoicing/vat_types.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

// The share left after a discount: 10 gives 0.9, and a surcharge of -10 gives 1.1. Successive
// discounts combine by multiplying these shares.
double remaining(double d) { return (100.0 - d) / 100.0; }

// The amount and the discount are each rounded before the subtraction: 19.99 at 15 % takes off
// 3.00 (from 2.9985) and leaves 16.99. The last rounding removes the binary residue of
// subtracting. A negative percent adds to the amount.
double discounted(double amount, double percent, int decimals) {
    if (percent > 99.989) return 0;
    const double rounded = runtime::roundHalfAway(amount, decimals);
    return runtime::roundHalfAway(
        rounded - runtime::roundHalfAway(rounded * percent / 100.0, decimals), decimals);
}

std::string withDecimals(double value, long decimals, bool fixed) {
    const int d = static_cast<int>(decimals);
    return fixed ? common::CPNUMERO(runtime::Value(value), 0, d)
                 : common::CPNUMERODEC(runtime::Value(value), 0, d);
}

}  // namespace

// Discounts do not simply add up: 10 and 20 leave 0.9 x 0.8 = 0.72, which is 28 and not 30.
double SUMA2DCTOS(double d1, double d2) {
    return runtime::roundHalfAway(100.0 * (1.0 - remaining(d1) * remaining(d2)), 2);
}

double SUMA3DCTOS(double d1, double d2, double d3) {
    return runtime::roundHalfAway(100.0 * (1.0 - remaining(d1) * remaining(d2) * remaining(d3)), 2);
}

std::string combinedDiscountText(double d1, double d2, double d3) {
    // Seven wide so that 100 % and a surcharge still fit.
    return std::string(runtime::alltrim(runtime::str(SUMA3DCTOS(d1, d2, d3), 7, 2))) + " %";
}

std::array<double, 3> rebuiltSaleDiscounts(const std::vector<double>& family, bool first,
                                           double firstNow) {
    std::vector<double> list(family.begin(),
                             family.begin() + std::min<std::size_t>(3, family.size()));
    const std::size_t slots = first ? 3 : 2;
    // Only happens without `first`, as the list never exceeds three entries. A family of 10, 20
    // and 30 becomes 10 and 44, giving firstNow, 10, 44.
    if (list.size() == slots + 1) {
        list[1] = SUMA2DCTOS(list[1], list[2]);
        list.pop_back();
    }
    std::array<double, 3> discounts{firstNow, 0, 0};
    // The slots are filled from the end, so with two of them the index starts at 1 and firstNow
    // stays in place; with three it is overwritten.
    for (std::size_t i = 0; i < slots; ++i)
        discounts[3 - slots + i] = i < list.size() ? runtime::roundHalfAway(list[i], 2) : 0;
    return discounts;
}

double DESCUENTA(double amount, double percent) {
    return discounted(amount, percent, settings::companySettings().DECIMALES);
}

double DESCUENTAPRECIO(double price, double percent) {
    return discounted(price, percent, static_cast<int>(settings::companySettings().DECPRECIOS));
}

// With 21 % VAT and a 5.2 % surcharge, 100 less 10 % gives 90 x 126.2 / 100 = 113.58. Both rates
// apply to the discounted price, not one on top of the other.
double CALCULAPVENTA(double price, double discount, int vatType) {
    const double net = DESCUENTA(price, discount);
    runtime::Array type;
    if (vatType != 0) {
        const runtime::Value read = invoicing::LEEIVA("R", vatType);
        if (read.asArray()) type = *read.asArray();
    } else {
        type = invoicing::IVAPORDEFECTO("R");
        core::GR_LIMPIA();
        if (type.size() <= 1) return net;
    }
    // Also catches a type that was not found, whose array is still empty. The positions count from
    // 1, hence the -1 below.
    if (type.size() < static_cast<std::size_t>(invoicing::vat_type::kIvaRe)) return net;
    const double vat = type[invoicing::vat_type::kIva - 1].asNumber();
    const double surcharge = type[invoicing::vat_type::kIvaRe - 1].asNumber();
    return net * (100.0 + vat + surcharge) / 100.0;
}

double CALCULAIMPORTE(double price, double quantity, double d1, double d2, double d3) {
    double amount = price * quantity;
    // Only a discount takes anything off: a negative one is skipped.
    for (double d : {d1, d2, d3}) {
        if (d <= 0.001) continue;
        amount = d > 99.989 ? 0 : amount * (100.0 - d) / 100.0;
    }
    // Rounded only once, at the end, unlike DESCUENTA: 3.33 x 3 less 10 % and 5 % runs through
    // 9.99, 8.991 and 8.54145 to 8.54.
    return runtime::roundHalfAway(amount, settings::companySettings().DECIMALES);
}

double firstDiscountFor(double combined, double second, double third) {
    const double others = SUMA2DCTOS(second, third);
    if (!common::NOCERO3(others)) return combined;
    if (others > 99.989) return 0;
    // For a combined 27.1 with 10 and 10 behind it, the others make 19 and 72.9 / 81 = 0.9, so the
    // first is 10. A combined discount smaller than the others comes out negative and becomes 0
    // below.
    const double first =
        runtime::roundHalfAway(100.0 * (1.0 - (100.0 - combined) / (100.0 - others)), 2);
    return first < 0.001 ? 0 : first;
}

std::string PONDECP(double price) {
    const settings::RPARAMETROS& company = settings::companySettings();
    return withDecimals(price, company.DECPRECIOS, company.SIFIJODECPRECIOS);
}

std::string PONDECQ(double quantity) {
    const settings::RPARAMETROS& company = settings::companySettings();
    return withDecimals(quantity, company.DECCANTIDADES, company.SIFIJODECCANTIDADES);
}

}  // namespace vyr::commerce
