/*
 * Imports the items of one supplier from a CSV file, updating those already stored and adding the
 * rest. The file is read twice: the check pass resolves every line to a record number, or 0 for a
 * new item, and stops at the first fault; the write pass starts only if there was none. The two
 * passes share `targets`, matched by line position, so both must read the same lines in the same
 * order. The write guard is held from before the checks until the end, so what they decided still
 * holds when the items are written. The column table drives the headings, the discount checks and
 * the writes.
 */
#include "commerce/item_csv_import.h"

#include <algorithm>
#include <set>
#include <vector>

#include "commerce/families.h"
#include "commerce/items.h"
#include "common/bulk_write_guard.h"
#include "common/csv.h"
#include "common/data_guards.h"
#include "common/record_numbering.h"
#include "common/table_batches.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/farticulos.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

using runtime::Symbol;

// `name` is also the key by which a column's values are fetched, and `alternatives` lists other
// headings separated by bars. `number` decides whether the cell is read with VALORDECIMAL or as
// text.
struct Column {
    const char* name;
    const char* alternatives;
    const char* field;  // the item field written; "" for the family
    bool number;
};

// The names Codigo, EAN13, Nombre and Familia are repeated as literals in the import, so renaming
// one here means changing it there too. A row with a plain text or number field needs no further
// code, as it is written by field name.
const Column kColumns[] = {
    {"Codigo", "Numero", "CODIGO", false},
    {"EAN13", "Codigo de barras | Barras", "EAN13", false},
    {"Nombre", "Descripcion | Concepto", "NOMBRE", false},
    {"Precio", "Compra | Precio de Compra | Pcompra", "PCOMPRA", true},
    {"Descuento", "Descuento de Compra | Descuento Compra | Dcto Compra | PCdcto", "PCDCTO", true},
    {"Descuento2", "Descuento2 de Compra | Descuento2 Compra | Dcto2 Compra | PCdcto2", "PCDCTO2",
     true},
    {"Descuento3", "Descuento3 de Compra | Descuento3 Compra | Dcto3 Compra | PCdcto3", "PCDCTO3",
     true},
    {"Venta", "Precio de Venta | Pventa", "PVENTA", true},
    {"Descuento Venta", "Dcto Venta | Dcto", "DCTO", true},
    {"Descuento2 Venta", "Dcto2 Venta | Dcto2", "DCTO2", true},
    {"Descuento3 Venta", "Dcto3 Venta | Dcto3", "DCTO3", true},
    {"Familia", "", "", false},
    {"Notas", "Observaciones", "NOTAS", false},
};

Symbol key(const char* name) { return Symbol(common::CSV::COMOCLAVE(name)); }

// Looks for DCTO anywhere in the field name, which takes in both the purchase fields (PCDCTO) and
// the sale fields (DCTO), with their second and third ones. A new field with DCTO in its name
// would come under the range check as well.
bool isDiscount(const Column& c) {
    return std::string_view(c.field).find("DCTO") != std::string_view::npos;
}

// Makes family names comparable regardless of case and blanks: "Tubo  Pvc" and "TUBO PVC" both
// become "TUBOPVC".
std::string normalised(std::string_view text) {
    std::string out;
    for (char c : runtime::upper(text)) {
        if (c != ' ') out += c;
    }
    return out;
}

// The record of the item the line names, 0 for a new one.
std::uint32_t lineItem(data::FARTICULOS& items, const std::string& code, const std::string& ean,
                       bool withEan) {
    // The code has priority and the EAN13 is tried only when the code is empty or not found. A
    // line with an unknown code but a known EAN13 therefore updates that item, and the write pass
    // gives it the new code. Keys are padded to 20 characters for the search.
    items.SETORDER(data::orders::articulos::kCodigo);
    if (!code.empty() && items.SEEK(runtime::Value(runtime::padr(code, 20)))) return items.RECNO();
    if (withEan && !ean.empty()) {
        items.SETORDER(data::orders::articulos::kEan13);
        const bool found = items.SEEK(runtime::Value(runtime::padr(ean, 20)));
        // The record number is taken before the order is switched back, so it is the one the EAN13
        // search reached.
        const std::uint32_t record = items.RECNO();
        items.SETORDER(data::orders::articulos::kCodigo);
        if (found) return record;
    }
    return 0;
}

}  // namespace

bool CSVIMPORTARARTICULOS(const SupplierChooser& chooseSupplier, const std::string& file) {
    using core::TRADUCE_;
    common::CSV csv;
    // Columns must be declared before the file is read. The comparison goes through std::string so
    // that it compares the text and not two pointers.
    for (const Column& c : kColumns)
        csv.COLUMNA(c.name, c.alternatives, false, c.field == std::string("NOTAS"));
    if (!csv.PREGUNTA(TRADUCE_("Es obligatorio que el código o el EAN13, por lo menos uno de los "
                               "dos, esté indicado, para poder identificar el producto.")))
        return false;
    // The supplier, the file and the confirmation are all settled before the lock is requested, so
    // nobody waits on these dialogs.
    const std::optional<parties::ChosenType> supplier = chooseSupplier();
    if (!supplier) return false;
    if (file.empty()) {
        if (!csv.ELIGEFICHERO()) return false;
    } else {
        csv.setFile(file);
    }
    if (!common::MOVIMIENTOPELIGROSO(core::_1(core::TRADUCE_("importación de artículos de %1"),
                                              std::string(runtime::alltrim(supplier->text)))))
        return false;
    if (!csv.LEEFICHERO()) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;

    const bool withCode = csv.SICLAVE(key("Codigo"));
    const bool withEan = csv.SICLAVE(key("EAN13"));
    const bool withName = csv.SICLAVE(key("Nombre"));
    const bool withFamily = csv.SICLAVE(key("Familia"));
    if (!withCode && !withEan) {
        core::MUESTRAERROR(
            TRADUCE_("Falta el campo de código o ean13, necesarios al menos uno "
                     "para identificar el producto."));
        return false;
    }
    std::vector<std::pair<std::string, int>> families;
    if (withFamily) {
        for (const auto& [text, number] : CLFAMILIAS().ALISTAORDENADA())
            families.emplace_back(normalised(text), number);
    }
    // Keeps two cases apart: an empty cell means family 0, while an unknown name gives nothing,
    // which the check pass reports as a fault. If two families have the same normalised name, the
    // first in the list wins.
    auto familyOf = [&families](const std::string& value) -> std::optional<int> {
        if (value.empty()) return 0;
        const std::string wanted = normalised(value);
        for (const auto& [text, number] : families) {
            if (text == wanted) return number;
        }
        return std::nullopt;
    };

    // Check pass: every line's item decided, every fault found before a write.
    data::FARTICULOS& items = itemTable();
    std::vector<std::uint32_t> targets;
    std::string fault;
    {
        data::MARCAPOSICION position(&items);
        std::set<std::string> newCodes, newEans;
        csv.MENSIMPORTANDO();
        csv.PONTEINICIO();
        // The fault is tested first, so no further line is read once one has failed.
        while (fault.empty() && csv.LEEREGISTRO()) {
            const std::string line =
                core::_1(core::TRADUCE_("Error en la linea %1"), std::to_string(csv.LINEA()));
            const std::string code = withCode ? csv.VALOR(key("Codigo")) : std::string();
            const std::string ean = withEan ? csv.VALOR(key("EAN13")) : std::string();
            const std::uint32_t record = lineItem(items, code, ean, withEan);
            if (record != 0) {
                items.GOTO(record);
                // An import may only touch its own supplier's items; a stored item of another
                // supplier stops the whole file.
                if (items.PROVEEDOR() != supplier->code) {
                    fault = line + ", " +
                            TRADUCE_("el artículo ya está asignado a otro proveedor") + " : " +
                            std::string(runtime::rtrim(
                                data::LEEPROVEEDOR(items.PROVEEDOR(), 3).asString()));
                }
            } else if (code.empty() && ean.empty()) {
                fault = line + ", " + TRADUCE_("falta el código.");
            } else if (!withName) {
                fault = line + ", " + TRADUCE_("falta el nombre para el nuevo artículo.");
            } else if ((!code.empty() && !newCodes.insert(code).second) ||
                       (code.empty() && !newEans.insert(ean).second)) {
                fault = line + ", " +
                        core::_1(core::TRADUCE_("el código %1 ya está en otra línea del fichero"),
                                 code.empty() ? ean : code);
            }
            if (fault.empty() && withFamily && !familyOf(csv.VALOR(key("Familia")))) {
                fault = line + ", " + TRADUCE_("no existe la familia") + " : " +
                        csv.VALOR(key("Familia"));
            }
            for (const Column& c : kColumns) {
                // Once a fault is set the remaining columns are skipped, so the message names the
                // first one found.
                if (!fault.empty() || !isDiscount(c) || !csv.SICLAVE(key(c.name))) continue;
                const double d = csv.VALORDECIMAL(key(c.name));
                // Negative discounts are allowed here, down to -9.99: -5 and 99.99 pass, 100 stops
                // the import.
                if (d < -9.99 || d > 99.99)
                    fault = line + ", " +
                            core::_1(core::TRADUCE_("el descuento %1 no está entre -9,99 y 99,99"),
                                     csv.VALOR(key(c.name)));
            }
            targets.push_back(record);
        }
        position.RECUPERA();
    }
    if (!fault.empty()) {
        csv.CERRAR();
        core::MUESTRAERROR(fault);
        return false;
    }

    // Write pass. The items go out in large steps; the numbering reads them
    // through this same object.
    data::MARCAPOSICION position(&items);
    common::TableBatches batches{&items};
    csv.MENSIMPORTANDO();
    csv.PONTEINICIO();
    // Entry i belongs to the i-th line because the check pass added one entry per line read, new
    // items included.
    for (std::size_t i = 0; i < targets.size() && csv.LEEREGISTRO(); ++i) {
        if (targets[i] != 0) {
            items.GOTO(targets[i]);
        } else {
            if (!appendItem(items, common::NUEVONUMERO(items))) return false;
            // Only new items need the supplier written; for stored ones the check pass has already
            // required the same supplier.
            items.PROVEEDOR(supplier->code);
        }
        for (const Column& c : kColumns) {
            if (!csv.SICLAVE(key(c.name))) continue;
            if (c.field[0] == '\0') {
                // The optional can be read directly because the check pass stopped on any family
                // name that gave nothing. An empty cell writes family 0.
                items.FAMILIA(*familyOf(csv.VALOR(key(c.name))));
            } else if (c.number) {
                items.FIELDPUT(c.field, runtime::Value(csv.VALORDECIMAL(key(c.name))));
                // Writing the first sale discount also sets TDCTO to "1"; the second and third
                // leave it alone.
                if (std::string_view(c.field) == "DCTO") items.TDCTO("1");
            } else if (std::string_view(c.field) == "NOTAS") {
                items.NOTAS(csv.VALOR(key(c.name)));
            } else {
                // An empty code identified nothing: the item keeps its own.
                const std::string value = csv.VALOR(key(c.name));
                // Only the code is protected from an empty cell, as for an item found by its
                // EAN13. An empty EAN13 or Nombre cell is written over what the item had.
                if (!value.empty() || std::string_view(c.field) != "CODIGO")
                    items.FIELDPUT(c.field, runtime::Value(value));
            }
        }
    }
    batches.finish();
    position.RECUPERA();
    csv.CERRAR();
    return true;
}

}  // namespace vyr::commerce
