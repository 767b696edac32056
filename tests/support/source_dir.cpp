/*
 * Answers the path the build gives as VYR_SOURCE_DIR.
 */
#include "support/source_dir.h"

namespace vyr::test {

std::filesystem::path sourceDir() { return VYR_SOURCE_DIR; }

}  // namespace vyr::test
