#pragma once

#include <memory>
#include <string>

#include "dbf/fieldspec.h"
#include "runtime/value.h"
#include "ui/grid_definition.h"

namespace vyr::test {

// A grid column over the character field `field` of `width` bytes, headed
// `header` and edited as text with the field's own edit description (seven
// elements: the column's shape as a list window's definition gives it).
// Header only, for the test programs that link the user-interface library.
inline ui::GridDefinition textColumn(const char* field, int width, const std::string& header) {
    ui::GridDefinition column;
    column.DLV_SIMBOLO = runtime::Symbol(field);
    column.DLV_LONGITUD = width;
    column.DLV_CABECERA = header;
    column.DLV_EDICION = ui::GridEdit::Text;
    column.DLV_EDICION_VARIOS.fieldSpec =
        std::make_shared<dbf::FIELDSPEC>(dbf::HYPERLABEL(runtime::Symbol(field)), 'C', width, 0);
    column.elements = 7;
    return column;
}

}  // namespace vyr::test
