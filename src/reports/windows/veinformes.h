#pragma once

#include <cstdint>

class QWidget;

namespace vyr::reports {

// EDITAINFORME: the report editor on record `record` of the report table
// (0: a new report), read-only with `noEditar`; true when a report was
// saved.
bool EDITAINFORME(QWidget* owner, std::uint32_t record, bool noEditar);

}  // namespace vyr::reports
