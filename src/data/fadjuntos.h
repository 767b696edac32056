#pragma once

#include <string>
#include <string_view>

#include "data/kind_numbered.h"
#include "data/table_class.h"
#include "data/table_classes.h"

namespace vyr::data {

// Programmed receipts of customers ("C") and suppliers ("P"): one period record ("F") and the
// receipts ("A") of each party. File "Recibos" in the company folder.
class FRECIBOS : public TableClass<FRECIBOS> {
public:
    FRECIBOS();
    static const TableLayout& layout();

    std::string TIPO();
    void TIPO(std::string_view value);
    double AGENTE();
    void AGENTE(double value);
    std::string TIPOAP();
    void TIPOAP(std::string_view value);
    double DIA();
    void DIA(double value);
    double MES();
    void MES(double value);
    double EJERCICIO();
    void EJERCICIO(double value);
    std::string IMPORTE();
    void IMPORTE(std::string_view value);
    std::string CONCEPTO();
    void CONCEPTO(std::string_view value);
    bool RSEPARADO();
    void RSEPARADO(bool value);
    std::string VTO();
    void VTO(std::string_view value);
};

// Reference types attached to documents: one record per document and reference type. File
// "Tiporefa" in the company folder.
class FREFAPUNTES : public KindNumbered<FREFAPUNTES> {
public:
    FREFAPUNTES();
    static const TableLayout& layout();

    double TPNUMERO();
    void TPNUMERO(double value);
};

// Pictures of items ("A"), customers ("C") and suppliers ("P") with the placement of their window.
// File "Fotos" in the company folder.
class FFOTOS : public KindNumbered<FFOTOS> {
public:
    FFOTOS();
    static const TableLayout& layout();

    std::string NOMBRE();
    void NOMBRE(std::string_view value);
    bool MOSTRAR();
    void MOSTRAR(bool value);
    double IZQ();
    void IZQ(double value);
    double ARR();
    void ARR(double value);
    double ANCHO();
    void ANCHO(double value);
    double ALTO();
    void ALTO(double value);
};

// Reference types, numbered within their kind of record. File "Tiporef" in the company folder.
class FREFERENCIAS : public KindNumberedText<FREFERENCIAS> {
public:
    FREFERENCIAS();
    static const TableLayout& layout();
};

}  // namespace vyr::data
