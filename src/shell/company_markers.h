#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "shell/work_end.h"

namespace vyr::shell {

// The marker files of a company folder: work that an earlier operation asked
// for at the company's next opening, handled in this order.
const std::vector<std::string>& companyMarkerFiles();

// The work of one marker and how it ended. The maintenance commands install
// theirs as they are built; a marker without work stays in the folder for a
// build that has it.
using MarkerWork = std::function<WorkEnd(platform::WindowHandle owner)>;
void installMarkerWork(const std::string& marker, MarkerWork work);
const MarkerWork* markerWork(const std::string& marker);

// Handles the markers of the open company's folder `folder` (ending in "/"):
// each present marker with work runs it with every table closed and under
// the company write lock for bulk writers, and is deleted after its work,
// also when the work was refused or changed nothing; only work left
// unfinished keeps its marker for the next opening. "reindex.dat" (also asked for by a version
// marker of another data version or index revision, or by a missing "ANALITICA.CDX") is the table
// registry's reindexing, which deletes it itself, followed by the folder's version marker. Answers
// the markers whose work ran.
std::vector<std::string> runCompanyMarkers(const std::string& folder, platform::WindowHandle owner);

}  // namespace vyr::shell
