#include "shell/external_applications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;

TEST(ExtensionTitle, GroupBeforeTheDotTitleAfterIt) {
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
    std::ofstream(bin / "Otro.exe") << "";
    std::ofstream(bin / "exten" / "externas" / "xinforme" / "titulo.txt") << "Informe";
    std::ofstream(root.path() / "VYR007" / "externas" / "zonas" / "titulo.txt")
        << "Informes\xB7Zonas";
    core::setFolders(root.path().string(), bin.string());
    settings::RPARGEN& general = settings::programSettings();
    const auto saved = general.OTRASAPLICACIONES;
    general.OTRASAPLICACIONES = {{"", ""}, {"Hoja", "hoja.sh"}};
    const auto applications = LEEAPLICACIONES("VYR007");
    general.OTRASAPLICACIONES = saved;
    ASSERT_EQ(applications.size(), 5u);
    EXPECT_EQ(applications[0].kind, 1);
    EXPECT_EQ(applications[0].title, "Nominas");
    EXPECT_EQ(applications[1].title, "Stock");
    EXPECT_EQ(applications[2].kind, 2);
    EXPECT_EQ(applications[2].setting, 2);
    EXPECT_EQ(applications[3].kind, 4);
    EXPECT_EQ(applications[3].name, "zonas");
    EXPECT_EQ(applications[3].group, "Informes");
    EXPECT_EQ(applications[4].kind, 3);
    EXPECT_EQ(applications[4].title, "Informe");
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
    const auto applications = LEEAPLICACIONES("VYR007");
    ASSERT_EQ(applications.size(), 1u);
    for (const std::vector<settings::OtherApplication>& now :
         {std::vector<settings::OtherApplication>{},
          std::vector<settings::OtherApplication>{{"Hoja", "otra_orden.sh"}}}) {
        general.OTRASAPLICACIONES = now;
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
