#pragma once

#include "runtime/value.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::data {

class JSERVER;

// A record as it travels between subsystems: {record number, field 1, ...,
// field n}, each field as FIELDGET answers it (texts padded, account codes
// at their stored width).
runtime::Array ADBF2ARRAY(dbf::DBSERVER& table);

// Writes elements 2.. of `record` into fields 1.. of the table's CURRENT
// record (element 1 is not used) through the table's FIELDPUT, so nothing
// is written on a read-only table. An array of one element or none writes
// nothing; elements beyond the table's fields are ignored.
void ARRAY2DBF(JSERVER& table, const runtime::Array& record);

}  // namespace vyr::data
