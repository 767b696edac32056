#pragma once

#include <functional>
#include <string>
#include <utility>

#include "runtime/date.h"

namespace vyr::parties {

// What the party lists read from subsystems that stand above them or are
// built apart: each installs its operation when it is built. While one is
// empty the lists answer as this build can (see each).
struct PartyServices {
    // LEEIVA(kind, number, 4): the name of VAT type `number` of kind "R"
    // (output) or "S" (input), number 0 the kind's default; "" without it.
    std::function<std::string(char vatKind, int number)> vatTypeName;
    // The start and end dates (ALTA, BAJA) of the recurring receipts of party
    // `number` of kind "C" or "P"; empty dates without it.
    std::function<std::pair<runtime::Date, runtime::Date>(char kind, double number)> receiptDates;
};

PartyServices& partyServices();

}  // namespace vyr::parties
