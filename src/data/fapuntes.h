#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Lines of the issued and received delivery notes and of the inventories; a document's lines are
// its records in order 1, in record order. File "F_apu" in the company folder. CUENTA reads cut to
// NDIGITOSCUENTA.
class FAPUNTES : public TableClass<FAPUNTES> {
public:
    FAPUNTES();
    static const TableLayout& layout();
    // Opens another file of this layout, declaring the same orders.
    explicit FAPUNTES(const std::filesystem::path& file);

    double ALBARAN();
    void ALBARAN(double value);
    std::string TALBARAN();
    void TALBARAN(std::string_view value);
    runtime::Date FECHA();
    void FECHA(runtime::Date value);
    std::string TIPO();
    void TIPO(std::string_view value);
    double ARTICULO();
    void ARTICULO(double value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    std::string TEXTO2();
    void TEXTO2(std::string_view value);
    std::string TEXTO3();
    void TEXTO3(std::string_view value);
    double DCTO1();
    void DCTO1(double value);
    double DCTO2();
    void DCTO2(double value);
    double DCTO3();
    void DCTO3(double value);
    double CANTIDAD();
    void CANTIDAD(double value);
    double PRECIO();
    void PRECIO(double value);
    double IMPORTE();
    void IMPORTE(double value);
    double PVENTAIVA();
    void PVENTAIVA(double value);
    double TIVA();
    void TIVA(double value);
    double TIPOOP();
    void TIPOOP(double value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
    std::string REPARTO();
    void REPARTO(std::string_view value);
    std::string GRUPO();
    void GRUPO(std::string_view value);
    std::string ALMACEN();
    void ALMACEN(std::string_view value);
};

// Lines of the quotes, orders to suppliers and customer orders: the layout of FAPUNTES in its own
// file. File "f_ApuPre" in the company folder. CUENTA reads cut to NDIGITOSCUENTA.
class FAPUNTESPRE : public FAPUNTES {
public:
    FAPUNTESPRE();
    static const TableLayout& layout();
};

}  // namespace vyr::data
