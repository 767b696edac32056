/*
 * Supplies the field and order groups that the heading layouts are assembled from. The sequence
 * inside a group matters, since accessors elsewhere address fields by position.
 */
#include "data/document_heading.h"

#include <utility>

namespace vyr::data::document_layout {

std::vector<FieldDecl> numbering() {
    return {{"NUMERO", 'N', 8, 0},
            {"CNUMERO", 'N', 9, 0},
            {"TIPONUM", 'C', 1, 0},
            {"CNUMALT", 'C', 20, 0},
            {"FECHA", 'D', 8, 0}};
}

std::vector<FieldDecl> amounts() { return {{"IMPORTE", 'N', 14, 2}, {"APUNTES", 'N', 8, 0}}; }

std::vector<FieldDecl> distribution() {
    return {{"CPI", 'C', 3, 0}, {"ORDEN", 'N', 4, 0}, {"ESTADOREP", 'C', 1, 0}};
}

std::vector<FieldDecl> closing() {
    return {{"ESTADO", 'C', 1, 0}, {"MARCA", 'C', 1, 0}, {"NOTAS", 'M', 10, 0}};
}

std::vector<OrderDecl> numberOrders() {
    // STR pads on the left, so counter 9 sorts before 12 within a year and series; without the
    // fixed width, 12 would come first.
    return {{"NUMERO", true, true, "NUMERO", ""},
            {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""}};
}

std::vector<OrderDecl> headingOrders(OrderDecl party) {
    return joined<OrderDecl>(
        {numberOrders(),
         {std::move(party), {"FECHA", true, true, "DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)", ""}}});
}

OrderDecl partyByDate(const std::string& field) {
    // For CLIENTE, customer 42 on 5 March 2024 gives 42 padded to five places, then 20240305.
    return {field, true, false, "STR(" + field + ",5)+DTOS(FECHA)", ""};
}

}  // namespace vyr::data::document_layout
