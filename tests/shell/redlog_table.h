#pragma once

#include <filesystem>

namespace vyr::test {

// An empty access log "RedLog.dbf" in `folder`, with the connection's fields.
void createAccessLog(const std::filesystem::path& folder);

}  // namespace vyr::test
