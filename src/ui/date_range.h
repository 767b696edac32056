#pragma once

#include <string>

#include "runtime/date.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::ui {

using runtime::DateRange;

// Why a range typed in a dialog cannot be accepted, as the literal to
// translate: "No se puede poner una fecha nula" when a date is empty, "Las
// fechas no están en orden" when `from` is after `to`; empty when it can.
std::string dateRangeError(runtime::Date from, runtime::Date to);

// Whether from <= date <= to.
bool SIENTREDESDEHASTA(runtime::Date date, const DateRange& range);
// The filter expression of a range over a field "fecha", the dates written in
// the program's date form: a text to show, never to filter by (in a form
// without the century a date outside the century window reads back in
// another century).
std::string CFILTRODESDEHASTA(const DateRange& range);
// Filters the table to the records whose field "fecha" lies in the range
// (compared as dates), CFILTRODESDEHASTA(range) standing as the filter's
// text. False, leaving the filter as it was, when the table has no date
// field "fecha".
bool FILTRADESDEHASTA(dbf::DBSERVER& table, const DateRange& range);
// Under the company write lock (nothing happens when it is refused), scopes
// the "fecha" order of registry table `registryNumber` to the range and goes
// to its first record. The bank movements (data::kMovBancos) are scoped
// within the bank under the banks table's current record: their keys begin with
// STR(100 + bank, 3).
void MARCADESDEHASTA(int registryNumber, const DateRange& range);

}  // namespace vyr::ui
