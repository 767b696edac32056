/*
 * Ties the account records of the Cuentas file to typed accessors that address fields by their
 * 1-based place in the layout.
 */
#include "data/fcuentas.h"

namespace vyr::data {

// Accounts are text, so they sort character by character: 430 comes before 4300001, and both come
// before 57. The key uses the whole stored field, while the CUENTA getter returns it cut.
const TableLayout& FCUENTAS::layout() {
    static const TableLayout kLayout{
        "FCUENTAS",
        "Cuentas",
        {{"CUENTA", 'C', 12, 0},
         {"TEXTO", 'C', 128, 0},
         {"DEBE", 'N', 14, 2},
         {"HABER", 'N', 14, 2},
         {"PENTIDAD", 'N', 3, 0},
         {"PDIRECTO", 'L', 1, 0},
         {"PTIPO", 'N', 3, 0},
         {"MARCA", 'C', 1, 0}},
        {{"CUENTA", true, true, "CUENTA", ""}, {"TEXTO", true, true, "TEXTO", ""}},
        true,
        {1},
        TableFolder::Company,
    };
    return kLayout;
}

FCUENTAS::FCUENTAS() = default;

std::string FCUENTAS::CUENTA() { return accountField(1); }
void FCUENTAS::CUENTA(std::string_view value) { assignText(1, value); }
std::string FCUENTAS::TEXTO() { return textField(2); }
void FCUENTAS::TEXTO(std::string_view value) { assignText(2, value); }
// Width 14 with two decimals allows totals up to 99999999999.99, with one digit fewer when
// negative.
double FCUENTAS::DEBE() { return numberField(3); }
void FCUENTAS::DEBE(double value) { assignNumber(3, value); }
double FCUENTAS::HABER() { return numberField(4); }
void FCUENTAS::HABER(double value) { assignNumber(4, value); }
double FCUENTAS::PENTIDAD() { return numberField(5); }
void FCUENTAS::PENTIDAD(double value) { assignNumber(5, value); }
// A logical field, read and written as bool through its own pair of calls.
bool FCUENTAS::PDIRECTO() { return logicalField(6); }
void FCUENTAS::PDIRECTO(bool value) { assignLogical(6, value); }
double FCUENTAS::PTIPO() { return numberField(7); }
void FCUENTAS::PTIPO(double value) { assignNumber(7, value); }
std::string FCUENTAS::MARCA() { return textField(8); }
void FCUENTAS::MARCA(std::string_view value) { assignText(8, value); }

}  // namespace vyr::data
