#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Activities of the analytic accounting, in record order (no order declared). File "Actividad" in
// the company folder.
class FACTIVIDAD : public TableClass<FACTIVIDAD> {
public:
    FACTIVIDAD();
    static const TableLayout& layout();

    double NUMERO();
    void NUMERO(double value);
    std::string NOMBRE();
    void NOMBRE(std::string_view value);
    std::string ETIQUETA();
    void ETIQUETA(std::string_view value);
    std::string ACTIVA();
    void ACTIVA(std::string_view value);
};

}  // namespace vyr::data
