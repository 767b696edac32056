#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Templates of extra movements: a concept and the template's lines in a memo. File "Explant" in the
// company folder.
class FEXPLANTILLAS : public JSERVER {
public:
    FEXPLANTILLAS();
    static const TableLayout& layout();
    std::vector<FieldDecl> LISTACAMPOS() const override;

    std::string TEXTO();
    void TEXTO(std::string_view value);
    std::string CONTENIDO();
    void CONTENIDO(std::string_view value);
};

}  // namespace vyr::data
