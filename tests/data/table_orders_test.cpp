/*
 * Ties the order numbers that the program uses by name to the tags those numbers open in the table
 * layouts. Each row pairs a class and a named constant with a tag written out by hand, and tagAt
 * looks up what the layout really holds at that number. The list in tableOrders() is checked both
 * ways: each name must open its tag, and each tag of a company table must have a name. A second
 * list covers names shared by several tables. Only layout data is read and no table is opened, so
 * the tests need no files.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/table_classes.h"
#include "data/table_orders.h"

namespace vyr::data {
namespace {

// A name of an order: the class of the table it is used on, the number the
// name gives and the tag that number opens in the table's layout.
struct NamedOrder {
    // Links the row to a layout. The names of the constants' namespaces do not give the class:
    // orders::exapun, for instance, belongs to FEXAPUNTES.
    const char* className;
    // Counted from 1 in the sequence of the layout's orders, so it changes its meaning when an
    // order is inserted before it.
    int number;
    // Written out here and not taken from the layout, since a value read from there would agree
    // with any change made to it.
    const char* tag;
};

// The tag at `number` in the layout of `className`, "" when there is none.
std::string tagAt(const std::string& className, int number) {
    // The result is a null pointer for a class without a layout, so it is tested before its orders
    // are touched.
    const TableLayout* layout = findTableLayout(className);
    // An unknown class, a number below 1 and a number past the last order all give an empty text.
    // No row expects that, so a bad row fails its comparison with a message and does not stop the
    // whole run by reading outside the vector.
    if (!layout || number < 1 || number > static_cast<int>(layout->orders.size())) return {};
    // Order numbers start at 1 and the vector at 0, so number 1 reads orders[0]. The check above
    // has already ruled out 0, which would otherwise wrap to a huge index in the cast.
    return layout->orders[static_cast<std::size_t>(number - 1)].tag;
}

// One row for each name, built on the first call and then shared by the tests that use it. A new
// order in a company table needs three things in step: the layout, the constant and a row here.
// Without the row EveryTagOfATableIsNamed fails, and with a wrong number EachNameOpensItsTag does.
// The sequence of the rows does not matter, because one test looks at each row alone and the other
// gathers the numbers by class.
const std::vector<NamedOrder>& tableOrders() {
    static const std::vector<NamedOrder> kOrders = {
        {"FBANCOS", orders::bancos::kNumero, "NUMERO"},
        {"FBANCOS", orders::bancos::kNombre, "NOMBRE"},
        {"FCLIENTES", orders::clientes::kNumero, "NUMERO"},
        {"FCLIENTES", orders::clientes::kNombre, "NOMBRE"},
        {"FCLIENTES", orders::clientes::kComercial, "COMERCIAL"},
        {"FCLIENTES", orders::clientes::kBruto, "BRUTO"},
        {"FCLIENTES", orders::clientes::kCuenta, "CUENTA"},
        {"FCUENTAS", orders::cuentas::kCuenta, "CUENTA"},
        {"FCUENTAS", orders::cuentas::kTexto, "TEXTO"},
        {"FEMITIDAS", orders::emitidas::kNumero, "NUMERO"},
        {"FEMITIDAS", orders::emitidas::kCnumero, "CNUMERO"},
        {"FEMITIDAS", orders::emitidas::kCliente, "CLIENTE"},
        {"FEMITIDAS", orders::emitidas::kFecha, "FECHA"},
        {"FEXAPUNTES", orders::exapun::kNumero, "NUMERO"},
        {"FEXAPUNTES", orders::exapun::kExtra, "EXTRA"},
        {"FEXPLANTILLAS", orders::plantillas_extra::kTexto, "TEXTO"},
        {"FEXTRAS", orders::extras::kNumero, "NUMERO"},
        {"FEXTRAS", orders::extras::kCnumero, "CNUMERO"},
        {"FEXTRAS", orders::extras::kFecha, "FECHA"},
        {"FIVA", orders::tipos_iva::kNumero, "NUMERO"},
        {"FIVA", orders::tipos_iva::kTexto, "TEXTO"},
        {"FMOVBANCOS", orders::mov_bancos::kNumero, "NUMERO"},
        {"FMOVBANCOS", orders::mov_bancos::kCnumero, "CNUMERO"},
        {"FMOVBANCOS", orders::mov_bancos::kFecha, "FECHA"},
        {"FOPERACIONES", orders::tipos_operacion::kNumero, "NUMERO"},
        {"FOPERACIONES", orders::tipos_operacion::kTexto, "TEXTO"},
        {"FPAGOS", orders::pagos::kNumero, "NUMERO"},
        {"FPAGOS", orders::pagos::kVto, "VTO"},
        {"FPROVEEDORES", orders::proveedores::kNumero, "NUMERO"},
        {"FPROVEEDORES", orders::proveedores::kNombre, "NOMBRE"},
        {"FPROVEEDORES", orders::proveedores::kComercial, "COMERCIAL"},
        {"FPROVEEDORES", orders::proveedores::kBruto, "BRUTO"},
        {"FPROVEEDORES", orders::proveedores::kCuenta, "CUENTA"},
        {"FRECIBIDAS", orders::recibidas::kNumero, "NUMERO"},
        {"FRECIBIDAS", orders::recibidas::kCnumero, "CNUMERO"},
        {"FRECIBIDAS", orders::recibidas::kProveedor, "PROVEEDOR"},
        {"FRECIBIDAS", orders::recibidas::kFecha, "FECHA"},
        {"FRECIBIDAS", orders::recibidas::kRepetida, "REPETIDA"},
        {"FREFERENCIAS", orders::tipos_referencia::kNumero, "NUMERO"},
        {"FREFERENCIAS", orders::tipos_referencia::kTexto, "TEXTO"},
        {"FREFAPUNTES", orders::referencias_asignadas::kNumero, "NUMERO"},
        {"FREFAPUNTES", orders::referencias_asignadas::kTpnumero, "TPNUMERO"},
        {"FVENCIMIENTOS", orders::vencimientos::kNumero, "NUMERO"},
        {"FVENCIMIENTOS", orders::vencimientos::kTipo, "TIPO"},
        {"FVENCIMIENTOS", orders::vencimientos::kPendiente, "PENDIENTE"},
        {"FVENCIMIENTOS", orders::vencimientos::kFecha, "FECHA"},
        {"FERIVA", orders::lineas_iva::kFactura, "FACTURA"},
        {"FDIARIO", orders::diario::kFecha, "FECHA"},
        {"FDIARIO", orders::diario::kNumero, "NUMERO"},
        {"FDIARIO", orders::diario::kCuenta, "CUENTA"},
        {"FDIARIO", orders::diario::kTpasiento, "TPASIENTO"},
        {"FDIARIO", orders::diario::kAsiento, "ASIENTO"},
        {"FDIARIOTXT", orders::diario_txt::kNumero, "NUMERO"},
        {"FINFORMES", orders::informes::kNumero, "NUMERO"},
        {"FINFORMES", orders::informes::kNombre, "NOMBRE"},
        {"FINFAPUN", orders::apuntes_informes::kInforme, "INFORME"},
        {"FFORMHOJA", orders::formatos_hoja::kNumero, "NUMERO"},
        {"FFORMHOJA", orders::formatos_hoja::kTexto, "TEXTO"},
        {"FTIPOVTOS", orders::tipos_vencimiento::kNumero, "NUMERO"},
        {"FLBI", orders::bienes_inversion::kNombre, "NOMBRE"},
        {"FLBI", orders::bienes_inversion::kFecha, "FECHA"},
        {"FLBI", orders::bienes_inversion::kCuenta, "CUENTA"},
        {"FAJUSTES", orders::ajustes::kNumero, "NUMERO"},
        {"FARTICULOS", orders::articulos::kNumero, "NUMERO"},
        {"FARTICULOS", orders::articulos::kNombre, "NOMBRE"},
        {"FARTICULOS", orders::articulos::kProveedor, "PROVEEDOR"},
        {"FARTICULOS", orders::articulos::kCodigo, "CODIGO"},
        {"FARTICULOS", orders::articulos::kEan13, "EAN13"},
        {"FARTICULOS", orders::articulos::kFamilia, "FAMILIA"},
        {"FARTICULOSC", orders::caracteristicas_articulos::kArticulo, "ARTICULO"},
        {"FALBEMI", orders::albaranes_emitidos::kNumero, "NUMERO"},
        {"FALBEMI", orders::albaranes_emitidos::kCnumero, "CNUMERO"},
        {"FALBEMI", orders::albaranes_emitidos::kCliente, "CLIENTE"},
        {"FALBEMI", orders::albaranes_emitidos::kFecha, "FECHA"},
        {"FALBEMI", orders::albaranes_emitidos::kFactura, "FACTURA"},
        {"FALBREC", orders::albaranes_recibidos::kNumero, "NUMERO"},
        {"FALBREC", orders::albaranes_recibidos::kCnumero, "CNUMERO"},
        {"FALBREC", orders::albaranes_recibidos::kProveedor, "PROVEEDOR"},
        {"FALBREC", orders::albaranes_recibidos::kFecha, "FECHA"},
        {"FALBREC", orders::albaranes_recibidos::kFactura, "FACTURA"},
        {"FALBREC", orders::albaranes_recibidos::kRepetida, "REPETIDA"},
        {"FALBREP", orders::reparto_albaranes::kAlbaran, "ALBARAN"},
        {"FALBREP", orders::reparto_albaranes::kFactura, "FACTURA"},
        {"FALBPED", orders::pedidos_proveedores::kNumero, "NUMERO"},
        {"FALBPED", orders::pedidos_proveedores::kCnumero, "CNUMERO"},
        {"FALBPED", orders::pedidos_proveedores::kProveedor, "PROVEEDOR"},
        {"FALBPED", orders::pedidos_proveedores::kFecha, "FECHA"},
        {"FALBPRE", orders::presupuestos::kNumero, "NUMERO"},
        {"FALBPRE", orders::presupuestos::kCnumero, "CNUMERO"},
        {"FALBPRE", orders::presupuestos::kCliente, "CLIENTE"},
        {"FALBPRE", orders::presupuestos::kFecha, "FECHA"},
        {"FALBINV", orders::inventario::kNumero, "NUMERO"},
        {"FALBINV", orders::inventario::kCnumero, "CNUMERO"},
        {"FALBINV", orders::inventario::kFecha, "FECHA"},
        {"FAPUNTES", orders::apuntes_albaranes::kAlbaran, "ALBARAN"},
        {"FAPUNTES", orders::apuntes_albaranes::kArticulo, "ARTICULO"},
        {"FAPUNTES", orders::apuntes_albaranes::kFecha, "FECHA"},
        {"FAPUNTESPRE", orders::apuntes_presupuestos::kAlbaran, "ALBARAN"},
        {"FAPUNTESPRE", orders::apuntes_presupuestos::kArticulo, "ARTICULO"},
        {"FAPUNTESPRE", orders::apuntes_presupuestos::kFecha, "FECHA"},
        {"FFAMILIAS", orders::familias::kNumero, "NUMERO"},
        {"FFAMILIASC", orders::caracteristicas_familias::kFamilia, "FAMILIA"},
        {"FETIDAT", orders::datos_informacion::kTnumero, "TNUMERO"},
        {"FRECIBOS", orders::recibos::kAgente, "AGENTE"},
        {"FFOTOS", orders::fotos::kNumero, "NUMERO"},
        {"FANALITICA", orders::analitica::kTnumero, "TNUMERO"},
        {"FALBPEDE", orders::pedidos_clientes::kNumero, "NUMERO"},
        {"FALBPEDE", orders::pedidos_clientes::kCnumero, "CNUMERO"},
        {"FALBPEDE", orders::pedidos_clientes::kCliente, "CLIENTE"},
        {"FALBPEDE", orders::pedidos_clientes::kFecha, "FECHA"},
    };
    // The list is static, so the reference stays valid after the call and callers need no copy.
    return kOrders;
}

// A name opens the tag it is named after: a layout whose orders move
// without the names following them fails here, naming the table and tag.
TEST(TableOrders, EachNameOpensItsTag) {
    // Uses EXPECT, so one run reports all the rows that no longer fit. Suppose a tag were put in
    // front of the others in FCLIENTES while the constants stayed: each number would then open the
    // tag that used to stand one place before it, and the rows of that class would fail together.
    // tagAt returns a std::string, so the comparison is of the texts and not of pointers.
    for (const NamedOrder& o : tableOrders())
        EXPECT_EQ(tagAt(o.className, o.number), o.tag) << o.className << " order " << o.number;
}

// Every tag of a company table has its name: a tag added to a layout
// without one is found here.
TEST(TableOrders, EveryTagOfATableIsNamed) {
    // Collects, for each class, the numbers that have a name. It is a set, so two names for the
    // same number count once and do not upset the comparison below.
    std::map<std::string, std::set<int>> named;
    for (const NamedOrder& o : tableOrders()) named[o.className].insert(o.number);
    for (const TableLayout* layout : tableLayouts()) {
        // Tables of the shared folder and of the format scope are left out: a tag without a name
        // in one of those is not reported here. Rows given for them are still checked by
        // EachNameOpensItsTag.
        if (layout->folder != TableFolder::Company) continue;
        std::set<int> all;
        // Builds the full range from 1 to the number of orders; a layout with three orders gives
        // {1, 2, 3}, and one without orders gives an empty set.
        for (int n = 1; n <= static_cast<int>(layout->orders.size()); ++n) all.insert(n);
        // The sets must be equal, which finds faults on both sides: a number missing from named is
        // a tag without a name, and a number too many is a name past the last order. For a class
        // that has no rows, the [] operator creates an empty set, so a table without orders passes
        // and a table with orders fails.
        EXPECT_EQ(named[layout->className], all) << layout->className;
    }
}

// The names of a family hold for each of its tables, whose tags may be
// named apart (the party of an invoice is CLIENTE or PROVEEDOR).
TEST(TableOrders, FamilyNamesHoldForEachMember) {
    // Each constant appears once for each table of its family, because code that works on any of
    // them uses the one number for all. What has to agree is the position, not the tag:
    // orders::facturas::kTercero is a single number that must open CLIENTE in FEMITIDAS and
    // PROVEEDOR in FRECIBIDAS. A family holds just the orders its members have in common. FALBINV,
    // which has no order by customer or supplier, is thus listed under documentos but not under
    // documentos_tercero, and FEMITIDAS has no REPETIDA, so facturas has no name for it.
    const std::vector<NamedOrder> cases = {
        {"FCLIENTES", orders::terceros::kNumero, "NUMERO"},
        {"FPROVEEDORES", orders::terceros::kNumero, "NUMERO"},
        {"FCLIENTES", orders::terceros::kNombre, "NOMBRE"},
        {"FPROVEEDORES", orders::terceros::kNombre, "NOMBRE"},
        {"FCLIENTES", orders::terceros::kComercial, "COMERCIAL"},
        {"FPROVEEDORES", orders::terceros::kComercial, "COMERCIAL"},
        {"FCLIENTES", orders::terceros::kBruto, "BRUTO"},
        {"FPROVEEDORES", orders::terceros::kBruto, "BRUTO"},
        {"FCLIENTES", orders::terceros::kCuenta, "CUENTA"},
        {"FPROVEEDORES", orders::terceros::kCuenta, "CUENTA"},
        {"FEMITIDAS", orders::facturas::kNumero, "NUMERO"},
        {"FRECIBIDAS", orders::facturas::kNumero, "NUMERO"},
        {"FEMITIDAS", orders::facturas::kCnumero, "CNUMERO"},
        {"FRECIBIDAS", orders::facturas::kCnumero, "CNUMERO"},
        {"FEMITIDAS", orders::facturas::kTercero, "CLIENTE"},
        {"FRECIBIDAS", orders::facturas::kTercero, "PROVEEDOR"},
        {"FEMITIDAS", orders::facturas::kFecha, "FECHA"},
        {"FRECIBIDAS", orders::facturas::kFecha, "FECHA"},
        {"FEMITIDAS", orders::documentos_diario::kNumero, "NUMERO"},
        {"FRECIBIDAS", orders::documentos_diario::kNumero, "NUMERO"},
        {"FEXTRAS", orders::documentos_diario::kNumero, "NUMERO"},
        {"FMOVBANCOS", orders::documentos_diario::kNumero, "NUMERO"},
        {"FALBEMI", orders::documentos::kNumero, "NUMERO"},
        {"FALBREC", orders::documentos::kNumero, "NUMERO"},
        {"FALBPRE", orders::documentos::kNumero, "NUMERO"},
        {"FALBPED", orders::documentos::kNumero, "NUMERO"},
        {"FALBPEDE", orders::documentos::kNumero, "NUMERO"},
        {"FALBINV", orders::documentos::kNumero, "NUMERO"},
        {"FALBEMI", orders::documentos::kCnumero, "CNUMERO"},
        {"FALBREC", orders::documentos::kCnumero, "CNUMERO"},
        {"FALBPRE", orders::documentos::kCnumero, "CNUMERO"},
        {"FALBPED", orders::documentos::kCnumero, "CNUMERO"},
        {"FALBPEDE", orders::documentos::kCnumero, "CNUMERO"},
        {"FALBINV", orders::documentos::kCnumero, "CNUMERO"},
        {"FALBEMI", orders::documentos_tercero::kTercero, "CLIENTE"},
        {"FALBREC", orders::documentos_tercero::kTercero, "PROVEEDOR"},
        {"FALBPRE", orders::documentos_tercero::kTercero, "CLIENTE"},
        {"FALBPED", orders::documentos_tercero::kTercero, "PROVEEDOR"},
        {"FALBPEDE", orders::documentos_tercero::kTercero, "CLIENTE"},
        {"FALBEMI", orders::documentos_tercero::kFecha, "FECHA"},
        {"FALBREC", orders::documentos_tercero::kFecha, "FECHA"},
        {"FALBPRE", orders::documentos_tercero::kFecha, "FECHA"},
        {"FALBPED", orders::documentos_tercero::kFecha, "FECHA"},
        {"FALBPEDE", orders::documentos_tercero::kFecha, "FECHA"},
        {"FALBEMI", orders::albaranes::kFactura, "FACTURA"},
        {"FALBREC", orders::albaranes::kFactura, "FACTURA"},
        {"FAPUNTES", orders::apuntes_documento::kAlbaran, "ALBARAN"},
        {"FAPUNTESPRE", orders::apuntes_documento::kAlbaran, "ALBARAN"},
        {"FAPUNTES", orders::apuntes_documento::kArticulo, "ARTICULO"},
        {"FAPUNTESPRE", orders::apuntes_documento::kArticulo, "ARTICULO"},
        {"FAPUNTES", orders::apuntes_documento::kFecha, "FECHA"},
        {"FAPUNTESPRE", orders::apuntes_documento::kFecha, "FECHA"},
    };
    // The same comparison as for the names of single tables, on a list kept apart on purpose of
    // the check above: in tableOrders() a family name would count as the name of a tag, and a
    // table lacking its own name for it would pass unnoticed. Moving an order in one member only
    // makes that member's row fail while the others still hold, which shows that the family no
    // longer shares the number.
    for (const NamedOrder& o : cases)
        EXPECT_EQ(tagAt(o.className, o.number), o.tag) << o.className << " order " << o.number;
}

}  // namespace
}  // namespace vyr::data
