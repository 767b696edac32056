/*
 * Maps each record of F_albRep to typed accessors. layout() fixes the field list, and the getters
 * and setters reach their fields by 1-based position in it, so a field inserted in the middle
 * means renumbering the accessors of the fields after it.
 */
#include "data/falbrep.h"

namespace vyr::data {

// Both keys begin with the kind, so a number is searched within one kind. Kind E with note 123 is
// filed as E, five blanks and 123, nine characters in all.
const TableLayout& FALBREP::layout() {
    static const TableLayout kLayout{
        "FALBREP",
        "F_albRep",
        {{"TIPO", 'C', 1, 0},
         {"ALBARAN", 'N', 8, 0},
         {"FACTURA", 'N', 8, 0},
         {"IMPORTE", 'N', 14, 2},
         {"APUNTES", 'N', 8, 0},
         {"CPI", 'C', 3, 0},
         {"ORDEN", 'N', 4, 0},
         {"REPARTO", 'C', 1, 0}},
        {{"ALBARAN", true, true, "TIPO+STR(ALBARAN,8)", ""},
         {"FACTURA", true, true, "TIPO+STR(FACTURA,8)", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

// The flag is inherited, so it is set in the body; a member initializer cannot name a base class
// member.
FALBREP::FALBREP() { exactNumbers_ = true; }

std::string FALBREP::TIPO() { return textField(1); }
void FALBREP::TIPO(std::string_view value) { assignText(1, value); }
double FALBREP::ALBARAN() { return numberField(2); }
void FALBREP::ALBARAN(double value) { assignNumber(2, value); }
double FALBREP::FACTURA() { return numberField(3); }
void FALBREP::FACTURA(double value) { assignNumber(3, value); }
double FALBREP::IMPORTE() { return numberField(4); }
void FALBREP::IMPORTE(double value) { assignNumber(4, value); }
double FALBREP::APUNTES() { return numberField(5); }
void FALBREP::APUNTES(double value) { assignNumber(5, value); }
std::string FALBREP::CPI() { return textField(6); }
void FALBREP::CPI(std::string_view value) { assignText(6, value); }
double FALBREP::ORDEN() { return numberField(7); }
void FALBREP::ORDEN(double value) { assignNumber(7, value); }
std::string FALBREP::REPARTO() { return textField(8); }
void FALBREP::REPARTO(std::string_view value) { assignText(8, value); }

}  // namespace vyr::data
