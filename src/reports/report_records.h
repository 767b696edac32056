#pragma once

#include <cstdint>

#include "data/finformes.h"

namespace vyr::reports {

// A report is a record of table 19 and its lines in table 20 (INFORME its
// number); these write both as one save (data::SaveMark) under the company
// write lock: a refusal or a failed write leaves both tables as they were,
// the user told why.

// Copies report `record` of `reports` with its lines under the next free
// number (counted over every report, whatever filter the table has: it is
// left without one), named "<name>-Copia" and without key. Answers the
// record of the copy, 0 when nothing was written.
std::uint32_t copyReport(data::FINFORMES& reports, std::uint32_t record);

// Deletes report `record` of `reports` and its lines. Tables opened
// exclusively are packed afterwards; shared, their blanked records are
// reused by the next appends. False when nothing was deleted.
bool deleteReport(data::FINFORMES& reports, std::uint32_t record);

}  // namespace vyr::reports
