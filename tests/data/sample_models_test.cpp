#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

int modelTables(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().extension() == ".dbf";
    return count;
}

// The sample data root gets its models folder from the suite's tool, and so
// does a root laid out before the models existed.
TEST(SampleRoot, HasTheModelsOfEveryCompanyTable) {
    vyr::test::TempDir dir;
    const fs::path root = dir.path() / "sample";
    const std::string script = std::string(VYR_SOURCE_DIR) + "/scripts/sample_root.sh";
    std::string out;
    ASSERT_EQ(vyr::test::runProgram({"/usr/bin/env", "VYR_MODELS_TOOL=" VYR_MODELS_TOOL,
                                     "VYR_SAMPLE_TOOL=" VYR_SAMPLE_TOOL, "bash",
                                     script, root.string()},
                                    out),
              0)
        << out;
    EXPECT_EQ(modelTables(root / "Modelos"), 47);
    EXPECT_TRUE(fs::exists(root / "Modelos" / "f_ApuPre.cdx"));
    EXPECT_TRUE(fs::exists(root / "Comun" / "Empresas.dbf"));

    fs::remove_all(root / "Modelos");
    ASSERT_EQ(vyr::test::runProgram({"/usr/bin/env", "VYR_MODELS_TOOL=" VYR_MODELS_TOOL,
                                     "VYR_SAMPLE_TOOL=" VYR_SAMPLE_TOOL, "bash",
                                     script, root.string()},
                                    out),
              0)
        << out;
    EXPECT_EQ(modelTables(root / "Modelos"), 47);
}

}  // namespace
