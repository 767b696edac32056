#pragma once

#include <string>
#include <string_view>

#include "data/document_heading.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Headers of the issued delivery notes. File "F_albEmi" in the company folder.
class FALBEMI : public DeliveryNoteHeading<FALBEMI> {
public:
    FALBEMI();
    static const TableLayout& layout();

    double CLIENTE();
    void CLIENTE(double value);
};

// Headers of the received delivery notes. File "F_albRec" in the company folder.
class FALBREC : public DeliveryNoteHeading<FALBREC> {
public:
    FALBREC();
    static const TableLayout& layout();

    double PROVEEDOR();
    void PROVEEDOR(double value);
    std::string PRALBARAN();
    void PRALBARAN(std::string_view value);
    runtime::Date PRFECHA();
    void PRFECHA(runtime::Date value);
    double PEDIDO();
    void PEDIDO(double value);
};

// Headers of the quotes. File "F_albPre" in the company folder.
class FALBPRE : public DeliveryHeading<FALBPRE> {
public:
    FALBPRE();
    static const TableLayout& layout();

    double CLIENTE();
    void CLIENTE(double value);
};

// Headers of the orders to suppliers. File "F_albPed" in the company folder.
class FALBPED : public DeliveryHeading<FALBPED> {
public:
    FALBPED();
    static const TableLayout& layout();

    double PROVEEDOR();
    void PROVEEDOR(double value);
};

// Headers of the customer orders. File "F_albPedE" in the company folder.
class FALBPEDE : public DeliveryHeading<FALBPEDE> {
public:
    FALBPEDE();
    static const TableLayout& layout();

    double CLIENTE();
    void CLIENTE(double value);
};

// Headers of the stock inventories. File "F_albInv" in the company folder.
class FALBINV : public DocumentHeading<FALBINV> {
public:
    FALBINV();
    static const TableLayout& layout();

    std::string TIPO();
    void TIPO(std::string_view value);
    double APUNTES();
    void APUNTES(double value);
};

}  // namespace vyr::data
