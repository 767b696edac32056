#pragma once

#include <string>
#include <string_view>

#include "data/kind_numbered.h"
#include "data/table_classes.h"

namespace vyr::data {

// Operation types: customer ("C") and supplier ("P") account prefixes, issued ("E") and received
// ("R") invoice accounts. File "Tipoop" in the company folder. CUENTA reads cut to NDIGITOSCUENTA.
class FOPERACIONES : public KindNumberedText<FOPERACIONES> {
public:
    FOPERACIONES();
    static const TableLayout& layout();

    std::string CUENTA();
    void CUENTA(std::string_view value);
    bool PORDEFECTO();
    void PORDEFECTO(bool value);
    double IVA();
    void IVA(double value);
};

}  // namespace vyr::data
