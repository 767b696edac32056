#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/date.h"

namespace vyr::treasury {

// What the forecast and the treasury lists say of a due date's origin
// document (kind "R", "E", "X" or "B" and its internal number): its kind
// text ("Recibida", "Emitida", "Extra", "Remesa" or "Mov.Banco"), number
// text, description, date, account, the first line of its notes and whether
// it was found.
struct OriginText {
    std::string kind;
    std::string number;
    std::string text;
    runtime::Date date;
    std::string account;
    std::string notes;
    bool found = false;
};

// The describer of the invoices (CPERX), which they install; until then the
// documents are described from what the due dates' owners give
// (DAMETRFX) and the bank movements.
std::function<OriginText(std::string_view kind, double number)>& originDescriber();
OriginText describeOrigin(std::string_view kind, double number);

}  // namespace vyr::treasury
