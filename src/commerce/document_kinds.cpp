/*
 * Holds one constant row per kind of document and answers lookups by letter from it. documentKind
 * is the throwing form of findDocumentKind, and the two caption functions go through it, so an
 * unknown letter raises an exception there instead of giving a partial caption.
 */
#include "commerce/document_kinds.h"

#include <array>
#include <stdexcept>

#include "core/traduce.h"
#include "data/table_numbers.h"

namespace vyr::commerce {

namespace {

const std::array<DocumentKind, 5>& kinds() {
    // Built on the first call and kept until the program ends, so the pointers and references
    // handed out stay valid and callers may keep them.
    static const std::array<DocumentKind, 5> kKinds{{
        {'E', data::kAlbaranesEmitidos, data::kApuntesAlbaranes, true, "CLIENTE", "albarán",
         "VENTAS", "ALB", "AlbEmiEdita", "Edición de Albaranes", "Elija un Albarán", "AlbEmi",
         "ALBEMITIDOS", "Grabado el albarán %1, cliente %2"},
        {'R', data::kAlbaranesRecibidos, data::kApuntesAlbaranes, false, "PROVEEDOR", "albarán",
         "COMPRAS", "ALBREC", "AlbRecEdita", "Edición de Albaranes", "Elija un Albarán", "AlbRec",
         "ALBRECIBIDOS", "Grabado el albarán %1, proveedor %2"},
        {'P', data::kPresupuestos, data::kApuntesPresupuestos, true, "CLIENTE", "Presupuesto",
         "VENTAS", "PRE", "PresupEdita", "Edición de Presupuestos", "Elija un Presupuesto",
         "Presupuestos", "PRESUPUESTOS", "Grabado el presupuesto %1, cliente %2"},
        {'C', data::kPedidosProveedores, data::kApuntesPresupuestos, false, "PROVEEDOR",
         "pedido a un proveedor", "COMPRAS", "PEDPROV", "AlbPedEdita", "Edición de Pedidos",
         "Elija un Pedido", "AlbPed", "PEDIDOS", "Grabado el pedido %1, proveedor %2"},
        {'F', data::kPedidosClientes, data::kApuntesPresupuestos, true, "CLIENTE",
         "pedido de un cliente", "VENTAS", "PEDCLI", "AlbPedEdita", "Edición de Pedidos",
         "Elija un Pedido", "AlbPed", "PEDIDOSE", "Grabado el pedido %1, cliente %2"},
    }};
    return kKinds;
}

}  // namespace

const DocumentKind* findDocumentKind(const std::string& kind) {
    // The length test comes first so that kind[0] exists, and so that a longer text such as "EX"
    // is not taken for "E".
    if (kind.size() != 1) return nullptr;
    for (const DocumentKind& k : kinds())
        if (k.letter == kind[0]) return &k;
    return nullptr;
}

const DocumentKind& documentKind(const std::string& kind) {
    const DocumentKind* found = findDocumentKind(kind);
    if (!found) throw std::invalid_argument("no commercial document kind '" + kind + "'");
    return *found;
}

// Compares the text without a lookup, so an unknown kind gives false rather than an exception.
bool isDeliveryNote(const std::string& kind) { return kind == "E" || kind == "R"; }

std::string documentEditorCaption(const std::string& kind, bool isNew) {
    using core::TRADUCE_;
    const DocumentKind& k = documentKind(kind);
    // The quote and order rows have a side too, but it is left out here. Before translation, a new
    // "E" reads "VENTAS : Nuevo albarán" and a new "P" reads "Nuevo Presupuesto".
    std::string caption = isDeliveryNote(kind) ? TRADUCE_(k.side) + " : " : std::string();
    return caption + TRADUCE_(isNew ? "Nuevo" : "Edición de un") + " " + TRADUCE_(k.noun);
}

std::string documentListCaption(const std::string& kind, bool choosing) {
    using core::TRADUCE_;
    const DocumentKind& k = documentKind(kind);
    // Unlike the editor's caption, the side is put first for all kinds: choosing a "P" gives
    // "VENTAS : Elija un Presupuesto" before translation.
    return TRADUCE_(k.side) + " : " + TRADUCE_(choosing ? k.chooseCaption : k.listCaption);
}

}  // namespace vyr::commerce
