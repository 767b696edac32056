#include "data/foperaciones.h"

namespace vyr::data {

const TableLayout& FOPERACIONES::layout() {
    static const TableLayout kLayout{
        "FOPERACIONES",
        "Tipoop",
        {{"TIPO", 'C', 1, 0},
         {"NUMERO", 'N', 3, 0},
         {"TEXTO", 'C', 30, 0},
         {"CUENTA", 'C', 12, 0},
         {"PORDEFECTO", 'L', 1, 0},
         {"IVA", 'N', 3, 0}},
        {{"NUMERO", true, true, "TIPO+STR(NUMERO,3)", ""}, {"TEXTO", true, true, "TIPO+TEXTO", ""}},
        true,
        {4},
        TableFolder::Company,
    };
    return kLayout;
}

FOPERACIONES::FOPERACIONES() = default;

std::string FOPERACIONES::CUENTA() { return accountField(4); }
void FOPERACIONES::CUENTA(std::string_view value) { assignText(4, value); }
bool FOPERACIONES::PORDEFECTO() { return logicalField(5); }
void FOPERACIONES::PORDEFECTO(bool value) { assignLogical(5, value); }
double FOPERACIONES::IVA() { return numberField(6); }
void FOPERACIONES::IVA(double value) { assignNumber(6, value); }

}  // namespace vyr::data
