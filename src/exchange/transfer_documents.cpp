// The transfer of commercial documents: delivery notes, quotes, orders and
// inventories, with their lines and the items those use.

#include "common/record_numbering.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/trasvase.h"
#include "runtime/numbers.h"

namespace vyr::exchange {

using runtime::Value;
using namespace data;

namespace {

int lineTableOf(const std::string& kind) {
    return kind == "P" || kind == "C" || kind == "F" ? kApuntesPresupuestos : kApuntesAlbaranes;
}

int lineTableOfDocuments(int table) {
    return table == kPresupuestos || table == kPedidosProveedores || table == kPedidosClientes
               ? kApuntesPresupuestos
               : kApuntesAlbaranes;
}

bool salesKind(const std::string& kind) { return kind == "E" || kind == "P" || kind == "F"; }

bool inventoryKind(const std::string& kind) { return kind == "T" || kind == "%"; }

// The party field of a document table: customers' for sales documents,
// suppliers' for purchases, none for inventories.
const char* partyField(int table) {
    switch (table) {
        case kAlbaranesEmitidos:
        case kPresupuestos:
        case kPedidosClientes:
            return "CLIENTE";
        case kAlbaranesRecibidos:
        case kPedidosProveedores:
            return "PROVEEDOR";
        default:
            return nullptr;
    }
}

// The line kind of a document table ("" for inventories, whose lines take
// the inventory's own kind).
std::string lineKindOf(int table) {
    switch (table) {
        case kAlbaranesEmitidos:
            return "E";
        case kAlbaranesRecibidos:
            return "R";
        case kPresupuestos:
            return "P";
        case kPedidosProveedores:
            return "C";
        case kPedidosClientes:
            return "F";
        default:
            return {};
    }
}

}  // namespace

void TRASVASE::exportDocument() {
    const int table = static_cast<int>(NTABLA);
    const TransferRow document = TransferRow::of(T(table));
    F(table).append(document);
    // The invoice of a note and the order it came from travel beside it, and
    // the notes made from an order beside the order; so do the quotes and
    // orders a document's links name, and the documents made from it.
    exportLinkedDocuments(table, document);
    exportLinkingDocuments(table, document.number("NUMERO"));
    exportLinkRows(table, document.number("NUMERO"));
    if (const char* party = partyField(table))
        exportPartyNumbered(
            table == kAlbaranesRecibidos || table == kPedidosProveedores ? kProveedores : kClientes,
            document.number(party));
    const std::string kind = table == kInventario ? document.text("TIPO") : lineKindOf(table);
    EXPORTAAPUNTES(kind, document.number("NUMERO"));
}

void TRASVASE::EXPORTAAPUNTES(const std::string& kind, double number) {
    const int table = lineTableOf(kind);
    JSERVER& lines = T(table);
    lines.SETORDER(data::orders::apuntes_documento::kAlbaran);
    JSERVER& items = T(kArticulos);
    for (bool more = lines.SEEK(Value(kind + runtime::str(number, 8, 0))); more && !lines.EOF_();
         more = lines.SKIP()) {
        const TransferRow line = TransferRow::of(lines);
        if (line.text("TALBARAN") != kind || line.number("ALBARAN") != number) break;
        if (line.number("ARTICULO") > 0 && items.SEEK(line["ARTICULO"])) EXPORTAUNARTICULO();
        if (!inventoryKind(kind)) {
            EXPORTAUNIVA(salesKind(kind) ? "R" : "S", line.number("TIVA"));
            EXPORTAUNAOPERACION(salesKind(kind) ? "E" : "R", line.number("TIPOOP"));
            EXPORTAUNACUENTA(line.text("CUENTA"));
        }
        F(table).append(line);
    }
}

int TRASVASE::importDocumentStep(const std::string& text) {
    const int table = static_cast<int>(NTABLA);
    RowImport rows{.table = table, .text = text, .numbered = "NUMERO"};
    const char* party = partyField(table);
    if (party)
        rows.reKeyings.push_back(
            {party, table == kAlbaranesRecibidos || table == kPedidosProveedores ? kProveedores
                                                                                 : kClientes});
    return importRows(rows, [&](TransferRow& document) {
        reKeyLinks(document);
        if (party && LCONVERTIR && document.hasField("IMPORTE"))
            document.set("IMPORTE", Value(IMPORTACONVIERTE(document.number("IMPORTE"))));
    });
}

int TRASVASE::IMPORTASOLOAPUNTES(int documents) {
    const int table = lineTableOfDocuments(documents);
    // Prices and amounts of the other currency would be off by the rate.
    return importRows(
        {.table = table,
         .text = core::TRADUCE_("Importando apuntes"),
         .reKeyings = {{"ALBARAN", documents}, {"ARTICULO", kArticulos, true}},
         .amounts = {"PRECIO", "IMPORTE", "PVENTAIVA"}},
        [&](TransferRow& line) {
            const std::string kind = line.text("TALBARAN");
            if (!inventoryKind(kind)) {
                if (line.number("TIVA") > 0)
                    line.set("TIVA", Value(reKeyKind(kTiposIva, salesKind(kind) ? "R" : "S",
                                                     line.number("TIVA"))));
                if (line.number("TIPOOP") > 0)
                    line.set("TIPOOP", Value(reKeyKind(kTiposOperacion, salesKind(kind) ? "E" : "R",
                                                       line.number("TIPOOP"))));
            }
        });
}

int TRASVASE::importDocuments() {
    const int table = static_cast<int>(NTABLA);
    IMPORTACUENTAS();
    IMPORTASOLOIVA();
    IMPORTASOLOOPERACIONES();
    if (table != kAlbaranesRecibidos && table != kInventario) IMPORTASOLOCLIENTES();
    IMPORTASOLOPROVEEDORES();
    const std::vector<FamilyMapEntry> map = IMPORTASOLOFAMILIAS();
    IMPORTASOLOARTICULOS(map);
    IMPORTASOLOARTICULOSC();
    std::string text;
    switch (table) {
        case kAlbaranesEmitidos:
            text = core::TRADUCE_("Importando nuevos Albaranes Emitidos");
            break;
        case kAlbaranesRecibidos:
            text = core::TRADUCE_("Importando nuevos Albaranes Recibidos");
            break;
        case kPresupuestos:
            text = core::TRADUCE_("Importando nuevos Presupuestos");
            break;
        case kPedidosProveedores:
            text = core::TRADUCE_("Importando nuevos pedidos a proveedores");
            break;
        case kPedidosClientes:
            text = core::TRADUCE_("Importando nuevos Pedidos de clientes");
            break;
        default:
            text = core::TRADUCE_("Importando nuevos Inventarios");
            break;
    }
    findLinkedDocuments();
    const int count = importDocumentStep(text);
    IMPORTASOLOAPUNTES(table);
    linkWaitingDocuments();
    importLinkRows();
    return count;
}

}  // namespace vyr::exchange
