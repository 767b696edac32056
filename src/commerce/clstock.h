#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::commerce {

// CLSTOCK: the stock card of items, a temporary table of their movements
// with the running stock and the moving average cost, one block of records
// per VISTOMADATOS call (heading, movements by date, totals, blank line),
// each block keyed by its own counter so blocks never mix.
//
// Calling order: construct (true: lines of delivery notes and inventories,
// "F_apu"; false: lines of quotes and orders, "f_ApuPre"), VISCREADB, one
// or more VISTOMADATOS, show or print the table (card()), VISCERRAR (also
// done by the destructor), which deletes the table.
class CLSTOCK {
public:
    // Levels of the card's records (NIVEL).
    static constexpr int kHeading = 1;
    static constexpr int kMovement = 2;
    static constexpr int kTotals = 3;
    static constexpr int kBlank = 4;

    explicit CLSTOCK(bool movements);
    ~CLSTOCK();
    CLSTOCK(const CLSTOCK&) = delete;
    CLSTOCK& operator=(const CLSTOCK&) = delete;

    // Creates the card table in the temporary folder with its order "clave".
    CLSTOCK& VISCREADB();
    // Appends the block of item `number` (`name` for its heading). Without
    // `from`: the movements since the inventory the item's counters start
    // from (`since` the last total inventory date; quotes since `since`),
    // inventory lines counted first on their date; with `from`..`to`: every
    // movement in the range, no inventory. `warehouses` (codes) keeps only
    // lines of those warehouses; empty keeps all. With `framed`, an item
    // without any line adds nothing, and the block has its heading, totals
    // and blank line.
    void VISTOMADATOS(double number, runtime::Date since, bool framed, const std::string& name,
                      const std::string& warehouses, runtime::Date from = {},
                      runtime::Date to = {});
    void VISCERRAR();

    // The card table (null before VISCREADB and after VISCERRAR), in its
    // order "clave".
    data::JSERVER* card() const { return card_.get(); }
    // The card's fields in table order.
    const std::vector<std::string>& cardFields() const { return fields_; }
    int linesTable() const { return linesTable_; }

private:
    struct Row;
    void append(const Row& row);

    int linesTable_;
    int blocks_ = 0;
    std::unique_ptr<data::JSERVER> card_;
    std::string path_;
    std::vector<std::string> fields_;
};

// AGENTEALB: the name of the customer (tables 30, 33) or supplier (31) of
// document `number` of header table `table`, without trailing blanks;
// empty when not found. The
// table's position is put back.
std::string AGENTEALB(double number, int table);
// NUMEROALB: the number text of document `number` of header table `table`
// (30, 31, 33, 34) from its series, without trailing blanks; empty when not
// found.
std::string NUMEROALB(double number, int table);

}  // namespace vyr::commerce
