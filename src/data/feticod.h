#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Captions of the additional-information labels, per kind of record and label letter (no order
// declared). File "EtiCod" in the company folder.
class FETICOD : public TableClass<FETICOD> {
public:
    FETICOD();
    static const TableLayout& layout();

    std::string TIPO();
    void TIPO(std::string_view value);
    std::string CLAVE();
    void CLAVE(std::string_view value);
    std::string FORMA();
    void FORMA(std::string_view value);
    std::string CODIGO();
    void CODIGO(std::string_view value);
};

}  // namespace vyr::data
