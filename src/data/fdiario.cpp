/*
 * Maps the journal file to typed accessors and declares the five orders used to walk it. Head rows
 * and account lines share one record shape and differ by whether CUENTA is empty, a test that two
 * of the orders use as a condition.
 */
#include "data/fdiario.h"

namespace vyr::data {

// The TPASIENTO order holds just the rows of type A with an empty account, and the ASIENTO order
// just the rows with an empty account, so account lines cannot be found through either. ASIENTO
// keys start with the year: entry 42 of 2024 is filed as 2024, eight blanks and 42, apart from
// entry 42 of 2023. The CUENTA order sorts one account's rows by date and then by entry number.
const TableLayout& FDIARIO::layout() {
    static const TableLayout kLayout{
        "FDIARIO",
        "Diario",
        {{"ASIENTO", 'N', 10, 0},
         {"FECHA", 'D', 8, 0},
         {"TPASIENTO", 'C', 1, 0},
         {"CLAVE", 'C', 3, 0},
         {"CLAVE_ORI", 'C', 4, 0},
         {"TIPO", 'C', 1, 0},
         {"NUMERO", 'N', 10, 0},
         {"IMPORTE", 'N', 14, 2},
         {"CUENTA", 'C', 12, 0},
         {"SALDO", 'N', 14, 2},
         {"MULTI", 'C', 1, 0},
         {"MARCA", 'C', 1, 0}},
        {{"FECHA", true, true, "DTOS(FECHA)+STR(ASIENTO,10)", ""},
         {"NUMERO", true, true, "TIPO+STR(NUMERO,10)+MULTI", ""},
         {"CUENTA", true, true, "CUENTA+DTOS(FECHA)+STR(ASIENTO,10)", ""},
         {"TPASIENTO", true, true, "DTOS(FECHA)+TPASIENTO", "TPASIENTO=\"A\".AND.EMPTY(CUENTA)"},
         {"ASIENTO", true, true, "STR(YEAR(FECHA),4)+STR(ASIENTO,10)", "EMPTY(CUENTA)"}},
        true,
        {9},
        TableFolder::Company,
    };
    return kLayout;
}

FDIARIO::FDIARIO() = default;
// Only the file differs; field positions and accessors are the same as for the company's journal.
FDIARIO::FDIARIO(const std::filesystem::path& file) : TableClass(file) {}

double FDIARIO::ASIENTO() { return numberField(1); }
void FDIARIO::ASIENTO(double value) { assignNumber(1, value); }
runtime::Date FDIARIO::FECHA() { return dateField(2); }
void FDIARIO::FECHA(runtime::Date value) { assignDate(2, value); }
std::string FDIARIO::TPASIENTO() { return textField(3); }
void FDIARIO::TPASIENTO(std::string_view value) { assignText(3, value); }
std::string FDIARIO::CLAVE() { return textField(4); }
void FDIARIO::CLAVE(std::string_view value) { assignText(4, value); }
// Four characters wide against three for CLAVE, so a four-character value fits here but not there.
std::string FDIARIO::CLAVE_ORI() { return textField(5); }
void FDIARIO::CLAVE_ORI(std::string_view value) { assignText(5, value); }
std::string FDIARIO::TIPO() { return textField(6); }
void FDIARIO::TIPO(std::string_view value) { assignText(6, value); }
double FDIARIO::NUMERO() { return numberField(7); }
void FDIARIO::NUMERO(double value) { assignNumber(7, value); }
double FDIARIO::IMPORTE() { return numberField(8); }
void FDIARIO::IMPORTE(double value) { assignNumber(8, value); }
std::string FDIARIO::CUENTA() { return accountField(9); }
void FDIARIO::CUENTA(std::string_view value) { assignText(9, value); }
double FDIARIO::SALDO() { return numberField(10); }
void FDIARIO::SALDO(double value) { assignNumber(10, value); }
std::string FDIARIO::MULTI() { return textField(11); }
void FDIARIO::MULTI(std::string_view value) { assignText(11, value); }
std::string FDIARIO::MARCA() { return textField(12); }
void FDIARIO::MARCA(std::string_view value) { assignText(12, value); }

}  // namespace vyr::data
