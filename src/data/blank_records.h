#pragma once

#include <cstdint>
#include <vector>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::data {

class JSERVER;

// Whether the current record holds nothing at all: every text and memo
// blank, every number 0, every date empty, every logical false. Such a
// record is what a writer cut short between appending a record and
// writing its fields leaves; no save writes one on purpose.
bool isBlankRecord(dbf::DBSERVER& table);

// The records of `table` that are blank (isBlankRecord) and not deleted,
// in record order; the table's position is put back.
std::vector<std::uint32_t> blankRecords(dbf::DBSERVER& table);

// Blanks and deletes every record of blankRecords(table) that can be
// locked (one another user is filling is left); the position is put back.
// Answers how many went.
int removeBlankRecords(JSERVER& table);

}  // namespace vyr::data
