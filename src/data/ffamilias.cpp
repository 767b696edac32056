/*
 * Describes the family tree table and two tables of numbered characteristics, one keyed by family
 * and one by item. CARNUM is the field the last two have in common: a caption and a value are
 * matched by it once the family and the item are known.
 */
#include "data/ffamilias.h"

namespace vyr::data {

const TableLayout& FFAMILIAS::layout() {
    // NUMERO, PADRE and TEXTO take positions 1 to 3, so the accessors here start at 4. DCTO is 5
    // wide with 2 decimals, point included, so 99.99 is the largest value that fits with both
    // decimals.
    static const TableLayout kLayout{
        "FFAMILIAS",
        "F_fam",
        {{"NUMERO", 'N', 3, 0},
         {"PADRE", 'N', 3, 0},
         {"TEXTO", 'C', 40, 0},
         {"DCTO", 'N', 5, 2},
         {"TDCTO", 'C', 1, 0}},
        {{"NUMERO", true, true, "NUMERO", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FFAMILIAS::FFAMILIAS() = default;

double FFAMILIAS::DCTO() { return numberField(4); }
void FFAMILIAS::DCTO(double value) { assignNumber(4, value); }
std::string FFAMILIAS::TDCTO() { return textField(5); }
void FFAMILIAS::TDCTO(std::string_view value) { assignText(5, value); }

const TableLayout& FFAMILIASC::layout() {
    // The key is FAMILIA alone. A seek lands among the family's captions, and the caller then has
    // to compare CARNUM record by record until FAMILIA changes.
    static const TableLayout kLayout{
        "FFAMILIASC",
        "F_famc",
        {{"FAMILIA", 'N', 3, 0}, {"CARNUM", 'N', 2, 0}, {"TIPO", 'C', 1, 0}, {"TEXTO", 'C', 40, 0}},
        {{"FAMILIA", true, true, "FAMILIA", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FFAMILIASC::FFAMILIASC() = default;

double FFAMILIASC::FAMILIA() { return numberField(1); }
void FFAMILIASC::FAMILIA(double value) { assignNumber(1, value); }
double FFAMILIASC::CARNUM() { return numberField(2); }
void FFAMILIASC::CARNUM(double value) { assignNumber(2, value); }
std::string FFAMILIASC::TIPO() { return textField(3); }
void FFAMILIASC::TIPO(std::string_view value) { assignText(3, value); }
std::string FFAMILIASC::TEXTO() { return textField(4); }
void FFAMILIASC::TEXTO(std::string_view value) { assignText(4, value); }

const TableLayout& FARTICULOSC::layout() {
    // Keyed by ARTICULO alone, so CARNUM is again checked while walking the item's records. DATO
    // holds 20 characters, half the width of a caption.
    static const TableLayout kLayout{
        "FARTICULOSC",
        "F_artc",
        {{"ARTICULO", 'N', 8, 0}, {"CARNUM", 'N', 2, 0}, {"DATO", 'C', 20, 0}},
        {{"ARTICULO", true, true, "ARTICULO", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FARTICULOSC::FARTICULOSC() = default;

double FARTICULOSC::ARTICULO() { return numberField(1); }
void FARTICULOSC::ARTICULO(double value) { assignNumber(1, value); }
double FARTICULOSC::CARNUM() { return numberField(2); }
void FARTICULOSC::CARNUM(double value) { assignNumber(2, value); }
std::string FARTICULOSC::DATO() { return textField(3); }
void FARTICULOSC::DATO(std::string_view value) { assignText(3, value); }

}  // namespace vyr::data
