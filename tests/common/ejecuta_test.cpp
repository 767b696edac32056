#include "common/ejecuta.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_dir.h"

namespace vyr::common {
namespace {

namespace fs = std::filesystem;

// A program that writes its arguments, one a line, into `out` beside it.
fs::path echoProgram(const fs::path& folder) {
    const fs::path program = folder / "Eco.sh";
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                           << (folder / "out").string() << ".tmp\"\nmv \""
                           << (folder / "out").string() << ".tmp\" \"" << (folder / "out").string()
                           << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

std::string waitForFile(const fs::path& file) {
    for (int i = 0; i < 200 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Ejecuta, ParametersReachTheProgramAsOneUninterpretedArgument) {
    test::TempDir dir;
    echoProgram(dir.path());
    const std::string witness = (dir / "touched").string();
    // The program is named in other capitals, as stored paths may be.
    EXPECT_TRUE(EJECUTA((dir / "ECO.SH").string(), "a b; touch " + witness + " $(id)"));
    EXPECT_EQ(waitForFile(dir / "out"), "a b; touch " + witness + " $(id)\n");
    EXPECT_FALSE(fs::exists(witness)) << "no shell ran the parameters";
}

TEST(Ejecuta, AMissingProgramIsNotReported) {
    test::TempDir dir;
    EXPECT_TRUE(EJECUTA((dir / "nada.sh").string(), "x"));
}

}  // namespace
}  // namespace vyr::common
