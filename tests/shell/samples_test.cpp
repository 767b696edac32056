#include "shell/samples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dbf/driver_settings.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/company_maintenance.h"
#include "shell_root.h"
#include "support/dbfread.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

class Samples : public ::testing::Test, protected test::ShellRoot {
protected:
    Samples() : saved_(companyMaintenanceServices()) {
        addCompany(1, "UNO");
        fs::create_directories(folder("Ejemplos"));
        std::ofstream(folder("Ejemplos") / "Ejemplos.txt", std::ios::binary)
            << "0100Tienda\r\n\r\n0101Enero\r\n0102Febrero\r\n0200Taller\r\n0201Alta\r\n"
               "0300Bar\r\n0301Apertura\r\n0501Sin grupo\r\n";
        std::ofstream(folder("Ejemplos") / "0102.zip") << "x";
        settings::loadProgramSettings(root());
        companyMaintenanceServices().RECEJEMPLO = [this](int number, const std::string& archive) {
            restored.push_back(std::to_string(number) + " " +
                               fs::path(archive).filename().string());
            return true;
        };
        host.ABREEMPRESA = [this](int number, const std::string& folder, const std::string& name) {
            opened.push_back(std::to_string(number) + " " + name);
            settings::loadCompanySettings(fs::path(folder), number, name);
            dbf::setDefaultFolder(fs::path(folder));
            return true;
        };
        host.SIGUE = [this] { ++resets; };
        host.LANZAMENU = [this](const runtime::Array& items, int first) {
            menu = items;
            firstCommand = first;
        };
    }
    ~Samples() {
        companyMaintenanceServices() = saved_;
        settings::closeCompanySettings();
    }

    ShellHost host;
    std::vector<std::string> restored, opened;
    runtime::Array menu;
    int firstCommand = 0;
    int resets = 0;

private:
    CompanyMaintenanceServices saved_;
};

TEST_F(Samples, TheListGroupsItemsUnderTheirHeaders) {
    const std::vector<SampleGroup> groups = EJEMPLOSLISTA();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].text, "Tienda");
    ASSERT_EQ(groups[0].items.size(), 2u);
    EXPECT_EQ(groups[0].items[1].text, "Febrero");
    EXPECT_EQ(groups[2].items.size(), 1u) << "an item of a group never opened is dropped";
}

TEST_F(Samples, TheMenuHasOneSubmenuPerGroupWithSeparatorsBetween) {
    EJEMPLOSELEGIR(host);
    EXPECT_EQ(firstCommand, 19600);
    ASSERT_EQ(menu.size(), 3u);
    const runtime::Array& second = *menu[1].asArray();
    EXPECT_EQ(second[0].asString(), "%Taller");
    const runtime::Array& first = *(*menu[0].asArray())[1].asArray();
    EXPECT_EQ(first[0].asString(), "Enero");
    EXPECT_EQ(first[1].asString(), "%Febrero");

    fs::remove(folder("Ejemplos") / "Ejemplos.txt");
    menu.clear();
    EJEMPLOSELEGIR(host);
    EXPECT_TRUE(menu.empty());
    EXPECT_EQ(ui.texts(What::Message), std::vector<std::string>{"No existen ejemplos"});
}

TEST_F(Samples, ActivatingAnItemRestoresTheArchivesUpToItAndOpensTheCompany) {
    EJEMPLOSACTIVAR(host, 2);
    EXPECT_EQ(restored, std::vector<std::string>{"999 0102.zip"}) << "a missing archive is skipped";
    EXPECT_EQ(opened, std::vector<std::string>{"999 Tienda"});
    EXPECT_TRUE(fs::exists(company(999) / "Emi.cdx"));
    EXPECT_EQ(listedNumbers(), "1,999");
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find("Febrero"), std::string::npos);

    EJEMPLOSACTIVAR(host, 4);
    EXPECT_EQ(listedNumbers(), "1,999,997");
    EXPECT_EQ(test::readWithDbfread(folder("Comun") / "Empresas.dbf",
                                    "print(''.join(r['MONEDA'] for r in table))"),
              "EPE\n");
}

TEST_F(Samples, AnArchiveThatCannotBeRestoredLeavesTheSampleUnopened) {
    companyMaintenanceServices().RECEJEMPLO = [](int, const std::string&) { return false; };
    EJEMPLOSACTIVAR(host, 2);
    EXPECT_TRUE(opened.empty());
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("No se ha podido recuperar el ejemplo"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("0102.zip"), std::string::npos) << told[0];
}

TEST_F(Samples, DeletingTheSamplesKeepsTheTestCopyAndOtherFolders) {
    addCompany(950, "Empresa de pruebas");
    addCompany(998, "Taller");
    addCompany(999, "Tienda");
    for (const char* name : {"VYR999 copia", "VYRABC", "VYR9999"})
        fs::create_directories(folder(name));
    ui.answerYes();
    EJEMPLOSBORRAR();
    EXPECT_EQ(listedNumbers(), "1,950");
    for (const char* kept : {"VYR001", "VYR950", "VYR999 copia", "VYRABC", "VYR9999"})
        EXPECT_TRUE(fs::exists(folder(kept))) << kept;
    EXPECT_FALSE(fs::exists(company(998)));
    EXPECT_FALSE(fs::exists(company(999)));
}

TEST_F(Samples, RebuildingTheModelCompanyCopiesTheModels) {
    fs::remove(folder("base") / "Emi.dbf");
    ui.answerNo();
    REHACERBASE(host);
    EXPECT_FALSE(fs::exists(folder("base") / "Emi.dbf"));
    ui.answerYes();
    REHACERBASE(host);
    EXPECT_TRUE(fs::exists(folder("base") / "Emi.dbf"));
    EXPECT_EQ(resets, 2);
}

// The model company is named in the caption without a number, and its
// "regen.dat" goes after the regeneration also when the regeneration did
// nothing (here the model company may only be read).
TEST_F(Samples, TheModelCompanyShowsItsNameAndDropsItsRegenerationMarker) {
    mark("base", "3A");
    std::ofstream(folder("base") / "regen.dat") << "X";
    const auto open = host.ABREEMPRESA;
    host.ABREEMPRESA = [&open](int number, const std::string& folder, const std::string& name) {
        const bool opened = open(number, folder, name);
        settings::companySettings().SOLOLECTURA = true;
        return opened;
    };
    std::vector<std::string> captions;
    host.PONCAPTION = [&captions](const std::string& subject) { captions.push_back(subject); };
    ui.allowUnusedAnswers();
    EDITARBASE(host);
    EXPECT_EQ(captions, std::vector<std::string>{"DATOS BASICOS DE LAS NUEVAS EMPRESAS"});
    EXPECT_FALSE(fs::exists(folder("base") / "regen.dat"));
    EXPECT_GE(resets, 1);
}

TEST_F(Samples, AnOlderModelCompanyIsNotOpened) {
    mark("base", "2A");
    EDITARBASE(host);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(resets, 0);
}

}  // namespace
}  // namespace vyr::shell
