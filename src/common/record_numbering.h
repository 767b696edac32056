#pragma once

#include <string>
#include <string_view>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::common {

// The next free numbers of a company table, asked for right before a new
// record is written. Nothing is reserved or locked: callers ask inside their
// save, under the company write lock, which serialises the writers of one
// company. Every table given here has the numeric field NUMERO (0 in a
// blanked, recyclable record).

// The next internal number NUMERO of a table: above the NUMERO of the
// physically last record that is neither deleted nor blanked, above the
// highest NUMERO of its order "numero" when it has one, and above its record
// count (blanked and deleted records included), so a number is never used
// twice even when records are blanked and recycled. 1 for an empty table.
// The table is left exactly as found (order, scopes, filter, record).
int NUEVONUMERO(dbf::DBSERVER& table);

// The next visible number CNUMERO in a series (TIPONUM) and year of a table
// whose order "CNUMERO" has the key STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9):
// the highest number of that year and series + 1, or 1 when there is none.
// An empty series means the table's default series (the company settings'
// TIPONUMDEFECTO of `registryNumber`). The table is left exactly as found. Throws
// runtime::Error when the table has no order "CNUMERO".
int NUEVOCNUMERO(dbf::DBSERVER& table, int registryNumber, std::string_view series, int year);

// The default series of the table and the next number in it for the year.
struct SeriesNumber {
    std::string series;
    int number = 0;
};
SeriesNumber NUEVOCNUMERODEF(dbf::DBSERVER& table, int registryNumber, int year);

// The smallest code NUMERO > 0 not used by the records visible in the table's
// current order, filter and scope (1 when none is used), for the short codes
// users see. When every code from 1 to `maximum` is taken the answer is 0,
// never a code already in use, and nothing is shown: the caller tells the
// user. Only the record is put back; order, filter and scope are left as
// they are.
int NUEVONUMEROTIPO(dbf::DBSERVER& table, int maximum);

}  // namespace vyr::common
