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

// The printed item list: the items of the list's table in its order and
// filter, with the columns of FR_ (prices, stock, discounts, supplier,
// family, VAT and operation types, counters, the record mark, and the 20
// characteristics). Printed figures are the values themselves (the combined
// discount, the price with VAT), never screen texts read back.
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
    CLFAMILIAS families_;
    double cachedItem_ = -1;
    Characteristics cached_;
};

// The summary of the listed items between two dates (CLRESUMENART's
// report): opening stock and price, purchases and sales with their average
// net prices, the stock at the end and its value (in money decimals); the
// other columns as the item list prints them.
class ItemSummaryReport : public ItemListReport {
public:
    ItemSummaryReport(data::FARTICULOS& items, const CLRESUMENART& summary);
    static std::vector<printing::CLCOLREPORT> FR_();
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    const ItemSummary& current() const { return current_; }

private:
    const CLRESUMENART& summary_;
    ItemSummary current_;
};

}  // namespace vyr::commerce
