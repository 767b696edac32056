/*
 * Checks how external applications are titled, listed and started. LEEAPLICACIONES builds the
 * entries from the program folder, the settings and the extension folders, and
 * APLICACIONESEXTERNAS starts one of them. The kind of an entry tells its source: 1 a program, 2 a
 * settings row, 3 an extension of the installation, 4 an extension of the company. The start tests
 * run real shell scripts that write down their arguments, with the wait window replaced by a
 * recorder. Folders and settings are global, so the tests that change the list of other
 * applications put it back.
 */
#include "shell/external_applications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "output/script_runner.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell_root.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/tktask.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;

TEST(ExtensionTitle, GroupBeforeTheDotTitleAfterIt) {
    // Without a dot the group is General. With two dots the text after the second is dropped, so
    // A, B, C gives group A and title B. That literal is written in pieces because B and C are hex
    // digits and would otherwise be read as part of the escape.
    const struct {
        std::string text;
        std::string title;
        std::string group;
    } cases[] = {
        {"Informes\xB7Ventas por zona\r\n", "Ventas por zona", "Informes"},
        {"  Ventas por zona \n", "Ventas por zona", "General"},
        {"A\xB7"
         "B\xB7"
         "C",
         "B", "A"},
        {"\r\n", "", "General"},
    };
    for (const auto& c : cases) {
        const TitleAndGroup read = readExtensionTitle(c.text);
        EXPECT_EQ(read.title, c.title) << c.text;
        EXPECT_EQ(read.group, c.group) << c.text;
    }
}

TEST(ExternalApplications, ProgramsSettingsCompanyThenInstallation) {
    test::TempDir root;
    const fs::path bin = root.path() / "bin";
    fs::create_directories(bin / "exten" / "externas" / "xinforme");
    fs::create_directories(root.path() / "VYR007" / "externas" / "zonas");
    fs::create_directories(root.path() / "VYR007" / "externas" / "sin_titulo");
    std::ofstream(bin / "_Stock.exe") << "";
    std::ofstream(bin / "_Nominas.exe") << "";
    // Has no leading underscore, so it must not be listed. The folder sin_titulo is left out too,
    // since it has no titulo.txt.
    std::ofstream(bin / "Otro.exe") << "";
    std::ofstream(bin / "exten" / "externas" / "xinforme" / "titulo.txt") << "Informe";
    std::ofstream(root.path() / "VYR007" / "externas" / "zonas" / "titulo.txt")
        << "Informes\xB7Zonas";
    core::setFolders(root.path().string(), bin.string());
    settings::RPARGEN& general = settings::programSettings();
    const auto saved = general.OTRASAPLICACIONES;
    general.OTRASAPLICACIONES = {{"", ""}, {"Hoja", "hoja.sh"}};
    const auto applications = LEEAPLICACIONES("VYR007");
    // Put back before the first assertion, because a failing ASSERT returns from the test at once
    // and would leave the changed rows to later tests.
    general.OTRASAPLICACIONES = saved;
    ASSERT_EQ(applications.size(), 5u);
    EXPECT_EQ(applications[0].kind, 1);
    // Stock was created first, so this order comes from sorting, and the underscore and the
    // extension are gone from the title.
    EXPECT_EQ(applications[0].title, "Nominas");
    EXPECT_EQ(applications[1].title, "Stock");
    EXPECT_EQ(applications[2].kind, 2);
    // Rows count from 1 and the empty first row keeps its place, so Hoja is number 2 although it
    // is the only row listed.
    EXPECT_EQ(applications[2].setting, 2);
    EXPECT_EQ(applications[3].kind, 4);
    EXPECT_EQ(applications[3].name, "zonas");
    EXPECT_EQ(applications[3].group, "Informes");
    EXPECT_EQ(applications[4].kind, 3);
    EXPECT_EQ(applications[4].title, "Informe");
}

// An executable script in the program folder, listed in its folder's
// allow-list with the hash of what it holds.
void allowedScript(const fs::path& file, const std::string& body) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before its hash is taken below.
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::replace);
    // Appends, so that several programs in one folder each keep their line: hash, two spaces, file
    // name.
    std::ofstream(file.parent_path() / output::kAllowListName, std::ios::app)
        << *output::fileSha256(file) << "  " << file.filename().string() << "\n";
}

// Company 7 open with its settings, the program's wait window replaced by one
// that is cancelled as soon as it shows.
class StartedApplication : public ::testing::Test, protected test::ShellRoot {
protected:
    StartedApplication() {
        addCompany(7, "SIETE");
        settings::loadProgramSettings(root());
        settings::loadCompanySettings(company(7), 7, "SIETE");
        // Returning at once plays the cancelled window. The running state is taken during the
        // call, before the command goes on.
        previous_ = ui::installTaskWaiter([this](ui::TKTASK& task, int periodMs) {
            waits.push_back({task.COMMANDLINE(), periodMs, task.STILLRUNNING()});
        });
    }
    ~StartedApplication() override {
        ui::installTaskWaiter(previous_);
        settings::closeCompanySettings();
    }

    struct Wait {
        std::string line;
        int period;
        bool running;
    };
    std::vector<Wait> waits;

private:
    ui::TaskWaiter previous_;
};

TEST_F(StartedApplication, WaitsBehindTheCancellableWindowOrStartsFree) {
    const fs::path bin = folder("bin");
    // Kinds 3 and 4 share this runner. Its first argument tells them apart, x for the installation
    // and z for the company, followed by the extension name and the company number.
    const fs::path runner = bin / "exten" / "bin" / "exten.exe";
    // Each program writes its arguments once told to go on (or after ten
    // seconds), which the test does only after the command returned: a
    // cancelled wait must leave it running.
    const std::string body =
        "i=0; while [ ! -e \"$PWD/sigue\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
        "printf '%s|' \"$@\" > \"$PWD/args\"";
    allowedScript(bin / "_Nominas.exe", body);
    allowedScript(runner, body);
    const struct {
        ExternalApplication application;
        fs::path program;
        // The two entries whose name begins with x or X start without a wait; the others are
        // waited for.
        bool waited;
        std::string arguments;
    } cases[] = {
        {{1, "Nominas", "Nominas", {}, {}, 0}, bin / "_Nominas.exe", true, "7|"},
        {{3, "Zonas", "zonas", {}, "General", 0}, runner, true, "x|zonas|7|"},
        {{4, "Zonas", "zonas", {}, "General", 0}, runner, true, "z|zonas|7|"},
        {{3, "Informe", "xinforme", {}, "General", 0}, runner, false, "x|xinforme|7|"},
        {{4, "Informe", "Xinforme", {}, "General", 0}, runner, false, "z|Xinforme|7|"},
    };
    for (const auto& c : cases) {
        const fs::path folder = c.program.parent_path();
        waits.clear();
        // Four cases share the runner's folder. A sigue left over would let the next script finish
        // at once, and an old args file would pass for its result.
        fs::remove(folder / "sigue");
        fs::remove(folder / "args");
        // Both settings read again after the wait put these back.
        settings::programSettings().IMPEXPOR = "cambiado";
        settings::companySettings().NOIVA = !settings::companySettings().NOIVA;
        // Holds the value already flipped in memory. Reading the settings again brings back the
        // stored one, so a difference after the command proves the reload.
        const bool noIva = settings::companySettings().NOIVA;

        APLICACIONESEXTERNAS(c.application, 7);

        ASSERT_EQ(waits.size(), c.waited ? 1u : 0u) << c.arguments;
        if (c.waited) {
            EXPECT_EQ(waits[0].period, 200) << c.arguments;
            EXPECT_TRUE(waits[0].running) << c.arguments;
            // Searching backwards from position 0 can only match at the start, so this checks that
            // the command line begins with the program's resolved path.
            EXPECT_EQ(waits[0].line.rfind(fs::canonical(c.program).string(), 0), 0u)
                << waits[0].line;
        }
        EXPECT_EQ(settings::programSettings().IMPEXPOR.empty(), c.waited) << c.arguments;
        EXPECT_EQ(settings::companySettings().NOIVA != noIva, c.waited) << c.arguments;
        // Releases the script only now, after the command has returned. The args file that follows
        // shows that the program outlived the cancelled wait.
        std::ofstream(folder / "sigue") << "";
        ASSERT_TRUE(test::waitFor([&] { return fs::exists(folder / "args"); })) << c.arguments;
        // The shell creates args before printf fills it, so the file may exist while still empty.
        // The result is not checked here because the comparison below shows the actual text on
        // failure.
        test::waitFor([&] { return test::readFile(folder / "args") == c.arguments; });
        EXPECT_EQ(test::readFile(folder / "args"), c.arguments);
    }
}

// An other application starts the command its entry was read with: settings
// changed since (the row emptied or given another command) change nothing.
TEST(ExternalApplications, AnOtherApplicationRunsTheCommandItWasReadWith) {
    test::TempDir root;
    const fs::path bin = root.path() / "bin";
    fs::create_directories(bin);
    core::setFolders(root.path().string(), bin.string());
    settings::RPARGEN& general = settings::programSettings();
    const auto saved = general.OTRASAPLICACIONES;
    general.OTRASAPLICACIONES = {{"Hoja", "hoja_leida.sh"}};
    // The entry is read while the row still holds hoja_leida.sh, and the loop then replaces the
    // rows before each start.
    const auto applications = LEEAPLICACIONES("VYR007");
    ASSERT_EQ(applications.size(), 1u);
    for (const std::vector<settings::OtherApplication>& now :
         {std::vector<settings::OtherApplication>{},
          std::vector<settings::OtherApplication>{{"Hoja", "otra_orden.sh"}}}) {
        general.OTRASAPLICACIONES = now;
        // A new interface for each round, so that the count of one message covers that round
        // alone.
        test::ScriptedUserInterface ui;
        APLICACIONESEXTERNAS(applications[0], 7);
        // Not in the program folder, so not started: the refusal names the
        // program the entry holds.
        const auto said = ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(said.size(), 1u) << now.size();
        EXPECT_NE(said[0].find("hoja_leida.sh"), std::string::npos) << said[0];
        EXPECT_EQ(said[0].find("otra_orden.sh"), std::string::npos) << said[0];
    }
    general.OTRASAPLICACIONES = saved;
}

}  // namespace
}  // namespace vyr::shell
