/*
 * Describes the Vtos table, with its ten fields and four orders, and maps each field to a typed
 * read and assign pair. Reads convert the stored field to the property's type; assigns compare
 * with the stored value first and write only a difference. The accessors depend on the field
 * positions in the layout.
 */
#include "data/fvencimientos.h"

namespace vyr::data {

// The second order joins TIPO with TPNUMERO padded to eight places, so a key sought there needs
// the same padding: TIPO "A" and TPNUMERO 42 give "A", six blanks and "42".
const TableLayout& FVENCIMIENTOS::layout() {
    static const TableLayout kLayout{
        "FVENCIMIENTOS",
        "Vtos",
        {{"NUMERO", 'N', 10, 0},
         {"TIPO", 'C', 1, 0},
         {"TPNUMERO", 'N', 8, 0},
         {"FECHA", 'D', 8, 0},
         {"IMPORTE", 'N', 14, 2},
         {"PENDIENTE", 'N', 14, 2},
         {"CUENTA", 'C', 12, 0},
         {"CUENTADEF", 'C', 12, 0},
         {"PENTIDAD", 'N', 3, 0},
         {"PTIPO", 'N', 3, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"TIPO", true, true, "TIPO+STR(TPNUMERO,8)", ""},
         {"PENDIENTE", true, true, "PENDIENTE", ""},
         {"FECHA", true, true, "DTOS(FECHA)", ""}},
        true,
        {7, 8},
        TableFolder::Company,
    };
    return kLayout;
}

FVENCIMIENTOS::FVENCIMIENTOS() = default;

double FVENCIMIENTOS::NUMERO() { return numberField(1); }
void FVENCIMIENTOS::NUMERO(double value) { assignNumber(1, value); }
std::string FVENCIMIENTOS::TIPO() { return textField(2); }
void FVENCIMIENTOS::TIPO(std::string_view value) { assignText(2, value); }
double FVENCIMIENTOS::TPNUMERO() { return numberField(3); }
void FVENCIMIENTOS::TPNUMERO(double value) { assignNumber(3, value); }
runtime::Date FVENCIMIENTOS::FECHA() { return dateField(4); }
void FVENCIMIENTOS::FECHA(runtime::Date value) { assignDate(4, value); }
double FVENCIMIENTOS::IMPORTE() { return numberField(5); }
void FVENCIMIENTOS::IMPORTE(double value) { assignNumber(5, value); }
double FVENCIMIENTOS::PENDIENTE() { return numberField(6); }
void FVENCIMIENTOS::PENDIENTE(double value) { assignNumber(6, value); }
std::string FVENCIMIENTOS::CUENTA() { return accountField(7); }
// The comparison takes the whole stored text, not the cut one that CUENTA() returns.
void FVENCIMIENTOS::CUENTA(std::string_view value) { assignText(7, value); }
std::string FVENCIMIENTOS::CUENTADEF() { return accountField(8); }
void FVENCIMIENTOS::CUENTADEF(std::string_view value) { assignText(8, value); }
double FVENCIMIENTOS::PENTIDAD() { return numberField(9); }
void FVENCIMIENTOS::PENTIDAD(double value) { assignNumber(9, value); }
double FVENCIMIENTOS::PTIPO() { return numberField(10); }
void FVENCIMIENTOS::PTIPO(double value) { assignNumber(10, value); }

}  // namespace vyr::data
