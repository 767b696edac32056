#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vyr::test {

// Whether every table of `folder` opens in another xBase engine as one that
// engine wrote itself: python3-dbfread reads all its records, and the
// header's index flag (byte 28) is set exactly when a structural index lies
// beside it, one whose tags Perl XBase lists and walks (an engine that finds
// the flag opens that index and refuses a table whose index is missing,
// unreadable or holds no tag). Answers one line per table that would be
// refused, naming the file and why; empty when every table opens.
std::vector<std::string> foreignEngineRefusals(const std::filesystem::path& folder);

}  // namespace vyr::test
