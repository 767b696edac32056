/*
 * Builds a document heading table from shared field and order lists with four fields of its own
 * between them. The accessors start at 6, so numbering() has to go on giving five fields.
 */
#include "data/fextras.h"

namespace vyr::data {

const TableLayout& FEXTRAS::layout() {
    using namespace document_layout;
    // The FECHA key is 12 characters, 8 + 1 + 3. DTOS writes 5 March 2024 as "20240305", so text
    // order is date order, then TIPO and CLAVE within a day.
    static const TableLayout kLayout{
        "FEXTRAS",
        "Extra",
        joined<FieldDecl>({numbering(),
                           {{"TIPO", 'C', 1, 0},
                            {"CLAVE", 'C', 3, 0},
                            {"TEXTO", 'C', 64, 0},
                            {"GRUPO", 'C', 1, 0}},
                           closing()}),
        joined<OrderDecl>({numberOrders(), {{"FECHA", true, true, "DTOS(FECHA)+TIPO+CLAVE", ""}}}),
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FEXTRAS::FEXTRAS() = default;

std::string FEXTRAS::TIPO() { return textField(6); }
void FEXTRAS::TIPO(std::string_view value) { assignText(6, value); }
std::string FEXTRAS::CLAVE() { return textField(7); }
void FEXTRAS::CLAVE(std::string_view value) { assignText(7, value); }
std::string FEXTRAS::TEXTO() { return textField(8); }
void FEXTRAS::TEXTO(std::string_view value) { assignText(8, value); }
std::string FEXTRAS::GRUPO() { return textField(9); }
void FEXTRAS::GRUPO(std::string_view value) { assignText(9, value); }

}  // namespace vyr::data
