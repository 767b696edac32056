#include "data/finformes.h"

namespace vyr::data {

const TableLayout& FINFORMES::layout() {
    static const TableLayout kLayout{
        "FINFORMES",
        "Informes",
        {{"NUMERO", 'N', 5, 0},
         {"NOMBRE", 'C', 128, 0},
         {"TITULO", 'C', 128, 0},
         {"PGC", 'C', 30, 0},
         {"ANCHO_TXT", 'N', 3, 0},
         {"SI_MULTI", 'L', 1, 0},
         {"CABECERA", 'C', 40, 0},
         {"TIPOS", 'C', 4, 0},
         {"CLAVE", 'C', 3, 0},
         {"COMPROBAR", 'M', 10, 0},
         {"COLUMNAS", 'M', 10, 0},
         {"PROGRAMA", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""}, {"NOMBRE", true, true, "NOMBRE", ""}},
        true,
        {},
        TableFolder::FormatScope,
    };
    return kLayout;
}

FINFORMES::FINFORMES() = default;

std::string FINFORMES::TITULO() { return textField(3); }
void FINFORMES::TITULO(std::string_view value) { assignText(3, value); }
std::string FINFORMES::PGC() { return textField(4); }
void FINFORMES::PGC(std::string_view value) { assignText(4, value); }
double FINFORMES::ANCHO_TXT() { return numberField(5); }
void FINFORMES::ANCHO_TXT(double value) { assignNumber(5, value); }
bool FINFORMES::SI_MULTI() { return logicalField(6); }
void FINFORMES::SI_MULTI(bool value) { assignLogical(6, value); }
std::string FINFORMES::CABECERA() { return textField(7); }
void FINFORMES::CABECERA(std::string_view value) { assignText(7, value); }
std::string FINFORMES::TIPOS() { return textField(8); }
void FINFORMES::TIPOS(std::string_view value) { assignText(8, value); }
std::string FINFORMES::CLAVE() { return textField(9); }
void FINFORMES::CLAVE(std::string_view value) { assignText(9, value); }
std::string FINFORMES::COMPROBAR() { return textField(10); }
void FINFORMES::COMPROBAR(std::string_view value) { assignBlankMemo(10, value); }
std::string FINFORMES::COLUMNAS() { return textField(11); }
void FINFORMES::COLUMNAS(std::string_view value) { assignBlankMemo(11, value); }
std::string FINFORMES::PROGRAMA() { return textField(12); }
void FINFORMES::PROGRAMA(std::string_view value) { assignBlankMemo(12, value); }

}  // namespace vyr::data
