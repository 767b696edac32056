/*
 * Supplies the layout of the Bancos file and the accessors for positions 3 to 9. NUMERO and
 * NOMBRE, at positions 1 and 2, have no accessors in this class, which derives from NumberedName,
 * so new fields should not be placed before them.
 */
#include "data/fbancos.h"

namespace vyr::data {

// NUMERO is three characters wide including any sign, so it runs from -99 to 999 and has room for
// the entity -1. The NOMBRE order is keyed on the name as stored, so upper and lower case differ
// in a search.
const TableLayout& FBANCOS::layout() {
    static const TableLayout kLayout{
        "FBANCOS",
        "Bancos",
        {{"NUMERO", 'N', 3, 0},
         {"NOMBRE", 'C', 64, 0},
         {"SUCURSAL", 'C', 64, 0},
         {"NUMCTA", 'C', 24, 0},
         {"BIC", 'C', 11, 0},
         {"CUENTA", 'C', 12, 0},
         {"SALDOINI", 'N', 14, 2},
         {"SALDOACT", 'N', 14, 2},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""}, {"NOMBRE", true, true, "NOMBRE", ""}},
        true,
        {6},
        TableFolder::Company,
    };
    return kLayout;
}

FBANCOS::FBANCOS() = default;

std::string FBANCOS::SUCURSAL() { return textField(3); }
void FBANCOS::SUCURSAL(std::string_view value) { assignText(3, value); }
std::string FBANCOS::NUMCTA() { return textField(4); }
void FBANCOS::NUMCTA(std::string_view value) { assignText(4, value); }
std::string FBANCOS::BIC() { return textField(5); }
void FBANCOS::BIC(std::string_view value) { assignText(5, value); }
// Position 6 is also the one given in the layout's {6}; if CUENTA moves, change both.
std::string FBANCOS::CUENTA() { return accountField(6); }
void FBANCOS::CUENTA(std::string_view value) { assignText(6, value); }
double FBANCOS::SALDOINI() { return numberField(7); }
void FBANCOS::SALDOINI(double value) { assignNumber(7, value); }
double FBANCOS::SALDOACT() { return numberField(8); }
void FBANCOS::SALDOACT(double value) { assignNumber(8, value); }
std::string FBANCOS::NOTAS() { return textField(9); }
void FBANCOS::NOTAS(std::string_view value) { assignMemo(9, value); }

}  // namespace vyr::data
