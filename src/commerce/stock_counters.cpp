#include "commerce/stock_counters.h"

#include <algorithm>
#include <utility>

#include "commerce/items.h"
#include "common/bulk_write_guard.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/marcaposicion.h"
#include "data/record_lock.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"

namespace vyr::commerce {

namespace {

StockLine readLine(data::FAPUNTES& lines) {
    return {lines.TALBARAN(), lines.ALBARAN(), lines.FECHA(), lines.TIPO() == "0",
            lines.CANTIDAD()};
}

void writeCounters(data::FARTICULOS& items, const StockCounters& c) {
    items.FINVENT(c.date);
    items.QINVENT(c.inventory);
    items.QCOMPRAS(c.purchases);
    items.QVENTAS(c.sales);
}

bool sameCounters(data::FARTICULOS& items, const StockCounters& c) {
    return items.FINVENT() == c.date && items.QINVENT() == c.inventory &&
           items.QCOMPRAS() == c.purchases && items.QVENTAS() == c.sales;
}

// Writes `counted` (record, counters) into the items, every record locked
// first; false, told and nothing written, as lockCountersOrTell.
bool writeAll(data::FARTICULOS& items,
              const std::vector<std::pair<std::uint32_t, StockCounters>>& counted) {
    std::vector<std::uint32_t> records;
    records.reserve(counted.size());
    for (const auto& c : counted) records.push_back(c.first);
    if (!lockCountersOrTell(items, records)) return false;
    for (const auto& [record, counters] : counted) {
        items.GOTO(record);
        writeCounters(items, counters);
        items.UNLOCK(record);
    }
    return true;
}

data::FAPUNTES& documentLines() {
    return data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes,
                                              data::orders::apuntes_albaranes::kArticulo);
}

}  // namespace

ItemStockWalk::ItemStockWalk(runtime::Date lastTotal) : lastTotal_(lastTotal) {}

void ItemStockWalk::closeDay() {
    if (dayInventories_.empty()) return;
    found_ = true;
    inventoryDate_ = day_;
    const DayInventory& chosen = dayInventories_[lastInventory_];
    inventory_ = chosen.sum;
    inventoryKind_ = chosen.kind;
    inventoryDocument_ = chosen.document;
    purchases_ = dayPurchases_;
    sales_ = daySales_;
    dayInventories_.clear();
}

void ItemStockWalk::add(const StockLine& line) {
    if (!lastTotal_.empty() && line.date < lastTotal_) return;
    if (!dayStarted_ || line.date != day_) {
        closeDay();
        dayStarted_ = true;
        day_ = line.date;
        dayPurchases_ = daySales_ = 0;
    }
    if (!line.itemLine) return;
    if (line.kind == "E") {
        sales_ += line.quantity;
        daySales_ += line.quantity;
    } else if (line.kind == "R") {
        purchases_ += line.quantity;
        dayPurchases_ += line.quantity;
    } else if (line.kind == "T" || line.kind == "%") {
        std::size_t i = 0;
        while (i < dayInventories_.size() && (dayInventories_[i].kind != line.kind ||
                                              dayInventories_[i].document != line.document))
            ++i;
        if (i == dayInventories_.size()) dayInventories_.push_back({line.kind, line.document, 0});
        dayInventories_[i].sum += line.quantity;
        lastInventory_ = i;
    }
}

StockCounters ItemStockWalk::result() const {
    ItemStockWalk closed = *this;
    closed.closeDay();
    StockCounters c;
    c.inventory = closed.inventory_;
    c.purchases = closed.purchases_;
    c.sales = closed.sales_;
    c.date = closed.found_ ? closed.inventoryDate_ : lastTotal_;
    c.inventoryKind = closed.inventoryKind_;
    c.inventoryDocument = closed.inventoryDocument_;
    return c;
}

bool countsAfterInventory(runtime::Date lineDate, runtime::Date inventoryDate) {
    return inventoryDate.empty() || lineDate >= inventoryDate;
}

runtime::Date BUSCAULTINVTOTAL() {
    auto& inventories =
        data::companyTable<data::FALBINV>(data::kInventario, data::orders::inventario::kFecha);
    for (bool on = inventories.GOBOTTOM(); on && !inventories.BOF(); on = inventories.SKIP(-1)) {
        if (inventories.TIPO() == "T") return inventories.FECHA();
    }
    return {};
}

runtime::Date countsStart(double number, runtime::Date lastTotal) {
    if (lastTotal.empty()) return lastTotal;
    data::FAPUNTES& lines = documentLines();
    const std::string item = runtime::str(number, 8);
    // A line of the item on the total's date ends the way back there: the
    // item starts from that day's count of it, or from nothing when the
    // total did not count it, whatever older count came before.
    if (lines.SEEK(runtime::Value(item + lastTotal.dtos()), true)) return lastTotal;
    // Otherwise the line before the first one after the total's date.
    if (lines.EOF_()) {
        if (!lines.GOBOTTOM()) return lastTotal;
    } else if (!lines.SKIP(-1) || lines.BOF()) {
        return lastTotal;
    }
    const bool olderInventory = lines.ARTICULO() == number && lines.FECHA() < lastTotal &&
                                lines.TIPO() == "0" &&
                                (lines.TALBARAN() == "T" || lines.TALBARAN() == "%");
    return olderInventory ? lines.FECHA() : lastTotal;
}

StockCounters RECALCULAUNO(double number, runtime::Date lastTotal) {
    const runtime::Date start = countsStart(number, lastTotal);
    data::FAPUNTES& lines = documentLines();
    ItemStockWalk walk(start);
    lines.SEEK(runtime::Value(runtime::str(number, 8) + start.dtos()), true);
    for (; !lines.EOF_() && lines.ARTICULO() == number; lines.SKIP()) walk.add(readLine(lines));
    return walk.result();
}

bool lockCountersOrTell(data::FARTICULOS& items, std::vector<std::uint32_t> records) {
    if (records.empty()) return true;
    if (!core::writableOrTell(items)) return false;
    // In record order: two users locking the same items wait for each
    // other at most once, never each holding what the other waits for.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return data::lockRecordsOrTell(items, records);
}

bool RECALCULACOMPLETO() {
    const runtime::Date lastTotal = BUSCAULTINVTOTAL();
    data::FARTICULOS& items = itemTable();
    data::MARCAPOSICION position(&items);
    items.CLEARFILTER();
    items.SETORDER(data::orders::kRecordOrder);
    core::MENSESPERA(core::TRADUCE_("Recalculando stock..."), false, items.RECCOUNT());
    std::int64_t done = 0;
    // Each item's own lines back to its inventory, never the whole table.
    // Only the items whose counters change are written, and all of them
    // are locked before the first is: a held item or a read-only table
    // leaves every counter as it was.
    std::vector<std::pair<std::uint32_t, StockCounters>> changed;
    for (items.GOTOP(); !items.EOF_(); items.SKIP()) {
        core::MENSESPERAPOSICION(++done);
        const StockCounters c = RECALCULAUNO(items.NUMERO(), lastTotal);
        if (!sameCounters(items, c)) changed.emplace_back(items.RECNO(), c);
    }
    const bool written = writeAll(items, changed);
    core::FINMENSESPERA();
    position.RECUPERA();
    return written;
}

bool RECALCULALISTA(const std::vector<double>& numbers, bool showProgress) {
    if (numbers.empty()) return true;
    const runtime::Date lastTotal = BUSCAULTINVTOTAL();
    data::FARTICULOS& items = itemTable();
    items.SETORDER(data::orders::articulos::kNumero);
    if (showProgress)
        core::MENSESPERA(core::TRADUCE_("Recalculando stock..."), false,
                         static_cast<std::int64_t>(numbers.size()));
    std::int64_t done = 0;
    std::vector<std::pair<std::uint32_t, StockCounters>> changed;
    for (double number : numbers) {
        if (showProgress) core::MENSESPERAPOSICION(++done);
        if (!items.SEEK(runtime::Value(number))) continue;
        const std::uint32_t record = items.RECNO();
        const StockCounters c = RECALCULAUNO(number, lastTotal);
        items.GOTO(record);
        if (!sameCounters(items, c)) changed.emplace_back(record, c);
    }
    const bool written = writeAll(items, changed);
    if (showProgress) core::FINMENSESPERA();
    // The table stays where the last seek left it: on the last item of the
    // list, or at its end when that number is not there.
    items.SEEK(runtime::Value(numbers.back()));
    return written;
}

bool recountAllItems() {
    common::CompanyWriteLock lock;
    return lock.held() && RECALCULACOMPLETO();
}

}  // namespace vyr::commerce
