/*
 * Describes the table of extra movement lines and ties its seven fields to typed accessors by
 * position. Numbers go through the number calls, text through the text calls, and CUENTA is read
 * through the account call.
 */
#include "data/fexapuntes.h"

namespace vyr::data {

const TableLayout& FEXAPUNTES::layout() {
    // Two numeric orders: one by the line's NUMERO, the other by EXTRA, which brings lines with
    // the same EXTRA out together. IMPORTE's width of 14 includes the point and any sign, so the
    // largest amount is 99999999999.99.
    static const TableLayout kLayout{
        "FEXAPUNTES",
        "Exapun",
        {{"NUMERO", 'N', 8, 0},
         {"EXTRA", 'N', 8, 0},
         {"CUENTA", 'C', 12, 0},
         {"AYUDA", 'C', 64, 0},
         {"DH", 'C', 1, 0},
         {"IMPORTE", 'N', 14, 2},
         {"DECLTERC", 'C', 1, 0}},
        {{"NUMERO", true, true, "NUMERO", ""}, {"EXTRA", true, true, "EXTRA", ""}},
        true,
        {3},
        TableFolder::Company,
    };
    return kLayout;
}

FEXAPUNTES::FEXAPUNTES() = default;

double FEXAPUNTES::NUMERO() { return numberField(1); }
void FEXAPUNTES::NUMERO(double value) { assignNumber(1, value); }
double FEXAPUNTES::EXTRA() { return numberField(2); }
void FEXAPUNTES::EXTRA(double value) { assignNumber(2, value); }
std::string FEXAPUNTES::CUENTA() { return accountField(3); }
void FEXAPUNTES::CUENTA(std::string_view value) { assignText(3, value); }
std::string FEXAPUNTES::AYUDA() { return textField(4); }
void FEXAPUNTES::AYUDA(std::string_view value) { assignText(4, value); }
std::string FEXAPUNTES::DH() { return textField(5); }
void FEXAPUNTES::DH(std::string_view value) { assignText(5, value); }
double FEXAPUNTES::IMPORTE() { return numberField(6); }
void FEXAPUNTES::IMPORTE(double value) { assignNumber(6, value); }
std::string FEXAPUNTES::DECLTERC() { return textField(7); }
void FEXAPUNTES::DECLTERC(std::string_view value) { assignText(7, value); }

}  // namespace vyr::data
