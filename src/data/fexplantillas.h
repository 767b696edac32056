#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Templates of extra movements: a concept and the template's lines in a memo. File "Explant" in the
// company folder.
class FEXPLANTILLAS : public TableClass<FEXPLANTILLAS> {
public:
    FEXPLANTILLAS();
    static const TableLayout& layout();

    std::string TEXTO();
    void TEXTO(std::string_view value);
    std::string CONTENIDO();
    void CONTENIDO(std::string_view value);
};

}  // namespace vyr::data
