#pragma once

#include <string>
#include <string_view>

#include "data/numbered_name.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Activities of the analytic accounting, in record order (no order declared). File "Actividad" in
// the company folder.
class FACTIVIDAD : public NumberedName<FACTIVIDAD> {
public:
    FACTIVIDAD();
    static const TableLayout& layout();

    std::string ETIQUETA();
    void ETIQUETA(std::string_view value);
    std::string ACTIVA();
    void ACTIVA(std::string_view value);
};

}  // namespace vyr::data
