/*
 * Declares the adjustments table and the accessors for fields 4 to 8; the three before them are
 * TIPO, NUMERO and CUENTA. The numbers follow the field list, so both must change together.
 */
#include "data/fajustes.h"

namespace vyr::data {

const TableLayout& FAJUSTES::layout() {
    // The key ends at NUMERO, so adjustments with the same kind and number share it.
    static const TableLayout kLayout{
        "FAJUSTES",
        "Ajustes",
        {{"TIPO", 'C', 1, 0},
         {"NUMERO", 'N', 8, 0},
         {"CUENTA", 'C', 12, 0},
         {"IMPORTE", 'N', 14, 2},
         {"CONTRA", 'C', 1, 0},
         {"CAMBIOAS", 'C', 1, 0},
         {"AFECTAIVA", 'C', 1, 0},
         {"DECLTERC", 'C', 1, 0}},
        {{"NUMERO", true, true, "TIPO+STR(NUMERO,8)", ""}},
        true,
        {3},
        TableFolder::Company,
    };
    return kLayout;
}

FAJUSTES::FAJUSTES() = default;

// The width of 14 includes the point and two decimals, which leaves eleven digits before the
// point: 99999999999.99 at most.
double FAJUSTES::IMPORTE() { return numberField(4); }
void FAJUSTES::IMPORTE(double value) { assignNumber(4, value); }
std::string FAJUSTES::CONTRA() { return textField(5); }
void FAJUSTES::CONTRA(std::string_view value) { assignText(5, value); }
std::string FAJUSTES::CAMBIOAS() { return textField(6); }
void FAJUSTES::CAMBIOAS(std::string_view value) { assignText(6, value); }
std::string FAJUSTES::AFECTAIVA() { return textField(7); }
void FAJUSTES::AFECTAIVA(std::string_view value) { assignText(7, value); }
std::string FAJUSTES::DECLTERC() { return textField(8); }
void FAJUSTES::DECLTERC(std::string_view value) { assignText(8, value); }

}  // namespace vyr::data
