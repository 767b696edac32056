/*
 * Reads and writes items, their characteristic rows and the warehouse choices. The tables come
 * from the company's registry and are shared, so the functions that look up an item or its
 * characteristics leave the table standing elsewhere. LEEARTICULO puts the index order back but
 * not the position. Saving characteristics writes row by row and can stop halfway with false, so
 * the caller has to undo the whole save in that case.
 */
#include "commerce/items.h"

#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/farticulos.h"
#include "data/ffamilias.h"
#include "data/record_array.h"
#include "data/record_lock.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

data::FARTICULOSC& characteristicTable() {
    return data::companyTable<data::FARTICULOSC>(
        data::kCaracteristicasArticulos, data::orders::caracteristicas_articulos::kArticulo);
}

// The record numbers of the item's rows of "F_artc", in record order.
std::vector<std::uint32_t> characteristicRows(data::FARTICULOSC& table, double number) {
    // Record numbers are collected before any write, so the save can go to each row directly and
    // does not depend on the index while rows are being added or deleted.
    std::vector<std::uint32_t> rows;
    table.SEEK(runtime::Value(number));
    while (!table.EOF_() && table.ARTICULO() == number) {
        rows.push_back(table.RECNO());
        table.SKIP();
    }
    return rows;
}

}  // namespace

data::FARTICULOS& itemTable() { return data::companyTable<data::FARTICULOS>(data::kArticulos); }

bool appendItem(data::FARTICULOS& items, double number) {
    if (!core::appendOrTell(items)) return false;
    // The record is cleared before the number is set; the other way round, the clearing would wipe
    // the number out.
    items.REGISTROACERO(1);
    items.NUMERO(number);
    return true;
}

runtime::Value LEEARTICULO(double number, int element) {
    data::FARTICULOS& items = itemTable();
    // When the table already stands on the item there is no seek, so repeated reads of one item
    // cost little.
    if (items.EOF_() || items.NUMERO() != number) {
        const int previous = items.INDEXORD();
        items.SETORDER(data::orders::articulos::kNumero);
        items.SEEK(runtime::Value(number));
        // The record number is taken before the order is put back and then used to return to it.
        // After a failed seek it is the position past the end, which yields the blank array.
        const std::uint32_t found = items.RECNO();
        items.SETORDER(previous);
        items.GOTO(found);
    }
    const runtime::Array record = data::ADBF2ARRAY(items);
    if (element == 0) return runtime::Value::array(record);
    // Elements count from 1: element 1 is the record number and element 2 the item number. Outside
    // the array the answer is an empty Value.
    if (element < 1 || element > static_cast<int>(record.size())) return {};
    return record[static_cast<std::size_t>(element - 1)];
}

Characteristics LEEARTCARACTERISTICAS(double number) {
    data::FARTICULOSC& table = characteristicTable();
    Characteristics list;
    table.SEEK(runtime::Value(number));
    // The rows of one item lie together in this order, so the reading ends at the first row of
    // another item.
    while (!table.EOF_() && table.ARTICULO() == number) {
        list.push_back(
            {static_cast<int>(table.CARNUM()), std::string(runtime::rtrim(table.DATO()))});
        table.SKIP();
    }
    return list;
}

bool GRABAARTCARACTERISTICAS(double number, const Characteristics& list) {
    data::FARTICULOSC& table = characteristicTable();
    const std::vector<std::uint32_t> rows = characteristicRows(table, number);
    // With nothing stored and nothing to store the save succeeds, even on a read-only table.
    if (list.empty() && rows.empty()) return true;
    // A read-only table takes no field: a reused row would keep its old value.
    if (!core::writableOrTell(table)) return false;
    // With 5 values and 3 stored rows, three rows are rewritten and two appended. With 3 values
    // and 5 rows, the second loop deletes the last two.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i < rows.size()) {
            // Under its lock: a row another user holds is told, not thrown.
            table.GOTO(rows[i]);
            if (!data::lockCurrentOrTell(table)) return false;
        } else if (!core::appendOrTell(table)) {
            return false;
        } else {
            // Only an appended row needs the item number; a reused row already carries it.
            table.ARTICULO(number);
        }
        table.CARNUM(list[i].row);
        table.DATO(list[i].value);
    }
    // Starts where the values ended, so no row just rewritten is deleted.
    for (std::size_t i = list.size(); i < rows.size(); ++i) {
        table.GOTO(rows[i]);
        if (!core::deleteOrTell(table)) return false;
    }
    return true;
}

std::vector<Warehouse> warehouses() {
    std::vector<Warehouse> list;
    for (const settings::Almacen& a : settings::companySettings().AALMACENES)
        list.push_back({a.nombre, a.codigo});
    return list;
}

std::string warehouseName(const std::string& code) {
    for (const Warehouse& w : warehouses()) {
        // An empty code finds no name, even if some warehouse in the settings has an empty code.
        if (!code.empty() && w.code == code) return w.name;
    }
    return {};
}

std::string ELIGEALMACEN(const WarehouseChooser& choose) {
    const std::vector<Warehouse> list = warehouses();
    // The empty result is what CLRESUMENART takes as no warehouse filter, so a company with a
    // single warehouse gets all its lines.
    if (list.size() < 2) return {};
    std::vector<std::string> names;
    for (const Warehouse& w : list) names.push_back(w.name);
    std::string codes;
    for (long position : choose(names)) {
        // Positions outside the list are ignored. Codes are joined without a separator: choosing 1
        // and 3 from A, B and C gives "AC", which CLRESUMENART searches for each line's code.
        if (position >= 1 && position <= static_cast<long>(list.size()))
            codes += list[static_cast<std::size_t>(position - 1)].code;
    }
    return codes;
}

const std::vector<ItemKind>& TIPOARTICULOS() {
    // The list is filled at the first call, so its texts keep the language in force at that
    // moment. The code for both buying and selling is one blank, not an empty string.
    static const std::vector<ItemKind> kinds{{core::TRADUCE_("Compra y Venta"), " "},
                                             {core::TRADUCE_("Compra"), "C"},
                                             {core::TRADUCE_("Venta"), "V"}};
    return kinds;
}

}  // namespace vyr::commerce
