/*
 * Gives access to the journal texts in Diatxt from position 4 on; the first three fields have no
 * accessors in this class, which derives from KindNumberedAccount. As elsewhere, accessor numbers
 * are places in the layout's field list.
 */
#include "data/fdiariotxt.h"

namespace vyr::data {

// The first twelve characters of the key, TIPO, the padded NUMERO and MULTI, are built like the
// NUMERO key of FDIARIO, so a journal row's values lead to its texts. MULTI must fill its one
// place even when blank, or the account after it shifts. A blank account sorts first, which puts
// the text of the whole entry ahead of the account texts.
const TableLayout& FDIARIOTXT::layout() {
    static const TableLayout kLayout{
        "FDIARIOTXT",
        "Diatxt",
        {{"TIPO", 'C', 1, 0},
         {"NUMERO", 'N', 10, 0},
         {"CUENTA", 'C', 12, 0},
         {"TEXTO", 'C', 128, 0},
         {"DOCU", 'C', 15, 0},
         {"MULTI", 'C', 1, 0},
         {"NEGATIVO", 'C', 1, 0},
         {"ACUMULAR", 'C', 1, 0},
         {"ASIENTO", 'N', 10, 0},
         {"FECHA", 'D', 8, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "TIPO+STR(NUMERO,10)+MULTI+CUENTA", ""}},
        true,
        {3},
        TableFolder::Company,
    };
    return kLayout;
}

FDIARIOTXT::FDIARIOTXT() = default;

std::string FDIARIOTXT::TEXTO() { return textField(4); }
void FDIARIOTXT::TEXTO(std::string_view value) { assignText(4, value); }
std::string FDIARIOTXT::DOCU() { return textField(5); }
void FDIARIOTXT::DOCU(std::string_view value) { assignText(5, value); }
std::string FDIARIOTXT::MULTI() { return textField(6); }
void FDIARIOTXT::MULTI(std::string_view value) { assignText(6, value); }
std::string FDIARIOTXT::NEGATIVO() { return textField(7); }
void FDIARIOTXT::NEGATIVO(std::string_view value) { assignText(7, value); }
std::string FDIARIOTXT::ACUMULAR() { return textField(8); }
void FDIARIOTXT::ACUMULAR(std::string_view value) { assignText(8, value); }
double FDIARIOTXT::ASIENTO() { return numberField(9); }
void FDIARIOTXT::ASIENTO(double value) { assignNumber(9, value); }
runtime::Date FDIARIOTXT::FECHA() { return dateField(10); }
void FDIARIOTXT::FECHA(runtime::Date value) { assignDate(10, value); }
std::string FDIARIOTXT::NOTAS() { return textField(11); }
// Memo text, so the setter calls assignMemo, not assignText.
void FDIARIOTXT::NOTAS(std::string_view value) { assignMemo(11, value); }

}  // namespace vyr::data
