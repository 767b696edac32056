/*
 * Works out an item's opening stock and price, its purchases and sales, and their average net
 * prices between two dates. The constructor finds the last total inventory and settles the range
 * once; item() then reads one item's lines from that inventory to the end date. Lines before the
 * range are collected and replayed through the stock walk to get the opening, while lines inside
 * it are added up directly. The line table is shared and item() moves it, so callers cannot count
 * on its position afterwards.
 */
#include "commerce/item_summary.h"

#include <vector>

#include "commerce/item_prices.h"
#include "commerce/stock_counters.h"
#include "common/amount_tests.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"

namespace vyr::commerce {

namespace {

// The latest total inventory dated on or before `day`.
runtime::Date lastTotalUpTo(runtime::Date day) {
    auto& inventories =
        data::companyTable<data::FALBINV>(data::kInventario, data::orders::inventario::kFecha);
    // The table is in date order and read backwards from its end, so the first total inventory
    // that is not later than the day is also the latest one.
    for (bool on = inventories.GOBOTTOM(); on && !inventories.BOF(); on = inventories.SKIP(-1)) {
        if (inventories.TIPO() == "T" && inventories.FECHA() <= day) return inventories.FECHA();
    }
    return {};
}

}  // namespace

double ItemSummary::VALORSTOCKPMC() const {
    // With no purchase average the opening price stands in: a stock of 10 with an opening price of
    // 4 is worth 40.
    return (common::ESCERO3(PMCOMPRAS) ? PINICIAL : PMCOMPRAS) * STOCKFECHA();
}

CLRESUMENART::CLRESUMENART(runtime::Date start, runtime::Date end, std::string warehouses)
    : start_(start), end_(end), warehouses_(std::move(warehouses)) {
    // This search needs the start date as given, so it comes before the line that may move it.
    lastTotal_ = lastTotalUpTo(start);
    // With a total inventory on 1 March and a range from 1 March, the start becomes 2 March. The
    // count's own lines then fall before the range, and item() takes them as part of the opening.
    if (!lastTotal_.empty() && start_ == lastTotal_) start_ = start_.addDays(1);
}

ItemSummary CLRESUMENART::item(double number) const {
    struct Line {
        StockLine facts;
        double net;
    };
    std::vector<Line> before;
    ItemSummary s;
    double bought = 0, sold = 0;
    auto& lines = data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes,
                                                     data::orders::apuntes_albaranes::kArticulo);
    // Without a total inventory the range opens with nothing: only its own
    // lines are read.
    const runtime::Date first = lastTotal_.empty() ? start_ : lastTotal_;
    // The key is the number padded to 8 characters followed by the date as yyyymmdd. The soft seek
    // stops at the next key when there is no exact match, so the item needs no line on that very
    // day.
    lines.SEEK(runtime::Value(runtime::str(number, 8) + first.dtos()), true);
    for (; !lines.EOF_() && lines.ARTICULO() == number && lines.FECHA() <= end_; lines.SKIP()) {
        if (!warehouses_.empty()) {
            const std::string w = lines.ALMACEN();
            // The empty code is tested first because find would report an empty string as present
            // in any list. With a warehouse filter set, lines without a warehouse are left out.
            if (w.empty() || w == " " || warehouses_.find(w) == std::string::npos) continue;
        }
        const std::string kind = lines.TALBARAN();
        const double q = lines.CANTIDAD();
        const double net = DESCUENTAPRECIO(lines.PRECIO(),
                                           SUMA3DCTOS(lines.DCTO1(), lines.DCTO2(), lines.DCTO3()));
        // Earlier lines are only stored, because which of them count depends on the inventory the
        // walk settles on.
        if (lines.FECHA() < start_) {
            before.push_back({{kind, lines.ALBARAN(), lines.FECHA(), true, q}, net});
        } else if (kind == "E") {
            s.QVENTAS += q;
            // Totals are weighted by quantity: 10 at 2 and 30 at 4 add up to 140, an average of
            // 3.5 over 40. Inside the range, lines of kinds other than E and R change nothing.
            sold += q * net;
        } else if (kind == "R") {
            s.QCOMPRAS += q;
            bought += q * net;
            if (lines.FECHA() > s.FULTCOMPRA) s.FULTCOMPRA = lines.FECHA();
        }
    }
    ItemStockWalk walk(lastTotal_);
    for (const Line& l : before) walk.add(l.facts);
    const StockCounters opening = walk.result();
    s.QINICIAL = opening.stock();
    // The opening price: the newest line the opening counts, of the lines
    // of one day the one written last.
    runtime::Date priceDate;
    for (const Line& l : before) {
        // A line belongs to the opening count only if kind, document and date all match the
        // inventory the walk chose.
        const bool count = l.facts.kind == opening.inventoryKind &&
                           l.facts.document == opening.inventoryDocument &&
                           l.facts.date == opening.date;
        const bool movement = l.facts.kind == "E" || l.facts.kind == "R";
        if (!count && !(movement && countsAfterInventory(l.facts.date, opening.date))) continue;
        // Lines with a zero net price never set the opening price. An equal date passes the test,
        // so a later line of the same day replaces the earlier one.
        if (!common::NOCERO3(l.net) || l.facts.date < priceDate) continue;
        priceDate = l.facts.date;
        s.PINICIAL = l.net;
    }
    // Purchases and returns can cancel out, such as 5 and -5. The average then stays 0 and the
    // division is avoided.
    if (common::NOCERO3(s.QCOMPRAS)) s.PMCOMPRAS = bought / s.QCOMPRAS;
    if (common::NOCERO3(s.QVENTAS)) s.PMVENTAS = sold / s.QVENTAS;
    return s;
}

}  // namespace vyr::commerce
