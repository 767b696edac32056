#include "data/fterceros.h"

#include <utility>
#include <vector>

namespace vyr::data {

namespace {

// A customer or supplier table: the shared first twelve fields (only the post-box length
// differs), the table's own ones, then the declaration flag, mark, contacts and notes; the same
// orders for both.
TableLayout thirdPartyLayout(std::string className, std::string fileName, int postBoxLength,
                             const std::vector<FieldDecl>& own, std::vector<int> accountFields) {
    std::vector<FieldDecl> fields{{"NUMERO", 'N', 5, 0},     {"NOMBRE", 'C', 128, 0},
                                  {"COMERCIAL", 'C', 64, 0}, {"DOMICILIO", 'C', 64, 0},
                                  {"LOCALIDAD", 'C', 64, 0}, {"PROVINCIA", 'C', 20, 0},
                                  {"COD_POSTAL", 'C', 5, 0}, {"AP_CORREOS", 'C', postBoxLength, 0},
                                  {"NIF", 'C', 20, 0},       {"CUENTA", 'C', 12, 0},
                                  {"OPERACION", 'N', 3, 0},  {"BRUTO", 'N', 14, 2}};
    fields.insert(fields.end(), own.begin(), own.end());
    fields.insert(fields.end(), {{"DECLTERC", 'C', 1, 0},
                                 {"MARCA", 'C', 1, 0},
                                 {"CONTACTOS", 'M', 10, 0},
                                 {"NOTAS", 'M', 10, 0}});
    return {std::move(className),
            std::move(fileName),
            std::move(fields),
            {{"NUMERO", true, true, "NUMERO", ""},
             {"NOMBRE", true, true, "UPPER(NOMBRE)", ""},
             {"COMERCIAL", true, true, "UPPER(COMERCIAL)", ""},
             {"BRUTO", true, true, "BRUTO", ""},
             {"CUENTA", true, true, "CUENTA", ""}},
            true,
            std::move(accountFields),
            TableFolder::Company};
}

}  // namespace

const TableLayout& FCLIENTES::layout() {
    static const TableLayout kLayout = thirdPartyLayout("FCLIENTES", "Clientes", 5,
                                                        {{"NETO", 'N', 14, 2},
                                                         {"PENDIENTE", 'N', 14, 2},
                                                         {"BANCO_NOM", 'C', 64, 0},
                                                         {"BANCO_SUC", 'C', 64, 0},
                                                         {"BANCO_DIG", 'C', 24, 0},
                                                         {"MANDATO", 'C', 35, 0},
                                                         {"F_MANDATO", 'D', 8, 0},
                                                         {"BIC", 'C', 11, 0},
                                                         {"IVA", 'N', 3, 0},
                                                         {"BANCO_TIT", 'C', 64, 0},
                                                         {"ANTICIPO", 'C', 12, 0},
                                                         {"TIPO", 'C', 1, 0}},
                                                        {10, 23});
    return kLayout;
}

FCLIENTES::FCLIENTES() = default;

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
std::string FCLIENTES::BANCO_TIT() { return textField(22); }
void FCLIENTES::BANCO_TIT(std::string_view value) { assignText(22, value); }

const TableLayout& FPROVEEDORES::layout() {
    static const TableLayout kLayout = thirdPartyLayout("FPROVEEDORES", "Proveed", 4,
                                                        {{"PENDIENTE", 'N', 14, 2},
                                                         {"NETO", 'N', 14, 2},
                                                         {"IVA", 'N', 3, 0},
                                                         {"CTAIRPF", 'C', 12, 0},
                                                         {"ANTICIPO", 'C', 12, 0},
                                                         {"TIPO", 'C', 1, 0},
                                                         {"CCAJA", 'C', 1, 0}},
                                                        {10, 16, 17});
    return kLayout;
}

FPROVEEDORES::FPROVEEDORES() = default;

std::string FPROVEEDORES::CTAIRPF() { return accountField(16); }
void FPROVEEDORES::CTAIRPF(std::string_view value) { assignText(16, value); }
std::string FPROVEEDORES::CCAJA() { return textField(19); }
void FPROVEEDORES::CCAJA(std::string_view value) { assignText(19, value); }

}  // namespace vyr::data
