/*
 * Declares the fields of the activities table and binds accessors to their positions, counted from
 * 1: ETIQUETA is 3 and ACTIVA is 4. Inserting a field before them means renumbering both calls for
 * reading and writing.
 */
#include "data/factividad.h"

namespace vyr::data {

const TableLayout& FACTIVIDAD::layout() {
    static const TableLayout kLayout{
        "FACTIVIDAD",
        "Actividad",
        {{"NUMERO", 'N', 5, 0},
         {"NOMBRE", 'C', 64, 0},
         {"ETIQUETA", 'C', 20, 0},
         {"ACTIVA", 'C', 1, 0}},
        {},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FACTIVIDAD::FACTIVIDAD() = default;

std::string FACTIVIDAD::ETIQUETA() { return textField(3); }
void FACTIVIDAD::ETIQUETA(std::string_view value) { assignText(3, value); }
std::string FACTIVIDAD::ACTIVA() { return textField(4); }
void FACTIVIDAD::ACTIVA(std::string_view value) { assignText(4, value); }

}  // namespace vyr::data
