#pragma once

#include <string>
#include <string_view>

#include "data/kind_numbered.h"
#include "data/table_classes.h"

namespace vyr::data {

// Additional-information values of records, and the pieces of their reference ("*") and receipt
// ("?") lists. File "EtiDat" in the company folder.
class FETIDAT : public KindNumbered<FETIDAT> {
public:
    FETIDAT();
    static const TableLayout& layout();

    std::string CLAVE();
    void CLAVE(std::string_view value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
};

}  // namespace vyr::data
