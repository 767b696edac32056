#pragma once

#include <string_view>

#include "dbf/dbserver.h"

namespace vyr::common {

// The quick search of the simple lists (operation types, entry templates,
// reference types): the text, upper-cased, is looked for inside the stored
// character field `field` (as stored, so lists whose titles are typed in
// upper case search without regard to case). The walk starts at the record
// after the current one, wraps from the end to the first record, and stops
// when it comes back to the starting record, which is never tested. True,
// positioned on the record found; false, back on the starting record, when
// none holds the text (or the table stands on no record).
bool BUSCATITULO(dbf::DBSERVER& table, std::string_view field, std::string_view text);

}  // namespace vyr::common
