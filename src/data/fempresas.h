#pragma once

#include <string>
#include <string_view>

#include "data/numbered_name.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// The company list of the data root, in record order (no order declared). File "Empresas" in the
// shared folder CARPETACOMUN.
class FEMPRESAS : public NumberedName<FEMPRESAS> {
public:
    FEMPRESAS();
    // The list opened to be read only: it opens where the user may not
    // write it (a shared folder, a read-only file), and writes nothing.
    struct ForReading {};
    explicit FEMPRESAS(ForReading);
    static const TableLayout& layout();

    std::string MONEDA();
    void MONEDA(std::string_view value);
    bool HISTORICO();
    void HISTORICO(bool value);
};

}  // namespace vyr::data
