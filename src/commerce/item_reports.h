#pragma once

#include <functional>
#include <string>
#include <vector>

#include "commerce/families.h"
#include "commerce/item_summary.h"
#include "commerce/items.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"

namespace vyr::data {
class FARTICULOS;
}

namespace vyr::commerce {

// A discount as the item list shows it: empty when zero within 0.001,
// otherwise at most 2 decimals without trailing zeros and " %".
std::string itemDiscountText(double discount);
// The item list's texts of the current item's combined sale discount
// ("Dcto Venta") and of its sale price with VAT worked out from the sale
// price, the three sale discounts and the output VAT type ("Precio Vta+").
std::string itemSaleDiscountText(data::FARTICULOS& items);
std::string itemPriceWithVatText(data::FARTICULOS& items);

// The printed item list: the items of the list's table in its order and
// filter, with the columns of FR_ (prices, stock, discounts, supplier,
// family, VAT and operation types, counters, the record mark, and the 20
// characteristics). The combined sale discount and the price with VAT print
// the list's texts read back as numbers, at the precision shown; the
// purchase discount prints the first one, and the net purchase price is the
// purchase price less that first discount.
class ItemListReport : public printing::ReportProvider {
public:
    using ColumnAdder = std::function<void(std::vector<printing::CLCOLREPORT>&)>;

    explicit ItemListReport(data::FARTICULOS& items);
    // The item columns, then what `between` adds (the list window's mark and
    // supplier columns), then the characteristics. The mark's value is
    // answered here.
    static std::vector<printing::CLCOLREPORT> FR_(const ColumnAdder& between = {});
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

protected:
    data::FARTICULOS& items_;

private:
    double cachedItem_ = -1;
    Characteristics cached_;
};

// The summary of the listed items between two dates (CLRESUMENART's
// report): opening stock and price, purchases and sales with their average
// net prices, the stock at the end and its value; the item's own columns as
// the item list prints them (not chosen at first), then what `after` adds
// (the list window's mark column).
class ItemSummaryReport : public ItemListReport {
public:
    ItemSummaryReport(data::FARTICULOS& items, const CLRESUMENART& summary);
    static std::vector<printing::CLCOLREPORT> FR_(const ColumnAdder& after = {});
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    const ItemSummary& current() const { return current_; }

private:
    const CLRESUMENART& summary_;
    ItemSummary current_;
};

}  // namespace vyr::commerce
