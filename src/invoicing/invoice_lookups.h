#pragma once

#include <string>
#include <string_view>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::invoicing {

// What CPERX tells of an origin (a customer "C", supplier "P", received "R"
// or issued "E" invoice, extra-movement line "X" or extra "XP", bank movement
// or remittance "B"): its kind text, number text, descriptive text, date,
// account, first line of its notes (at most 80 characters) and whether it
// was found.
struct OriginDescription {
    std::string kind;
    std::string number;
    std::string text;
    runtime::Date date;
    std::string account;
    std::string notes;
    bool found = false;
};

// The description CPERX filled last.
const OriginDescription& originDescription();

// CPERX: describes origin `number` of `kind` (read by its internal number in
// order 1 of its table, whose order and position are put back) and answers
// text element `element` (1 kind, 2 number, 3 text, 5 account, 6 notes; the
// date and the found flag are read from originDescription()). An unknown
// kind is described as "Error", today, not found.
std::string CPERX(std::string_view kind, double number, int element);

// The quick searches of the document lists over the shared table `table`
// (registry number), in the order, filter and scope the list set. Each
// answers whether a record was found, the table then standing on it; a
// text that does not fit the search leaves the table where it was.

// BUSCAQERB: an amount condition ">n", "<n", "*n" (either sign), "+n" or
// "-n" on TOTAL (tables 4, 14, 9) or IMPORTE, walking back from the record
// before the current one and wrapping, under a cancellable wait window.
bool BUSCAQERB(platform::WindowHandle owner, int table, std::string_view text);
// BUSCACNUMFEC: a date ("d/m/y"), a number of a year ("n/yy" or "n/yyyy")
// or a number in the current year and the twenty before, in every series of
// the table but "9".
bool BUSCACNUMFEC(int table, std::string_view text);
// BUSCAERX: BUSCACNUMFEC, else the text in the record's party name (and the
// supplier's invoice number of a received invoice) or its hand-typed number.
bool BUSCAERX(platform::WindowHandle owner, int table, std::string_view text);

}  // namespace vyr::invoicing
