#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace vyr::invoicing {

// Positions (from 1) in a VAT-type record array: the record number of the
// type in "Tipoiva", then its fields in table order, account codes as stored
// (12 wide, not cut).
namespace vat_type {
inline constexpr int kRecord = 1;
inline constexpr int kTipo = 2;
inline constexpr int kNumero = 3;
inline constexpr int kTexto = 4;
inline constexpr int kIva = 5;
inline constexpr int kCtaIva = 6;
inline constexpr int kIvaRe = 7;
inline constexpr int kCtaIvaRe = 8;
inline constexpr int kPorDefecto = 9;
inline constexpr int kInactivo = 10;
inline constexpr int kAbrevia = 11;
}  // namespace vat_type

// The lookups of VAT types through the registry's shared "Tipoiva" table.
// None reports anything: a missing type gives blank values, {0} or an empty
// array and the caller decides what to tell the user. They leave the shared
// table in order 1 where they stopped (LEEIVA restores the order it found).

// The default type of `kind` ("R" or "S"): the lowest-numbered one marked
// PORDEFECTO, else the kind's lowest-numbered type; {0} when the kind has no
// types. The answer is left in the result array GR_DATOS too.
runtime::Array IVAPORDEFECTO(std::string_view kind);

// Type `number` of `kind`; a negative number names type -number of the other
// kind, 0 the kind's default (GR_DATOS is then left {0}). A type that does
// not exist gives the end-of-table record: one past the last record and
// blank fields. Element 0 answers the whole record as an array value,
// element n its n-th element (for the default of a kind without types, the
// blank value of that field).
runtime::Value LEEIVA(std::string_view kind, int number, int element = 0);

// Every type of `kind`, in number order, as record arrays; the shared table
// is left as found (order, scopes, filter and record).
std::vector<runtime::Array> VATTYPES(std::string_view kind);

// "R" for "S", "S" for anything else.
std::string OTROTIPOIVA(std::string_view kind);

// The first type of `kind`, in number order, whose stored abbreviation (3
// characters, blank-padded) equals `abbreviation` exactly, trailing blanks
// counted; an empty array when none does (GR_DATOS is then reset to {0}).
runtime::Array BUSCAIVAABR(std::string_view kind, std::string_view abbreviation);

// Every VAT and surcharge account in use, as the properties read them (cut
// to the account-digit count): for each type in order 1, active or not, its
// CTA_IVA when not blank, then its CTA_IVA_RE when not blank. An account is
// listed once per use.
std::vector<std::string> LISTACUENTASIVA();

}  // namespace vyr::invoicing
