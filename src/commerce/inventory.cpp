#include "commerce/inventory.h"

#include <optional>

#include "commerce/document_lines.h"
#include "commerce/document_stock.h"
#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "commerce/stock_counters.h"
#include "common/amount_tests.h"
#include "common/bulk_write_guard.h"
#include "common/record_numbering.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/marcaposicion.h"
#include "data/record_lock.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

using runtime::Value;

Value f(const char* name) { return Value(name); }

// Inventories keep their lines with the delivery notes', under their own kind
// letter: the stock counters read both from one table.
data::FAPUNTES& inventoryLines(int order = 1) {
    return data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes, order);
}

std::string text(const Value& v) { return std::string(runtime::alltrim(v.asString())); }

}  // namespace

std::string inventoryKindText(const std::string& kind) {
    return core::TRADUCE_(kind == "T" ? "TOTAL" : "PARCIAL");
}

// A line filled from an item in a new inventory is marked to update that item
// when saved; in an existing one only the lines the user marks update theirs.
InventoryDocument::InventoryDocument(std::uint32_t record, std::string kind)
    : record_(record), kind_(std::move(kind)), updateMark_(record == 0) {
    lines_.PONSTRU(lineRowStructure(inventoryLines(), {{"CODIGO", "C", 20, 0},
                                                       {"EAN13", "C", 13, 0},
                                                       {"ACTUALIZAR", "L", 1, 0},
                                                       {"FAMILIA", "N", 3, 0}}));
    if (record_ != 0) {
        auto& headers = data::companyTable<data::FALBINV>(data::kInventario);
        headers.GOTO(record_);
        number_ = headers.NUMERO();
        oldDate_ = headers.FECHA();
        notes_ = headers.NOTAS();
        data::FAPUNTES& stored = inventoryLines();
        old_ = documentLineRecords(stored, kind_, number_);
        // The item table is shared with the windows open on it: its order is
        // given back as found.
        data::FARTICULOS& items = itemTable();
        const int order = items.INDEXORD();
        items.SETORDER(data::orders::articulos::kNumero);
        const std::vector<data::FieldDecl> fields = stored.LISTACAMPOS();
        for (const runtime::Array& line : old_) {
            lines_.APPEND();
            for (std::size_t i = 0; i < fields.size(); ++i)
                lines_.FIELDPUT(Value(fields[i].name), line[i + 1]);
            const double item = lines_.FIELDGET(f("ARTICULO")).asNumber();
            if (item != 0 && items.SEEK(Value(item))) {
                lines_.FIELDPUT(f("CODIGO"), Value(items.CODIGO()));
                lines_.FIELDPUT(f("EAN13"), Value(items.EAN13()));
                lines_.FIELDPUT(f("FAMILIA"), Value(items.FAMILIA()));
            }
        }
        items.SETORDER(order);
        // The old lines are what the save reuses and what the stock compares
        // against.
        loaded_ = lines_.RECCOUNT();
    }
    lines_.GOTOP();
    ensureBlankRows();
}

// The grid always offers blank rows to type into below the last line.
void InventoryDocument::ensureBlankRows() { MASREGISTROS(lines_, "ARTICULO", 5, 25); }

double InventoryDocument::IMPORTEACTUAL() {
    if (!lines_.ESTAENUNREGISTRO()) return 0;
    return CALCULAIMPORTE(
        lines_.FIELDGET(f("PRECIO")).asNumber(), lines_.FIELDGET(f("CANTIDAD")).asNumber(),
        lines_.FIELDGET(f("DCTO1")).asNumber(), lines_.FIELDGET(f("DCTO2")).asNumber(),
        lines_.FIELDGET(f("DCTO3")).asNumber());
}

double InventoryDocument::IMPORTESUMA() {
    const long position = lines_.RECNO();
    double sum = 0;
    for (lines_.GOTOP(); !lines_.EOF_(); lines_.SKIP()) sum += IMPORTEACTUAL();
    if (position > 0) lines_.GOTO(position);
    return sum;
}

// The prints count only the lines that carry an amount.
int InventoryDocument::NUMAPUNTES() {
    const long position = lines_.RECNO();
    int count = 0;
    for (lines_.GOTOP(); !lines_.EOF_(); lines_.SKIP()) {
        if (common::NOCERO3(IMPORTEACTUAL())) ++count;
    }
    if (position > 0) lines_.GOTO(position);
    return count;
}

std::optional<std::string> InventoryDocument::CONTROLERRORESART() {
    using core::TRADUCE_;
    for (lines_.GOTOP(); !lines_.EOF_(); lines_.SKIP()) {
        if (lines_.FIELDGET(f("TIPO")).asString() != "0") continue;
        const char* fault = nullptr;
        // A line without a name nor a quantity is one the user emptied: it
        // becomes a blank line instead of an error. A named line without a
        // code could not be found again; one without an item number gets
        // an item made for it on saving.
        if (text(lines_.FIELDGET(f("TEXTO"))).empty()) {
            if (common::ESCERO3(lines_.FIELDGET(f("CANTIDAD")).asNumber())) {
                lines_.FIELDPUT(f("TIPO"), Value(" "));
                continue;
            }
            fault = "Falta el nombre del artículo";
        } else if (text(lines_.FIELDGET(f("EAN13"))).empty() &&
                   text(lines_.FIELDGET(f("CODIGO"))).empty()) {
            fault = "Falta el código/EAN13 del artículo";
        } else if (lines_.FIELDGET(f("ARTICULO")).asNumber() == 0) {
            lines_.FIELDPUT(f("ACTUALIZAR"), Value(true));
        }
        if (fault) {
            return core::_1(TRADUCE_("En el apunte %1"), std::to_string(lines_.RECNO())) + " : " +
                   TRADUCE_(fault);
        }
    }
    return std::nullopt;
}

void InventoryDocument::CAMBIACEART(const runtime::Array& item, const DiscountColumns& shown) {
    auto at = [&item](int position) { return item[static_cast<std::size_t>(position - 1)]; };
    lines_.FIELDPUT(f("TIPO"), Value("0"));
    lines_.FIELDPUT(f("ARTICULO"), at(item::kNumero));
    lines_.FIELDPUT(f("TEXTO"), at(item::kNombre));
    lines_.FIELDPUT(f("CODIGO"), at(item::kCodigo));
    lines_.FIELDPUT(f("EAN13"), Value(at(item::kEan13).asString().substr(0, 13)));
    lines_.FIELDPUT(f("FAMILIA"), at(item::kFamilia));
    lines_.FIELDPUT(f("ACTUALIZAR"), Value(updateMark_));
    double d1 = at(item::kPcdcto).asNumber();
    const double d2 = at(item::kPcdcto2).asNumber();
    const double d3 = at(item::kPcdcto3).asNumber();
    // An inventory values stock at the purchase price. When the grid shows
    // no column for the second and third discounts, the first one shown
    // stands for all three combined, so the line's amount stays the item's.
    lines_.FIELDPUT(f("PRECIO"), at(item::kPcompra));
    if (common::NOCERO3(d2) || common::NOCERO3(d3)) {
        if (shown.second) lines_.FIELDPUT(f("DCTO2"), Value(d2));
        if (shown.third) lines_.FIELDPUT(f("DCTO3"), Value(d3));
        if (!shown.second && !shown.third) d1 = SUMA3DCTOS(d1, d2, d3);
    }
    if (shown.first) lines_.FIELDPUT(f("DCTO1"), Value(d1));
}

bool InventoryDocument::CAMBIACODIGOEAN13(const std::string& value, const std::string& field,
                                          int order, const DiscountColumns& shown) {
    const std::string current = text(lines_.FIELDGET(Value(field)));
    // Retyping the same code keeps what the user changed on the line; the
    // item is read again only for a new code or a line still unnamed.
    const bool look =
        !value.empty() && (current != value || text(lines_.FIELDGET(f("TEXTO"))).empty());
    bool found = false;
    if (look) {
        data::FARTICULOS& items = itemTable();
        const int previous = items.INDEXORD();
        items.SETORDER(order);
        // The keys are the stored fields, padded to their width.
        if (items.SEEK(Value(runtime::padr(value, 20)))) {
            found = true;
            const double number = items.NUMERO();
            items.SETORDER(previous);
            CAMBIACEART(*LEEARTICULO(number).asArray(), shown);
        } else {
            items.SETORDER(previous);
        }
    }
    lines_.FIELDPUT(Value(field), Value(value));
    lines_.FIELDPUT(f("ACTUALIZAR"), Value(updateMark_));
    lines_.FIELDPUT(f("TIPO"), Value("0"));
    return found;
}

std::vector<std::pair<std::string, std::uint32_t>> InventoryDocument::itemsNamed(
    const std::string& typed) {
    std::vector<std::pair<std::string, std::uint32_t>> found;
    const std::string wanted = runtime::upper(runtime::alltrim(typed));
    if (wanted.empty()) return found;
    data::FARTICULOS& items = itemTable();
    // Order 2 is the name in upper case, so typing part of a name finds it
    // whatever its case; the table goes back where it was.
    data::MARCAPOSICION position(&items);
    items.SETORDER(data::orders::articulos::kNombre);
    items.SEEK(Value(wanted));
    for (; !items.EOF_() && runtime::upper(items.NOMBRE()).rfind(wanted, 0) == 0; items.SKIP())
        found.emplace_back(items.NOMBRE(), items.RECNO());
    position.RECUPERA();
    return found;
}

void InventoryDocument::setWarehouse(const std::string& code) {
    const long position = lines_.RECNO();
    for (lines_.GOTOP(); !lines_.EOF_(); lines_.SKIP()) {
        if (lines_.FIELDGET(f("TIPO")).asString() == "0")
            lines_.FIELDPUT(f("ALMACEN"), Value(code));
    }
    if (position > 0) lines_.GOTO(position);
}

bool InventoryDocument::updateItems(const DiscountColumns& shown) {
    data::FARTICULOS& items = itemTable();
    items.SETORDER(data::orders::articulos::kNumero);
    for (lines_.GOTOP(); !lines_.EOF_(); lines_.SKIP()) {
        if (!lines_.FIELDGET(f("ACTUALIZAR")).asLogical() ||
            text(lines_.FIELDGET(f("TEXTO"))).empty())
            continue;
        // A read-only table takes no field: the item would keep its old data.
        if (!core::writableOrTell(items)) return false;
        // A line whose item was deleted makes it again under its old number,
        // so that the stored lines still point at it; a new line gets a new
        // number.
        double number = lines_.FIELDGET(f("ARTICULO")).asNumber();
        if (number == 0 || !items.SEEK(Value(number))) {
            if (number == 0) number = common::NUEVONUMERO(items);
            if (!appendItem(items, number)) return false;
            lines_.FIELDPUT(f("ARTICULO"), Value(number));
        }
        // A field put on an item another user holds would throw once the
        // wait ran out, in the middle of the caller's save.
        if (!core::recordFreeOrTell(items)) return false;
        items.CODIGO(text(lines_.FIELDGET(f("CODIGO"))));
        items.EAN13(text(lines_.FIELDGET(f("EAN13"))));
        items.FAMILIA(lines_.FIELDGET(f("FAMILIA")).asNumber());
        items.PCOMPRA(lines_.FIELDGET(f("PRECIO")).asNumber());
        const double d1 = lines_.FIELDGET(f("DCTO1")).asNumber();
        if (shown.second || shown.third) {
            items.PCDCTO(d1);
            items.PCDCTO2(lines_.FIELDGET(f("DCTO2")).asNumber());
            items.PCDCTO3(lines_.FIELDGET(f("DCTO3")).asNumber());
        } else {
            // The single discount shown was the three combined: the item
            // keeps its second and third, and gets the first that combines
            // with them into the one shown.
            items.PCDCTO(firstDiscountFor(d1, items.PCDCTO2(), items.PCDCTO3()));
        }
        items.NOMBRE(lines_.FIELDGET(f("TEXTO")).asString());
    }
    return true;
}

std::uint32_t InventoryDocument::GRABADATOS(runtime::Date date, const std::string& notes,
                                            const std::function<void(data::FALBINV&)>& writeNumber,
                                            const DiscountColumns& shown) {
    auto& headers = data::companyTable<data::FALBINV>(data::kInventario);
    const bool existing = record_ != 0;
    // The inventory becomes the stored one only once everything is written:
    // a save taken back leaves a new one new.
    std::uint32_t record = record_;
    double number = number_;
    if (!existing) {
        number = common::NUEVONUMERO(headers);
        if (!core::appendOrTell(headers)) return 0;
        headers.NUMERO(number);
        record = headers.RECNO();
    }
    // Items first: a line that makes an item must store that item's number.
    if (!updateItems(shown)) return 0;
    headers.GOTO(record);
    headers.TIPO(kind_);
    headers.FECHA(date);
    headers.NOTAS(notes);
    if (writeNumber) writeNumber(headers);
    const std::optional<int> written =
        ALBGRABAAPUNTES(inventoryLines(), lines_, kind_, number, date, old_);
    if (!written) return 0;
    const int count = *written;
    headers.GOTO(record);
    headers.APUNTES(count);

    // Recounting every item is slow: it is skipped when an existing
    // inventory kept its date and every item its quantity, since the
    // counters then stand as they were.
    bool same = existing && date == oldDate_;
    for (const ItemQuantities& q :
         ALBACUMARTICULOS(existing, documentItemLines(old_), documentItemLines(lines_, count)))
        same = same && !common::NOCERO3(q.after - q.before);
    if (!same && !RECALCULACOMPLETO()) return 0;
    record_ = record;
    number_ = number;
    old_ = documentLineRecords(inventoryLines(), kind_, number_);
    oldDate_ = date;
    lines_.GOTOP();
    return record_;
}

bool BORRAINVENTARIO(data::FALBINV& inventories) {
    if (!core::PREGUNTA(core::TRADUCE_("¿ Lo borramos ?"))) return false;
    // Deleting the lines and recounting writes the lines and every item:
    // under the company write lock, so that no document is saved meanwhile.
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    const std::string kind = inventories.TIPO();
    const double number = inventories.NUMERO();
    data::FAPUNTES& lines = inventoryLines();
    // One save: a record another user holds keeps the inventory whole.
    const bool deleted = data::wholeSave(core::TRADUCE_("el borrado de un inventario"), [&] {
        for (const runtime::Array& line : documentLineRecords(lines, kind, number)) {
            lines.GOTO(static_cast<std::uint32_t>(line[0].asNumber()));
            if (!core::deleteOrTell(lines)) return false;
        }
        // The recount is part of the save: a held item takes the deletion
        // back rather than leave counters that still count it.
        return core::deleteOrTell(inventories) && RECALCULACOMPLETO();
    });
    return deleted;
}

bool CAMBIATIPO(data::FALBINV& inventories) {
    const std::string kind = inventories.TIPO();
    if (kind != "T" && kind != "%") return false;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Cambiamos de tipo al inventario actual ?"))) return false;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    // The lines are listed before any is rewritten: the new kind moves a
    // line away from the key the walk follows. The counters start from the
    // last total inventory, so a change of kind can move that start for
    // every item: all are recounted.
    const std::string next = kind == "T" ? "%" : "T";
    data::FAPUNTES& lines = inventoryLines();
    // One save, each record under its lock: an inventory is never left with
    // lines of both kinds.
    const bool changed = data::wholeSave(core::TRADUCE_("el cambio de tipo de un inventario"), [&] {
        if (!core::writableOrTell(lines) || !core::writableOrTell(inventories)) return false;
        for (const runtime::Array& line : documentLineRecords(lines, kind, inventories.NUMERO())) {
            lines.GOTO(static_cast<std::uint32_t>(line[0].asNumber()));
            if (!data::lockCurrentOrTell(lines)) return false;
            lines.TALBARAN(next);
        }
        if (!data::lockCurrentOrTell(inventories)) return false;
        inventories.TIPO(next);
        return RECALCULACOMPLETO();
    });
    return changed;
}

}  // namespace vyr::commerce
