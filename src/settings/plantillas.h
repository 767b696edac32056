#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"

namespace vyr::settings {

class RPARAMETROS;

// Document numbers and entry descriptions built from templates: free text
// with placeholders "{TOKEN}" or "{TOKEN,modifiers}" filled by the
// placeholder filler (common::TRANSFORMA) from the token list of the kind of
// template and the values built from the document.
//
// The functions read the series templates of the company settings they are
// given (the open company's by default, see settings_globals.h).

// The nine token lists, in their contract order.
struct TokensPlantillas {
    std::vector<std::string> facturas;     // FACTURA, 2AÑO, AÑO, 2AÑOR, AÑOR, MES, MESR
    std::vector<std::string> asientos;     // FACTURA, 2AÑO, AÑO, NOMBRE, COMERCIAL, ?COMERCIAL,
                                           // PLANTILLA, FPROV
    std::vector<std::string> extras;       // EXTRA, 2AÑO, AÑO, MES
    std::vector<std::string> movbancos;    // NUMERO, 2AÑO, AÑO, MES, BANCO
    std::vector<std::string> albaranes;    // ALBARAN, 2AÑO, AÑO, MES
    std::vector<std::string> inventarios;  // INVENTARIO, ...
    std::vector<std::string> presupuestos;
    std::vector<std::string> pedidos;   // orders to suppliers (table 40)
    std::vector<std::string> pedidosE;  // customer orders (table 47)
};
// Builds the token lists (Windows-1252) once; later calls build equal ones.
void INIGSPLANTILLAS();
const TokensPlantillas& tokensPlantillas();

// What the number functions read of a document.
struct DocumentoNumerado {
    std::string TIPONUM;      // series code
    long long CNUMERO = 0;    // internal number
    runtime::Date FECHA;      // document date
    std::string CNUMALT;      // number typed by hand (series "9")
    runtime::Date FREGISTRO;  // registration date (issued and received invoices)
    int BANCO = 0;            // bank code (treasury movements)
};

// Number text of a document: for series "9" its CNUMALT trimmed, otherwise
// the kind's filling function.
std::string PLANTEMI(const RPARAMETROS& p, const DocumentoNumerado& d);
std::string PLANTREC(const RPARAMETROS& p, const DocumentoNumerado& d);
std::string PLANTEXTRA(const RPARAMETROS& p, const DocumentoNumerado& d);
std::string PLANTMOVBAN(const RPARAMETROS& p, const DocumentoNumerado& d);
std::string PLANTALB(const RPARAMETROS& p, const DocumentoNumerado& d, int tabla);

// Filling functions: trailing blanks removed (and leading ones too for
// invoices).
std::string PLANTILLAFACT(const RPARAMETROS& p, int tabla, std::string_view tipo, long long numero,
                          runtime::Date fecha, runtime::Date registro);
std::string PLANTILLAEXTRA(const RPARAMETROS& p, std::string_view tipo, long long numero,
                           runtime::Date fecha);
// The bank name of token BANCO: the remittance and compensation texts for -3
// and -1, else the name of the bank in the company's "Bancos".
std::string PLANTILLAMOVBAN(const RPARAMETROS& p, std::string_view tipo, long long numero,
                            runtime::Date fecha, int banco);
// "" for a table without delivery-note-like series.
std::string PLANTILLAALB(const RPARAMETROS& p, int tabla, std::string_view tipo, long long numero,
                         runtime::Date fecha);
// The description of an invoice's journal entry.
std::string PLANTILLACON(std::string_view plantilla, long long numero, int anio,
                         std::string_view nombre, std::string_view comercial,
                         std::string_view numeroDocumento, std::string_view facturaProveedor);

}  // namespace vyr::settings
