/*
 * Lays out the twelve fields of the VAT line table and maps a getter and a setter to each
 * position. The positions are written by hand in the accessors and in the account list, so a field
 * inserted in the middle shifts the numbers after it in both places.
 */
#include "data/feriva.h"

namespace vyr::data {

const TableLayout& FERIVA::layout() {
    // The key is 9 characters: TIPO, then FACTURA right-aligned in 8, so TIPO "R" with 123 gives
    // "R", five blanks and "123". The blanks make text order follow numeric order, and a search
    // value has to be built the same way. The 8 matches the width of FACTURA, and {5, 8} are
    // IVA_CTA and RE_CTA.
    static const TableLayout kLayout{
        "FERIVA",
        "Eriva",
        {{"TIPO", 'C', 1, 0},
         {"FACTURA", 'N', 8, 0},
         {"NUMERO", 'N', 3, 0},
         {"IVA", 'N', 5, 2},
         {"IVA_CTA", 'C', 12, 0},
         {"IVA_TOTAL", 'N', 14, 2},
         {"RE", 'N', 5, 2},
         {"RE_CTA", 'C', 12, 0},
         {"RE_TOTAL", 'N', 14, 2},
         {"BASE", 'N', 14, 2},
         {"NODEDU", 'C', 1, 0},
         {"BINVERSION", 'C', 1, 0}},
        {{"FACTURA", true, true, "TIPO+STR(FACTURA,8)", ""}},
        true,
        {5, 8},
        TableFolder::Company,
    };
    return kLayout;
}

FERIVA::FERIVA() = default;

std::string FERIVA::TIPO() { return textField(1); }
void FERIVA::TIPO(std::string_view value) { assignText(1, value); }
double FERIVA::FACTURA() { return numberField(2); }
void FERIVA::FACTURA(double value) { assignNumber(2, value); }
double FERIVA::NUMERO() { return numberField(3); }
void FERIVA::NUMERO(double value) { assignNumber(3, value); }
double FERIVA::IVA() { return numberField(4); }
void FERIVA::IVA(double value) { assignNumber(4, value); }
std::string FERIVA::IVA_CTA() { return accountField(5); }
void FERIVA::IVA_CTA(std::string_view value) { assignText(5, value); }
double FERIVA::IVA_TOTAL() { return numberField(6); }
void FERIVA::IVA_TOTAL(double value) { assignNumber(6, value); }
double FERIVA::RE() { return numberField(7); }
void FERIVA::RE(double value) { assignNumber(7, value); }
std::string FERIVA::RE_CTA() { return accountField(8); }
void FERIVA::RE_CTA(std::string_view value) { assignText(8, value); }
double FERIVA::RE_TOTAL() { return numberField(9); }
void FERIVA::RE_TOTAL(double value) { assignNumber(9, value); }
double FERIVA::BASE() { return numberField(10); }
void FERIVA::BASE(double value) { assignNumber(10, value); }
std::string FERIVA::NODEDU() { return textField(11); }
void FERIVA::NODEDU(std::string_view value) { assignText(11, value); }
std::string FERIVA::BINVERSION() { return textField(12); }
void FERIVA::BINVERSION(std::string_view value) { assignText(12, value); }

}  // namespace vyr::data
