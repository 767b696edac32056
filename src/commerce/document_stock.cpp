#include "commerce/document_stock.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "commerce/stock_counters.h"
#include "common/amount_tests.h"
#include "common/number_format.h"
#include "common/record_numbering.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/farticulos.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/jtabla.h"

namespace vyr::commerce {

namespace {

ItemQuantities& entry(std::vector<ItemQuantities>& sums, double item) {
    auto found = std::find_if(sums.begin(), sums.end(),
                              [item](const ItemQuantities& q) { return q.item == item; });
    if (found != sums.end()) return *found;
    sums.push_back({item, 0, 0});
    return sums.back();
}

}  // namespace

// Per item, what the document counted before the save and what it counts
// now: the stock moves by the difference, so a save changes only what the
// user changed. A new document counted nothing before.
std::vector<ItemQuantities> ALBACUMARTICULOS(bool existing,
                                             const std::vector<DocumentItemLine>& before,
                                             const std::vector<DocumentItemLine>& after) {
    std::vector<ItemQuantities> sums;
    if (existing) {
        for (const DocumentItemLine& l : before) {
            if (l.item != 0) entry(sums, l.item).before += l.quantity;
        }
    }
    for (const DocumentItemLine& l : after) {
        if (l.item != 0) entry(sums, l.item).after += l.quantity;
    }
    return sums;
}

std::vector<DocumentItemLine> documentItemLines(ui::JTABLA& lines, long count) {
    std::vector<DocumentItemLine> items;
    const long position = lines.RECNO();
    const runtime::Value type("TIPO"), item("ARTICULO"), quantity("CANTIDAD");
    for (long r = 1; r <= count && r <= lines.RECCOUNT(); ++r) {
        lines.GOTO(r);
        if (lines.FIELDGET(type).asString() == "0")
            items.push_back({lines.FIELDGET(item).asNumber(), lines.FIELDGET(quantity).asNumber()});
    }
    lines.GOTO(position);
    return items;
}

std::vector<DocumentItemLine> documentItemLines(const std::vector<runtime::Array>& records) {
    // Positions in a record array of "F_apu": TIPO, ARTICULO, CANTIDAD.
    constexpr std::size_t kTipo = 4, kArticulo = 5, kCantidad = 12;
    std::vector<DocumentItemLine> items;
    for (const runtime::Array& line : records) {
        if (line.size() > kCantidad && line[kTipo].asString() == "0")
            items.push_back({line[kArticulo].asNumber(), line[kCantidad].asNumber()});
    }
    return items;
}

namespace {

std::string quantityText(double quantity) {
    return std::string(runtime::ltrim(
        common::CPNUMERO0(runtime::Value(quantity), 15,
                          static_cast<int>(settings::companySettings().DECCANTIDADES))));
}

}  // namespace

bool ACTUALIZASTOCKALBARAN(const std::string& kind, runtime::Date before, runtime::Date after,
                           const std::vector<ItemQuantities>& items) {
    // Only the delivery notes move the running counters; inventories set
    // them through a recount, quotes and orders do not touch them. Until the
    // update is done a marker in the company folder asks the next start for
    // a recount, so that a crash half way leaves no wrong stock behind.
    if (kind != "E" && kind != "R") return true;
    StockRecountMarker marker;
    data::FARTICULOS& table = itemTable();
    const int order = table.INDEXORD();
    table.SETORDER(data::orders::articulos::kNumero);
    std::vector<std::pair<std::uint32_t, const ItemQuantities*>> moved;
    for (const ItemQuantities& q : items) {
        if (!common::NOCERO3(q.before) && !common::NOCERO3(q.after)) continue;
        if (table.SEEK(runtime::Value(q.item))) moved.emplace_back(table.RECNO(), &q);
    }
    // Every item is locked before the first counter moves: a refusal then
    // leaves all of them as they were, and the caller's save is taken back
    // whole instead of keeping a note whose items did not count it.
    std::vector<std::uint32_t> records;
    for (const auto& m : moved) records.push_back(m.first);
    if (!lockCountersOrTell(table, records)) {
        table.SETORDER(order);
        marker.done();
        return false;
    }
    std::vector<std::string> report;
    for (const auto& [record, q] : moved) {
        // What another user saved before the lock was granted counts.
        table.GOTO(record);
        // The counters run from the item's last inventory: a line dated
        // before it is inside the inventory's count already.
        const runtime::Date start = table.FINVENT();
        double change = 0;
        if (countsAfterInventory(before, start)) change -= q->before;
        if (countsAfterInventory(after, start)) change += q->after;
        if (common::NOCERO3(change)) {
            if (kind == "E") {
                table.QVENTAS(table.QVENTAS() + change);
            } else {
                table.QCOMPRAS(table.QCOMPRAS() + change);
            }
            const double stock = table.QINVENT() + table.QCOMPRAS() - table.QVENTAS();
            // A negative minimum means the item keeps no minimum.
            const double minimum = table.MINIMO();
            if (minimum >= 0 && stock - minimum < -0.00001) {
                report.push_back(core::_2(core::TRADUCE_("El stock actual %1 es menor que el "
                                                         "mínimo %2"),
                                          quantityText(stock), quantityText(minimum)) +
                                 " : " + std::string(runtime::alltrim(table.NOMBRE())));
            }
        }
        table.UNLOCK(record);
    }
    table.SETORDER(order);
    marker.done();
    if (!report.empty() && settings::programSettings().ADVSTOCKNEGATIVO) {
        std::string text;
        for (const std::string& entry : report) text += (text.empty() ? "" : "\r\n") + entry;
        settings::programSettings().ADVIERTESTOCKNEGATIVO(report.size() > 1, text);
    }
    return true;
}

StockRecountMarker::StockRecountMarker() {
    const std::string folder = data::companyContext().PATH();
    if (folder.empty()) return;
    file_ = (std::filesystem::path(folder) / "recstock.dat").string();
    std::error_code error;
    // A marker already there is an earlier unfinished update's: it stays
    // until the recount it asks for.
    if (std::filesystem::exists(file_, error)) return;
    std::ofstream(file_, std::ios::binary).flush();
    created_ = std::filesystem::exists(file_, error);
}

StockRecountMarker::~StockRecountMarker() {
    if (!created_ || !done_) return;
    std::error_code error;
    std::filesystem::remove(file_, error);
}

void PONACTUALIZARARTICULOS(ui::JTABLA& lines, bool flag) {
    const long position = lines.RECNO();
    const runtime::Value type("TIPO"), update("ACTUALIZAR");
    for (long r = 1; r <= lines.RECCOUNT(); ++r) {
        lines.GOTO(r);
        if (lines.FIELDGET(type).asString() == "0") lines.FIELDPUT(update, runtime::Value(flag));
    }
    lines.GOTO(position);
}

namespace {

std::string lineText(ui::JTABLA& lines, const char* field) {
    const runtime::Value v = lines.FIELDGET(runtime::Value(field));
    return v.isString() ? std::string(runtime::alltrim(v.asString())) : std::string();
}

double lineNumber(ui::JTABLA& lines, const char* field) {
    const runtime::Value v = lines.FIELDGET(runtime::Value(field));
    return v.isNumber() ? v.asNumber() : 0;
}

bool flagged(ui::JTABLA& lines) {
    const runtime::Value v = lines.FIELDGET(runtime::Value("ACTUALIZAR"));
    return v.isLogical() && v.asLogical();
}

// The item's name: the line's text and that of the flagged text lines below.
std::string itemName(ui::JTABLA& lines, long row) {
    std::string name = lineText(lines, "TEXTO");
    for (long r = row + 1; r <= lines.RECCOUNT(); ++r) {
        lines.GOTO(r);
        if (lineText(lines, "TIPO") != "B" || !flagged(lines)) break;
        name += " " + lineText(lines, "TEXTO");
    }
    lines.GOTO(row);
    return name;
}

struct CreatedItem {
    std::string code, ean;
    double number;
};

// An item's VAT type or operation after a line with a price: 0 (none of its
// own) stays unless the line's was chosen on it, so a sale to one party
// does not fix that party's type, or the default of the moment, on the
// item for every other; an item's own type follows the line's.
double itemType(double stored, double onLine, bool chosen) {
    return stored == 0 && !chosen ? 0 : onLine;
}

bool lineFlag(ui::JTABLA& lines, const char* field) {
    const runtime::Value name(field);
    return lines.FIELDPOS(name) > 0 && lines.FIELDGET(name).asLogical();
}

}  // namespace

bool ACTUALIZAARTICULOS(ui::JTABLA& lines, bool issued, double party,
                        const ItemDiscountWriter& discounts,
                        const std::function<void(double number)>& creating) {
    data::FARTICULOS& items = itemTable();
    items.SETORDER(data::orders::articulos::kNumero);
    std::vector<CreatedItem> created;
    const long position = lines.RECNO();
    for (long row = 1; row <= lines.RECCOUNT(); ++row) {
        lines.GOTO(row);
        if (lineText(lines, "TIPO") != "0" || !flagged(lines)) continue;
        const std::string name = itemName(lines, row);
        if (name.empty()) continue;
        // A read-only table takes no field: the item would keep its old data.
        if (!core::writableOrTell(items)) return false;
        const std::string code = lineText(lines, "CODIGO");
        const std::string ean = lineText(lines, "EAN13");
        double number = lineNumber(lines, "ARTICULO");
        if (number == 0 || !items.SEEK(runtime::Value(number))) {
            // Two lines of one new item, by code or bar code, make one item.
            auto found = std::find_if(created.begin(), created.end(), [&](const CreatedItem& c) {
                return !code.empty() && c.code == code;
            });
            if (found == created.end())
                found = std::find_if(created.begin(), created.end(), [&](const CreatedItem& c) {
                    return !ean.empty() && c.ean == ean;
                });
            if (found != created.end()) {
                number = found->number;
                items.SEEK(runtime::Value(number));
            } else {
                if (number == 0) number = common::NUEVONUMERO(items);
                if (creating) creating(number);
                if (!appendItem(items, number)) return false;
                created.push_back({code, ean, number});
            }
        }
        // A field put on an item another user holds would throw once the
        // wait ran out, in the middle of the caller's save.
        if (!core::recordFreeOrTell(items)) return false;
        lines.FIELDPUT(runtime::Value("ARTICULO"), runtime::Value(number));
        items.CODIGO(code);
        items.EAN13(ean);
        items.FAMILIA(lineNumber(lines, "FAMILIA"));
        // Only a line with a price updates the item's prices and types: a
        // line given free must not make the item free. A sale sets the sale
        // side, a purchase the supplier and the purchase side.
        const double price = lineNumber(lines, "PRECIO");
        if (price > 0.00001) {
            const double vat = lineNumber(lines, "TIVA");
            const double operation = lineNumber(lines, "TIPOOP");
            const bool vatChosen = lineFlag(lines, kVatChosen);
            const bool operationChosen = lineFlag(lines, kOperationChosen);
            if (issued) {
                items.PVENTA(price);
                const double withVat = lineNumber(lines, "PVENTAIVA");
                if (withVat > 0) items.PVENTAIVA(withVat);
                items.TIPOIVAV(itemType(items.TIPOIVAV(), vat, vatChosen));
                items.OPERACIONV(itemType(items.OPERACIONV(), operation, operationChosen));
            } else {
                items.PROVEEDOR(party);
                items.PCOMPRA(price);
                items.TIPOIVAC(itemType(items.TIPOIVAC(), vat, vatChosen));
                items.OPERACIONC(itemType(items.OPERACIONC(), operation, operationChosen));
            }
            if (discounts) discounts(items, lines);
        }
        items.NOMBRE(name);
    }
    lines.GOTO(position);
    return true;
}

}  // namespace vyr::commerce
