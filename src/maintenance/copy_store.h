#pragma once

#include <string>

namespace vyr::maintenance {

// Why the last packing job made no sound work archive: the text of its error
// report (a file it could not read, a failed write), or that it made no
// archive at all; "" when the archive is there and the job reported nothing.
std::string packingFailure();

// Stores the archive `archive` as the copy `target`: it is copied beside
// `target`, read back whole and found byte for byte equal to `archive` and
// sound in every entry, and only then renamed over `target`. Answers "" when
// the copy is in place; otherwise why it is not, with `target` (an older
// copy of that name included) as it was and nothing left beside it.
std::string storeArchiveCopy(const std::string& archive, const std::string& target);

}  // namespace vyr::maintenance
