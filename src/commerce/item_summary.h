#pragma once

#include <string>

#include "runtime/date.h"

namespace vyr::commerce {

// What the item summary prints for one item between two dates.
struct ItemSummary {
    double QINICIAL = 0;   // stock when the range starts
    double QCOMPRAS = 0;   // bought in the range
    double QVENTAS = 0;    // sold in the range
    double PINICIAL = 0;   // net price of the newest counted line before the range
    double PMCOMPRAS = 0;  // average net purchase price in the range
    double PMVENTAS = 0;   // average net sale price in the range
    runtime::Date FULTCOMPRA;
    double STOCKFECHA() const { return QINICIAL + QCOMPRAS - QVENTAS; }
    // The stock valued at the average purchase price (the opening price
    // without purchases).
    double VALORSTOCKPMC() const;
};

// CLRESUMENART: the summary of items between two dates, from the item
// lines of delivery notes and inventories. The opening stock is what the
// stock counters would hold on the day before the range: the whole count of
// the latest inventory from the last total inventory on or before the
// range's first day (counted before that day's movements), then the
// movements up to the range; with no total inventory on or before that day
// the opening is nothing. A range starting on a total inventory's date
// starts the day after, so that count opens it.
class CLRESUMENART {
public:
    // PARAMETROS without its dialogs: the range and the warehouse codes
    // (empty: all).
    CLRESUMENART(runtime::Date start, runtime::Date end, std::string warehouses);

    runtime::Date start() const { return start_; }
    runtime::Date lastTotal() const { return lastTotal_; }
    // HAZARTICULOACTUAL: the values of item `number`, reading only its own
    // lines (sought by item and date).
    ItemSummary item(double number) const;

private:
    runtime::Date start_, end_, lastTotal_;
    std::string warehouses_;
};

}  // namespace vyr::commerce
