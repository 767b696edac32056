#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::data {
class FARTICULOS;
}

namespace vyr::commerce {

// The stock counters of an item (FINVENT, QINVENT, QCOMPRAS, QVENTAS of
// "F_art"): the stock is inventory + purchases - sales and is never stored.
struct StockCounters {
    double inventory = 0;
    double purchases = 0;
    double sales = 0;
    runtime::Date date;  // the inventory the counters start from
    // That inventory's kind ("T" or "%") and number; empty kind when the
    // counters start without one.
    std::string inventoryKind;
    double inventoryDocument = 0;
    double stock() const { return inventory + purchases - sales; }
};

// What the counters read of one line of "F_apu".
struct StockLine {
    std::string kind;  // TALBARAN: E issued, R received, T total, % partial
    double document = 0;
    runtime::Date date;
    bool itemLine = false;  // TIPO "0"
    double quantity = 0;
};

// The counters of one item from its lines fed in date order (the order
// STR(ARTICULO,8)+DTOS(FECHA), record order within a date). The counters
// start from the latest inventory of the item dated on or after the last
// total inventory: the sum of that inventory's lines (the inventory whose
// line comes last in the file when several share the latest date). On a
// date, the inventory is counted before the day's movements whatever their
// order in the file, so a delivery-note line counts when it is dated on or
// after the inventory. An item with no such inventory starts at 0 on the
// last total inventory's date (or from nothing when there is none).
// Quantities add with their signs: a return lowers its side.
class ItemStockWalk {
public:
    explicit ItemStockWalk(runtime::Date lastTotal);
    void add(const StockLine& line);
    StockCounters result() const;

private:
    struct DayInventory {
        std::string kind;
        double document = 0;
        double sum = 0;
    };
    void closeDay();

    runtime::Date lastTotal_;
    bool found_ = false;
    runtime::Date inventoryDate_;
    std::string inventoryKind_;
    double inventoryDocument_ = 0;
    double inventory_ = 0, purchases_ = 0, sales_ = 0;
    bool dayStarted_ = false;
    runtime::Date day_;
    double dayPurchases_ = 0, daySales_ = 0;
    std::vector<DayInventory> dayInventories_;
    std::size_t lastInventory_ = 0;
};

// Whether a delivery-note line dated `lineDate` moves the counters of an
// item whose counters start on `inventoryDate`: on or after it (every line
// when the item has no inventory date). The line-by-line update of saved
// delivery notes and the recount apply the same rule.
bool countsAfterInventory(runtime::Date lineDate, runtime::Date inventoryDate);

// BUSCAULTINVTOTAL: the date of the latest total inventory of "F_albInv"
// (the highest counter among those of one date); empty when there is none.
runtime::Date BUSCAULTINVTOTAL();

// The date from which the lines of item `number` in "F_apu" are read for
// its counters and its stock card: `lastTotal`, the date of the last total
// inventory, unless the item has no line on that date and its latest line
// dated before it is a line of an older inventory (a total that did not
// count the item, a partial one): then that inventory's date, so that the
// item starts from that count.
runtime::Date countsStart(double number, runtime::Date lastTotal);

// RECALCULAUNO: the counters of item `number` from the lines of "F_apu",
// with `lastTotal` the date of the last total inventory, read from
// countsStart on. Reads only.
StockCounters RECALCULAUNO(double number, runtime::Date lastTotal);

// Before stock counters of `items` are written: false, the user told and
// nothing locked, when the table is read-only ("No se ha podido escribir"
// naming its file) or another user keeps one of `records` locked for more
// than a few seconds ("El registro %1 del fichero %2 está en uso por otro
// usuario."); otherwise every record is locked (let go one by one by the
// caller once written).
[[nodiscard]] bool lockCountersOrTell(data::FARTICULOS& items, std::vector<std::uint32_t> records);

// RECALCULACOMPLETO: recounts and writes the counters of every item of
// "F_art", each from its own lines (RECALCULAUNO), whatever order, filter or
// scopes a list left on the item table (they are put back afterwards). The
// wait box "Recalculando stock..." counts the items. Only the items whose
// counters change are written, all of them locked first: false, told as by
// lockCountersOrTell and no counter written, when the table is read-only or
// one of them is held by another user; inside a save, that save is then to
// be taken back. The caller holds the company write lock (recountAllItems
// takes it).
[[nodiscard]] bool RECALCULACOMPLETO();
// RECALCULALISTA: the same for the listed item numbers (numbers without an
// item are skipped; an empty list touches nothing). With `showProgress` the
// wait box counts them.
[[nodiscard]] bool RECALCULALISTA(const std::vector<double>& numbers, bool showProgress);

// RECALCULACOMPLETO under the company write lock; false (nothing done) when
// the lock was refused or the recount refused (told).
bool recountAllItems();

}  // namespace vyr::commerce
