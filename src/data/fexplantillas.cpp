/*
 * Describes a table that pairs a text, which is also its key, with a memo.
 */
#include "data/fexplantillas.h"

namespace vyr::data {

const TableLayout& FEXPLANTILLAS::layout() {
    static const TableLayout kLayout{
        "FEXPLANTILLAS",
        "Explant",
        {{"TEXTO", 'C', 64, 0}, {"CONTENIDO", 'M', 10, 0}},
        {{"TEXTO", true, true, "TEXTO", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FEXPLANTILLAS::FEXPLANTILLAS() = default;

std::string FEXPLANTILLAS::TEXTO() { return textField(1); }
void FEXPLANTILLAS::TEXTO(std::string_view value) { assignText(1, value); }
std::string FEXPLANTILLAS::CONTENIDO() { return textField(2); }
// Written with assignMemo, not assignText: the 10 in the layout is the width of the memo reference
// in the record, not a limit on the text.
void FEXPLANTILLAS::CONTENIDO(std::string_view value) { assignMemo(2, value); }

}  // namespace vyr::data
