/*
 * Turns the current line of the shared delivery note lines table into the texts, numbers and
 * filter values of a movements list. The constructor puts that table in date order with an item
 * filter, and the destructor undoes both, so other users of the table meet this state while an
 * object lives. COLUMNA gives the screen texts, IMPFUNCION the printed values (through COLUMNA
 * except for the gross amount) and FILTRODAME the values a record filter compares. What a line
 * does not hold itself is looked up in the document or item tables.
 */
#include "commerce/item_movements.h"

#include "commerce/clstock.h"
#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "commerce/report_columns.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/marcaposicion.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

// The line's kind decides which table holds its document. Both inventory kinds, "T" and "%", share
// one, and 0 tells ALBARAN that there is no document to ask.
int headerTable(const std::string& kind) {
    if (kind == "E") return data::kAlbaranesEmitidos;
    if (kind == "R") return data::kAlbaranesRecibidos;
    if (kind == "T" || kind == "%") return data::kInventario;
    return 0;
}

std::string trimmed(std::string_view s) { return std::string(runtime::alltrim(s)); }

}  // namespace

ItemMovements::ItemMovements()
    : lines_(data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes)),
      order_(lines_.INDEXORD()) {
    lines_.SETORDER(data::orders::apuntes_albaranes::kFecha);
    onlyItemLines();
    lines_.GOTOP();
}

// The field position is looked up once and captured by value, so the test costs one field read for
// each record. It does not move the table: a caller that needs a visible current record has to
// position it, as the constructor does.
void ItemMovements::onlyItemLines() {
    const int item = lines_.FIELDPOS("ARTICULO");
    lines_.SETFILTER([item](dbf::DBSERVER& t) { return t.FIELDGET(item).asNumber() > 0; },
                     "ARTICULO>0");
}

// The table belongs to the registry and outlives this object, so the filter and order are given
// back. The current record is not restored.
ItemMovements::~ItemMovements() {
    lines_.CLEARFILTER();
    lines_.SETORDER(order_);
}

std::string ItemMovements::ALBARAN(double number, const std::string& kind, const std::string& key) {
    const int table = headerTable(kind);
    if (table == 0) return {};
    if (key == "ALBARAN") return NUMEROALB(number, table);
    // A party key answers only for its own side of trade: "CLIENTE" on a purchase gives empty
    // text, while "CLIPROV" follows the kind of the line. Inventories have no party, so all three
    // are empty for them.
    const bool customer = key == "CLIENTE" || (key == "CLIPROV" && kind == "E");
    const bool supplier = key == "PROVEEDOR" || (key == "CLIPROV" && kind == "R");
    if ((customer && kind == "E") || (supplier && kind == "R")) return AGENTEALB(number, table);
    return {};
}

// Gives the party as a number, for filtering, where ALBARAN gives it as text. "CLIPROV" is not
// accepted here.
double ItemMovements::NAGENTE(const std::string& key) {
    const std::string kind = lines_.TALBARAN();
    const bool sale = kind == "E" && key == "CLIENTE";
    const bool purchase = kind == "R" && key == "PROVEEDOR";
    // Past this point the kind is "E" or "R", so headerTable cannot answer 0.
    if (!sale && !purchase) return 0;
    data::JSERVER* header = data::OSERVIDORES()->N(headerTable(kind));
    // The header table is shared, so its place is marked before the order is changed and the seek
    // moves it.
    data::MARCAPOSICION position(header);
    header->SETORDER(data::orders::documentos::kNumero);
    // The party is read before the position is put back, as the field belongs to the record just
    // found. A document that is not found counts as party 0.
    const double party = header->SEEK(runtime::Value(lines_.ALBARAN()))
                             ? header->FIELDGET(sale ? "CLIENTE" : "PROVEEDOR").asNumber()
                             : 0;
    position.RECUPERA();
    return party;
}

// Keeps an item that is missing (nothing) apart from an item whose family is 0. COLUMNA shows
// empty text for the first, while FILTRODAME turns both into 0.
std::optional<int> ItemMovements::itemFamily() {
    data::FARTICULOS& items = itemTable();
    data::MARCAPOSICION position(&items);
    items.SETORDER(data::orders::articulos::kNumero);
    std::optional<int> family;
    if (items.SEEK(runtime::Value(lines_.ARTICULO()))) family = static_cast<int>(items.FAMILIA());
    position.RECUPERA();
    return family;
}

runtime::Value ItemMovements::FILTRODAME(const std::string& key) {
    if (key == "FAMILIA") return runtime::Value(itemFamily().value_or(0));
    if (key == "CLIENTE" || key == "PROVEEDOR") return runtime::Value(NAGENTE(key));
    return runtime::Value(0);
}

// The second value of an entry is true when the key is read as a field of the line and false when
// IMPFUNCION has to answer it. A new entry with false therefore needs a case in IMPFUNCION or
// COLUMNA, or it prints empty.
std::vector<printing::CLCOLREPORT> ItemMovements::FR_() {
    using core::TRADUCE_;
    // The widths of price and quantity grow with the company's decimals: with 3 price decimals the
    // price column is 17 wide.
    const int pd = static_cast<int>(settings::companySettings().DECPRECIOS);
    const int qd = static_cast<int>(settings::companySettings().DECCANTIDADES);
    constexpr int kRight = 1, kLeft = 2, kCentre = 3, kNever = 2, kSummable = 1;
    return {
        reportColumn({"FECHA", true, "FECHA", TRADUCE_("Fecha"), "F", 0, 10, 15.5, true, kCentre}),
        reportColumn({"TIPO", false, "TIPO", TRADUCE_("Tipo"), "C", 0, 20, 14, true, kCentre}),
        reportColumn(
            {"ALBARAN", false, "ALBARAN", TRADUCE_("Albarán"), "C", 0, 20, 14, true, kRight}),
        reportColumn({"CODIGO", false, "CODIGO", TRADUCE_("Código"), "C", 0, 20, 10, true, kRight}),
        reportColumn(
            {"TEXTO", true, "DESCRIPCION", TRADUCE_("Descripción"), "C", 0, 128, 44, true, kLeft}),
        reportColumn({"PRECIO", true, "PRECIO", TRADUCE_("Precio"), "N", pd, 14 + pd, 20, true,
                      kRight, kNever}),
        reportColumn({"CANTIDAD", true, "CANTIDAD", TRADUCE_("Cantidad"), "N", qd, 14 + qd, 20,
                      true, kRight, kSummable}),
        reportColumn({"CLIPROV", false, "CLIENTE/PROVEEDOR", TRADUCE_("Cliente/Proveedor"), "C", 0,
                      64, 44, true, kLeft}),
        reportColumn(
            {"DCTO1", true, "DESCUENTO", TRADUCE_("Dcto"), "N", 2, 6, 8, true, kRight, kNever}),
        reportColumn({"IMPORTE", true, "IMPORTE", TRADUCE_("Importe"), "N", -1, 17, 20, true,
                      kRight, kSummable, true}),
        reportColumn({"EAN13", false, "EAN13", TRADUCE_("EAN13"), "C", 0, 20, 10, false, kLeft}),
        reportColumn({"REPARTO", true, "REPARTO", TRADUCE_("Rep"), "C", 0, 1, 5, false, kCentre}),
        reportColumn({"DCTO2", true, "DESCUENTO 2", TRADUCE_("Dcto. 2"), "N", 2, 6, 8, false,
                      kRight, kNever}),
        reportColumn({"DCTO3", true, "DESCUENTO 3", TRADUCE_("Dcto. 3"), "N", 2, 6, 8, false,
                      kRight, kNever}),
        reportColumn(
            {"TEXTO2", true, "REFERENCIA", TRADUCE_("Referencia"), "C", 0, 20, 12, false, kRight}),
        reportColumn({"TEXTO3", true, "MAS INFORMACION", TRADUCE_("Mas información"), "C", 0, 64,
                      36, false, kLeft}),
        reportColumn({"GRUPO", true, "GRUPO", TRADUCE_("Grupo"), "C", 0, 3, 8, false, kLeft}),
        reportColumn({"PXQ", false, "IMPORTE BRUTO", TRADUCE_("Importe bruto"), "N", -1, 17, 20,
                      false, kRight, kSummable, true}),
        reportColumn(
            {"ALMACEN", false, "ALMACEN", TRADUCE_("Almacén"), "C", 0, 64, 58, false, kLeft}),
        reportColumn(
            {"FAMILIA", false, "FAMILIA", TRADUCE_("Familia"), "C", 0, 64, 13, false, kLeft}),
        reportColumn(
            {"CLIENTE", false, "CLIENTE", TRADUCE_("Cliente"), "C", 0, 64, 44, false, kLeft}),
        reportColumn(
            {"PROVEEDOR", false, "PROVEEDOR", TRADUCE_("Proveedor"), "C", 0, 64, 44, false, kLeft}),
    };
}

runtime::Value ItemMovements::IMPFUNCION(const std::string& key) {
    // The gross amount is a summable column, so it must stay a number; COLUMNA would answer it as
    // text. It is rounded line by line: 1.333 x 3 = 3.999 becomes 4.00 with 2 decimals.
    if (key == "PXQ") {
        const int decimals = settings::companySettings().DECIMALES;
        return runtime::Value(
            runtime::roundHalfAway(lines_.PRECIO() * lines_.CANTIDAD(), decimals));
    }
    return runtime::Value(COLUMNA(key));
}

// Plain fields of the line that need no conversion, such as the date or the description, have no
// case here and give empty text.
std::string ItemMovements::COLUMNA(const std::string& key) {
    using core::TRADUCE_;
    const std::string kind = lines_.TALBARAN();
    if (key == "TIPO") {
        if (kind == "E") return TRADUCE_("Venta");
        if (kind == "R") return TRADUCE_("Compra");
        if (kind == "T" || kind == "%") return TRADUCE_("Inventario");
        return {};
    }
    if (key == "ALBARAN" || key == "CLIENTE" || key == "PROVEEDOR" || key == "CLIPROV")
        return ALBARAN(lines_.ALBARAN(), kind, key);
    if (key == "FAMILIA") {
        const std::optional<int> family = itemFamily();
        return family ? families_.TEXTOUNA(*family) : std::string();
    }
    if (key == "CODIGO" || key == "EAN13") {
        // The item is found by its number, not its code, so the order is switched under a position
        // mark. A line whose item is gone shows empty text.
        data::FARTICULOS& items = itemTable();
        data::MARCAPOSICION position(&items);
        items.SETORDER(data::orders::articulos::kNumero);
        std::string value;
        if (items.SEEK(runtime::Value(lines_.ARTICULO())))
            value = trimmed(key == "CODIGO" ? items.CODIGO() : items.EAN13());
        position.RECUPERA();
        return value;
    }
    if (key == "CANTIDAD") return PONDECQ(lines_.CANTIDAD());
    if (key == "PRECIO") return PONDECP(lines_.PRECIO());
    if (key == "PXQ") return common::PNUMERO(lines_.PRECIO() * lines_.CANTIDAD());
    // The key doubles as the field's name, so the three discounts share one read.
    if (key == "DCTO1" || key == "DCTO2" || key == "DCTO3")
        return common::CPNUMERO(lines_.FIELDGET(key), 0, 2);
    if (key == "ALMACEN") return warehouseName(lines_.ALMACEN());
    return {};
}

}  // namespace vyr::commerce
