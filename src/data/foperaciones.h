#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Operation types: customer ("C") and supplier ("P") account prefixes, issued ("E") and received
// ("R") invoice accounts. File "Tipoop" in the company folder. CUENTA reads cut to NDIGITOSCUENTA.
class FOPERACIONES : public TableClass<FOPERACIONES> {
public:
    FOPERACIONES();
    static const TableLayout& layout();

    std::string TIPO();
    void TIPO(std::string_view value);
    double NUMERO();
    void NUMERO(double value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
    bool PORDEFECTO();
    void PORDEFECTO(bool value);
    double IVA();
    void IVA(double value);
};

}  // namespace vyr::data
