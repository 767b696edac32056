/*
 * Describes a two-field table and reads and writes its fields by their position in the layout,
 * counted from 1, so moving a field means renumbering its accessors and the account list.
 */
#include "data/fdirectos.h"

namespace vyr::data {

const TableLayout& FDIRECTOS::layout() {
    static const TableLayout kLayout{
        "FDIRECTOS",
        "Directos",
        {{"CUENTA", 'C', 12, 0}, {"TEXTO", 'C', 64, 0}},
        {},
        true,
        {1},
        TableFolder::Company,
    };
    return kLayout;
}

FDIRECTOS::FDIRECTOS() = default;

std::string FDIRECTOS::CUENTA() { return accountField(1); }
void FDIRECTOS::CUENTA(std::string_view value) { assignText(1, value); }
std::string FDIRECTOS::TEXTO() { return textField(2); }
void FDIRECTOS::TEXTO(std::string_view value) { assignText(2, value); }

}  // namespace vyr::data
