/*
 * Describes a keyed table of short texts; the accessors here start at 3, after TIPO and NUMERO.
 */
#include "data/fetidat.h"

namespace vyr::data {

const TableLayout& FETIDAT::layout() {
    // The key is 12 characters, 1 + 10 + 1, so the values of one record stand together, sorted by
    // CLAVE.
    static const TableLayout kLayout{
        "FETIDAT",
        "EtiDat",
        {{"TIPO", 'C', 1, 0}, {"NUMERO", 'N', 10, 0}, {"CLAVE", 'C', 1, 0}, {"TEXTO", 'C', 64, 0}},
        {{"TNUMERO", true, true, "TIPO+STR(NUMERO,10)+CLAVE", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FETIDAT::FETIDAT() = default;

std::string FETIDAT::CLAVE() { return textField(3); }
void FETIDAT::CLAVE(std::string_view value) { assignText(3, value); }
std::string FETIDAT::TEXTO() { return textField(4); }
void FETIDAT::TEXTO(std::string_view value) { assignText(4, value); }

}  // namespace vyr::data
