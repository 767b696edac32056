#pragma once

#include <string>
#include <string_view>

#include "data/fcuentas.h"
#include "runtime/value.h"

namespace vyr::accounting {

// Account codes. A code is stored 12 characters wide (XCUENTA12) and read as
// its first NDIGITOSCUENTA characters; only a code of exactly that many
// characters is an account, shorter codes in the chart are group headings.
// Everything here reads the chart of accounts, company table 3, in its order
// 1 (on CUENTA) and leaves it there.

// A typed code with dots: blanks removed, the first "." stands for as many
// "0" as make the code NDIGITOSCUENTA long, every later "." for one "0". A
// text without a dot comes back unchanged (blanks removed). A text too long
// for its first dot to stand for any zero (more than NDIGITOSCUENTA + 1
// characters) loses that dot, which then stands for no zero.
std::string CUENTAEXPANDEPUNTOS(std::string_view text);

// True when the chart holds an account (not a group heading) under
// XCUENTA12(code): "43" with five digits asks for the account 43000.
bool EXISTECUENTA(std::string_view code);

// The stored title (trailing blanks kept) of the record under
// XCUENTA12(code), a group heading's too; "" when there is none.
std::string NOMBRECUENTA(std::string_view code);

// The account's record array {record number, CUENTA as stored (12), TEXTO,
// DEBE, HABER, PENTIDAD, PDIRECTO, PTIPO, MARCA} when `code`, trimmed, has
// exactly NDIGITOSCUENTA characters and the chart holds it; otherwise the
// empty record of the same shape {0, "", "", 0, 0, 0, false, 0, ""}. The
// chart is left on the account found, or where the seek of the code left it
// (a code of another length is sought as given).
runtime::Array LEECUENTA(std::string_view code);
// One element of that record (2 the stored code, 3 the title); element 0
// gives the whole record as an array value.
runtime::Value LEECUENTA(std::string_view code, int element);

// Clears the scratch totals DEBE and HABER of every record whose totals are
// not already zero (nothing is written otherwise), then leaves the chart on
// its first record in order 1 and returns it.
data::FCUENTAS& SCUENTASIMPORTES0();

}  // namespace vyr::accounting
