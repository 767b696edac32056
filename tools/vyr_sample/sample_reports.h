#pragma once

#include <filesystem>

namespace vyr::sample {

// The standard accounting reports of the companies without a chart plan
// ("SINPLAN"), in ROOT/Modelos/estandar/PGCs/SINPLAN/: the trial balance
// ("Balance de sumas y saldos") and the balance sheet ("Balance de
// situación") of a year, read-only in the report list's standard store.
// Runs with a company's table registry open; a store that holds reports
// already is left as it is. Throws when the store cannot be written.
void writeStandardReports(const std::filesystem::path& root);

}  // namespace vyr::sample
