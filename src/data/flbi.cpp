#include "data/flbi.h"

namespace vyr::data {

const TableLayout& FLBI::layout() {
    static const TableLayout kLayout{
        "FLBI",
        "Lbi",
        {{"NOMBRE", 'C', 64, 0},    {"CUENBIEN", 'C', 12, 0}, {"CUENDOTA", 'C', 12, 0},
         {"CUENAMORT", 'C', 12, 0}, {"COSTE", 'N', 14, 2},    {"RESIDUAL", 'N', 14, 2},
         {"FECHA", 'D', 8, 0},      {"FBAJA", 'D', 8, 0},     {"CBAJA", 'C', 15, 0},
         {"COEFI", 'N', 6, 2},      {"PERIODO", 'N', 4, 0},   {"MESES", 'N', 3, 0},
         {"IVA", 'N', 14, 2},       {"MARCA", 'C', 1, 0},     {"RECIBIDA", 'N', 8, 0},
         {"PROVEEDOR", 'N', 5, 0},  {"REGFECHA", 'D', 8, 0},  {"REGISTRO", 'N', 8, 0},
         {"CUADRO", 'M', 10, 0},    {"NOTAS", 'M', 10, 0}},
        {{"NOMBRE", true, true, "NOMBRE", ""},
         {"FECHA", true, true, "DTOS(FECHA)+NOMBRE", ""},
         {"CUENTA", true, true, "CUENBIEN", ""}},
        true,
        {2, 3, 4},
        TableFolder::Company,
    };
    return kLayout;
}

FLBI::FLBI() = default;

std::string FLBI::NOMBRE() { return textField(1); }
void FLBI::NOMBRE(std::string_view value) { assignText(1, value); }
std::string FLBI::CUENBIEN() { return accountField(2); }
void FLBI::CUENBIEN(std::string_view value) { assignText(2, value); }
std::string FLBI::CUENDOTA() { return accountField(3); }
void FLBI::CUENDOTA(std::string_view value) { assignText(3, value); }
std::string FLBI::CUENAMORT() { return accountField(4); }
void FLBI::CUENAMORT(std::string_view value) { assignText(4, value); }
double FLBI::COSTE() { return numberField(5); }
void FLBI::COSTE(double value) { assignNumber(5, value); }
double FLBI::RESIDUAL() { return numberField(6); }
void FLBI::RESIDUAL(double value) { assignNumber(6, value); }
runtime::Date FLBI::FECHA() { return dateField(7); }
void FLBI::FECHA(runtime::Date value) { assignDate(7, value); }
runtime::Date FLBI::FBAJA() { return dateField(8); }
void FLBI::FBAJA(runtime::Date value) { assignDate(8, value); }
std::string FLBI::CBAJA() { return textField(9); }
void FLBI::CBAJA(std::string_view value) { assignText(9, value); }
double FLBI::COEFI() { return numberField(10); }
void FLBI::COEFI(double value) { assignNumber(10, value); }
double FLBI::PERIODO() { return numberField(11); }
void FLBI::PERIODO(double value) { assignNumber(11, value); }
double FLBI::MESES() { return numberField(12); }
void FLBI::MESES(double value) { assignNumber(12, value); }
double FLBI::IVA() { return numberField(13); }
void FLBI::IVA(double value) { assignNumber(13, value); }
std::string FLBI::MARCA() { return textField(14); }
void FLBI::MARCA(std::string_view value) { assignText(14, value); }
double FLBI::RECIBIDA() { return numberField(15); }
void FLBI::RECIBIDA(double value) { assignNumber(15, value); }
double FLBI::PROVEEDOR() { return numberField(16); }
void FLBI::PROVEEDOR(double value) { assignNumber(16, value); }
runtime::Date FLBI::REGFECHA() { return dateField(17); }
void FLBI::REGFECHA(runtime::Date value) { assignDate(17, value); }
double FLBI::REGISTRO() { return numberField(18); }
void FLBI::REGISTRO(double value) { assignNumber(18, value); }
std::string FLBI::CUADRO() { return textField(19); }
void FLBI::CUADRO(std::string_view value) { assignMemo(19, value); }
std::string FLBI::NOTAS() { return textField(20); }
void FLBI::NOTAS(std::string_view value) { assignMemo(20, value); }

}  // namespace vyr::data
