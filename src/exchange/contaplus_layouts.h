#pragma once

#include <vector>

#include "dbf/dbf_field.h"

namespace vyr::exchange {

// The tables ContaPlus exchanges with this program. The export writes the
// journal "xdiario.dbf", the subaccounts "xsubcta.dbf" (with a structural
// index holding the order "subcta" on "cod") and the comments table
// "xdatasi.dbf"; the imports read ContaPlus's own "subcta.dbf" and
// "Diario.dbf". Each layout below is the whole field list, in file order.

inline constexpr const char* kXDiarioFile = "xdiario.dbf";
inline constexpr const char* kXSubctaFile = "xsubcta.dbf";
inline constexpr const char* kXSubctaIndexFile = "xsubcta.cdx";
inline constexpr const char* kXDatasiFile = "xdatasi.dbf";
inline constexpr const char* kSubctaFile = "subcta.dbf";
inline constexpr const char* kDiarioFile = "Diario.dbf";

// The order of xsubcta.dbf and its key.
inline constexpr const char* kXSubctaOrder = "subcta";
inline constexpr const char* kXSubctaKey = "cod";

// The counterpart the export writes for VAT settlements in place of an
// account; a fixed text, never converted as an account code.
inline constexpr const char* kContraRegularizacion = "REGULARIZACI";

// Record lengths (deletion flag included).
inline constexpr int kXDiarioRecordLength = 1243;
inline constexpr int kXSubctaRecordLength = 153;
inline constexpr int kXDatasiRecordLength = 47;

// Field numbers (1-based) of xdiario.dbf, for writers that set fields by
// number: 101 fields, the names as in the file (xdiario::SUBCTA).
namespace xdiario {
enum Field : int {
    ASIEN = 1,
    FECHA,
    SUBCTA,
    CONTRA,
    PTADEBE,
    CONCEPTO,
    PTAHABER,
    FACTURA,
    BASEIMPO,
    IVA,
    RECEQUIV,
    DOCUMENTO,
    DEPARTA,
    CLAVE,
    ESTADO,
    NCASADO,
    TCASADO,
    TRANS,
    CAMBIO,
    DEBEME,
    HABERME,
    AUXILIAR,
    SERIE,
    SUCURSAL,
    CODDIVISA,
    IMPAUXME,
    MONEDAUSO,
    EURODEBE,
    EUROHABER,
    BASEEURO,
    NOCONV,
    NUMEROINV,
    SERIE_RT,
    FACTU_RT,
    BASEIMP_RT,
    BASEIMP_RF,
    RECTIFICA,
    FECHA_RT,
    NIC,
    LPERIODICO,
    CODMOVPER,
    LINTERRUMP,
    SEGACTIV,
    SEGGEOGR,
    LRECT349,
    FECHA_OP,
    FECHA_EX,
    DEPARTA5,
    FACTURA10,
    PORCEN_ANA,
    PORCEN_SEG,
    NUMAPUNTE,
    EUROTOTAL,
    RAZONSOC,
    APELLIDO1,
    APELLIDO2,
    TIPOOPE,
    NFACTICK,
    NUMACUINI,
    NUMACUFIN,
    TERIDNIF,
    TERNIF,
    TERNOM,
    TERNIF14,
    TBIENTRAN,
    TBIENCOD,
    TRANSINM,
    METAL,
    METALIMP,
    CLIENTE,
    OPBIENES,
    FACTURAEX,
    TIPOFAC,
    TIPOIVA,
    GUID,
    L340,
    METALEJE,
    DOCUMENT15,
    CLIENTESUP,
    FECHASUP,
    IMPORTESUP,
    DOCSUP,
    CLIENTEPRO,
    FECHAPRO,
    IMPORTEPRO,
    DOCPRO,
    NCLAVEIRPF,
    LARREND347,
    NSITINMUEB,
    CREFCATAST,
    CONCIL347,
    TIPOREGULA,
    NCRITCAJA,
    LCRITCAJA,
    DMAXLIQUI,
    NTOTALFAC,
    IDFACTURA,
    NCOBRPAGO,
    NTIPOIG,
    DEVOIVAID,
    LDEVOLUIVA,
};
}  // namespace xdiario

// Field numbers of xsubcta.dbf (xsubcta::COD).
namespace xsubcta {
enum Field : int { COD = 1, TITULO, NIF, DOMICILIO, POBLACION, PROVINCIA, CODPOSTAL };
}  // namespace xsubcta

// The field lists of the three export tables (offsets left to the driver).
const std::vector<dbf::DbfField>& xdiarioFields();
const std::vector<dbf::DbfField>& xsubctaFields();
const std::vector<dbf::DbfField>& xdatasiFields();

}  // namespace vyr::exchange
