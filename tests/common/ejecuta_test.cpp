/*
 * Runs a small shell script through EJECUTA to check that the parameter text arrives as a single
 * argument, and that failed launches answer false without a message. The script reports by writing
 * a file, which the test waits for because the program runs as a separate process.
 */
#include "common/ejecuta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::common {
namespace {

namespace fs = std::filesystem;

// A program that writes its arguments, one a line, into `out` beside it.
fs::path echoProgram(const fs::path& folder) {
    const fs::path program = folder / "Eco.sh";
    // The output is written under another name and then renamed, so a waiting test cannot see it
    // half written. The stream is a temporary, closed at the end of the statement and so before
    // the script can be run.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                           << (folder / "out").string() << ".tmp\"\nmv \""
                           << (folder / "out").string() << ".tmp\" \"" << (folder / "out").string()
                           << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

std::string waitForFile(const fs::path& file) {
    test::waitFor([&] { return fs::exists(file); });
    return test::readFile(file);
}

TEST(Ejecuta, ParametersReachTheProgramAsOneUninterpretedArgument) {
    test::TempDir dir;
    echoProgram(dir.path());
    // A shell given the parameters would take the part after the semicolon as a command and create
    // this file.
    const std::string witness = (dir / "touched").string();
    // The program is named in other capitals, as stored paths may be.
    EXPECT_TRUE(EJECUTA((dir / "ECO.SH").string(), "a b; touch " + witness + " $(id)"));
    EXPECT_EQ(waitForFile(dir / "out"), "a b; touch " + witness + " $(id)\n");
    EXPECT_FALSE(fs::exists(witness)) << "no shell ran the parameters";
}

TEST(Ejecuta, AFailureIsAnsweredWithoutAMessage) {
    test::TempDir dir;
    test::ScriptedUserInterface ui;
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(EJECUTA((dir / "nada.sh").string(), "x"));
    EXPECT_FALSE(EJECUTA((dir / "nada.pdf").string()));
    EXPECT_FALSE(EJECUTA((dir / "folder").string(), "x"));  // a folder is no program
    EXPECT_TRUE(ui.events().empty());
}

}  // namespace
}  // namespace vyr::common
