#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::settings {

// The records a company's settings hold (RPARAMETROS), apart from the
// settings object so that code passing them on needs only these.

// One numbering series of a document kind: code ("0"-"9", "A"-"Z"), name,
// numbering template, and "S" when it is the kind's default series.
struct NumberingSeries {
    std::string CLAVE;
    std::string NOMBRE;
    std::string PLANTILLA;
    std::string SIDEFECTO;
    friend bool operator==(const NumberingSeries&, const NumberingSeries&) = default;
};
using NumberingSeriesList = std::vector<NumberingSeries>;

// One warehouse: its name and its one-character code.
struct Almacen {
    std::string nombre;
    std::string codigo;
    friend bool operator==(const Almacen&, const Almacen&) = default;
};

// One accounting period: first and last day.
struct PeriodoContable {
    runtime::Date inicio;
    runtime::Date fin;
    friend bool operator==(const PeriodoContable&, const PeriodoContable&) = default;
};

// The token menu of the template editor: the descriptions shown and the texts
// inserted, in parallel.
struct PatternMenu {
    std::vector<std::string> descriptions;
    std::vector<std::string> texts;
};

}  // namespace vyr::settings
