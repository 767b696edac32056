#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/source_dir.h"
#include "support/suite_tools.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The official charts of accounts the data root's plans are made from, as
// scripts/setup.sh fetches them.
fs::path chartsFolder() { return vyr::test::sourceDir() / ".cache" / "charts"; }

std::string layOut(const fs::path& root) {
    const std::string script = (vyr::test::sourceDir() / "scripts/sample_root.sh").string();
    std::string out;
    EXPECT_EQ(vyr::test::runProgram(
                  {"/usr/bin/env", "VYR_MODELS_TOOL=" + vyr::test::modelsTool(),
                   "VYR_SAMPLE_TOOL=" + vyr::test::sampleTool(),
                   "VYR_EXTEN_TOOL=" + vyr::test::extenTool(),
                   "VYR_CHARTS=" + chartsFolder().string(), "bash", script, root.string()},
                  out),
              0)
        << out;
    return out;
}

// Every account, title, heading of the annual accounts and VAT figure of the
// shipped plans and of the model company, as an independent reader of the
// official charts' data finds them (tests/data/chart_plans_check.py); and a
// root laid out again keeps what it holds, neither doubling the plans'
// reports nor the model company's types.
TEST(ChartPlans, AgreeWithTheOfficialChartsAndAreWrittenOnce) {
    vyr::test::TempDir dir;
    const fs::path root = dir.path() / "sample";
    layOut(root);
    const std::string check = (vyr::test::sourceDir() / "tests/data/chart_plans_check.py").string();
    std::string out;
    EXPECT_EQ(vyr::test::runProgram(
                  {"/usr/bin/python3", check, root.string(), chartsFolder().string()}, out),
              0)
        << out;
    EXPECT_EQ(out, "");

    layOut(root);
    EXPECT_EQ(vyr::test::runProgram(
                  {"/usr/bin/python3", check, root.string(), chartsFolder().string()}, out),
              0)
        << out;
    EXPECT_EQ(out, "");
}

// Without the official charts the suite's tool writes no books: it says
// which file it misses and how to fetch it.
TEST(ChartPlans, MissingChartsAreNamedWithTheirRemedy) {
    vyr::test::TempDir dir;
    const std::string script = (vyr::test::sourceDir() / "scripts/sample_root.sh").string();
    std::string out;
    EXPECT_NE(vyr::test::runProgram({"/usr/bin/env", "VYR_MODELS_TOOL=" + vyr::test::modelsTool(),
                                     "VYR_SAMPLE_TOOL=" + vyr::test::sampleTool(),
                                     "VYR_EXTEN_TOOL=" + vyr::test::extenTool(),
                                     "VYR_CHARTS=" + (dir.path() / "none").string(), "bash", script,
                                     (dir.path() / "sample").string()},
                                    out),
              0);
    EXPECT_NE(out.find("account_normal.xml"), std::string::npos) << out;
    EXPECT_NE(out.find("scripts/setup.sh"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir.path() / "sample/base/Tipoiva.dbf"));
}

}  // namespace
