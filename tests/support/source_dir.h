#pragma once

#include <filesystem>

namespace vyr::test {

// The source tree, for tests that run its scripts or read its data.
std::filesystem::path sourceDir();

}  // namespace vyr::test
