// The transfer of items with their families and characteristics.

#include <algorithm>
#include <optional>

#include "common/record_numbering.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/transfer_mark.h"
#include "exchange/trasvase.h"
#include "runtime/text.h"

namespace vyr::exchange {

using runtime::Value;
using namespace data;

namespace {

std::string familyName(const TransferRow& family) {
    return runtime::upper(runtime::rtrim(family.text("TEXTO")));
}

}  // namespace

// Export.

void TRASVASE::EXPORTAUNARTICULO() {
    const TransferRow item = TransferRow::of(T(kArticulos));
    F(kArticulos).append(item);
    exportPartyNumbered(kProveedores, item.number("PROVEEDOR"));
    EXPORTAUNAFAMILIA(item.number("FAMILIA"));
    EXPORTAUNIVA("R", item.number("TIPOIVAV"));
    EXPORTAUNIVA("S", item.number("TIPOIVAC"));
    EXPORTAUNAOPERACION("E", item.number("OPERACIONV"));
    EXPORTAUNAOPERACION("R", item.number("OPERACIONC"));
    EXPORTAUNARTICULOC(item.number("NUMERO"));
}

// A family goes with every ancestor; one already in the file is not
// written again, which also ends the walk up a tree whose parents form a
// loop.
void TRASVASE::EXPORTAUNAFAMILIA(double number) {
    if (number == 0 || F(kFamilias).table().SEEK(Value(number))) return;
    JSERVER& families = T(kFamilias);
    families.SETORDER(data::orders::familias::kNumero);
    if (!families.SEEK(Value(number))) return;
    const TransferRow family = TransferRow::of(families);
    F(kFamilias).append(family);
    EXPORTAUNAFAMILIAC(number);
    if (family.number("PADRE") > 0) EXPORTAUNAFAMILIA(family.number("PADRE"));
}

void TRASVASE::EXPORTAUNAFAMILIAC(double number) {
    if (number == 0 || F(kCaracteristicasFamilias).table().SEEK(Value(number))) return;
    JSERVER& rows = T(kCaracteristicasFamilias);
    rows.SETORDER(data::orders::caracteristicas_familias::kFamilia);
    for (bool more = rows.SEEK(Value(number)); more && !rows.EOF_(); more = rows.SKIP()) {
        const TransferRow row = TransferRow::of(rows);
        if (row.number("FAMILIA") != number) break;
        F(kCaracteristicasFamilias).append(row);
    }
}

void TRASVASE::EXPORTAUNARTICULOC(double number) {
    if (number == 0 || F(kCaracteristicasArticulos).table().SEEK(Value(number))) return;
    JSERVER& rows = T(kCaracteristicasArticulos);
    rows.SETORDER(data::orders::caracteristicas_articulos::kArticulo);
    for (bool more = rows.SEEK(Value(number)); more && !rows.EOF_(); more = rows.SKIP()) {
        const TransferRow row = TransferRow::of(rows);
        if (row.number("ARTICULO") != number) break;
        F(kCaracteristicasArticulos).append(row);
    }
}

// Import.

// The target family a transferred one stands for: the family of the same
// name (case and trailing blanks aside) under the family its parent stands
// for. `path` holds the families being matched up the tree: a parent met
// again is a loop, which matches nothing (and makes the families of the
// loop new, their parents then cut).
double TRASVASE::IMPORTASOLOFAMILIASBUSCAEMP(std::size_t position,
                                             const std::vector<TransferRow>& transferred,
                                             const std::vector<TransferRow>& target,
                                             std::vector<std::size_t>& path) {
    const TransferRow& family = transferred[position];
    double parentTarget = 0;
    const double parent = family.number("PADRE");
    if (parent != 0) {
        std::size_t at = transferred.size();
        // The first transferred family of that number.
        for (std::size_t i = 0; i < transferred.size() && at == transferred.size(); ++i)
            if (transferred[i].number("NUMERO") == parent) at = i;
        if (at == transferred.size()) return 0;
        if (std::find(path.begin(), path.end(), at) != path.end()) return 0;
        path.push_back(at);
        parentTarget = IMPORTASOLOFAMILIASBUSCAEMP(at, transferred, target, path);
        path.pop_back();
        if (parentTarget == 0) return 0;
    }
    const std::string name = familyName(family);
    for (const TransferRow& candidate : target)
        if (candidate.number("PADRE") == parentTarget && familyName(candidate) == name)
            return candidate.number("NUMERO");
    return 0;
}

std::vector<TRASVASE::FamilyMapEntry> TRASVASE::IMPORTASOLOFAMILIAS() {
    std::vector<FamilyMapEntry> map;
    if (!has(kFamilias)) return map;
    JSERVER& families = T(kFamilias);
    JSERVER& characteristics = T(kCaracteristicasFamilias);
    std::vector<TransferRow> target;
    double highest = 0;
    for (bool more = families.GOTOP(); more && !families.EOF_(); more = families.SKIP()) {
        target.push_back(TransferRow::of(families));
        highest = std::max(highest, target.back().number("NUMERO"));
    }
    struct Characteristic {
        TransferRow row;
        std::uint32_t record = 0;  // 0: new
        bool changed = false;
    };
    std::vector<Characteristic> targetRows;
    for (bool more = characteristics.GOTOP(); more && !characteristics.EOF_();
         more = characteristics.SKIP())
        targetRows.push_back({TransferRow::of(characteristics), characteristics.RECNO()});
    std::vector<TransferRow> transferred;
    F(kFamilias).eachRecord([&](TransferRow& row) { transferred.push_back(std::move(row)); });
    std::vector<TransferRow> transferredRows;
    F(kCaracteristicasFamilias).eachRecord([&](TransferRow& row) {
        transferredRows.push_back(std::move(row));
    });

    std::vector<double> targets(transferred.size(), 0);
    for (std::size_t i = transferred.size(); i-- > 0;) {
        std::vector<std::size_t> path{i};
        targets[i] = IMPORTASOLOFAMILIASBUSCAEMP(i, transferred, target, path);
    }
    std::vector<std::size_t> addedFamilies;
    for (std::size_t i = 0; i < transferred.size(); ++i) {
        if (targets[i] == 0) {
            targets[i] = ++highest;
            addedFamilies.push_back(i);
        }
        // The family's characteristics in the target are overwritten by
        // position with the transferred ones; those left over are added.
        std::vector<const TransferRow*> queue;
        for (const TransferRow& row : transferredRows)
            if (row.number("FAMILIA") == transferred[i].number("NUMERO")) queue.push_back(&row);
        std::size_t next = 0;
        for (Characteristic& existing : targetRows) {
            if (next == queue.size()) break;
            if (existing.row.number("FAMILIA") != targets[i]) continue;
            existing.row.set("TEXTO", (*queue[next++])["TEXTO"]);
            existing.changed = true;
        }
        for (; next < queue.size(); ++next) {
            TransferRow row = *queue[next];
            row.set("FAMILIA", Value(targets[i]));
            targetRows.push_back({row, 0, true});
        }
    }
    for (std::size_t i : addedFamilies) {
        TransferRow family = transferred[i];
        double parent = 0;
        for (std::size_t j = 0; j < transferred.size(); ++j) {
            if (transferred[j].number("NUMERO") != family.number("PADRE")) continue;
            parent = targets[j];
            break;
        }
        // A family of a loop would be its own ancestor in the target too.
        if (parent == targets[i]) parent = 0;
        family.set("NUMERO", Value(targets[i]));
        family.set("PADRE", Value(parent));
        appendTo(kFamilias, family);
    }
    const int characteristicsField = characteristics.FIELDPOS("TEXTO");
    for (Characteristic& row : targetRows) {
        if (!row.changed) continue;
        if (row.record == 0) {
            appendTo(kCaracteristicasFamilias, row.row);
            continue;
        }
        characteristics.GOTO(row.record);
        if (characteristics.FIELDGET(characteristicsField) == row.row["TEXTO"]) continue;
        characteristics.FIELDPUT(characteristicsField, row.row["TEXTO"]);
    }
    for (std::size_t i = 0; i < transferred.size(); ++i)
        map.push_back({transferred[i], targets[i]});
    // A loop among the transferred parents leaves the loop's families as
    // new tops in the target rather than as each other's ancestors.
    return map;
}

int TRASVASE::IMPORTASOLOARTICULOS(const std::vector<FamilyMapEntry>& map) {
    JSERVER& items = T(kArticulos);
    double last = common::NUEVONUMERO(items) - 1;
    items.SETORDER(data::orders::articulos::kCodigo);
    const auto sameCode = [&](const TransferRow& item) -> std::optional<double> {
        if (items.SEEK(item["CODIGO"]) && items.FIELDGET("CODIGO") == item["CODIGO"])
            return items.FIELDGET("NUMERO").asNumber();
        return std::nullopt;
    };
    const auto add = [&](TransferRow& item) {
        item.set("NUMERO", Value(++last));
        item.set("PROVEEDOR", Value(IMPORTAMIRANUMERO(kProveedores, item["PROVEEDOR"])));
        if (item.number("FAMILIA") > 0) {
            double family = 0;
            for (const FamilyMapEntry& entry : map)
                if (entry.row.number("NUMERO") == item.number("FAMILIA")) family = entry.target;
            item.set("FAMILIA", Value(family));
        }
        // Types above 0 are re-keyed; 0 and below stay as stored.
        const auto reKeyType = [&](const char* field, int table, const char* kind) {
            if (item.number(field) > 0)
                item.set(field, Value(reKeyKind(table, kind, item.number(field))));
        };
        reKeyType("TIPOIVAC", kTiposIva, "S");
        reKeyType("TIPOIVAV", kTiposIva, "R");
        reKeyType("OPERACIONC", kTiposOperacion, "R");
        reKeyType("OPERACIONV", kTiposOperacion, "E");
        // The stock of the item in the target is what the target's own
        // documents make of it.
        item.set("ALBINVENT", Value(0));
        item.set("FINVENT", Value(runtime::Date()));
        item.set("QINVENT", Value(0));
        item.set("QCOMPRAS", Value(0));
        item.set("QVENTAS", Value(0));
        // Prices in the other currency would be wrong by the exchange rate.
        if (LCONVERTIR)
            for (const char* price : {"PVENTA", "PVENTAIVA", "PCOMPRA"})
                item.set(price, Value(IMPORTACONVIERTE(item.number(price))));
        return last;
    };
    const int count =
        importMatched(kArticulos, core::TRADUCE_("Importando nuevos artículos"), sameCode, add);
    items.SETORDER("NUMERO");
    return count;
}

int TRASVASE::IMPORTASOLOARTICULOSC() {
    if (!has(kCaracteristicasArticulos)) return 0;
    importRows({.table = kCaracteristicasArticulos,
                .text = core::TRADUCE_("Importando características de artículos"),
                .reKeyings = {{"ARTICULO", kArticulos}}});
    return 0;
}

int TRASVASE::IMPORTAARTICULOS() {
    IMPORTAPROVEEDORES();
    const std::vector<FamilyMapEntry> map = IMPORTASOLOFAMILIAS();
    const int count = IMPORTASOLOARTICULOS(map);
    IMPORTASOLOARTICULOSC();
    return count;
}

}  // namespace vyr::exchange
