#include "data/falbaranes.h"

namespace vyr::data {

const TableLayout& FALBEMI::layout() {
    static const TableLayout kLayout{
        "FALBEMI",
        "F_albEmi",
        {{"NUMERO", 'N', 8, 0},
         {"CNUMERO", 'N', 9, 0},
         {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},
         {"FECHA", 'D', 8, 0},
         {"CLIENTE", 'N', 5, 0},
         {"FACTURA", 'N', 6, 0},
         {"IMPORTE", 'N', 14, 2},
         {"APUNTES", 'N', 8, 0},
         {"CPI", 'C', 3, 0},
         {"ORDEN", 'N', 4, 0},
         {"ESTADOREP", 'C', 1, 0},
         {"ESTADO", 'C', 1, 0},
         {"MARCA", 'C', 1, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"CLIENTE", true, false, "STR(CLIENTE,5)+DTOS(FECHA)", ""},
         {"FECHA", true, true, "DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)", ""},
         {"FACTURA", true, true, "FACTURA", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FALBEMI::FALBEMI() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FALBEMI::LISTACAMPOS() const { return layout().fields; }

double FALBEMI::NUMERO() { return numberField(1); }
void FALBEMI::NUMERO(double value) { assignNumber(1, value); }
double FALBEMI::CNUMERO() { return numberField(2); }
void FALBEMI::CNUMERO(double value) { assignNumber(2, value); }
std::string FALBEMI::TIPONUM() { return textField(3); }
void FALBEMI::TIPONUM(std::string_view value) { assignText(3, value); }
std::string FALBEMI::CNUMALT() { return textField(4); }
void FALBEMI::CNUMALT(std::string_view value) { assignText(4, value); }
runtime::Date FALBEMI::FECHA() { return dateField(5); }
void FALBEMI::FECHA(runtime::Date value) { assignDate(5, value); }
double FALBEMI::CLIENTE() { return numberField(6); }
void FALBEMI::CLIENTE(double value) { assignNumber(6, value); }
double FALBEMI::FACTURA() { return numberField(7); }
void FALBEMI::FACTURA(double value) { assignNumber(7, value); }
double FALBEMI::IMPORTE() { return numberField(8); }
void FALBEMI::IMPORTE(double value) { assignNumber(8, value); }
double FALBEMI::APUNTES() { return numberField(9); }
void FALBEMI::APUNTES(double value) { assignNumber(9, value); }
std::string FALBEMI::CPI() { return textField(10); }
void FALBEMI::CPI(std::string_view value) { assignText(10, value); }
double FALBEMI::ORDEN() { return numberField(11); }
void FALBEMI::ORDEN(double value) { assignNumber(11, value); }
std::string FALBEMI::ESTADOREP() { return textField(12); }
void FALBEMI::ESTADOREP(std::string_view value) { assignText(12, value); }
std::string FALBEMI::ESTADO() { return textField(13); }
void FALBEMI::ESTADO(std::string_view value) { assignText(13, value); }
std::string FALBEMI::MARCA() { return textField(14); }
void FALBEMI::MARCA(std::string_view value) { assignText(14, value); }
std::string FALBEMI::NOTAS() { return textField(15); }
void FALBEMI::NOTAS(std::string_view value) { assignMemo(15, value); }

const TableLayout& FALBREC::layout() {
    static const TableLayout kLayout{
        "FALBREC",
        "F_albRec",
        {{"NUMERO", 'N', 8, 0},
         {"CNUMERO", 'N', 9, 0},
         {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},
         {"FECHA", 'D', 8, 0},
         {"PROVEEDOR", 'N', 5, 0},
         {"FACTURA", 'N', 6, 0},
         {"PRALBARAN", 'C', 20, 0},
         {"PRFECHA", 'D', 8, 0},
         {"IMPORTE", 'N', 14, 2},
         {"APUNTES", 'N', 8, 0},
         {"CPI", 'C', 3, 0},
         {"ORDEN", 'N', 4, 0},
         {"ESTADOREP", 'C', 1, 0},
         {"PEDIDO", 'N', 8, 0},
         {"ESTADO", 'C', 1, 0},
         {"MARCA", 'C', 1, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"PROVEEDOR", true, false, "STR(PROVEEDOR,5)+DTOS(FECHA)", ""},
         {"FECHA", true, true, "DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)", ""},
         {"FACTURA", true, true, "FACTURA", ""},
         {"REPETIDA", true, true, "PRALBARAN+STR(PROVEEDOR,5)+DTOS(PRFECHA)", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FALBREC::FALBREC() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FALBREC::LISTACAMPOS() const { return layout().fields; }

double FALBREC::NUMERO() { return numberField(1); }
void FALBREC::NUMERO(double value) { assignNumber(1, value); }
double FALBREC::CNUMERO() { return numberField(2); }
void FALBREC::CNUMERO(double value) { assignNumber(2, value); }
std::string FALBREC::TIPONUM() { return textField(3); }
void FALBREC::TIPONUM(std::string_view value) { assignText(3, value); }
std::string FALBREC::CNUMALT() { return textField(4); }
void FALBREC::CNUMALT(std::string_view value) { assignText(4, value); }
runtime::Date FALBREC::FECHA() { return dateField(5); }
void FALBREC::FECHA(runtime::Date value) { assignDate(5, value); }
double FALBREC::PROVEEDOR() { return numberField(6); }
void FALBREC::PROVEEDOR(double value) { assignNumber(6, value); }
double FALBREC::FACTURA() { return numberField(7); }
void FALBREC::FACTURA(double value) { assignNumber(7, value); }
std::string FALBREC::PRALBARAN() { return textField(8); }
void FALBREC::PRALBARAN(std::string_view value) { assignText(8, value); }
runtime::Date FALBREC::PRFECHA() { return dateField(9); }
void FALBREC::PRFECHA(runtime::Date value) { assignDate(9, value); }
double FALBREC::IMPORTE() { return numberField(10); }
void FALBREC::IMPORTE(double value) { assignNumber(10, value); }
double FALBREC::APUNTES() { return numberField(11); }
void FALBREC::APUNTES(double value) { assignNumber(11, value); }
std::string FALBREC::CPI() { return textField(12); }
void FALBREC::CPI(std::string_view value) { assignText(12, value); }
double FALBREC::ORDEN() { return numberField(13); }
void FALBREC::ORDEN(double value) { assignNumber(13, value); }
std::string FALBREC::ESTADOREP() { return textField(14); }
void FALBREC::ESTADOREP(std::string_view value) { assignText(14, value); }
double FALBREC::PEDIDO() { return numberField(15); }
void FALBREC::PEDIDO(double value) { assignNumber(15, value); }
std::string FALBREC::ESTADO() { return textField(16); }
void FALBREC::ESTADO(std::string_view value) { assignText(16, value); }
std::string FALBREC::MARCA() { return textField(17); }
void FALBREC::MARCA(std::string_view value) { assignText(17, value); }
std::string FALBREC::NOTAS() { return textField(18); }
void FALBREC::NOTAS(std::string_view value) { assignMemo(18, value); }

const TableLayout& FALBPRE::layout() {
    static const TableLayout kLayout{
        "FALBPRE",
        "F_albPre",
        {{"NUMERO", 'N', 8, 0},
         {"CNUMERO", 'N', 9, 0},
         {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},
         {"FECHA", 'D', 8, 0},
         {"CLIENTE", 'N', 5, 0},
         {"IMPORTE", 'N', 14, 2},
         {"APUNTES", 'N', 8, 0},
         {"ESTADO", 'C', 1, 0},
         {"MARCA", 'C', 1, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"CLIENTE", true, false, "STR(CLIENTE,5)+DTOS(FECHA)", ""},
         {"FECHA", true, true, "DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FALBPRE::FALBPRE() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FALBPRE::LISTACAMPOS() const { return layout().fields; }

double FALBPRE::NUMERO() { return numberField(1); }
void FALBPRE::NUMERO(double value) { assignNumber(1, value); }
double FALBPRE::CNUMERO() { return numberField(2); }
void FALBPRE::CNUMERO(double value) { assignNumber(2, value); }
std::string FALBPRE::TIPONUM() { return textField(3); }
void FALBPRE::TIPONUM(std::string_view value) { assignText(3, value); }
std::string FALBPRE::CNUMALT() { return textField(4); }
void FALBPRE::CNUMALT(std::string_view value) { assignText(4, value); }
runtime::Date FALBPRE::FECHA() { return dateField(5); }
void FALBPRE::FECHA(runtime::Date value) { assignDate(5, value); }
double FALBPRE::CLIENTE() { return numberField(6); }
void FALBPRE::CLIENTE(double value) { assignNumber(6, value); }
double FALBPRE::IMPORTE() { return numberField(7); }
void FALBPRE::IMPORTE(double value) { assignNumber(7, value); }
double FALBPRE::APUNTES() { return numberField(8); }
void FALBPRE::APUNTES(double value) { assignNumber(8, value); }
std::string FALBPRE::ESTADO() { return textField(9); }
void FALBPRE::ESTADO(std::string_view value) { assignText(9, value); }
std::string FALBPRE::MARCA() { return textField(10); }
void FALBPRE::MARCA(std::string_view value) { assignText(10, value); }
std::string FALBPRE::NOTAS() { return textField(11); }
void FALBPRE::NOTAS(std::string_view value) { assignMemo(11, value); }

const TableLayout& FALBPED::layout() {
    static const TableLayout kLayout{
        "FALBPED",
        "F_albPed",
        {{"NUMERO", 'N', 8, 0},
         {"CNUMERO", 'N', 9, 0},
         {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},
         {"FECHA", 'D', 8, 0},
         {"PROVEEDOR", 'N', 5, 0},
         {"IMPORTE", 'N', 14, 2},
         {"APUNTES", 'N', 8, 0},
         {"ESTADO", 'C', 1, 0},
         {"MARCA", 'C', 1, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"PROVEEDOR", true, false, "STR(PROVEEDOR,5)+DTOS(FECHA)", ""},
         {"FECHA", true, true, "DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FALBPED::FALBPED() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FALBPED::LISTACAMPOS() const { return layout().fields; }

double FALBPED::NUMERO() { return numberField(1); }
void FALBPED::NUMERO(double value) { assignNumber(1, value); }
double FALBPED::CNUMERO() { return numberField(2); }
void FALBPED::CNUMERO(double value) { assignNumber(2, value); }
std::string FALBPED::TIPONUM() { return textField(3); }
void FALBPED::TIPONUM(std::string_view value) { assignText(3, value); }
std::string FALBPED::CNUMALT() { return textField(4); }
void FALBPED::CNUMALT(std::string_view value) { assignText(4, value); }
runtime::Date FALBPED::FECHA() { return dateField(5); }
void FALBPED::FECHA(runtime::Date value) { assignDate(5, value); }
double FALBPED::PROVEEDOR() { return numberField(6); }
void FALBPED::PROVEEDOR(double value) { assignNumber(6, value); }
double FALBPED::IMPORTE() { return numberField(7); }
void FALBPED::IMPORTE(double value) { assignNumber(7, value); }
double FALBPED::APUNTES() { return numberField(8); }
void FALBPED::APUNTES(double value) { assignNumber(8, value); }
std::string FALBPED::ESTADO() { return textField(9); }
void FALBPED::ESTADO(std::string_view value) { assignText(9, value); }
std::string FALBPED::MARCA() { return textField(10); }
void FALBPED::MARCA(std::string_view value) { assignText(10, value); }
std::string FALBPED::NOTAS() { return textField(11); }
void FALBPED::NOTAS(std::string_view value) { assignMemo(11, value); }

const TableLayout& FALBPEDE::layout() {
    static const TableLayout kLayout{
        "FALBPEDE",
        "F_albPedE",
        {{"NUMERO", 'N', 8, 0},
         {"CNUMERO", 'N', 9, 0},
         {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},
         {"FECHA", 'D', 8, 0},
         {"CLIENTE", 'N', 5, 0},
         {"IMPORTE", 'N', 14, 2},
         {"APUNTES", 'N', 8, 0},
         {"ESTADO", 'C', 1, 0},
         {"MARCA", 'C', 1, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"CLIENTE", true, false, "STR(CLIENTE,5)+DTOS(FECHA)", ""},
         {"FECHA", true, true, "DTOS(FECHA)+TIPONUM+STR(CNUMERO,9)", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FALBPEDE::FALBPEDE() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FALBPEDE::LISTACAMPOS() const { return layout().fields; }

double FALBPEDE::NUMERO() { return numberField(1); }
void FALBPEDE::NUMERO(double value) { assignNumber(1, value); }
double FALBPEDE::CNUMERO() { return numberField(2); }
void FALBPEDE::CNUMERO(double value) { assignNumber(2, value); }
std::string FALBPEDE::TIPONUM() { return textField(3); }
void FALBPEDE::TIPONUM(std::string_view value) { assignText(3, value); }
std::string FALBPEDE::CNUMALT() { return textField(4); }
void FALBPEDE::CNUMALT(std::string_view value) { assignText(4, value); }
runtime::Date FALBPEDE::FECHA() { return dateField(5); }
void FALBPEDE::FECHA(runtime::Date value) { assignDate(5, value); }
double FALBPEDE::CLIENTE() { return numberField(6); }
void FALBPEDE::CLIENTE(double value) { assignNumber(6, value); }
double FALBPEDE::IMPORTE() { return numberField(7); }
void FALBPEDE::IMPORTE(double value) { assignNumber(7, value); }
double FALBPEDE::APUNTES() { return numberField(8); }
void FALBPEDE::APUNTES(double value) { assignNumber(8, value); }
std::string FALBPEDE::ESTADO() { return textField(9); }
void FALBPEDE::ESTADO(std::string_view value) { assignText(9, value); }
std::string FALBPEDE::MARCA() { return textField(10); }
void FALBPEDE::MARCA(std::string_view value) { assignText(10, value); }
std::string FALBPEDE::NOTAS() { return textField(11); }
void FALBPEDE::NOTAS(std::string_view value) { assignMemo(11, value); }

const TableLayout& FALBINV::layout() {
    static const TableLayout kLayout{
        "FALBINV",
        "F_albInv",
        {{"NUMERO", 'N', 8, 0},
         {"TIPO", 'C', 1, 0},
         {"CNUMERO", 'N', 9, 0},
         {"TIPONUM", 'C', 1, 0},
         {"CNUMALT", 'C', 20, 0},
         {"FECHA", 'D', 8, 0},
         {"APUNTES", 'N', 8, 0},
         {"MARCA", 'C', 1, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"CNUMERO", true, true, "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", ""},
         {"FECHA", true, true, "DTOS(FECHA)+STR(CNUMERO,9)", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FALBINV::FALBINV() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FALBINV::LISTACAMPOS() const { return layout().fields; }

double FALBINV::NUMERO() { return numberField(1); }
void FALBINV::NUMERO(double value) { assignNumber(1, value); }
std::string FALBINV::TIPO() { return textField(2); }
void FALBINV::TIPO(std::string_view value) { assignText(2, value); }
double FALBINV::CNUMERO() { return numberField(3); }
void FALBINV::CNUMERO(double value) { assignNumber(3, value); }
std::string FALBINV::TIPONUM() { return textField(4); }
void FALBINV::TIPONUM(std::string_view value) { assignText(4, value); }
std::string FALBINV::CNUMALT() { return textField(5); }
void FALBINV::CNUMALT(std::string_view value) { assignText(5, value); }
runtime::Date FALBINV::FECHA() { return dateField(6); }
void FALBINV::FECHA(runtime::Date value) { assignDate(6, value); }
double FALBINV::APUNTES() { return numberField(7); }
void FALBINV::APUNTES(double value) { assignNumber(7, value); }
std::string FALBINV::MARCA() { return textField(8); }
void FALBINV::MARCA(std::string_view value) { assignText(8, value); }
std::string FALBINV::NOTAS() { return textField(9); }
void FALBINV::NOTAS(std::string_view value) { assignMemo(9, value); }

}  // namespace vyr::data
