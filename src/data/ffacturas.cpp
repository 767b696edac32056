#include "data/ffacturas.h"

namespace vyr::data {

const TableLayout& FEMITIDAS::layout() {
    static const TableLayout kLayout{
        "FEMITIDAS",
        "Emi",
        {{"NUMERO", 'N', 8, 0},
         {"CNUMERO", 'N', 9, 0},
         {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},
         {"FECHA", 'D', 8, 0},
         {"FREGISTRO", 'D', 8, 0},
         {"CLIENTE", 'N', 5, 0},
         {"CLCUENTA", 'C', 12, 0},
         {"TIPOOP", 'N', 3, 0},
         {"TOCUENTA", 'C', 12, 0},
         {"TOTAL", 'N', 14, 2},
         {"TOTALDECL", 'N', 14, 2},
         {"DECLTERC", 'C', 1, 0},
         {"CCAJA", 'C', 1, 0},
         {"ESTADO", 'C', 1, 0},
         {"MARCA", 'C', 1, 0},
         {"REGISTRO", 'N', 8, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"CLIENTE", true, false, "CLIENTE", ""},
         {"FECHA", true, true, "DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)", ""}},
        true,
        {8, 10},
        TableFolder::Company,
    };
    return kLayout;
}

FEMITIDAS::FEMITIDAS() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FEMITIDAS::LISTACAMPOS() const { return layout().fields; }

double FEMITIDAS::NUMERO() { return numberField(1); }
void FEMITIDAS::NUMERO(double value) { assignNumber(1, value); }
double FEMITIDAS::CNUMERO() { return numberField(2); }
void FEMITIDAS::CNUMERO(double value) { assignNumber(2, value); }
std::string FEMITIDAS::TIPONUM() { return textField(3); }
void FEMITIDAS::TIPONUM(std::string_view value) { assignText(3, value); }
std::string FEMITIDAS::CNUMALT() { return textField(4); }
void FEMITIDAS::CNUMALT(std::string_view value) { assignText(4, value); }
runtime::Date FEMITIDAS::FECHA() { return dateField(5); }
void FEMITIDAS::FECHA(runtime::Date value) { assignDate(5, value); }
runtime::Date FEMITIDAS::FREGISTRO() { return dateField(6); }
void FEMITIDAS::FREGISTRO(runtime::Date value) { assignDate(6, value); }
double FEMITIDAS::CLIENTE() { return numberField(7); }
void FEMITIDAS::CLIENTE(double value) { assignNumber(7, value); }
std::string FEMITIDAS::CLCUENTA() { return accountField(8); }
void FEMITIDAS::CLCUENTA(std::string_view value) { assignText(8, value); }
double FEMITIDAS::TIPOOP() { return numberField(9); }
void FEMITIDAS::TIPOOP(double value) { assignNumber(9, value); }
std::string FEMITIDAS::TOCUENTA() { return accountField(10); }
void FEMITIDAS::TOCUENTA(std::string_view value) { assignText(10, value); }
double FEMITIDAS::TOTAL() { return numberField(11); }
void FEMITIDAS::TOTAL(double value) { assignNumber(11, value); }
double FEMITIDAS::TOTALDECL() { return numberField(12); }
void FEMITIDAS::TOTALDECL(double value) { assignNumber(12, value); }
std::string FEMITIDAS::DECLTERC() { return textField(13); }
void FEMITIDAS::DECLTERC(std::string_view value) { assignText(13, value); }
std::string FEMITIDAS::CCAJA() { return textField(14); }
void FEMITIDAS::CCAJA(std::string_view value) { assignText(14, value); }
std::string FEMITIDAS::ESTADO() { return textField(15); }
void FEMITIDAS::ESTADO(std::string_view value) { assignText(15, value); }
std::string FEMITIDAS::MARCA() { return textField(16); }
void FEMITIDAS::MARCA(std::string_view value) { assignText(16, value); }
double FEMITIDAS::REGISTRO() { return numberField(17); }
void FEMITIDAS::REGISTRO(double value) { assignNumber(17, value); }
std::string FEMITIDAS::NOTAS() { return textField(18); }
void FEMITIDAS::NOTAS(std::string_view value) { assignMemo(18, value); }

const TableLayout& FRECIBIDAS::layout() {
    static const TableLayout kLayout{
        "FRECIBIDAS",
        "Rec",
        {{"NUMERO", 'N', 8, 0},    {"CNUMERO", 'N', 9, 0},    {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},  {"FECHA", 'D', 8, 0},      {"REGFECHA", 'D', 8, 0},
         {"PROVEEDOR", 'N', 5, 0}, {"PRCUENTA", 'C', 12, 0},  {"PRFACTURA", 'C', 20, 0},
         {"PRFECHA", 'D', 8, 0},   {"TIPOOP", 'N', 3, 0},     {"TOCUENTA", 'C', 12, 0},
         {"TOTAL", 'N', 14, 2},    {"TOTALDECL", 'N', 14, 2}, {"DECLTERC", 'C', 1, 0},
         {"CCAJA", 'C', 1, 0},     {"ESTADO", 'C', 1, 0},     {"MARCA", 'C', 1, 0},
         {"REGISTRO", 'N', 8, 0},  {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"PROVEEDOR", true, false, "PROVEEDOR", ""},
         {"FECHA", true, true, "DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)", ""},
         {"REPETIDA", true, true, "PRFACTURA+STR(PROVEEDOR,5)+DTOS(PRFECHA)", ""}},
        true,
        {8, 12},
        TableFolder::Company,
    };
    return kLayout;
}

FRECIBIDAS::FRECIBIDAS() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FRECIBIDAS::LISTACAMPOS() const { return layout().fields; }

double FRECIBIDAS::NUMERO() { return numberField(1); }
void FRECIBIDAS::NUMERO(double value) { assignNumber(1, value); }
double FRECIBIDAS::CNUMERO() { return numberField(2); }
void FRECIBIDAS::CNUMERO(double value) { assignNumber(2, value); }
std::string FRECIBIDAS::TIPONUM() { return textField(3); }
void FRECIBIDAS::TIPONUM(std::string_view value) { assignText(3, value); }
std::string FRECIBIDAS::CNUMALT() { return textField(4); }
void FRECIBIDAS::CNUMALT(std::string_view value) { assignText(4, value); }
runtime::Date FRECIBIDAS::FECHA() { return dateField(5); }
void FRECIBIDAS::FECHA(runtime::Date value) { assignDate(5, value); }
runtime::Date FRECIBIDAS::REGFECHA() { return dateField(6); }
void FRECIBIDAS::REGFECHA(runtime::Date value) { assignDate(6, value); }
double FRECIBIDAS::PROVEEDOR() { return numberField(7); }
void FRECIBIDAS::PROVEEDOR(double value) { assignNumber(7, value); }
std::string FRECIBIDAS::PRCUENTA() { return accountField(8); }
void FRECIBIDAS::PRCUENTA(std::string_view value) { assignText(8, value); }
std::string FRECIBIDAS::PRFACTURA() { return textField(9); }
void FRECIBIDAS::PRFACTURA(std::string_view value) { assignText(9, value); }
runtime::Date FRECIBIDAS::PRFECHA() { return dateField(10); }
void FRECIBIDAS::PRFECHA(runtime::Date value) { assignDate(10, value); }
double FRECIBIDAS::TIPOOP() { return numberField(11); }
void FRECIBIDAS::TIPOOP(double value) { assignNumber(11, value); }
std::string FRECIBIDAS::TOCUENTA() { return accountField(12); }
void FRECIBIDAS::TOCUENTA(std::string_view value) { assignText(12, value); }
double FRECIBIDAS::TOTAL() { return numberField(13); }
void FRECIBIDAS::TOTAL(double value) { assignNumber(13, value); }
double FRECIBIDAS::TOTALDECL() { return numberField(14); }
void FRECIBIDAS::TOTALDECL(double value) { assignNumber(14, value); }
std::string FRECIBIDAS::DECLTERC() { return textField(15); }
void FRECIBIDAS::DECLTERC(std::string_view value) { assignText(15, value); }
std::string FRECIBIDAS::CCAJA() { return textField(16); }
void FRECIBIDAS::CCAJA(std::string_view value) { assignText(16, value); }
std::string FRECIBIDAS::ESTADO() { return textField(17); }
void FRECIBIDAS::ESTADO(std::string_view value) { assignText(17, value); }
std::string FRECIBIDAS::MARCA() { return textField(18); }
void FRECIBIDAS::MARCA(std::string_view value) { assignText(18, value); }
double FRECIBIDAS::REGISTRO() { return numberField(19); }
void FRECIBIDAS::REGISTRO(double value) { assignNumber(19, value); }
std::string FRECIBIDAS::NOTAS() { return textField(20); }
void FRECIBIDAS::NOTAS(std::string_view value) { assignMemo(20, value); }

}  // namespace vyr::data
