/*
 * Builds the stock card of one or more items in a temporary table. VISCREADB creates the table,
 * each call of VISTOMADATOS adds one item's block, and VISCERRAR closes and deletes it. A block is
 * worked out in memory first: lines are read and filtered, the starting inventory is chosen, rows
 * are sorted, and running stock and average cost are computed. The key in CLAVE starts with a
 * block counter, so items appear in the order of the calls.
 */
#include "commerce/clstock.h"

#include <algorithm>
#include <filesystem>

#include "commerce/item_prices.h"
#include "commerce/stock_counters.h"
#include "common/fichtemporal.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fapuntes.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

// The names here are the ones append writes to, and its cuts follow the widths of the text fields.
// CLAVE must hold the longest key, 25 characters: block 8, date 8, letter 1 and document 8.
const std::vector<dbf::DbfField>& cardLayout() {
    static const std::vector<dbf::DbfField> fields{
        {"NIVEL", 'N', 1, 0},      {"TIPOALB", 'C', 1, 0},  {"CLAVE", 'C', 27, 0},
        {"FECHA", 'D', 8, 0},      {"TIPO", 'C', 10, 0},    {"ENTRADA", 'N', 17, 5},
        {"SALIDA", 'N', 17, 5},    {"STOCK", 'N', 17, 5},   {"PRECIO", 'N', 17, 5},
        {"DCTO", 'N', 5, 2},       {"QUIEN", 'C', 40, 0},   {"ALBARAN", 'C', 40, 0},
        {"ARTICULO", 'C', 128, 0}, {"NETO", 'N', 17, 5},    {"PMEDIO", 'N', 17, 5},
        {"VENTRADA", 'N', 20, 5},  {"VSALIDA", 'N', 20, 5}, {"VSTOCK", 'N', 20, 5},
        {"ALMACEN", 'C', 1, 0}};
    return fields;
}

// The letter that orders a movement among those of its date: inventories
// first (the day's count comes before the day's movements), then quotes,
// purchases and sales.
std::string sortLetter(const std::string& kind) {
    // The letters are compared by character code: "$" comes before "%", then "P", "R" and "S".
    // Left as "E", a sale would come before the purchases of its day.
    if (kind == "T") return "$";
    if (kind == "E") return "S";
    return kind;
}

std::string cut(const std::string& text, std::size_t width) { return text.substr(0, width); }

// Reads the header record of `number` in `table` (order 1) and hands it to
// `read`, the table's position put back; false when there is none.
template <class Read>
auto withHeader(double number, int table, Read read) -> decltype(read(*(data::JSERVER*)nullptr)) {
    // The answer has the type `read` returns. For the callers here that is text, so a missing
    // table or header gives an empty string.
    data::JSERVER* header = data::OSERVIDORES() ? data::OSERVIDORES()->N(table) : nullptr;
    if (!header) return {};
    data::MARCAPOSICION position(header);
    // The search is by document number, so this order must be set before SEEK.
    header->SETORDER(data::orders::documentos::kNumero);
    decltype(read(*header)) answer{};
    if (header->SEEK(runtime::Value(number))) answer = read(*header);
    position.RECUPERA();
    return answer;
}

}  // namespace

// One line of the card before it is written. `own` is in minus out and feeds the running stock;
// heading, totals and blank rows leave it at 0.
struct CLSTOCK::Row {
    int level = kMovement;
    std::string kind;
    std::string key;
    runtime::Date date;
    std::string text;
    double in = 0, out = 0, own = 0, price = 0, discount = 0;
    std::string who, document, description;
    double net = 0;
    std::string warehouse;
    double stock = 0, average = 0, valueIn = 0, valueOut = 0, valueStock = 0;
};

// The table chosen here also tells VISTOMADATOS later whether it handles movements or quotes.
CLSTOCK::CLSTOCK(bool movements)
    : linesTable_(movements ? data::kApuntesAlbaranes : data::kApuntesPresupuestos) {}

CLSTOCK::~CLSTOCK() { VISCERRAR(); }

// An earlier card is closed and deleted first, so the method can be called again. The block
// counter is not set back.
CLSTOCK& CLSTOCK::VISCREADB() {
    VISCERRAR();
    path_ = common::DBFTEMPORAL();
    dbf::DBSERVER::DBCREATE(path_, cardLayout());
    card_ = std::make_unique<data::JSERVER>(path_, false);
    // Reading by this order shows each block sorted, whatever the order in which its rows were
    // appended.
    card_->CREATEORDER("clave", "", "CLAVE");
    fields_.clear();
    for (const dbf::DbfField& f : cardLayout()) fields_.push_back(f.name);
    return *this;
}

// Does nothing without a card, so the destructor can call it after an explicit close. The table is
// closed before its files are removed, since Windows refuses to delete an open file. Removal
// errors are ignored, and both spellings of the index extension are tried for file systems that
// tell case apart.
void CLSTOCK::VISCERRAR() {
    if (!card_) return;
    card_->CLOSE();
    card_.reset();
    std::error_code ignored;
    std::filesystem::path table(path_);
    std::filesystem::remove(table, ignored);
    std::filesystem::remove(table.replace_extension(".cdx"), ignored);
    std::filesystem::remove(table.replace_extension(".CDX"), ignored);
}

// Needs a card opened by VISCREADB. When the record cannot be appended the row is skipped and the
// caller goes on with the next one.
void CLSTOCK::append(const Row& row) {
    data::JSERVER& t = *card_;
    if (!core::appendOrTell(t)) return;
    t.FIELDPUT("NIVEL", runtime::Value(row.level));
    t.FIELDPUT("TIPOALB", runtime::Value(row.kind));
    t.FIELDPUT("CLAVE", runtime::Value(row.key));
    t.FIELDPUT("FECHA", runtime::Value(row.date));
    t.FIELDPUT("TIPO", runtime::Value(cut(row.text, 10)));
    t.FIELDPUT("ENTRADA", runtime::Value(row.in));
    t.FIELDPUT("SALIDA", runtime::Value(row.out));
    t.FIELDPUT("STOCK", runtime::Value(row.stock));
    t.FIELDPUT("PRECIO", runtime::Value(row.price));
    t.FIELDPUT("DCTO", runtime::Value(row.discount));
    t.FIELDPUT("QUIEN", runtime::Value(cut(row.who, 40)));
    t.FIELDPUT("ALBARAN", runtime::Value(cut(row.document, 40)));
    t.FIELDPUT("ARTICULO", runtime::Value(cut(row.description, 128)));
    t.FIELDPUT("NETO", runtime::Value(row.net));
    t.FIELDPUT("PMEDIO", runtime::Value(row.average));
    t.FIELDPUT("VENTRADA", runtime::Value(row.valueIn));
    t.FIELDPUT("VSALIDA", runtime::Value(row.valueOut));
    t.FIELDPUT("VSTOCK", runtime::Value(row.valueStock));
    t.FIELDPUT("ALMACEN", runtime::Value(row.warehouse));
}

// Adds the block of one item. A non-empty `from` turns on the range, the only mode that uses `to`;
// then no starting inventory is looked for and no opening row is written. `framed` adds the
// heading, the totals and the blank row.
void CLSTOCK::VISTOMADATOS(double number, runtime::Date since, bool framed, const std::string& name,
                           const std::string& warehouses, runtime::Date from, runtime::Date to) {
    using core::TRADUCE_;
    const bool range = !from.empty();
    const bool movements = linesTable_ == data::kApuntesAlbaranes;

    // The item's lines from the first date that can matter, in date order.
    struct Line {
        StockLine facts;
        double price, discount;
        std::string text, warehouse;
    };
    std::vector<Line> found;
    auto& lines =
        data::companyTable<data::FAPUNTES>(linesTable_, data::orders::apuntes_documento::kArticulo);
    // Movements may have to be read from before `since`, so that the walk can find the inventory
    // to start from; quotes start at `since` itself.
    const runtime::Date first = range ? from : movements ? countsStart(number, since) : since;
    // The key is the item number padded to 8 characters, item 42 having six spaces before it,
    // followed by the date.
    const std::string item = runtime::str(number, 8);
    // A framed card shows an item that has lines (in the range) even when
    // none of them is listed.
    bool anyLine = !range && lines.SEEK(runtime::Value(item));
    // The soft seek stops at the first line on or after the date even when that date has no line;
    // the loop then checks that it is still the same item.
    lines.SEEK(runtime::Value(item + first.dtos()), true);
    for (; !lines.EOF_() && lines.ARTICULO() == number; lines.SKIP()) {
        // Lines come in date order, so the first one past the range ends the reading.
        if (range && lines.FECHA() > to) break;
        // Set before the filters, so a line that is skipped below still counts as a line of the
        // item.
        anyLine = true;
        if (lines.TIPO() != "0") continue;
        const std::string warehouse = lines.ALMACEN();
        // An empty list admits every warehouse. With "AC", lines of A and C pass. The blank cases
        // are tested apart because searching for an empty text always succeeds.
        if (!warehouses.empty() && (warehouse.empty() || warehouse == " " ||
                                    warehouses.find(warehouse) == std::string::npos))
            continue;
        found.push_back({{lines.TALBARAN(), lines.ALBARAN(), lines.FECHA(), true, lines.CANTIDAD()},
                         lines.PRECIO(),
                         SUMA3DCTOS(lines.DCTO1(), lines.DCTO2(), lines.DCTO3()),
                         lines.TEXTO(),
                         warehouse});
    }
    // A card of a range, and a framed card of an item without lines, leave
    // the lines table at its top.
    if (range || (framed && !anyLine)) lines.GOTOP();
    // Returns before the block counter moves, so an item that is left out uses no number.
    if (framed && !anyLine) return;

    // The inventory the block starts from, as the counters choose it.
    StockCounters start;
    start.date = since;
    if (movements && !range) {
        // The walk sees only the lines that passed the warehouse filter, so the inventory chosen
        // belongs to the warehouses shown.
        ItemStockWalk walk(first);
        for (const Line& l : found) walk.add(l.facts);
        start = walk.result();
    }
    const bool inventory = !start.inventoryKind.empty();

    const std::string block = runtime::strZero(++blocks_, 8);
    std::vector<Row> rows;
    // Latest written first: of two lines with one key (one document on one
    // date), the later one opens the pair once the rows are sorted.
    for (auto line = found.rbegin(); line != found.rend(); ++line) {
        const Line& l = *line;
        const std::string& k = l.facts.kind;
        const double q = l.facts.quantity;
        // The small tolerance keeps a zero quantity with a rounding residue from being shown as a
        // return.
        const bool positive = q > -0.000001;
        // A quantity of an exit (sale, quote) goes out, a return of it comes
        // in; the other way round for entries.
        auto goesOut = [positive](Row& row, bool exit, double quantity) {
            // Amounts land in one column without their sign: a sale of 5 gives out 5, a sale of -2
            // gives in 2, a purchase of 4 gives in 4 and a purchase of -3 gives out 3.
            if (exit == positive) {
                row.out = positive ? quantity : -quantity;
            } else {
                row.in = positive ? quantity : -quantity;
            }
        };
        Row r;
        double document = l.facts.document;
        // Movements dated before the starting inventory are left out, because its count already
        // includes them.
        if ((k == "E" || k == "R") && movements && l.facts.date >= start.date) {
            const bool sale = k == "E";
            r.text = TRADUCE_(sale ? (positive ? "Venta" : "DEV. VENTA")
                                   : (positive ? "Compra" : "DEV. COMPRA"));
            goesOut(r, sale, q);
            const int header = sale ? data::kAlbaranesEmitidos : data::kAlbaranesRecibidos;
            r.who = AGENTEALB(document, header);
            r.document = NUMEROALB(document, header);
        } else if ((k == "T" || k == "%") && movements && !range && inventory &&
                   k == start.inventoryKind && document == start.inventoryDocument &&
                   l.facts.date == start.date) {
            r.text = TRADUCE_("Inventario");
            goesOut(r, false, q);
            r.who = TRADUCE_(k == "T" ? "INVENTARIO TOTAL" : "INVENTARIO PARCIAL");
            r.document = NUMEROALB(document, data::kInventario);
        } else if (k == "P" && !movements && (since.empty() || l.facts.date >= since)) {
            r.text = TRADUCE_("PRESUPUESTO");
            goesOut(r, true, q);
            r.who = AGENTEALB(document, data::kPresupuestos);
            r.document = NUMEROALB(document, data::kPresupuestos);
        } else {
            continue;
        }
        r.kind = k;
        // Block 3 with a sale of 5 March 2024, document 120, gives "00000003", "20240305", "S" and
        // "120" padded to 8, joined in that order.
        r.key = block + l.facts.date.dtos() + sortLetter(k) + runtime::str(document, 8);
        r.date = l.facts.date;
        r.own = r.in - r.out;
        r.price = l.price;
        r.discount = l.discount;
        r.description = l.text;
        r.net = DESCUENTAPRECIO(l.price, l.discount);
        r.warehouse = l.warehouse;
        rows.push_back(std::move(r));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.key < b.key; });
    // With a start date but no inventory, the block opens with a count of zero on that date. Its
    // key is the bare block number, so it sorts before the movements. It is inserted after the
    // sort and before the totals are worked out, so it is also the first row of the running
    // figures.
    if (!inventory && !since.empty() && movements && !range) {
        Row opening;
        opening.kind = "T";
        opening.key = block;
        opening.date = since;
        opening.text = TRADUCE_("Inventario");
        opening.who = TRADUCE_("INVENTARIO TOTAL");
        rows.insert(rows.begin(), opening);
    }

    // Running stock and moving average cost.
    const int priceDecimals = static_cast<int>(settings::companySettings().DECPRECIOS);
    // The cost starts from the net price of the first row, so a sale that comes first is valued at
    // its own net price; after the zero opening row it starts at 0.
    double average = rows.empty() ? 0 : rows.front().net;
    double stock = 0, value = 0;
    Row totals;
    totals.level = kTotals;
    totals.key = block + "99999";
    for (Row& r : rows) {
        stock += r.own;
        // A sale leaves at the current average and does not change it; a purchase enters at its
        // own net price. Buying 10 at 2 and 10 at 4 gives stock 20, value 60 and average 3;
        // selling 5 then leaves stock 15 and value 45, still at 3.
        if (r.kind == "E") {
            value -= (r.out - r.in) * average;
        } else if (r.kind == "R") {
            value += (r.in - r.out) * r.net;
            // A division makes sense only with positive stock and value. Otherwise the price of
            // this purchase becomes the average: with stock at -5, buying 3 at 4 leaves -2 and
            // average 4. A purchase without price keeps the old average.
            if (stock > 0.00001 && value > 0.00001) {
                average = value / stock;
            } else if (r.net > 0.00001) {
                average = r.net;
            }
        } else {
            // Inventories and quotes set the average to their own net price, whatever it was
            // before.
            value += r.net * (r.in - r.out);
            average = r.net;
        }
        // Only the written figure is rounded; the running average keeps its full precision, so
        // rounding errors do not build up from row to row.
        r.average = runtime::roundHalfAway(average, priceDecimals);
        r.stock = stock;
        r.valueIn = r.net * r.in;
        r.valueOut = average * r.out;
        r.valueStock = average * stock;
        totals.in += r.in;
        totals.out += r.out;
        totals.valueIn += r.valueIn;
        totals.valueOut += r.valueOut;
    }

    // The heading shares its key with a zero opening row, so it is appended first to stand above
    // it.
    if (framed) {
        Row heading;
        heading.level = kHeading;
        heading.key = block;
        heading.description = name;
        append(heading);
    }
    for (const Row& r : rows) append(r);
    if (framed) {
        // The totals key continues with "99999" where the movements have their date, so it sorts
        // after them; the blank row's longer run of nines puts it last.
        append(totals);
        Row blank;
        blank.level = kBlank;
        blank.key = block + "9999999";
        append(blank);
    }
}

// Only the received delivery notes name a supplier; for other tables the customer is read. Without
// a header the answer is empty.
std::string AGENTEALB(double number, int table) {
    return withHeader(number, table, [table](data::JSERVER& header) {
        const runtime::Value name =
            table == data::kAlbaranesRecibidos
                ? data::LEEPROVEEDOR(header.FIELDGET("PROVEEDOR").asNumber(), 3)
                : data::LEECLIENTE(header.FIELDGET("CLIENTE").asNumber(), 3);
        return std::string(runtime::rtrim(name.asString()));
    });
}

// Copies the numbering fields into a plain record, so that PLANTALB can format the number without
// the table; the table number goes along as its own argument.
std::string NUMEROALB(double number, int table) {
    return withHeader(number, table, [table](data::JSERVER& header) {
        settings::DocumentoNumerado d;
        d.TIPONUM = header.FIELDGET("TIPONUM").asString();
        d.CNUMERO = static_cast<long long>(header.FIELDGET("CNUMERO").asNumber());
        d.FECHA = header.FIELDGET("FECHA").asDate();
        d.CNUMALT = header.FIELDGET("CNUMALT").asString();
        return std::string(
            runtime::rtrim(settings::PLANTALB(settings::companySettings(), d, table)));
    });
}

}  // namespace vyr::commerce
