#pragma once

#include <string>

namespace vyr::test {

// The suite's tools of this build, for tests that run them or the scripts
// that call them: vyr_models (the model tables) and vyr_sample (the sample
// books).
std::string modelsTool();
std::string sampleTool();

}  // namespace vyr::test
