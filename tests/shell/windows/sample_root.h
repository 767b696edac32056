#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/source_dir.h"
#include "support/suite_tools.h"

namespace vyr::test {

// Lays out the sample data root at `root` as the suite's own script does,
// with the suite's tools; fails the test when the script fails.
inline void layOutSampleRoot(const std::filesystem::path& root) {
    const std::string script = (sourceDir() / "scripts/sample_root.sh").string();
    std::string out;
    ASSERT_EQ(runProgram({"/usr/bin/env", "VYR_MODELS_TOOL=" + modelsTool(),
                          "VYR_SAMPLE_TOOL=" + sampleTool(), "bash", script, root.string()},
                         out),
              0)
        << out;
}

}  // namespace vyr::test
