#include "data/ftesoreria.h"

namespace vyr::data {

const TableLayout& FMOVBANCOS::layout() {
    static const TableLayout kLayout{
        "FMOVBANCOS",
        "Movbanco",
        {{"BANCO", 'N', 3, 0},
         {"NUMERO", 'N', 8, 0},
         {"CNUMERO", 'N', 9, 0},
         {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},
         {"TEXTO", 'C', 64, 0},
         {"AUTOTEXT", 'N', 2, 0},
         {"CLAVE", 'C', 3, 0},
         {"FECHA", 'D', 8, 0},
         {"TOTAL", 'N', 14, 2},
         {"SALDONUE", 'N', 14, 2},
         {"ESTADO", 'C', 1, 0},
         {"MARCA", 'C', 1, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(100+BANCO,3)+STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"FECHA", true, true, "STR(100+BANCO,3)+DTOS(FECHA)+CLAVE", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FMOVBANCOS::FMOVBANCOS() = default;

double FMOVBANCOS::BANCO() { return numberField(1); }
void FMOVBANCOS::BANCO(double value) { assignNumber(1, value); }
std::string FMOVBANCOS::TEXTO() { return textField(6); }
void FMOVBANCOS::TEXTO(std::string_view value) { assignText(6, value); }
double FMOVBANCOS::AUTOTEXT() { return numberField(7); }
void FMOVBANCOS::AUTOTEXT(double value) { assignNumber(7, value); }
std::string FMOVBANCOS::CLAVE() { return textField(8); }
void FMOVBANCOS::CLAVE(std::string_view value) { assignText(8, value); }
double FMOVBANCOS::TOTAL() { return numberField(10); }
void FMOVBANCOS::TOTAL(double value) { assignNumber(10, value); }
double FMOVBANCOS::SALDONUE() { return numberField(11); }
void FMOVBANCOS::SALDONUE(double value) { assignNumber(11, value); }

const TableLayout& FPAGOS::layout() {
    static const TableLayout kLayout{
        "FPAGOS",
        "Pagos",
        {{"BANCO", 'N', 3, 0},
         {"NUMERO", 'N', 8, 0},
         {"IMPORTE", 'N', 14, 2},
         {"VTO", 'N', 10, 0},
         {"DIRSUBCTA", 'C', 12, 0},
         {"NUMEROT", 'N', 7, 0},
         {"BANCOT", 'N', 3, 0},
         {"DECLTERC", 'C', 1, 0}},
        {{"NUMERO", true, true, "NUMERO", ""}, {"VTO", true, true, "VTO", ""}},
        true,
        {5},
        TableFolder::Company,
    };
    return kLayout;
}

FPAGOS::FPAGOS() = default;

double FPAGOS::BANCO() { return numberField(1); }
void FPAGOS::BANCO(double value) { assignNumber(1, value); }
double FPAGOS::NUMERO() { return numberField(2); }
void FPAGOS::NUMERO(double value) { assignNumber(2, value); }
double FPAGOS::IMPORTE() { return numberField(3); }
void FPAGOS::IMPORTE(double value) { assignNumber(3, value); }
double FPAGOS::VTO() { return numberField(4); }
void FPAGOS::VTO(double value) { assignNumber(4, value); }
std::string FPAGOS::DIRSUBCTA() { return accountField(5); }
void FPAGOS::DIRSUBCTA(std::string_view value) { assignText(5, value); }
double FPAGOS::NUMEROT() { return numberField(6); }
void FPAGOS::NUMEROT(double value) { assignNumber(6, value); }
double FPAGOS::BANCOT() { return numberField(7); }
void FPAGOS::BANCOT(double value) { assignNumber(7, value); }
std::string FPAGOS::DECLTERC() { return textField(8); }
void FPAGOS::DECLTERC(std::string_view value) { assignText(8, value); }

}  // namespace vyr::data
