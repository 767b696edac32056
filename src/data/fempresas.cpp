/*
 * Describes the shared company table and its accessors, which start at 3 because NUMERO and NOMBRE
 * come first in the layout.
 */
#include "data/fempresas.h"

namespace vyr::data {

const TableLayout& FEMPRESAS::layout() {
    static const TableLayout kLayout{
        "FEMPRESAS",
        "Empresas",
        {{"NUMERO", 'N', 3, 0},
         {"NOMBRE", 'C', 64, 0},
         {"MONEDA", 'C', 1, 0},
         {"HISTORICO", 'L', 1, 0}},
        {},
        false,
        {},
        TableFolder::Shared,
    };
    return kLayout;
}

FEMPRESAS::FEMPRESAS() = default;
// Unlike the default constructor, hands the base the path built from this layout, with no second
// argument and true as third.
FEMPRESAS::FEMPRESAS(ForReading) : NumberedName(layout().openPath(), std::nullopt, true) {}

std::string FEMPRESAS::MONEDA() { return textField(3); }
void FEMPRESAS::MONEDA(std::string_view value) { assignText(3, value); }
bool FEMPRESAS::HISTORICO() { return logicalField(4); }
void FEMPRESAS::HISTORICO(bool value) { assignLogical(4, value); }

}  // namespace vyr::data
