#pragma once

#include <array>
#include <string>

#include "data/table_numbers.h"
#include "data/table_orders.h"

namespace vyr::parties {

// One table searched for uses of a party before it is deleted: the table,
// its order by party (each table's own: the invoices' by the party's
// number, the documents' by the number in five characters and the date,
// the items' by the supplier in five characters and the name), whether
// the key sought is the party's number (else the number right-aligned in
// five characters, as those compound keys begin) and whether only the
// deletion of every active party searches it.
struct PartyUseCheck {
    int table;
    int order;
    bool numberKey;
    bool deleteAllOnly;
};

// What tells the customers' side of the party windows from the suppliers'
// side: the letters, tables and texts in which the two twins differ. Texts
// are source literals, translated (TRADUCE_) where they are shown.
struct PartySide {
    bool customer = true;
    char kind = 'C';                       // party kind of contacts, references, receipts
    char invoiceKind = 'E';                // operation-type kind of its invoices
    char vatKind = 'R';                    // VAT-type kind of its invoices
    int table = 2;                         // registry number of its table
    int printJob = 2;                      // print job of the standard column set
    int invoicesTable = 4;                 // issued or received invoices
    const char* invoiceParty = "CLIENTE";  // party field of the invoices
    // Tables searched before a deletion, in this order: the invoices, the
    // delivery notes, the quotes (customers) or the items (suppliers), and,
    // deleting every active party only, the orders.
    std::array<PartyUseCheck, 4> useChecks{{
        {data::kEmitidas, data::orders::facturas::kTercero, true, false},
        {data::kAlbaranesEmitidos, data::orders::documentos_tercero::kTercero, false, false},
        {data::kPresupuestos, data::orders::documentos_tercero::kTercero, false, false},
        {data::kPedidosClientes, data::orders::documentos_tercero::kTercero, false, true},
    }};
    // "Clientes" / "Proveedores" (new-record menu), "clientes" /
    // "Proveedores" (title of the transfer between companies).
    const char* plural = "Clientes";
    const char* transferTitle = "clientes";
    const char* listTitle = "Listado de Clientes";
    const char* deleteQuestion = "¿ Borramos este cliente ?";
    const char* inUse = "Este cliente tiene facturas/albaranes/presupuestos y no se puede borrar";
    const char* deleteAllQuestion = "¿ Seguro que quieres borrar todos los clientes activos ?";
    const char* deleteAllProcess = "borrado de clientes activos";
    const char* noneToDelete = "No hay ningún cliente que se pueda borrar";
    const char* toDelete = "Se van a borrar %1 clientes";
    const char* blocked =
        "No se pueden borrar %1 clientes, ya que tienen facturas/albaranes/presupuestos";
    const char* collectionThrough = "Cobro a través de";
    const char* immediate = "Cobro inmediato en facturas nuevas";
    const char* newParty = "Nuevo cliente";
    const char* editParty = "Modificación de un cliente";
    const char* newOccasional = "Nuevo cliente ocasional";
    const char* editorHelp = "ClientesEdita";
    int editorWindow = 2;
    const char* formatKey = "CL";
    const char* defaultPrefix = "430";  // account prefix without a default type
};

const PartySide& customerSide();
const PartySide& supplierSide();
// The side of kind "C" (customers) or any other kind (suppliers).
const PartySide& partySide(char kind);

}  // namespace vyr::parties
