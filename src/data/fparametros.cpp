#include "data/fparametros.h"

namespace vyr::data {

const TableLayout& FPARAMETROS::layout() {
    static const TableLayout kLayout{
        "FPARAMETROS",
        "Param",
        {{"ETIQUETA", 'C', 20, 0}, {"TEXTO", 'C', 64, 0}, {"MAS", 'L', 1, 0}},
        {},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FPARAMETROS::FPARAMETROS() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FPARAMETROS::LISTACAMPOS() const { return layout().fields; }

std::string FPARAMETROS::ETIQUETA() { return textField(1); }
void FPARAMETROS::ETIQUETA(std::string_view value) { assignText(1, value); }
std::string FPARAMETROS::TEXTO() { return textField(2); }
void FPARAMETROS::TEXTO(std::string_view value) { assignText(2, value); }
bool FPARAMETROS::MAS() { return logicalField(3); }
void FPARAMETROS::MAS(bool value) { assignLogical(3, value); }

const TableLayout& FPARGEN::layout() {
    static const TableLayout kLayout{
        "FPARGEN",
        "Pargen",
        {{"ETIQUETA", 'C', 20, 0}, {"TEXTO", 'C', 64, 0}, {"MAS", 'L', 1, 0}},
        {},
        false,
        {},
        TableFolder::Shared,
    };
    return kLayout;
}

FPARGEN::FPARGEN() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FPARGEN::LISTACAMPOS() const { return layout().fields; }

std::string FPARGEN::ETIQUETA() { return textField(1); }
void FPARGEN::ETIQUETA(std::string_view value) { assignText(1, value); }
std::string FPARGEN::TEXTO() { return textField(2); }
void FPARGEN::TEXTO(std::string_view value) { assignText(2, value); }
bool FPARGEN::MAS() { return logicalField(3); }
void FPARGEN::MAS(bool value) { assignLogical(3, value); }

}  // namespace vyr::data
