/*
 * Runs user-configured programs through EJECUTAOTRAAPLICACION and checks what starts and what is
 * refused. Each test fills the table of applications in its own settings, builds a program folder
 * with real shell scripts, and judges by the files these leave and by the messages shown.
 */
#include "output/other_applications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output_fixture.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"

namespace vyr::output::test {
namespace {

namespace fs = std::filesystem;
using What = vyr::test::ScriptedUserInterface::What;

// An allowed program of the program folder starts with its arguments unsplit.
TEST(OtherApplications, AllowedProgramStartsWithAnArgumentVector) {
    ProgramFolder folder;
    const fs::path program = folder.bin() / "anota.sh";
    // The arguments are written under another name and then renamed, so once "args" exists it is
    // complete. Its place shows that the program was started in the program folder.
    ProgramFolder::writeScript(program,
                               "printf '%s|' \"$@\" > \"$PWD/args.part\"; "
                               "mv \"$PWD/args.part\" \"$PWD/args\"");
    ProgramFolder::allow(program);
    settings::RPARGEN settings;
    settings.OTRASAPLICACIONES.resize(50);
    // The upper-case name still finds anota.sh. Double quotes keep "a b;touch x" as one argument,
    // while $(touch y) is cut at its space into two plain words, since no shell reads the line.
    settings.OTRASAPLICACIONES[2] = {"Anota", "ANOTA.SH \"a b;touch x\" $(touch y)"};
    vyr::test::ScriptedUserInterface ui;
    // Entries are numbered from one: 3 is index 2 of the vector, and 51 lies past its 50 entries.
    EXPECT_FALSE(EJECUTAOTRAAPLICACION(settings, 1));  // a free entry
    EXPECT_FALSE(EJECUTAOTRAAPLICACION(settings, 51));
    ASSERT_TRUE(EJECUTAOTRAAPLICACION(settings, 3))
        << ::testing::PrintToString(ui.texts(What::Message));
    ASSERT_TRUE(vyr::test::waitFor([&] { return fs::exists(folder.bin() / "args"); }));
    EXPECT_EQ(vyr::test::readFile(folder.bin() / "args"), "a b;touch x|$(touch|y)|");
    EXPECT_TRUE(ui.events().empty());
}

// A program named by its bare name is never looked for in the system's
// search path, and none runs from outside the program folder or without
// its place in the allow-list.
TEST(OtherApplications, ProgramsTheAllowListDoesNotLetAreRefused) {
    ProgramFolder folder;
    // Each of the three commands would create this file if it ran.
    const fs::path made = folder.bin() / "hecho";
    const fs::path unlisted = folder.bin() / "nolistado.sh";
    ProgramFolder::writeScript(unlisted, "touch \"$PWD/hecho\"");
    struct Case {
        std::string command;
        std::string says;
    };
    const std::vector<Case> cases{
        {"touch " + made.string(), "No se encuentra el programa externo"},
        {"/usr/bin/touch " + made.string(), "no est\xE1 en la carpeta del programa"},
        {"nolistado.sh", "no est\xE1 autorizado"},
    };
    for (const Case& c : cases) {
        settings::RPARGEN settings;
        settings.OTRASAPLICACIONES.resize(50);
        settings.OTRASAPLICACIONES[0] = {"Prueba", c.command};
        // A new interface for each case keeps the count of messages at that case's own.
        vyr::test::ScriptedUserInterface ui;
        EXPECT_FALSE(EJECUTAOTRAAPLICACION(settings, 1)) << c.command;
        ASSERT_EQ(ui.texts(What::Message).size(), 1u) << c.command;
        EXPECT_NE(ui.texts(What::Message)[0].find(c.says), std::string::npos)
            << ui.texts(What::Message)[0];
    }
    EXPECT_FALSE(fs::exists(made));
}

}  // namespace
}  // namespace vyr::output::test
