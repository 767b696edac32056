#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Predefined direct postings of the bank movements, in record order (no order declared). File
// "Directos" in the company folder. CUENTA reads cut to NDIGITOSCUENTA.
class FDIRECTOS : public TableClass<FDIRECTOS> {
public:
    FDIRECTOS();
    static const TableLayout& layout();

    std::string CUENTA();
    void CUENTA(std::string_view value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
};

}  // namespace vyr::data
