#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace vyr::accounting {

// Lookups of the company's operation types (table 10, FOPERACIONES): kinds
// "C" and "P" hold account prefixes of customers and suppliers, kinds "E"
// and "R" the income and expense account of issued and received invoices.
// A type travels as its record array {record number, TIPO, NUMERO, TEXTO,
// CUENTA as stored (12 wide), PORDEFECTO, IVA}.
//
// Every lookup takes the registry's shared table and moves it: they leave it
// in order 1 ("TIPO+STR(NUMERO,3)"), except LEEOPERACION with a number, which
// puts back the order it found. None shows a message or takes a lock.

// The default type of `kind`: the first one flagged PORDEFECTO in number
// order, else the lowest-numbered type of the kind, else {0} when the kind
// has no types. The same array is left in GR_DATOS.
runtime::Array OPERACIONPORDEFECTO(std::string_view kind);

// The number of the default type of `kind`: the first flagged in number
// order, else the highest number of the kind, else 0.
int NUMOPERACIONPORDEFECTO(std::string_view kind);

// Type `number` of `kind` as its record array (element 0), or its element n
// (1 to 7). Number 0 answers OPERACIONPORDEFECTO's array and leaves GR_DATOS
// as {0}. A number the kind lacks answers the blank end record (TEXTO 30
// blanks, NUMERO 0); an element beyond the one-element {0} answers nil.
runtime::Value LEEOPERACION(std::string_view kind, int number, int element = 0);

// The number of the first type of `kind` (in number order) whose account is
// the same account code as `account` once both are cut to the company's
// account-digit count; 0 when none.
int BUSCAOPERACIONCUENTA(std::string_view kind, std::string_view account);

// The account prefixes of the customer ("C") or supplier ("P") types: the
// first three characters of each type's CUENTA, in number order, each once.
// An account belongs to a party of such a type when it begins with one.
std::vector<std::string> accountPrefixes(std::string_view kind);

// The number a new type of `kind` takes: the smallest positive number no
// type of the kind uses. NUMERO holds three digits: when every number up to
// 999 is taken the user is told and the answer is 0, so no number is ever
// given twice.
int NUEVONUMEROOPERACION(std::string_view kind);

}  // namespace vyr::accounting
