#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class FARTICULOS;
}
namespace vyr::ui {
class JTABLA;
}

namespace vyr::commerce {

// What the commercial documents hand the items when a delivery note is
// saved or deleted: their item lines, summed per item. The documents fill
// these from their lines tables; the items move the stock counters.

// One item line of a document: its item (0: no item) and quantity.
struct DocumentItemLine {
    double item = 0;
    double quantity = 0;
};

// One item of a saved document: the sum of its lines' quantities before the
// save (0 for a new document) and after it.
struct ItemQuantities {
    double item = 0;
    double before = 0;
    double after = 0;
};

// ALBACUMARTICULOS: per item number, in the order first met (old lines
// first), the sums of the old lines (only when `existing`) and of the new
// ones; lines without an item are left out.
std::vector<ItemQuantities> ALBACUMARTICULOS(bool existing,
                                             const std::vector<DocumentItemLine>& before,
                                             const std::vector<DocumentItemLine>& after);

// The item lines (TIPO "0") among rows 1..count of a document's line table
// (fields TIPO, ARTICULO and CANTIDAD by name), and among stored line
// records {record number, fields of "F_apu"...}.
std::vector<DocumentItemLine> documentItemLines(ui::JTABLA& lines, long count);
std::vector<DocumentItemLine> documentItemLines(const std::vector<runtime::Array>& records);

// The stock update of a saved delivery note of `kind` ("E" issued: sales,
// "R" received: purchases; other kinds move nothing): for each item, the
// old quantity leaves its counter when the old date counted for the item
// and the new one enters when the new date counts (countsAfterInventory), so
// the counters stay what a recount of the same lines gives. Every item it
// moves is locked before the first counter is written and read again under
// its lock, whoever else saves at the same time. False, the user told and
// no counter moved, when the item table is read-only or another user keeps
// an item locked for more than a few seconds (lockCountersOrTell): the
// caller's save then fails and is taken back. While it writes, the recount
// marker (StockRecountMarker) asks the next opening for a recount. Items
// whose stock falls below a minimum of 0 or more are reported together in
// one warning (the general setting ADVSTOCKNEGATIVO), each "El stock actual
// %1 es menor que el mínimo %2 : " and its name. The caller holds the
// company write lock.
[[nodiscard]] bool ACTUALIZASTOCKALBARAN(const std::string& kind, runtime::Date before,
                                         runtime::Date after,
                                         const std::vector<ItemQuantities>& items);

// "recstock.dat" in the company folder for the life of a save that changes
// stock counters: created when the save starts (unless one is already
// there), removed by the end of the object only after done(). A save that
// fails or is killed midway leaves it, and opening the company then
// recounts every item's counters from the lines.
class StockRecountMarker {
public:
    StockRecountMarker();
    ~StockRecountMarker();
    StockRecountMarker(const StockRecountMarker&) = delete;
    StockRecountMarker& operator=(const StockRecountMarker&) = delete;
    void done() { done_ = true; }

private:
    std::string file_;
    bool created_ = false;
    bool done_ = false;
};

// PONACTUALIZARARTICULOS: sets ACTUALIZAR of every item line of `lines`;
// the table stays on its row.
void PONACTUALIZARARTICULOS(ui::JTABLA& lines, bool flag);

// The logical fields of a document's line (in memory, never stored) that
// say its VAT type (TIVA) or its operation (TIPOOP) was chosen on the line,
// rather than given it from its item or for want of the item's.
inline constexpr const char* kVatChosen = "IVAELEGIDO";
inline constexpr const char* kOperationChosen = "OPELEGIDA";

// _ACTUALIZAARTICULOS: writes the item lines whose ACTUALIZAR is set into the
// items of "F_art": name (the line's text joined with the flagged "B" lines
// below it; a line without text is skipped), CODIGO, EAN13 and FAMILIA, and
// for a line with a price the prices, VAT type and operation of its side
// (`issued`: sale; otherwise purchase, with `party` as the usual supplier),
// after which `discounts` writes the line's discounts into the item (the
// item table on the item, `lines` on the line). An item without a VAT type
// or operation of its own keeps none unless the line's was chosen on it
// (kVatChosen, kOperationChosen; a line without those fields chose none):
// the document's default when the line was filled (the party's, or the
// company's before a party was given) is no type of the item's. A line
// without a known item finds the item created by an earlier line of the
// same code or EAN13, or creates one (its own number, or the table's next);
// its ARTICULO is set.
// `creating`, when given, is told the number of each item before it is
// appended. The caller holds the company write lock. False, the user told,
// when the item table is read-only, an item is held by another user or an
// item could not be appended: the caller's save then fails and is taken
// back.
using ItemDiscountWriter = std::function<void(data::FARTICULOS& items, ui::JTABLA& lines)>;
[[nodiscard]] bool ACTUALIZAARTICULOS(ui::JTABLA& lines, bool issued, double party,
                                      const ItemDiscountWriter& discounts,
                                      const std::function<void(double number)>& creating = {});

}  // namespace vyr::commerce
