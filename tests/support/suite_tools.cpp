/*
 * Answers the tool paths the build gives as VYR_ macros.
 */
#include "support/suite_tools.h"

namespace vyr::test {

std::string modelsTool() { return VYR_MODELS_TOOL; }

std::string sampleTool() { return VYR_SAMPLE_TOOL; }

std::string extenTool() { return VYR_EXTEN_TOOL; }

}  // namespace vyr::test
