/*
 * Binds the item record of F_art to typed accessors. layout() lists the fields and the six orders,
 * and the accessors work by the 1-based position of a field in that list, from 1 for NUMERO to 31
 * for NOTAS. The accessor called has to suit the field's type letter: text, number, date or memo.
 * Adding a field at the end leaves the existing positions alone, while inserting one shifts the
 * accessors that follow.
 */
#include "data/farticulos.h"

namespace vyr::data {

// The orders treat names differently. NOMBRE is keyed on UPPER(NOMBRE), so a search there needs an
// upper-case key: "Tornillo" is filed as "TORNILLO". The PROVEEDOR order appends the name as
// stored, after the supplier number padded to five characters: supplier 42 gives three blanks, 42
// and then the name. NUMERO and FAMILIA are keyed on the bare numeric field, so their search value
// is a number, not padded text.
const TableLayout& FARTICULOS::layout() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. In each numeric field the width counts the sign and the decimal point as well as the
    // digits.
    static const TableLayout kLayout{
        "FARTICULOS",
        "F_art",
        {{"NUMERO", 'N', 8, 0},     {"CODIGO", 'C', 20, 0},    {"EAN13", 'C', 20, 0},
         {"UBICACION", 'C', 15, 0}, {"PROVEEDOR", 'N', 5, 0},  {"FAMILIA", 'N', 3, 0},
         {"NOMBRE", 'C', 128, 0},   {"PVENTA", 'N', 17, 5},    {"PVENTAIVA", 'N', 14, 2},
         {"DCTO", 'N', 5, 2},       {"TDCTO", 'C', 1, 0},      {"DCTO2", 'N', 5, 2},
         {"DCTO3", 'N', 5, 2},      {"PCOMPRA", 'N', 17, 5},   {"PCDCTO", 'N', 5, 2},
         {"PCDCTO2", 'N', 5, 2},    {"PCDCTO3", 'N', 5, 2},    {"TIPOIVAC", 'N', 3, 0},
         {"TIPOIVAV", 'N', 3, 0},   {"OPERACIONC", 'N', 3, 0}, {"OPERACIONV", 'N', 3, 0},
         {"ALBINVENT", 'N', 8, 0},  {"FINVENT", 'D', 8, 0},    {"QINVENT", 'N', 17, 5},
         {"QCOMPRAS", 'N', 17, 5},  {"QVENTAS", 'N', 17, 5},   {"MINIMO", 'N', 17, 5},
         {"TIPO", 'C', 1, 0},       {"MARCA", 'C', 1, 0},      {"ASOCIADO", 'N', 8, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"NOMBRE", true, true, "UPPER(NOMBRE)", ""},
         {"PROVEEDOR", true, true, "STR(PROVEEDOR,5)+NOMBRE", ""},
         {"CODIGO", true, true, "CODIGO", ""},
         {"EAN13", true, true, "EAN13", ""},
         {"FAMILIA", true, true, "FAMILIA", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

// exactNumbers_ keeps its inherited setting here, unlike in FALBREP and FAPUNTES, which turn it
// on.
FARTICULOS::FARTICULOS() = default;

double FARTICULOS::NUMERO() { return numberField(1); }
void FARTICULOS::NUMERO(double value) { assignNumber(1, value); }
std::string FARTICULOS::CODIGO() { return textField(2); }
void FARTICULOS::CODIGO(std::string_view value) { assignText(2, value); }
std::string FARTICULOS::EAN13() { return textField(3); }
void FARTICULOS::EAN13(std::string_view value) { assignText(3, value); }
std::string FARTICULOS::UBICACION() { return textField(4); }
void FARTICULOS::UBICACION(std::string_view value) { assignText(4, value); }
double FARTICULOS::PROVEEDOR() { return numberField(5); }
void FARTICULOS::PROVEEDOR(double value) { assignNumber(5, value); }
double FARTICULOS::FAMILIA() { return numberField(6); }
void FARTICULOS::FAMILIA(double value) { assignNumber(6, value); }
std::string FARTICULOS::NOMBRE() { return textField(7); }
void FARTICULOS::NOMBRE(std::string_view value) { assignText(7, value); }
// Five decimals are kept here but only two in PVENTAIVA: 1.23456 fits this field, while the other
// has room for 1.23.
double FARTICULOS::PVENTA() { return numberField(8); }
void FARTICULOS::PVENTA(double value) { assignNumber(8, value); }
double FARTICULOS::PVENTAIVA() { return numberField(9); }
void FARTICULOS::PVENTAIVA(double value) { assignNumber(9, value); }
// With width 5 and two decimals the field holds at most 99.99, and down to -9.99 because the sign
// takes a place. The other discount fields, for sale and purchase, have the same limits.
double FARTICULOS::DCTO() { return numberField(10); }
void FARTICULOS::DCTO(double value) { assignNumber(10, value); }
std::string FARTICULOS::TDCTO() { return textField(11); }
void FARTICULOS::TDCTO(std::string_view value) { assignText(11, value); }
double FARTICULOS::DCTO2() { return numberField(12); }
void FARTICULOS::DCTO2(double value) { assignNumber(12, value); }
double FARTICULOS::DCTO3() { return numberField(13); }
void FARTICULOS::DCTO3(double value) { assignNumber(13, value); }
double FARTICULOS::PCOMPRA() { return numberField(14); }
void FARTICULOS::PCOMPRA(double value) { assignNumber(14, value); }
double FARTICULOS::PCDCTO() { return numberField(15); }
void FARTICULOS::PCDCTO(double value) { assignNumber(15, value); }
double FARTICULOS::PCDCTO2() { return numberField(16); }
void FARTICULOS::PCDCTO2(double value) { assignNumber(16, value); }
double FARTICULOS::PCDCTO3() { return numberField(17); }
void FARTICULOS::PCDCTO3(double value) { assignNumber(17, value); }
double FARTICULOS::TIPOIVAC() { return numberField(18); }
void FARTICULOS::TIPOIVAC(double value) { assignNumber(18, value); }
double FARTICULOS::TIPOIVAV() { return numberField(19); }
void FARTICULOS::TIPOIVAV(double value) { assignNumber(19, value); }
double FARTICULOS::OPERACIONC() { return numberField(20); }
void FARTICULOS::OPERACIONC(double value) { assignNumber(20, value); }
double FARTICULOS::OPERACIONV() { return numberField(21); }
void FARTICULOS::OPERACIONV(double value) { assignNumber(21, value); }
double FARTICULOS::ALBINVENT() { return numberField(22); }
void FARTICULOS::ALBINVENT(double value) { assignNumber(22, value); }
runtime::Date FARTICULOS::FINVENT() { return dateField(23); }
void FARTICULOS::FINVENT(runtime::Date value) { assignDate(23, value); }
// This and the next three quantities have width 17 with five decimals, which leaves eleven places
// before the point, one of them taken by the sign when the value is negative.
double FARTICULOS::QINVENT() { return numberField(24); }
void FARTICULOS::QINVENT(double value) { assignNumber(24, value); }
double FARTICULOS::QCOMPRAS() { return numberField(25); }
void FARTICULOS::QCOMPRAS(double value) { assignNumber(25, value); }
double FARTICULOS::QVENTAS() { return numberField(26); }
void FARTICULOS::QVENTAS(double value) { assignNumber(26, value); }
double FARTICULOS::MINIMO() { return numberField(27); }
void FARTICULOS::MINIMO(double value) { assignNumber(27, value); }
std::string FARTICULOS::TIPO() { return textField(28); }
void FARTICULOS::TIPO(std::string_view value) { assignText(28, value); }
std::string FARTICULOS::MARCA() { return textField(29); }
void FARTICULOS::MARCA(std::string_view value) { assignText(29, value); }
double FARTICULOS::ASOCIADO() { return numberField(30); }
void FARTICULOS::ASOCIADO(double value) { assignNumber(30, value); }
// Reading uses the same call as ordinary text, but writing needs assignMemo: in the record a memo
// field is only a ten-character reference to text kept elsewhere.
std::string FARTICULOS::NOTAS() { return textField(31); }
void FARTICULOS::NOTAS(std::string_view value) { assignMemo(31, value); }

}  // namespace vyr::data
