#pragma once

#include <string>
#include <string_view>

#include "data/document_heading.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Issued invoices: the heading of each invoice; its lines, postings and due dates hang on NUMERO in
// other tables. File "Emi" in the company folder. CLCUENTA, TOCUENTA read cut to NDIGITOSCUENTA.
class FEMITIDAS : public InvoiceHeading<FEMITIDAS> {
public:
    FEMITIDAS();
    static const TableLayout& layout();

    runtime::Date FREGISTRO();
    void FREGISTRO(runtime::Date value);
    double CLIENTE();
    void CLIENTE(double value);
    std::string CLCUENTA();
    void CLCUENTA(std::string_view value);
};

// Received invoices: the layout of the issued ones with the supplier's fields and the supplier's
// own invoice number and date. File "Rec" in the company folder. PRCUENTA, TOCUENTA read cut to
// NDIGITOSCUENTA.
class FRECIBIDAS : public InvoiceHeading<FRECIBIDAS> {
public:
    FRECIBIDAS();
    static const TableLayout& layout();

    runtime::Date REGFECHA();
    void REGFECHA(runtime::Date value);
    double PROVEEDOR();
    void PROVEEDOR(double value);
    std::string PRCUENTA();
    void PRCUENTA(std::string_view value);
    std::string PRFACTURA();
    void PRFACTURA(std::string_view value);
    runtime::Date PRFECHA();
    void PRFECHA(runtime::Date value);
};

}  // namespace vyr::data
