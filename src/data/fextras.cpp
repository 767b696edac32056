#include "data/fextras.h"

namespace vyr::data {

const TableLayout& FEXTRAS::layout() {
    static const TableLayout kLayout{
        "FEXTRAS",
        "Extra",
        {{"NUMERO", 'N', 8, 0},
         {"CNUMERO", 'N', 9, 0},
         {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},
         {"FECHA", 'D', 8, 0},
         {"TIPO", 'C', 1, 0},
         {"CLAVE", 'C', 3, 0},
         {"TEXTO", 'C', 64, 0},
         {"GRUPO", 'C', 1, 0},
         {"ESTADO", 'C', 1, 0},
         {"MARCA", 'C', 1, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"FECHA", true, true, "DTOS(FECHA)+TIPO+CLAVE", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FEXTRAS::FEXTRAS() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FEXTRAS::LISTACAMPOS() const { return layout().fields; }

double FEXTRAS::NUMERO() { return numberField(1); }
void FEXTRAS::NUMERO(double value) { assignNumber(1, value); }
double FEXTRAS::CNUMERO() { return numberField(2); }
void FEXTRAS::CNUMERO(double value) { assignNumber(2, value); }
std::string FEXTRAS::TIPONUM() { return textField(3); }
void FEXTRAS::TIPONUM(std::string_view value) { assignText(3, value); }
std::string FEXTRAS::CNUMALT() { return textField(4); }
void FEXTRAS::CNUMALT(std::string_view value) { assignText(4, value); }
runtime::Date FEXTRAS::FECHA() { return dateField(5); }
void FEXTRAS::FECHA(runtime::Date value) { assignDate(5, value); }
std::string FEXTRAS::TIPO() { return textField(6); }
void FEXTRAS::TIPO(std::string_view value) { assignText(6, value); }
std::string FEXTRAS::CLAVE() { return textField(7); }
void FEXTRAS::CLAVE(std::string_view value) { assignText(7, value); }
std::string FEXTRAS::TEXTO() { return textField(8); }
void FEXTRAS::TEXTO(std::string_view value) { assignText(8, value); }
std::string FEXTRAS::GRUPO() { return textField(9); }
void FEXTRAS::GRUPO(std::string_view value) { assignText(9, value); }
std::string FEXTRAS::ESTADO() { return textField(10); }
void FEXTRAS::ESTADO(std::string_view value) { assignText(10, value); }
std::string FEXTRAS::MARCA() { return textField(11); }
void FEXTRAS::MARCA(std::string_view value) { assignText(11, value); }
std::string FEXTRAS::NOTAS() { return textField(12); }
void FEXTRAS::NOTAS(std::string_view value) { assignMemo(12, value); }

}  // namespace vyr::data
