#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/date.h"
#include "runtime/value.h"
#include "ui/jtabla.h"

namespace vyr::data {
class FALBINV;
}

namespace vyr::commerce {

// Which discount columns the lines grid shows: a hidden column is neither
// filled from an item nor read back into it (the single visible discount
// then stands for the three combined).
struct DiscountColumns {
    bool first = true;
    bool second = false;
    bool third = false;
};

// An inventory being edited (total "T" or partial "%"): its header record
// in "F_albInv" (0 for a new one) and its lines in an in-memory table with
// the fields of "F_apu" and CODIGO, EAN13, ACTUALIZAR (create or update the
// item from the line on saving) and FAMILIA.
class InventoryDocument {
public:
    // CREATABLADATOS: a new inventory of `kind` (record 0), or the one at
    // `record`, with its stored lines and their items' codes and family;
    // blank rows at the end (at least 5, by 25).
    InventoryDocument(std::uint32_t record, std::string kind);

    ui::JTABLA& lines() { return lines_; }
    const std::string& kind() const { return kind_; }
    std::uint32_t record() const { return record_; }
    runtime::Date oldDate() const { return oldDate_; }
    // The header's notes and number as stored (empty for a new one).
    const std::string& notes() const { return notes_; }
    // The number of lines loaded (the copy position starts there).
    long loaded() const { return loaded_; }

    // IMPORTEACTUAL / IMPORTESUMA / NUMAPUNTES: the current row's amount,
    // the sum of all rows' amounts, the count of rows with an amount.
    double IMPORTEACTUAL();
    double IMPORTESUMA();
    int NUMAPUNTES();
    // MASREGISTROS on ARTICULO.
    void ensureBlankRows();

    // CONTROLERRORESART: an item line without name and quantity becomes a
    // blank line; one with a name but no item gets the update mark. The
    // first fault as "En el apunte %1 : <what>", nothing when all is right.
    std::optional<std::string> CONTROLERRORESART();

    // CAMBIACEART: fills the current row from an item array.
    void CAMBIACEART(const runtime::Array& item, const DiscountColumns& shown);
    // CAMBIACODIGOEAN13: a code (order 4) or bar code (order 5) typed into
    // the current row; true when it named an item (which filled the row).
    bool CAMBIACODIGOEAN13(const std::string& value, const std::string& field, int order,
                           const DiscountColumns& shown);
    // The names and record numbers of the items whose name begins with
    // `text` (upper case), in name order.
    static std::vector<std::pair<std::string, std::uint32_t>> itemsNamed(const std::string& text);
    // ALMACEN: every item line takes the warehouse code.
    void setWarehouse(const std::string& code);

    // GRABADATOS_: writes the header (kind, date, notes; the number through
    // `writeNumber` on the header's record), creates or updates the items
    // of the marked lines, writes the lines and, unless the inventory
    // existed with the same date and the same quantity per item, recounts
    // every item. Runs inside the caller's company write lock and its save
    // (data::SaveMark). The header's record number; 0 when a table refused
    // its part (told), the inventory then left as it was before the save.
    std::uint32_t GRABADATOS(runtime::Date date, const std::string& notes,
                             const std::function<void(data::FALBINV&)>& writeNumber,
                             const DiscountColumns& shown);

private:
    // False, told, when the item table is read-only, an item is held by
    // another user or an append was refused.
    [[nodiscard]] bool updateItems(const DiscountColumns& shown);

    std::uint32_t record_;
    std::string kind_;
    double number_ = 0;
    runtime::Date oldDate_;
    std::string notes_;
    bool updateMark_;
    ui::JTABLA lines_;
    std::vector<runtime::Array> old_;
    long loaded_ = 0;
};

// The kind's word in the list and in captions: "TOTAL" or "PARCIAL".
std::string inventoryKindText(const std::string& kind);

// BORRA of the inventory list: after "¿ Lo borramos ?", the current
// inventory's lines and header are deleted and every item recounted, under
// the company write lock. False when the user said no or the lock was
// refused, also when a table is read-only or a record held by another user
// (told): the deletion is then taken back whole.
bool BORRAINVENTARIO(data::FALBINV& inventories);
// CAMBIATIPO: total to partial or back, lines included, then a recount,
// under the company write lock. False, as BORRAINVENTARIO, with the
// inventory left as it was.
bool CAMBIATIPO(data::FALBINV& inventories);

}  // namespace vyr::commerce
