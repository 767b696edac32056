/*
 * Describes a table of four character fields, the first three of one character, with accessors by
 * position.
 */
#include "data/feticod.h"

namespace vyr::data {

const TableLayout& FETICOD::layout() {
    // With no order to seek in, finding the caption for a TIPO and CLAVE means walking the
    // records. The empty account list fits the accessors, which read plain text.
    static const TableLayout kLayout{
        "FETICOD",
        "EtiCod",
        {{"TIPO", 'C', 1, 0}, {"CLAVE", 'C', 1, 0}, {"FORMA", 'C', 1, 0}, {"CODIGO", 'C', 30, 0}},
        {},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FETICOD::FETICOD() = default;

std::string FETICOD::TIPO() { return textField(1); }
void FETICOD::TIPO(std::string_view value) { assignText(1, value); }
std::string FETICOD::CLAVE() { return textField(2); }
void FETICOD::CLAVE(std::string_view value) { assignText(2, value); }
std::string FETICOD::FORMA() { return textField(3); }
void FETICOD::FORMA(std::string_view value) { assignText(3, value); }
std::string FETICOD::CODIGO() { return textField(4); }
void FETICOD::CODIGO(std::string_view value) { assignText(4, value); }

}  // namespace vyr::data
