/*
 * Runs the sample root script and the models tool as separate programs and checks their exit
 * status, their output and the folders they leave. One case lays out a root from nothing and then
 * again with its models folder removed; the other gives the tool options and an empty argument.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/source_dir.h"
#include "support/suite_tools.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Looks at the folder itself, not below it, and adds 1 per .dbf entry, so an index such as
// f_ApuPre.cdx doesn't count. A missing folder throws.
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
    const std::string script = (vyr::test::sourceDir() / "scripts/sample_root.sh").string();
    std::string out;
    ASSERT_EQ(vyr::test::runProgram(
                  {"/usr/bin/env", "VYR_MODELS_TOOL=" + vyr::test::modelsTool(),
                   "VYR_SAMPLE_TOOL=" + vyr::test::sampleTool(),
                   "VYR_EXTEN_TOOL=" + vyr::test::extenTool(), "bash", script, root.string()},
                  out),
              0)
        << out;
    EXPECT_EQ(modelTables(root / "Modelos"), 47);
    EXPECT_TRUE(fs::exists(root / "Modelos" / "f_ApuPre.cdx"));
    EXPECT_TRUE(fs::exists(root / "Comun" / "Empresas.dbf"));

    // Only the models go; the rest of the root stays, so the second run works on an existing root.
    fs::remove_all(root / "Modelos");
    ASSERT_EQ(vyr::test::runProgram(
                  {"/usr/bin/env", "VYR_MODELS_TOOL=" + vyr::test::modelsTool(),
                   "VYR_SAMPLE_TOOL=" + vyr::test::sampleTool(),
                   "VYR_EXTEN_TOOL=" + vyr::test::extenTool(), "bash", script, root.string()},
                  out),
              0)
        << out;
    EXPECT_EQ(modelTables(root / "Modelos"), 47);
}

// Options answer with the usage and never become the folder written.
TEST(ModelsTool, OptionsGetTheUsageAndMakeNoFolder) {
    struct Case {
        const char* argument;
        int status;
    } cases[] = {{"--help", 0}, {"-h", 0}, {"--force", 2}, {"-x", 2}, {"", 2}};
    for (const Case& c : cases) {
        vyr::test::TempDir dir;
        std::string out;
        // env -C starts the tool inside the fresh folder, so anything it made there under a
        // relative name would show in the emptiness check below.
        EXPECT_EQ(vyr::test::runProgram({"/usr/bin/env", "-C", dir.path().string(),
                                         vyr::test::modelsTool(), c.argument},
                                        out),
                  c.status)
            << c.argument;
        EXPECT_NE(out.find("usage: "), std::string::npos) << c.argument << ": " << out;
        EXPECT_TRUE(fs::is_empty(dir.path())) << c.argument;
    }
}

}  // namespace
