#include "data/fformatos.h"

namespace vyr::data {

const TableLayout& FFORMDOC::layout() {
    static const TableLayout kLayout{
        "FFORMDOC",
        "Formdoc",
        {{"TIPO", 'C', 2, 0},
         {"NUMERO", 'N', 3, 0},
         {"TEXTO", 'C', 40, 0},
         {"ENBLANCO", 'L', 1, 0},
         {"COPIAS", 'N', 3, 0},
         {"DATOS", 'M', 10, 0}},
        {},
        true,
        {},
        TableFolder::FormatScope,
    };
    return kLayout;
}

FFORMDOC::FFORMDOC() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FFORMDOC::LISTACAMPOS() const { return layout().fields; }

std::string FFORMDOC::TIPO() { return textField(1); }
void FFORMDOC::TIPO(std::string_view value) { assignText(1, value); }
double FFORMDOC::NUMERO() { return numberField(2); }
void FFORMDOC::NUMERO(double value) { assignNumber(2, value); }
std::string FFORMDOC::TEXTO() { return textField(3); }
void FFORMDOC::TEXTO(std::string_view value) { assignText(3, value); }
bool FFORMDOC::ENBLANCO() { return logicalField(4); }
void FFORMDOC::ENBLANCO(bool value) { assignLogical(4, value); }
double FFORMDOC::COPIAS() { return numberField(5); }
void FFORMDOC::COPIAS(double value) { assignNumber(5, value); }
std::string FFORMDOC::DATOS() { return textField(6); }
void FFORMDOC::DATOS(std::string_view value) { assignMemo(6, value); }

}  // namespace vyr::data
