/*
 * Describes the Analitica file and gives access to its last two fields. Positions 1 to 3 have no
 * accessors in this class; FDIARIOTXT, built on the same KindNumberedAccount base, starts with the
 * same three, so keep them in place.
 */
#include "data/fanalitica.h"

namespace vyr::data {

const TableLayout& FANALITICA::layout() {
    static const TableLayout kLayout{
        "FANALITICA",
        "Analitica",
        {{"TIPO", 'C', 1, 0},
         {"NUMERO", 'N', 10, 0},
         {"CUENTA", 'C', 12, 0},
         {"ACTIVIDAD", 'N', 5, 0},
         {"IMPORTE", 'N', 14, 2}},
        {{"TNUMERO", true, true, "TIPO+STR(NUMERO,10)+CUENTA+STR(ACTIVIDAD,2)", ""}},
        true,
        {3},
        TableFolder::Company,
    };
    return kLayout;
}

FANALITICA::FANALITICA() = default;

double FANALITICA::ACTIVIDAD() { return numberField(4); }
void FANALITICA::ACTIVIDAD(double value) { assignNumber(4, value); }
double FANALITICA::IMPORTE() { return numberField(5); }
void FANALITICA::IMPORTE(double value) { assignNumber(5, value); }

}  // namespace vyr::data
