#pragma once

#include <string>
#include <string_view>

#include "data/document_heading.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Extra movements: the manual journal documents; their lines are in "Exapun". File "Extra" in the
// company folder.
class FEXTRAS : public StatedHeading<FEXTRAS> {
public:
    FEXTRAS();
    static const TableLayout& layout();

    std::string TIPO();
    void TIPO(std::string_view value);
    std::string CLAVE();
    void CLAVE(std::string_view value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    std::string GRUPO();
    void GRUPO(std::string_view value);
};

}  // namespace vyr::data
