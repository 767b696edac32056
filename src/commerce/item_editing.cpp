/*
 * Narrows, searches, deletes from and saves to the item table through the one table object the
 * caller passes, so its current record, order and filter are shared state. ERRORENCODIGO looks for
 * a clash of codes, and GRABAARTICULO calls it before its first write. Deleting and saving both
 * reach beyond the item to its characteristics, and both report a refusal through their return
 * value. BORRAARTICULO takes the company write lock itself, whereas GRABAARTICULO relies on its
 * caller holding it.
 */
#include "commerce/item_editing.h"

#include "common/bulk_write_guard.h"
#include "common/number_format.h"
#include "common/record_numbering.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/ffamilias.h"
#include "data/marcaposicion.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

}  // namespace

void setChooserFilter(data::FARTICULOS& items, const std::string& side, double supplier) {
    if (side.empty() && supplier == 0) return;
    // The side is turned into the kind to leave out, so items of neither kind stay visible on both
    // sides. Side "V" with supplier 12 gives the text PROVEEDOR=12.and.TIPO#'C', and the typed
    // test below must keep saying the same as that text.
    const std::string excluded = side.empty() ? std::string() : side == "C" ? "V" : "C";
    std::string text;
    if (supplier != 0) text = "PROVEEDOR=" + common::CNTRIM(static_cast<long long>(supplier));
    if (!excluded.empty())
        text += (text.empty() ? "" : ".and.") + std::string("TIPO#'") + excluded + "'";
    const int supplierField = items.FIELDPOS("PROVEEDOR");
    const int kindField = items.FIELDPOS("TIPO");
    // The captures are copies because the filter goes on being evaluated after this function has
    // returned.
    items.SETFILTER(
        [=](dbf::DBSERVER& t) {
            if (supplier != 0 && t.FIELDGET(supplierField).asNumber() != supplier) return false;
            return excluded.empty() || t.FIELDGET(kindField).asString() != excluded;
        },
        text);
    // The record that was current may not pass the new filter, so the table moves to the first one
    // that does.
    items.GOTOP();
}

bool BUSCAARTICULO(data::FARTICULOS& items, const std::string& text) {
    const std::string wanted = runtime::upper(text);
    const std::uint32_t start = items.RECNO();
    auto matches = [&] {
        return runtime::upper(items.NOMBRE()).find(wanted) != std::string::npos ||
               runtime::upper(trimmed(items.CODIGO())).find(wanted) != std::string::npos ||
               trimmed(items.EAN13()) == wanted;
    };
    items.SKIP();
    if (items.EOF_()) items.GOTOP();
    // Coming round to the starting record ends the search: from record 2 of 1, 2 and 3 it tests 3,
    // then 1, then stops.
    while (!items.EOF_() && items.RECNO() != start) {
        if (matches()) return true;
        items.SKIP();
        if (items.EOF_()) items.GOTOP();
    }
    items.GOTO(start);
    return false;
}

bool BORRAARTICULO(data::FARTICULOS& items) {
    using core::TRADUCE_;
    const double number = items.NUMERO();
    auto& lines = data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes,
                                                     data::orders::apuntes_albaranes::kArticulo);
    // This index is sought with the item number as text eight wide, unlike the characteristics
    // below, which are sought by the number itself.
    if (lines.SEEK(runtime::Value(runtime::str(number, 8)))) {
        core::MUESTRAERROR(TRADUCE_("Este artículo tiene movimientos y no se puede borrar."));
        return false;
    }
    if (!core::PREGUNTA(TRADUCE_("¿ Borramos este artículo ?"))) return false;
    // Taken only after the user has answered, so the lock is not held while the question is open.
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    // One save: an item another user holds keeps its characteristics too.
    return data::wholeSave(TRADUCE_("el borrado de un artículo"), [&] {
        auto& characteristics = data::companyTable<data::FARTICULOSC>(
            data::kCaracteristicasArticulos, data::orders::caracteristicas_articulos::kArticulo);
        // Each pass seeks the item's number afresh, since the record found before has just been
        // deleted; the loop ends when none is left.
        while (characteristics.SEEK(runtime::Value(number)))
            if (!core::deleteOrTell(characteristics)) return false;
        return core::deleteOrTell(items);
    });
}

std::optional<std::string> ERRORENCODIGO(data::FARTICULOS& items, const std::string& code,
                                         const std::string& loaded, bool isNew) {
    using core::TRADUCE_;
    const std::string wanted = trimmed(code);
    if (wanted.empty()) return TRADUCE_("Falta el código del artículo");
    data::MARCAPOSICION position(&items);
    // The seek has to see the whole table: a chooser filter could hide the item that already has
    // the code.
    items.CLEARFILTER();
    items.SETORDER(data::orders::articulos::kCodigo);
    std::optional<std::string> fault;
    // An existing item that keeps its code finds itself here, which is no fault: loaded "A1" and
    // typed " A1 " are equal once trimmed.
    if (items.SEEK(runtime::Value(runtime::padr(wanted, 20))) &&
        (isNew || wanted != trimmed(loaded)))
        fault =
            TRADUCE_("Este código está repetido en el artículo") + " " + trimmed(items.NOMBRE());
    // The name for the message is read before this, while the table still stands on the item
    // found.
    position.RECUPERA();
    return fault;
}

std::optional<std::uint32_t> GRABAARTICULO(data::FARTICULOS& items, std::uint32_t record,
                                           const std::string& loaded, const ItemData& d,
                                           const Characteristics& characteristics) {
    // Comes before the append, so a refused code leaves no blank item behind.
    if (ERRORENCODIGO(items, d.code, loaded, record == 0)) return std::nullopt;
    if (record == 0) {
        if (!appendItem(items, common::NUEVONUMERO(items))) return std::nullopt;
    } else {
        items.GOTO(record);
    }
    items.CODIGO(runtime::ltrim(d.code));
    items.NOMBRE(runtime::ltrim(d.name));
    items.EAN13(runtime::ltrim(d.ean13));
    items.UBICACION(runtime::ltrim(d.place));
    items.PVENTA(d.salePrice);
    items.DCTO(d.d1);
    items.DCTO2(d.d2);
    items.DCTO3(d.d3);
    items.PCOMPRA(d.purchasePrice);
    items.PCDCTO(d.pd1);
    items.PCDCTO2(d.pd2);
    items.PCDCTO3(d.pd3);
    items.MINIMO(d.minimum);
    items.NOTAS(trimmed(d.notes));
    items.FAMILIA(d.family);
    items.TIPOIVAC(d.vatPurchases);
    items.TIPOIVAV(d.vatSales);
    items.OPERACIONC(d.operationPurchases);
    items.OPERACIONV(d.operationSales);
    items.PROVEEDOR(d.supplier);
    // An empty kind is stored as one blank, the same value ItemData starts with.
    items.TIPO(d.kind.empty() ? " " : d.kind);
    // The record number is noted before the characteristics are written and gone back to
    // afterwards, so the caller finds the table on the saved item.
    const std::uint32_t saved = items.RECNO();
    if (!GRABAARTCARACTERISTICAS(items.NUMERO(), characteristics)) return std::nullopt;
    items.GOTO(saved);
    return saved;
}

}  // namespace vyr::commerce
