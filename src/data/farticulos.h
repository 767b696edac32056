/*
 * Declares the typed view of an item record: for each field, the overload without arguments reads
 * it and the one with an argument writes it. The declarations follow the field order of the
 * layout, which makes it easy to check the positions used in the implementation. A new field needs
 * an entry in the layout as well as its pair of accessors.
 */
#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Items: identification, supplier and family, prices and discounts, VAT and operation types, stock
// counters since the last inventory. File "F_art" in the company folder.
class FARTICULOS : public TableClass<FARTICULOS> {
public:
    // Takes no path, whereas FAPUNTES and FDIARIO can also open another file of their layout.
    FARTICULOS();
    static const TableLayout& layout();

    // Whole numbers travel as double too; eight digits are far below the point where a double
    // stops being exact for integers.
    double NUMERO();
    void NUMERO(double value);
    std::string CODIGO();
    void CODIGO(std::string_view value);
    std::string EAN13();
    void EAN13(std::string_view value);
    std::string UBICACION();
    void UBICACION(std::string_view value);
    double PROVEEDOR();
    void PROVEEDOR(double value);
    double FAMILIA();
    void FAMILIA(double value);
    std::string NOMBRE();
    void NOMBRE(std::string_view value);
    double PVENTA();
    void PVENTA(double value);
    double PVENTAIVA();
    void PVENTAIVA(double value);
    double DCTO();
    void DCTO(double value);
    // One character wide in the record, as are TIPO and MARCA.
    std::string TDCTO();
    void TDCTO(std::string_view value);
    double DCTO2();
    void DCTO2(double value);
    double DCTO3();
    void DCTO3(double value);
    double PCOMPRA();
    void PCOMPRA(double value);
    double PCDCTO();
    void PCDCTO(double value);
    double PCDCTO2();
    void PCDCTO2(double value);
    double PCDCTO3();
    void PCDCTO3(double value);
    double TIPOIVAC();
    void TIPOIVAC(double value);
    double TIPOIVAV();
    void TIPOIVAV(double value);
    double OPERACIONC();
    void OPERACIONC(double value);
    double OPERACIONV();
    void OPERACIONV(double value);
    double ALBINVENT();
    void ALBINVENT(double value);
    runtime::Date FINVENT();
    void FINVENT(runtime::Date value);
    double QINVENT();
    void QINVENT(double value);
    double QCOMPRAS();
    void QCOMPRAS(double value);
    double QVENTAS();
    void QVENTAS(double value);
    double MINIMO();
    void MINIMO(double value);
    std::string TIPO();
    void TIPO(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    double ASOCIADO();
    void ASOCIADO(double value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

}  // namespace vyr::data
