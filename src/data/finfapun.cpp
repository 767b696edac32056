#include "data/finfapun.h"

namespace vyr::data {

const TableLayout& FINFAPUN::layout() {
    static const TableLayout kLayout{
        "FINFAPUN",
        "Infapun",
        {{"INFORME", 'N', 5, 0},   {"NUMERO", 'N', 5, 0},     {"PADRE", 'N', 5, 0},
         {"TEXTO", 'C', 125, 0},   {"TIPO", 'N', 1, 0},       {"MODO_IMP", 'N', 1, 0},
         {"LINEA_SEP", 'N', 1, 0}, {"LINEA_DEB", 'N', 1, 0},  {"LINEA_ENC", 'N', 1, 0},
         {"CONDICION", 'N', 1, 0}, {"MARGEN_TXT", 'N', 2, 0}, {"MARGEN_IMP", 'N', 2, 0},
         {"ALIN_TXT", 'N', 1, 0},  {"ALIN_IMP", 'N', 1, 0},   {"CLAVE", 'C', 14, 0},
         {"DECIMALES", 'N', 1, 0}, {"SUMAR", 'L', 1, 0},      {"NEGRITA", 'L', 1, 0},
         {"HABER", 'L', 1, 0},     {"PORC", 'C', 1, 0},       {"TIPOSAS", 'C', 4, 0},
         {"DATOS", 'M', 10, 0}},
        {{"INFORME", true, true, "INFORME", ""}},
        true,
        {},
        TableFolder::FormatScope,
    };
    return kLayout;
}

FINFAPUN::FINFAPUN() = default;

double FINFAPUN::INFORME() { return numberField(1); }
void FINFAPUN::INFORME(double value) { assignNumber(1, value); }
double FINFAPUN::TIPO() { return numberField(5); }
void FINFAPUN::TIPO(double value) { assignNumber(5, value); }
double FINFAPUN::MODO_IMP() { return numberField(6); }
void FINFAPUN::MODO_IMP(double value) { assignNumber(6, value); }
double FINFAPUN::LINEA_SEP() { return numberField(7); }
void FINFAPUN::LINEA_SEP(double value) { assignNumber(7, value); }
double FINFAPUN::LINEA_DEB() { return numberField(8); }
void FINFAPUN::LINEA_DEB(double value) { assignNumber(8, value); }
double FINFAPUN::LINEA_ENC() { return numberField(9); }
void FINFAPUN::LINEA_ENC(double value) { assignNumber(9, value); }
double FINFAPUN::CONDICION() { return numberField(10); }
void FINFAPUN::CONDICION(double value) { assignNumber(10, value); }
double FINFAPUN::MARGEN_TXT() { return numberField(11); }
void FINFAPUN::MARGEN_TXT(double value) { assignNumber(11, value); }
double FINFAPUN::MARGEN_IMP() { return numberField(12); }
void FINFAPUN::MARGEN_IMP(double value) { assignNumber(12, value); }
double FINFAPUN::ALIN_TXT() { return numberField(13); }
void FINFAPUN::ALIN_TXT(double value) { assignNumber(13, value); }
double FINFAPUN::ALIN_IMP() { return numberField(14); }
void FINFAPUN::ALIN_IMP(double value) { assignNumber(14, value); }
std::string FINFAPUN::CLAVE() { return textField(15); }
void FINFAPUN::CLAVE(std::string_view value) { assignText(15, value); }
double FINFAPUN::DECIMALES() { return numberField(16); }
void FINFAPUN::DECIMALES(double value) { assignNumber(16, value); }
bool FINFAPUN::SUMAR() { return logicalField(17); }
void FINFAPUN::SUMAR(bool value) { assignLogical(17, value); }
bool FINFAPUN::NEGRITA() { return logicalField(18); }
void FINFAPUN::NEGRITA(bool value) { assignLogical(18, value); }
bool FINFAPUN::HABER() { return logicalField(19); }
void FINFAPUN::HABER(bool value) { assignLogical(19, value); }
std::string FINFAPUN::PORC() { return textField(20); }
void FINFAPUN::PORC(std::string_view value) { assignText(20, value); }
std::string FINFAPUN::TIPOSAS() { return textField(21); }
void FINFAPUN::TIPOSAS(std::string_view value) { assignText(21, value); }
std::string FINFAPUN::DATOS() { return textField(22); }
void FINFAPUN::DATOS(std::string_view value) { assignBlankMemo(22, value); }

}  // namespace vyr::data
