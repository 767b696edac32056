#include "data/fparametros.h"

namespace vyr::data {

const TableLayout& FPARAMETROS::layout() {
    static const TableLayout kLayout{
        "FPARAMETROS",
        "Param",
        {{"ETIQUETA", 'C', 20, 0}, {"TEXTO", 'C', 64, 0}, {"MAS", 'L', 1, 0}},
        {},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FPARAMETROS::FPARAMETROS() = default;

const TableLayout& FPARGEN::layout() {
    static const TableLayout kLayout{
        "FPARGEN", "Pargen", FPARAMETROS::layout().fields, {}, false, {}, TableFolder::Shared,
    };
    return kLayout;
}

FPARGEN::FPARGEN() = default;

}  // namespace vyr::data
