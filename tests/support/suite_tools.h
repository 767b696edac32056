#pragma once

#include <string>

namespace vyr::test {

// The suite's tools of this build, for tests that run them or the scripts
// that call them: vyr_models (the model tables), vyr_sample (the sample
// books) and exten (the external runner of the program folder).
std::string modelsTool();
std::string sampleTool();
std::string extenTool();

}  // namespace vyr::test
