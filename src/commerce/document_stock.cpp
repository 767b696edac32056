#include "commerce/document_stock.h"

#include <algorithm>

#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "commerce/stock_counters.h"
#include "common/amount_tests.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/farticulos.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

ItemQuantities& entry(std::vector<ItemQuantities>& sums, double item) {
    auto found = std::find_if(sums.begin(), sums.end(),
                              [item](const ItemQuantities& q) { return q.item == item; });
    if (found != sums.end()) return *found;
    sums.push_back({item, 0, 0});
    return sums.back();
}

}  // namespace

std::vector<ItemQuantities> ALBACUMARTICULOS(bool existing,
                                             const std::vector<DocumentItemLine>& before,
                                             const std::vector<DocumentItemLine>& after) {
    std::vector<ItemQuantities> sums;
    if (existing) {
        for (const DocumentItemLine& l : before) {
            if (l.item != 0) entry(sums, l.item).before += l.quantity;
        }
    }
    for (const DocumentItemLine& l : after) {
        if (l.item != 0) entry(sums, l.item).after += l.quantity;
    }
    return sums;
}

void ACTUALIZASTOCKALBARAN(const std::string& kind, runtime::Date before, runtime::Date after,
                           const std::vector<ItemQuantities>& items) {
    if (kind != "E" && kind != "R") return;
    data::FARTICULOS& table = itemTable();
    const int order = table.INDEXORD();
    table.SETORDER(1);
    for (const ItemQuantities& q : items) {
        if (!table.SEEK(runtime::Value(q.item))) continue;
        const runtime::Date start = table.FINVENT();
        double change = 0;
        if (countsAfterInventory(before, start)) change -= q.before;
        if (countsAfterInventory(after, start)) change += q.after;
        if (common::ESCERO3(change)) continue;
        if (kind == "E") {
            table.QVENTAS(table.QVENTAS() + change);
        } else {
            table.QCOMPRAS(table.QCOMPRAS() + change);
        }
        const double stock = table.QINVENT() + table.QCOMPRAS() - table.QVENTAS();
        if (stock < table.MINIMO() - 0.00001) {
            core::MENSAJE(std::string(runtime::rtrim(table.NOMBRE())) + "\r\n" +
                          core::_2(core::TRADUCE_("El stock actual %1 es menor que el mínimo %2"),
                                   PONDECQ(stock), PONDECQ(table.MINIMO())));
        }
    }
    table.SETORDER(order);
}

}  // namespace vyr::commerce
