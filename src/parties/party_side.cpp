/*
 * Builds the two constant descriptions that let the same list code serve customers and suppliers.
 * Each is made on first use and shared by reference from then on, and partySide picks one by
 * letter.
 */
#include "parties/party_side.h"

namespace vyr::parties {

const PartySide& customerSide() {
    static const PartySide side;
    return side;
}

const PartySide& supplierSide() {
    // Starts from the customer values that PartySide has as defaults and overwrites them. A field
    // added to PartySide must be set here too, or suppliers silently get the customers' value.
    static const PartySide side = [] {
        PartySide s;
        s.customer = false;
        s.kind = 'P';
        s.invoiceKind = 'R';
        s.vatKind = 'S';
        s.table = 13;
        s.printJob = 13;
        s.invoicesTable = 14;
        s.invoiceParty = "PROVEEDOR";
        // For supplier 42 the invoices are searched with the number 42, the other tables with "
        // 42". partyInUse skips the last row unless told to count orders.
        s.useChecks = {{
            {data::kRecibidas, data::orders::facturas::kTercero, true, false},
            {data::kAlbaranesRecibidos, data::orders::documentos_tercero::kTercero, false, false},
            {data::kArticulos, data::orders::articulos::kProveedor, false, false},
            {data::kPedidosProveedores, data::orders::documentos_tercero::kTercero, false, true},
        }};
        s.plural = "Proveedores";
        s.transferTitle = "Proveedores";
        s.listTitle = "Listado de Proveedores";
        s.deleteQuestion = "¿ Borramos este proveedor ?";
        s.inUse = "Este proveedor tiene facturas/albaranes/artículos y no se puede borrar";
        s.deleteAllQuestion = "¿ Seguro que quieres borrar todos los proveedores activos ?";
        s.deleteAllProcess = "borrado de proveedores activos";
        s.noneToDelete = "No hay ningún proveedor que se pueda borrar";
        // BORRATODOSPARTES puts the count in place of %1, here and in the blocked text.
        s.toDelete = "Se van a borrar %1 proveedores";
        s.blocked =
            "No se pueden borrar %1 proveedores, ya que tienen facturas/albaranes/artículos";
        s.collectionThrough = "Pago a través de";
        s.immediate = "Pago inmediato en facturas nuevas";
        s.newParty = "Nuevo proveedor";
        s.editParty = "Modificación de un proveedor";
        s.newOccasional = "Nuevo proveedor ocasional";
        s.editorHelp = "ProveedoresEdita";
        s.editorWindow = 13;
        s.formatKey = "PR";
        s.defaultPrefix = "400";
        return s;
    }();
    return side;
}

// The test is case-sensitive: 'c' gives the suppliers.
const PartySide& partySide(char kind) { return kind == 'C' ? customerSide() : supplierSide(); }

}  // namespace vyr::parties
