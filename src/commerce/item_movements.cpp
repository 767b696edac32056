#include "commerce/item_movements.h"

#include "accounting/company_tables.h"
#include "commerce/clstock.h"
#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/traduce.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/marcaposicion.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

constexpr int kOrdenFecha = 3;

int headerTable(const std::string& kind) {
    if (kind == "E") return data::kAlbaranesEmitidos;
    if (kind == "R") return data::kAlbaranesRecibidos;
    if (kind == "T" || kind == "%") return data::kInventario;
    return 0;
}

std::string trimmed(std::string_view s) { return std::string(runtime::alltrim(s)); }

}  // namespace

ItemMovements::ItemMovements()
    : lines_(accounting::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes)),
      order_(lines_.INDEXORD()) {
    lines_.SETORDER(kOrdenFecha);
    const int item = lines_.FIELDPOS("ARTICULO");
    lines_.SETFILTER([item](dbf::DBSERVER& t) { return t.FIELDGET(item).asNumber() > 0; },
                     "ARTICULO>0");
    lines_.GOTOP();
}

ItemMovements::~ItemMovements() {
    lines_.CLEARFILTER();
    lines_.SETORDER(order_);
}

std::string ItemMovements::ALBARAN(double number, const std::string& kind, const std::string& key) {
    const int table = headerTable(kind);
    if (table == 0) return {};
    if (key == "ALBARAN") return NUMEROALB(number, table);
    const bool customer = key == "CLIENTE" || (key == "CLIPROV" && kind == "E");
    const bool supplier = key == "PROVEEDOR" || (key == "CLIPROV" && kind == "R");
    if ((customer && kind == "E") || (supplier && kind == "R")) return AGENTEALB(number, table);
    return {};
}

double ItemMovements::NAGENTE(const std::string& key) {
    const std::string kind = lines_.TALBARAN();
    const bool sale = kind == "E" && key == "CLIENTE";
    const bool purchase = kind == "R" && key == "PROVEEDOR";
    if (!sale && !purchase) return 0;
    data::JSERVER* header = data::OSERVIDORES()->N(headerTable(kind));
    data::MARCAPOSICION position(header);
    header->SETORDER(1);
    const double party = header->SEEK(runtime::Value(lines_.ALBARAN()))
                             ? header->FIELDGET(sale ? "CLIENTE" : "PROVEEDOR").asNumber()
                             : 0;
    position.RECUPERA();
    return party;
}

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
    if (key == "CODIGO" || key == "EAN13" || key == "FAMILIA") {
        data::FARTICULOS& items = itemTable();
        data::MARCAPOSICION position(&items);
        items.SETORDER(1);
        std::string value;
        if (items.SEEK(runtime::Value(lines_.ARTICULO()))) {
            value = key == "CODIGO"  ? trimmed(items.CODIGO())
                    : key == "EAN13" ? trimmed(items.EAN13())
                                     : families_.TEXTOUNA(static_cast<int>(items.FAMILIA()));
        }
        position.RECUPERA();
        return value;
    }
    if (key == "CANTIDAD") return PONDECQ(lines_.CANTIDAD());
    if (key == "PRECIO") return PONDECP(lines_.PRECIO());
    if (key == "PXQ") return common::PNUMERO(lines_.PRECIO() * lines_.CANTIDAD());
    if (key == "DCTO1" || key == "DCTO2" || key == "DCTO3")
        return common::CPNUMERO(lines_.FIELDGET(key), 0, 2);
    if (key == "ALMACEN") return warehouseName(lines_.ALMACEN());
    return {};
}

}  // namespace vyr::commerce
