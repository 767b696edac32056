#include "data/fiva.h"

namespace vyr::data {

const TableLayout& FIVA::layout() {
    static const TableLayout kLayout{
        "FIVA",
        "Tipoiva",
        {{"TIPO", 'C', 1, 0},
         {"NUMERO", 'N', 3, 0},
         {"TEXTO", 'C', 30, 0},
         {"IVA", 'N', 5, 2},
         {"CTA_IVA", 'C', 12, 0},
         {"IVA_RE", 'N', 5, 2},
         {"CTA_IVA_RE", 'C', 12, 0},
         {"PORDEFECTO", 'L', 1, 0},
         {"INACTIVO", 'L', 1, 0},
         {"ABREVIA", 'C', 3, 0}},
        {{"NUMERO", true, true, "TIPO+STR(NUMERO,3)", ""}, {"TEXTO", true, true, "TIPO+TEXTO", ""}},
        true,
        {5, 7},
        TableFolder::Company,
    };
    return kLayout;
}

FIVA::FIVA() = default;

double FIVA::IVA() { return numberField(4); }
void FIVA::IVA(double value) { assignNumber(4, value); }
std::string FIVA::CTA_IVA() { return accountField(5); }
void FIVA::CTA_IVA(std::string_view value) { assignText(5, value); }
double FIVA::IVA_RE() { return numberField(6); }
void FIVA::IVA_RE(double value) { assignNumber(6, value); }
std::string FIVA::CTA_IVA_RE() { return accountField(7); }
void FIVA::CTA_IVA_RE(std::string_view value) { assignText(7, value); }
bool FIVA::PORDEFECTO() { return logicalField(8); }
void FIVA::PORDEFECTO(bool value) { assignLogical(8, value); }
bool FIVA::INACTIVO() { return logicalField(9); }
void FIVA::INACTIVO(bool value) { assignLogical(9, value); }
std::string FIVA::ABREVIA() { return textField(10); }
void FIVA::ABREVIA(std::string_view value) { assignText(10, value); }

}  // namespace vyr::data
