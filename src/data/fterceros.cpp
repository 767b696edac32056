#include "data/fterceros.h"

namespace vyr::data {

const TableLayout& FCLIENTES::layout() {
    static const TableLayout kLayout{
        "FCLIENTES",
        "Clientes",
        {{"NUMERO", 'N', 5, 0},     {"NOMBRE", 'C', 128, 0},   {"COMERCIAL", 'C', 64, 0},
         {"DOMICILIO", 'C', 64, 0}, {"LOCALIDAD", 'C', 64, 0}, {"PROVINCIA", 'C', 20, 0},
         {"COD_POSTAL", 'C', 5, 0}, {"AP_CORREOS", 'C', 5, 0}, {"NIF", 'C', 20, 0},
         {"CUENTA", 'C', 12, 0},    {"OPERACION", 'N', 3, 0},  {"BRUTO", 'N', 14, 2},
         {"NETO", 'N', 14, 2},      {"PENDIENTE", 'N', 14, 2}, {"BANCO_NOM", 'C', 64, 0},
         {"BANCO_SUC", 'C', 64, 0}, {"BANCO_DIG", 'C', 24, 0}, {"MANDATO", 'C', 35, 0},
         {"F_MANDATO", 'D', 8, 0},  {"BIC", 'C', 11, 0},       {"IVA", 'N', 3, 0},
         {"BANCO_TIT", 'C', 64, 0}, {"ANTICIPO", 'C', 12, 0},  {"TIPO", 'C', 1, 0},
         {"DECLTERC", 'C', 1, 0},   {"MARCA", 'C', 1, 0},      {"CONTACTOS", 'M', 10, 0},
         {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"NOMBRE", true, true, "UPPER(NOMBRE)", ""},
         {"COMERCIAL", true, true, "UPPER(COMERCIAL)", ""},
         {"BRUTO", true, true, "BRUTO", ""},
         {"CUENTA", true, true, "CUENTA", ""}},
        true,
        {10, 23},
        TableFolder::Company,
    };
    return kLayout;
}

FCLIENTES::FCLIENTES() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FCLIENTES::LISTACAMPOS() const { return layout().fields; }

double FCLIENTES::NUMERO() { return numberField(1); }
void FCLIENTES::NUMERO(double value) { assignNumber(1, value); }
std::string FCLIENTES::NOMBRE() { return textField(2); }
void FCLIENTES::NOMBRE(std::string_view value) { assignText(2, value); }
std::string FCLIENTES::COMERCIAL() { return textField(3); }
void FCLIENTES::COMERCIAL(std::string_view value) { assignText(3, value); }
std::string FCLIENTES::DOMICILIO() { return textField(4); }
void FCLIENTES::DOMICILIO(std::string_view value) { assignText(4, value); }
std::string FCLIENTES::LOCALIDAD() { return textField(5); }
void FCLIENTES::LOCALIDAD(std::string_view value) { assignText(5, value); }
std::string FCLIENTES::PROVINCIA() { return textField(6); }
void FCLIENTES::PROVINCIA(std::string_view value) { assignText(6, value); }
std::string FCLIENTES::COD_POSTAL() { return textField(7); }
void FCLIENTES::COD_POSTAL(std::string_view value) { assignText(7, value); }
std::string FCLIENTES::AP_CORREOS() { return textField(8); }
void FCLIENTES::AP_CORREOS(std::string_view value) { assignText(8, value); }
std::string FCLIENTES::NIF() { return textField(9); }
void FCLIENTES::NIF(std::string_view value) { assignText(9, value); }
std::string FCLIENTES::CUENTA() { return accountField(10); }
void FCLIENTES::CUENTA(std::string_view value) { assignText(10, value); }
double FCLIENTES::OPERACION() { return numberField(11); }
void FCLIENTES::OPERACION(double value) { assignNumber(11, value); }
double FCLIENTES::BRUTO() { return numberField(12); }
void FCLIENTES::BRUTO(double value) { assignNumber(12, value); }
double FCLIENTES::NETO() { return numberField(13); }
void FCLIENTES::NETO(double value) { assignNumber(13, value); }
double FCLIENTES::PENDIENTE() { return numberField(14); }
void FCLIENTES::PENDIENTE(double value) { assignNumber(14, value); }
std::string FCLIENTES::BANCO_NOM() { return textField(15); }
void FCLIENTES::BANCO_NOM(std::string_view value) { assignText(15, value); }
std::string FCLIENTES::BANCO_SUC() { return textField(16); }
void FCLIENTES::BANCO_SUC(std::string_view value) { assignText(16, value); }
std::string FCLIENTES::BANCO_DIG() { return textField(17); }
void FCLIENTES::BANCO_DIG(std::string_view value) { assignText(17, value); }
std::string FCLIENTES::MANDATO() { return textField(18); }
void FCLIENTES::MANDATO(std::string_view value) { assignText(18, value); }
runtime::Date FCLIENTES::F_MANDATO() { return dateField(19); }
void FCLIENTES::F_MANDATO(runtime::Date value) { assignDate(19, value); }
std::string FCLIENTES::BIC() { return textField(20); }
void FCLIENTES::BIC(std::string_view value) { assignText(20, value); }
double FCLIENTES::IVA() { return numberField(21); }
void FCLIENTES::IVA(double value) { assignNumber(21, value); }
std::string FCLIENTES::BANCO_TIT() { return textField(22); }
void FCLIENTES::BANCO_TIT(std::string_view value) { assignText(22, value); }
std::string FCLIENTES::ANTICIPO() { return accountField(23); }
void FCLIENTES::ANTICIPO(std::string_view value) { assignText(23, value); }
std::string FCLIENTES::TIPO() { return textField(24); }
void FCLIENTES::TIPO(std::string_view value) { assignText(24, value); }
std::string FCLIENTES::DECLTERC() { return textField(25); }
void FCLIENTES::DECLTERC(std::string_view value) { assignText(25, value); }
std::string FCLIENTES::MARCA() { return textField(26); }
void FCLIENTES::MARCA(std::string_view value) { assignText(26, value); }
std::string FCLIENTES::CONTACTOS() { return textField(27); }
void FCLIENTES::CONTACTOS(std::string_view value) { assignMemo(27, value); }
std::string FCLIENTES::NOTAS() { return textField(28); }
void FCLIENTES::NOTAS(std::string_view value) { assignMemo(28, value); }

const TableLayout& FPROVEEDORES::layout() {
    static const TableLayout kLayout{
        "FPROVEEDORES",
        "Proveed",
        {{"NUMERO", 'N', 5, 0},     {"NOMBRE", 'C', 128, 0},   {"COMERCIAL", 'C', 64, 0},
         {"DOMICILIO", 'C', 64, 0}, {"LOCALIDAD", 'C', 64, 0}, {"PROVINCIA", 'C', 20, 0},
         {"COD_POSTAL", 'C', 5, 0}, {"AP_CORREOS", 'C', 4, 0}, {"NIF", 'C', 20, 0},
         {"CUENTA", 'C', 12, 0},    {"OPERACION", 'N', 3, 0},  {"BRUTO", 'N', 14, 2},
         {"PENDIENTE", 'N', 14, 2}, {"NETO", 'N', 14, 2},      {"IVA", 'N', 3, 0},
         {"CTAIRPF", 'C', 12, 0},   {"ANTICIPO", 'C', 12, 0},  {"TIPO", 'C', 1, 0},
         {"CCAJA", 'C', 1, 0},      {"DECLTERC", 'C', 1, 0},   {"MARCA", 'C', 1, 0},
         {"CONTACTOS", 'M', 10, 0}, {"NOTAS", 'M', 10, 0}},
        {{"NUMERO", true, true, "NUMERO", ""},
         {"NOMBRE", true, true, "UPPER(NOMBRE)", ""},
         {"COMERCIAL", true, true, "UPPER(COMERCIAL)", ""},
         {"BRUTO", true, true, "BRUTO", ""},
         {"CUENTA", true, true, "CUENTA", ""}},
        true,
        {10, 16, 17},
        TableFolder::Company,
    };
    return kLayout;
}

FPROVEEDORES::FPROVEEDORES() : JSERVER(layout().openPath()) {
    AORDENES = layout().orders;
    NORDENES = static_cast<int>(AORDENES.size());
}

std::vector<FieldDecl> FPROVEEDORES::LISTACAMPOS() const { return layout().fields; }

double FPROVEEDORES::NUMERO() { return numberField(1); }
void FPROVEEDORES::NUMERO(double value) { assignNumber(1, value); }
std::string FPROVEEDORES::NOMBRE() { return textField(2); }
void FPROVEEDORES::NOMBRE(std::string_view value) { assignText(2, value); }
std::string FPROVEEDORES::COMERCIAL() { return textField(3); }
void FPROVEEDORES::COMERCIAL(std::string_view value) { assignText(3, value); }
std::string FPROVEEDORES::DOMICILIO() { return textField(4); }
void FPROVEEDORES::DOMICILIO(std::string_view value) { assignText(4, value); }
std::string FPROVEEDORES::LOCALIDAD() { return textField(5); }
void FPROVEEDORES::LOCALIDAD(std::string_view value) { assignText(5, value); }
std::string FPROVEEDORES::PROVINCIA() { return textField(6); }
void FPROVEEDORES::PROVINCIA(std::string_view value) { assignText(6, value); }
std::string FPROVEEDORES::COD_POSTAL() { return textField(7); }
void FPROVEEDORES::COD_POSTAL(std::string_view value) { assignText(7, value); }
std::string FPROVEEDORES::AP_CORREOS() { return textField(8); }
void FPROVEEDORES::AP_CORREOS(std::string_view value) { assignText(8, value); }
std::string FPROVEEDORES::NIF() { return textField(9); }
void FPROVEEDORES::NIF(std::string_view value) { assignText(9, value); }
std::string FPROVEEDORES::CUENTA() { return accountField(10); }
void FPROVEEDORES::CUENTA(std::string_view value) { assignText(10, value); }
double FPROVEEDORES::OPERACION() { return numberField(11); }
void FPROVEEDORES::OPERACION(double value) { assignNumber(11, value); }
double FPROVEEDORES::BRUTO() { return numberField(12); }
void FPROVEEDORES::BRUTO(double value) { assignNumber(12, value); }
double FPROVEEDORES::PENDIENTE() { return numberField(13); }
void FPROVEEDORES::PENDIENTE(double value) { assignNumber(13, value); }
double FPROVEEDORES::NETO() { return numberField(14); }
void FPROVEEDORES::NETO(double value) { assignNumber(14, value); }
double FPROVEEDORES::IVA() { return numberField(15); }
void FPROVEEDORES::IVA(double value) { assignNumber(15, value); }
std::string FPROVEEDORES::CTAIRPF() { return accountField(16); }
void FPROVEEDORES::CTAIRPF(std::string_view value) { assignText(16, value); }
std::string FPROVEEDORES::ANTICIPO() { return accountField(17); }
void FPROVEEDORES::ANTICIPO(std::string_view value) { assignText(17, value); }
std::string FPROVEEDORES::TIPO() { return textField(18); }
void FPROVEEDORES::TIPO(std::string_view value) { assignText(18, value); }
std::string FPROVEEDORES::CCAJA() { return textField(19); }
void FPROVEEDORES::CCAJA(std::string_view value) { assignText(19, value); }
std::string FPROVEEDORES::DECLTERC() { return textField(20); }
void FPROVEEDORES::DECLTERC(std::string_view value) { assignText(20, value); }
std::string FPROVEEDORES::MARCA() { return textField(21); }
void FPROVEEDORES::MARCA(std::string_view value) { assignText(21, value); }
std::string FPROVEEDORES::CONTACTOS() { return textField(22); }
void FPROVEEDORES::CONTACTOS(std::string_view value) { assignMemo(22, value); }
std::string FPROVEEDORES::NOTAS() { return textField(23); }
void FPROVEEDORES::NOTAS(std::string_view value) { assignMemo(23, value); }

}  // namespace vyr::data
