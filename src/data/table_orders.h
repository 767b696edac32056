#pragma once

namespace vyr::data::orders {

// The index orders of the company tables: one namespace for each table,
// named after its registry number in table_numbers.h (kMovBancos:
// mov_bancos), with one name for each tag of its structural index, named
// after the tag (CNUMERO: kCnumero). The number is the tag's place in the
// table's index list (its layout's orders), the number SETORDER, PONORDEN
// and companyTable take. A table whose index has no tag has no namespace
// here. The data tests hold every name against its table's layout.

// Record order: no index, the records in the order they were appended.
inline constexpr int kRecordOrder = 0;

// FBANCOS, "Bancos"
namespace bancos {
inline constexpr int kNumero = 1;  // NUMERO
inline constexpr int kNombre = 2;  // NOMBRE
}  // namespace bancos

// FCLIENTES, "Clientes"
namespace clientes {
inline constexpr int kNumero = 1;     // NUMERO
inline constexpr int kNombre = 2;     // UPPER(NOMBRE)
inline constexpr int kComercial = 3;  // UPPER(COMERCIAL)
inline constexpr int kBruto = 4;      // BRUTO
inline constexpr int kCuenta = 5;     // CUENTA
}  // namespace clientes

// FCUENTAS, "Cuentas"
namespace cuentas {
inline constexpr int kCuenta = 1;  // CUENTA
inline constexpr int kTexto = 2;   // TEXTO
}  // namespace cuentas

// FEMITIDAS, "Emi"
namespace emitidas {
inline constexpr int kNumero = 1;   // NUMERO
inline constexpr int kCnumero = 2;  // STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kCliente = 3;  // CLIENTE, descending
inline constexpr int kFecha = 4;    // DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)
}  // namespace emitidas

// FEXAPUNTES, "Exapun"
namespace exapun {
inline constexpr int kNumero = 1;  // NUMERO
inline constexpr int kExtra = 2;   // EXTRA
}  // namespace exapun

// FEXPLANTILLAS, "Explant"
namespace plantillas_extra {
inline constexpr int kTexto = 1;  // TEXTO
}  // namespace plantillas_extra

// FEXTRAS, "Extra"
namespace extras {
inline constexpr int kNumero = 1;   // NUMERO
inline constexpr int kCnumero = 2;  // STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kFecha = 3;    // DTOS(FECHA)+TIPO+CLAVE
}  // namespace extras

// FIVA, "Tipoiva"
namespace tipos_iva {
inline constexpr int kNumero = 1;  // TIPO+STR(NUMERO,3)
inline constexpr int kTexto = 2;   // TIPO+TEXTO
}  // namespace tipos_iva

// FMOVBANCOS, "Movbanco"
namespace mov_bancos {
inline constexpr int kNumero = 1;   // NUMERO
inline constexpr int kCnumero = 2;  // STR(100+BANCO,3)+STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kFecha = 3;    // STR(100+BANCO,3)+DTOS(FECHA)+CLAVE
}  // namespace mov_bancos

// FOPERACIONES, "Tipoop"
namespace tipos_operacion {
inline constexpr int kNumero = 1;  // TIPO+STR(NUMERO,3)
inline constexpr int kTexto = 2;   // TIPO+TEXTO
}  // namespace tipos_operacion

// FPAGOS, "Pagos"
namespace pagos {
inline constexpr int kNumero = 1;  // NUMERO
inline constexpr int kVto = 2;     // VTO
}  // namespace pagos

// FPROVEEDORES, "Proveed"
namespace proveedores {
inline constexpr int kNumero = 1;     // NUMERO
inline constexpr int kNombre = 2;     // UPPER(NOMBRE)
inline constexpr int kComercial = 3;  // UPPER(COMERCIAL)
inline constexpr int kBruto = 4;      // BRUTO
inline constexpr int kCuenta = 5;     // CUENTA
}  // namespace proveedores

// FRECIBIDAS, "Rec"
namespace recibidas {
inline constexpr int kNumero = 1;     // NUMERO
inline constexpr int kCnumero = 2;    // STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kProveedor = 3;  // PROVEEDOR, descending
inline constexpr int kFecha = 4;      // DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kRepetida = 5;   // PRFACTURA+STR(PROVEEDOR,5)+DTOS(PRFECHA)
}  // namespace recibidas

// FREFERENCIAS, "Tiporef"
namespace tipos_referencia {
inline constexpr int kNumero = 1;  // TIPO+STR(NUMERO,3)
inline constexpr int kTexto = 2;   // TIPO+TEXTO
}  // namespace tipos_referencia

// FREFAPUNTES, "Tiporefa"
namespace referencias_asignadas {
inline constexpr int kNumero = 1;    // TIPO+STR(NUMERO,3)
inline constexpr int kTpnumero = 2;  // TIPO+STR(TPNUMERO,8)
}  // namespace referencias_asignadas

// FVENCIMIENTOS, "Vtos"
namespace vencimientos {
inline constexpr int kNumero = 1;     // NUMERO
inline constexpr int kTipo = 2;       // TIPO+STR(TPNUMERO,8)
inline constexpr int kPendiente = 3;  // PENDIENTE
inline constexpr int kFecha = 4;      // DTOS(FECHA)
}  // namespace vencimientos

// FERIVA, "Eriva"
namespace lineas_iva {
inline constexpr int kFactura = 1;  // TIPO+STR(FACTURA,8)
}  // namespace lineas_iva

// FDIARIO, "Diario"
namespace diario {
inline constexpr int kFecha = 1;      // DTOS(FECHA)+STR(ASIENTO,10)
inline constexpr int kNumero = 2;     // TIPO+STR(NUMERO,10)+MULTI
inline constexpr int kCuenta = 3;     // CUENTA+DTOS(FECHA)+STR(ASIENTO,10)
inline constexpr int kTpasiento = 4;  // DTOS(FECHA)+TPASIENTO, for TPASIENTO="A".AND.EMPTY(CUENTA)
inline constexpr int kAsiento = 5;    // STR(YEAR(FECHA),4)+STR(ASIENTO,10), for EMPTY(CUENTA)
}  // namespace diario

// FDIARIOTXT, "Diatxt"
namespace diario_txt {
inline constexpr int kNumero = 1;  // TIPO+STR(NUMERO,10)+MULTI+CUENTA
}  // namespace diario_txt

// FINFORMES, "Informes"
namespace informes {
inline constexpr int kNumero = 1;  // NUMERO
inline constexpr int kNombre = 2;  // NOMBRE
}  // namespace informes

// FINFAPUN, "Infapun"
namespace apuntes_informes {
inline constexpr int kInforme = 1;  // INFORME
}  // namespace apuntes_informes

// FFORMHOJA, "Formhoja"
namespace formatos_hoja {
inline constexpr int kNumero = 1;  // TIPO+STR(NUMERO,3)
inline constexpr int kTexto = 2;   // TIPO+TEXTO
}  // namespace formatos_hoja

// FTIPOVTOS, "TipoVtos"
namespace tipos_vencimiento {
inline constexpr int kNumero = 1;  // NUMERO
}  // namespace tipos_vencimiento

// FLBI, "Lbi"
namespace bienes_inversion {
inline constexpr int kNombre = 1;  // NOMBRE
inline constexpr int kFecha = 2;   // DTOS(FECHA)+NOMBRE
inline constexpr int kCuenta = 3;  // CUENBIEN
}  // namespace bienes_inversion

// FAJUSTES, "Ajustes"
namespace ajustes {
inline constexpr int kNumero = 1;  // TIPO+STR(NUMERO,8)
}  // namespace ajustes

// FARTICULOS, "F_art"
namespace articulos {
inline constexpr int kNumero = 1;     // NUMERO
inline constexpr int kNombre = 2;     // UPPER(NOMBRE)
inline constexpr int kProveedor = 3;  // STR(PROVEEDOR,5)+NOMBRE
inline constexpr int kCodigo = 4;     // CODIGO
inline constexpr int kEan13 = 5;      // EAN13
inline constexpr int kFamilia = 6;    // FAMILIA
}  // namespace articulos

// FARTICULOSC, "F_artc"
namespace caracteristicas_articulos {
inline constexpr int kArticulo = 1;  // ARTICULO
}  // namespace caracteristicas_articulos

// FALBEMI, "F_albEmi"
namespace albaranes_emitidos {
inline constexpr int kNumero = 1;   // NUMERO
inline constexpr int kCnumero = 2;  // STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kCliente = 3;  // STR(CLIENTE,5)+DTOS(FECHA), descending
inline constexpr int kFecha = 4;    // DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kFactura = 5;  // FACTURA
}  // namespace albaranes_emitidos

// FALBREC, "F_albRec"
namespace albaranes_recibidos {
inline constexpr int kNumero = 1;     // NUMERO
inline constexpr int kCnumero = 2;    // STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kProveedor = 3;  // STR(PROVEEDOR,5)+DTOS(FECHA), descending
inline constexpr int kFecha = 4;      // DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kFactura = 5;    // FACTURA
inline constexpr int kRepetida = 6;   // PRALBARAN+STR(PROVEEDOR,5)+DTOS(PRFECHA)
}  // namespace albaranes_recibidos

// FALBREP, "F_albRep"
namespace reparto_albaranes {
inline constexpr int kAlbaran = 1;  // TIPO+STR(ALBARAN,8)
inline constexpr int kFactura = 2;  // TIPO+STR(FACTURA,8)
}  // namespace reparto_albaranes

// FALBPED, "F_albPed"
namespace pedidos_proveedores {
inline constexpr int kNumero = 1;     // NUMERO
inline constexpr int kCnumero = 2;    // STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kProveedor = 3;  // STR(PROVEEDOR,5)+DTOS(FECHA), descending
inline constexpr int kFecha = 4;      // DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)
}  // namespace pedidos_proveedores

// FALBPRE, "F_albPre"
namespace presupuestos {
inline constexpr int kNumero = 1;   // NUMERO
inline constexpr int kCnumero = 2;  // STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kCliente = 3;  // STR(CLIENTE,5)+DTOS(FECHA), descending
inline constexpr int kFecha = 4;    // DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)
}  // namespace presupuestos

// FALBINV, "F_albInv"
namespace inventario {
inline constexpr int kNumero = 1;   // NUMERO
inline constexpr int kCnumero = 2;  // STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kFecha = 3;    // DTOS(FECHA)+STR(CNUMERO,9)
}  // namespace inventario

// FAPUNTES, "F_apu"
namespace apuntes_albaranes {
inline constexpr int kAlbaran = 1;   // TALBARAN+STR(ALBARAN,8)
inline constexpr int kArticulo = 2;  // STR(ARTICULO,8)+DTOS(FECHA)
inline constexpr int kFecha = 3;     // DTOS(FECHA)
}  // namespace apuntes_albaranes

// FAPUNTESPRE, "f_ApuPre"
namespace apuntes_presupuestos {
inline constexpr int kAlbaran = 1;   // TALBARAN+STR(ALBARAN,8)
inline constexpr int kArticulo = 2;  // STR(ARTICULO,8)+DTOS(FECHA)
inline constexpr int kFecha = 3;     // DTOS(FECHA)
}  // namespace apuntes_presupuestos

// FFAMILIAS, "F_fam"
namespace familias {
inline constexpr int kNumero = 1;  // NUMERO
}  // namespace familias

// FFAMILIASC, "F_famc"
namespace caracteristicas_familias {
inline constexpr int kFamilia = 1;  // FAMILIA
}  // namespace caracteristicas_familias

// FETIDAT, "EtiDat"
namespace datos_informacion {
inline constexpr int kTnumero = 1;  // TIPO+STR(NUMERO,10)+CLAVE
}  // namespace datos_informacion

// FRECIBOS, "Recibos"
namespace recibos {
inline constexpr int kAgente = 1;  // TIPO+STR(AGENTE,5)
}  // namespace recibos

// FFOTOS, "Fotos"
namespace fotos {
inline constexpr int kNumero = 1;  // TIPO+STR(NUMERO,8)
}  // namespace fotos

// FANALITICA, "Analitica"
namespace analitica {
inline constexpr int kTnumero = 1;  // TIPO+STR(NUMERO,10)+CUENTA+STR(ACTIVIDAD,2)
}  // namespace analitica

// FALBPEDE, "F_albPedE"
namespace pedidos_clientes {
inline constexpr int kNumero = 1;   // NUMERO
inline constexpr int kCnumero = 2;  // STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
inline constexpr int kCliente = 3;  // STR(CLIENTE,5)+DTOS(FECHA), descending
inline constexpr int kFecha = 4;    // DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)
}  // namespace pedidos_clientes

// The orders shared by every table of a family, for the code that serves
// each of them through one table object.

// Customers and suppliers (clientes, proveedores).
namespace terceros {
inline constexpr int kNumero = 1;
inline constexpr int kNombre = 2;
inline constexpr int kComercial = 3;
inline constexpr int kBruto = 4;
inline constexpr int kCuenta = 5;
}  // namespace terceros

// Issued and received invoices (emitidas, recibidas); kTercero is the
// customer's or the supplier's number, descending.
namespace facturas {
inline constexpr int kNumero = 1;
inline constexpr int kCnumero = 2;
inline constexpr int kTercero = 3;
inline constexpr int kFecha = 4;
}  // namespace facturas

// The documents the journal's rows come from: issued and received
// invoices, extra movements and bank movements.
namespace documentos_diario {
inline constexpr int kNumero = 1;
}  // namespace documentos_diario

// The headers of the commercial documents: delivery notes, quotations,
// orders and inventories.
namespace documentos {
inline constexpr int kNumero = 1;
inline constexpr int kCnumero = 2;
}  // namespace documentos

// The headers of the commercial documents with a party: delivery notes,
// quotations and orders (inventories have none); kTercero is the
// customer's or the supplier's number in five characters, then the date,
// descending.
namespace documentos_tercero {
inline constexpr int kTercero = 3;
inline constexpr int kFecha = 4;
}  // namespace documentos_tercero

// Issued and received delivery notes (albaranes_emitidos,
// albaranes_recibidos): the invoice each went into.
namespace albaranes {
inline constexpr int kFactura = 5;
}  // namespace albaranes

// The lines of the commercial documents (apuntes_albaranes,
// apuntes_presupuestos).
namespace apuntes_documento {
inline constexpr int kAlbaran = 1;
inline constexpr int kArticulo = 2;
inline constexpr int kFecha = 3;
}  // namespace apuntes_documento

}  // namespace vyr::data::orders
