/*
 * Describes the TipoVtos table and gives typed access to its fields. The layout is built once, on
 * the first call, and the accessors reach each field by its 1-based place in that list, through
 * the read and assign helpers inherited from the table base.
 */
#include "data/ftipovtos.h"

namespace vyr::data {

const TableLayout& FTIPOVTOS::layout() {
    static const TableLayout kLayout{
        "FTIPOVTOS",
        "TipoVtos",
        {{"NUMERO", 'N', 3, 0},
         {"TEXTO", 'C', 30, 0},
         {"CLIDEF", 'C', 1, 0},
         {"PROVDEF", 'C', 1, 0},
         {"ESTADO", 'C', 40, 0}},
        {{"NUMERO", true, true, "NUMERO", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FTIPOVTOS::FTIPOVTOS() = default;

// The number passed here must follow the field list: a field inserted before ESTADO would move
// ESTADO from 5 to 6.
double FTIPOVTOS::NUMERO() { return numberField(1); }
void FTIPOVTOS::NUMERO(double value) { assignNumber(1, value); }
std::string FTIPOVTOS::TEXTO() { return textField(2); }
void FTIPOVTOS::TEXTO(std::string_view value) { assignTrimmedText(2, value); }
std::string FTIPOVTOS::CLIDEF() { return textField(3); }
void FTIPOVTOS::CLIDEF(std::string_view value) { assignTrimmedText(3, value); }
std::string FTIPOVTOS::PROVDEF() { return textField(4); }
void FTIPOVTOS::PROVDEF(std::string_view value) { assignTrimmedText(4, value); }
std::string FTIPOVTOS::ESTADO() { return textField(5); }
void FTIPOVTOS::ESTADO(std::string_view value) { assignTrimmedText(5, value); }

}  // namespace vyr::data
