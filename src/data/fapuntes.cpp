/*
 * Defines two tables with one record shape: FAPUNTES supplies the fields, orders and accessors,
 * and FAPUNTESPRE reuses them under another file name. The accessors use 1-based positions in the
 * field list, so both classes depend on the same numbering. The default constructors of both go
 * through the constructor that takes a path.
 */
#include "data/fapuntes.h"

namespace vyr::data {

// The ALBARAN key puts TALBARAN before the number, although the record stores them the other way
// round; a search key has to follow the expression. In the ARTICULO order, item 57 on 5 March 2024
// is filed as six blanks, 57 and 20240305, so the lines of one item come out by date. The left
// padding of STR keeps 57 ahead of 100 when keys compare as text.
const TableLayout& FAPUNTES::layout() {
    static const TableLayout kLayout{
        "FAPUNTES",
        "F_apu",
        {{"ALBARAN", 'N', 8, 0}, {"TALBARAN", 'C', 1, 0}, {"FECHA", 'D', 8, 0},
         {"TIPO", 'C', 1, 0},    {"ARTICULO", 'N', 8, 0}, {"TEXTO", 'C', 128, 0},
         {"TEXTO2", 'C', 20, 0}, {"TEXTO3", 'C', 64, 0},  {"DCTO1", 'N', 5, 2},
         {"DCTO2", 'N', 5, 2},   {"DCTO3", 'N', 5, 2},    {"CANTIDAD", 'N', 17, 5},
         {"PRECIO", 'N', 17, 5}, {"IMPORTE", 'N', 14, 2}, {"PVENTAIVA", 'N', 14, 2},
         {"TIVA", 'N', 3, 0},    {"TIPOOP", 'N', 3, 0},   {"CUENTA", 'C', 12, 0},
         {"REPARTO", 'C', 1, 0}, {"GRUPO", 'C', 3, 0},    {"ALMACEN", 'C', 1, 0}},
        {{"ALBARAN", true, true, "TALBARAN+STR(ALBARAN,8)", ""},
         {"ARTICULO", true, true, "STR(ARTICULO,8)+DTOS(FECHA)", ""},
         {"FECHA", true, true, "DTOS(FECHA)", ""}},
        true,
        {18},
        TableFolder::Company,
    };
    return kLayout;
}

// layout() is static, so it can supply the path before any part of the object is built.
FAPUNTES::FAPUNTES() : FAPUNTES(layout().openPath()) {}

// Setting the flag here covers the default constructor and FAPUNTESPRE as well, since both end up
// in this body.
FAPUNTES::FAPUNTES(const std::filesystem::path& file) : TableClass(file) { exactNumbers_ = true; }

double FAPUNTES::ALBARAN() { return numberField(1); }
void FAPUNTES::ALBARAN(double value) { assignNumber(1, value); }
std::string FAPUNTES::TALBARAN() { return textField(2); }
void FAPUNTES::TALBARAN(std::string_view value) { assignText(2, value); }
runtime::Date FAPUNTES::FECHA() { return dateField(3); }
void FAPUNTES::FECHA(runtime::Date value) { assignDate(3, value); }
std::string FAPUNTES::TIPO() { return textField(4); }
void FAPUNTES::TIPO(std::string_view value) { assignText(4, value); }
double FAPUNTES::ARTICULO() { return numberField(5); }
void FAPUNTES::ARTICULO(double value) { assignNumber(5, value); }
std::string FAPUNTES::TEXTO() { return textField(6); }
void FAPUNTES::TEXTO(std::string_view value) { assignText(6, value); }
std::string FAPUNTES::TEXTO2() { return textField(7); }
void FAPUNTES::TEXTO2(std::string_view value) { assignText(7, value); }
std::string FAPUNTES::TEXTO3() { return textField(8); }
void FAPUNTES::TEXTO3(std::string_view value) { assignText(8, value); }
double FAPUNTES::DCTO1() { return numberField(9); }
void FAPUNTES::DCTO1(double value) { assignNumber(9, value); }
double FAPUNTES::DCTO2() { return numberField(10); }
void FAPUNTES::DCTO2(double value) { assignNumber(10, value); }
double FAPUNTES::DCTO3() { return numberField(11); }
void FAPUNTES::DCTO3(double value) { assignNumber(11, value); }
double FAPUNTES::CANTIDAD() { return numberField(12); }
void FAPUNTES::CANTIDAD(double value) { assignNumber(12, value); }
double FAPUNTES::PRECIO() { return numberField(13); }
void FAPUNTES::PRECIO(double value) { assignNumber(13, value); }
double FAPUNTES::IMPORTE() { return numberField(14); }
void FAPUNTES::IMPORTE(double value) { assignNumber(14, value); }
double FAPUNTES::PVENTAIVA() { return numberField(15); }
void FAPUNTES::PVENTAIVA(double value) { assignNumber(15, value); }
double FAPUNTES::TIVA() { return numberField(16); }
void FAPUNTES::TIVA(double value) { assignNumber(16, value); }
double FAPUNTES::TIPOOP() { return numberField(17); }
void FAPUNTES::TIPOOP(double value) { assignNumber(17, value); }
// Reads go through accountField, which cuts the account, while the setter passes on the text it is
// given. Writing back a value just read can therefore shorten the stored account.
std::string FAPUNTES::CUENTA() { return accountField(18); }
void FAPUNTES::CUENTA(std::string_view value) { assignText(18, value); }
std::string FAPUNTES::REPARTO() { return textField(19); }
void FAPUNTES::REPARTO(std::string_view value) { assignText(19, value); }
std::string FAPUNTES::GRUPO() { return textField(20); }
void FAPUNTES::GRUPO(std::string_view value) { assignText(20, value); }
std::string FAPUNTES::ALMACEN() { return textField(21); }
void FAPUNTES::ALMACEN(std::string_view value) { assignText(21, value); }

// Hides the base function of the same name. Starting from the FAPUNTES layout keeps the field
// positions equal, which the inherited accessors need.
const TableLayout& FAPUNTESPRE::layout() {
    // The lambda runs once, on the first call, and changes its own copy; the constant layout of
    // FAPUNTES stays as it is.
    static const TableLayout kLayout = [] {
        TableLayout layout = FAPUNTES::layout();
        layout.className = "FAPUNTESPRE";
        layout.fileName = "f_ApuPre";
        return layout;
    }();
    return kLayout;
}

// Inside this class layout() means the FAPUNTESPRE one, so the path is that of f_ApuPre. Calling
// the default constructor of the base would open F_apu instead.
FAPUNTESPRE::FAPUNTESPRE() : FAPUNTES(layout().openPath()) {}

}  // namespace vyr::data
