#include "shell/program_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/date.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "update_root.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

class ProgramUpdate : public ::testing::Test, protected test::UpdateRoot {};

TEST_F(ProgramUpdate, ASignedExtensionsArchiveIsInstalledInPlace) {
    const fs::path file = archive(
        "ext.zip", {{"exten.ins", "ACTUALIZACION=2\r\nSICOMPROBAR=1"}, {"informe.py", "print(1)"}});
    ACTUALIZAR(file.string());
    EXPECT_TRUE(ui.texts(What::Message).empty());
    EXPECT_EQ(test::readAll(folder("bin") / "exten" / "bin" / "informe.py"), "print(1)");
    EXPECT_EQ(test::readAll(folder("bin") / "ins" / "exten.ins"),
              "ACTUALIZACION=2\r\nSICOMPROBAR=1");
}

TEST_F(ProgramUpdate, ArchivesWithoutAValidSignatureAreNeverUnpacked) {
    const fs::path unsigned_ = archive("sin.zip", {{"exten.ins", "x"}}, false);
    const fs::path forged = archive("falsa.zip", {{"exten.ins", "x"}});
    std::ofstream(forged.string() + ".sig") << std::string(128, '0');
    const fs::path changed = archive("cambiada.zip", {{"exten.ins", "x"}});
    std::ofstream(changed, std::ios::app) << "tail";
    for (const fs::path& file : {unsigned_, forged, changed}) {
        ui.clear();
        ACTUALIZAR(file.string());
        EXPECT_EQ(ui.texts(What::Message).size(), 1u) << file;
        EXPECT_FALSE(fs::exists(folder("actualizar") / "exten.ins")) << file;
    }
    EXPECT_FALSE(fs::exists(folder("bin") / "ins" / "exten.ins"));

    // Without a key of its own the program installs nothing.
    const fs::path good = archive("buena.zip", {{"exten.ins", "x"}});
    fs::remove(folder("bin") / "utils" / "actualizacion.pub");
    ui.clear();
    ACTUALIZAR(good.string());
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_FALSE(fs::exists(folder("bin") / "ins" / "exten.ins"));
}

TEST_F(ProgramUpdate, WhatTheArchiveCarriesDecidesTheRoad) {
    struct Case {
        std::map<std::string, std::string> entries;
        bool extensions;
        const char* message;  // the start of the one message shown
    } cases[] = {
        {{{"exten.ins", "x"}, {"actualizar.py", "x"}}, true, nullptr},
        {{{"actualizar.exe", "x"}, {"actualizar.txt", "x"}}, false, "El paquete"},
        {{{"actualizar.exe", "x"}}, false, "No se trata"},
        {{{"otro.txt", "x"}}, false, "No se trata"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ui.clear();
        fs::remove_all(folder("bin") / "ins");
        ACTUALIZAR(archive("a" + std::to_string(++n) + ".zip", c.entries).string());
        EXPECT_EQ(fs::exists(folder("bin") / "ins" / "exten.ins"), c.extensions) << n;
        const auto shown = ui.texts(What::Message);
        if (!c.message) {
            EXPECT_TRUE(shown.empty()) << n;
        } else {
            ASSERT_EQ(shown.size(), 1u) << n;
            EXPECT_EQ(shown[0].rfind(c.message, 0), 0u) << shown[0];
        }
        EXPECT_FALSE(fs::exists(folder("bin") / "actualizar.exe")) << "no program is copied";
    }
}

TEST_F(ProgramUpdate, TheMenuAsksAndRemembersTheFolder) {
    const fs::path file = archive("ext.zip", {{"exten.ins", "x"}});
    ui.answerYes().answerFile(file.string());
    ACTUALIZAR();
    EXPECT_TRUE(fs::exists(folder("bin") / "ins" / "exten.ins"));
    EXPECT_EQ(settings::loadProgramSettings(root()).VALORCOMANDO("ACTUALIZACION"),
              file.parent_path().string() + "/");
}

TEST_F(ProgramUpdate, TheAutomaticCheckIsDueAfterItsPeriod) {
    settings::RPARGEN& general = settings::programSettings();
    const runtime::Date today = runtime::Date::today();
    struct Case {
        const char* period;
        int daysAgo;  // -1: never checked
        bool due;
    } cases[] = {
        {"7", 6, false}, {"7", 7, true}, {"0", 100, false}, {"1", -1, true}, {"30", 29, false}};
    for (const Case& c : cases) {
        general.ESCRIBIRCOMANDO("ACTUAL_AUTO", c.period);
        general.ESCRIBIRCOMANDO("ACTUAL_FECHA",
                                c.daysAgo < 0 ? "" : today.addDays(-c.daysAgo).text(true));
        EXPECT_EQ(ACTUALIZARVYRAHORA(), c.due) << c.period << " " << c.daysAgo;
    }
    EXPECT_TRUE(ui.events().empty());

    general.ESCRIBIRCOMANDO("ACTUAL_AUTO", "");
    EXPECT_FALSE(ACTUALIZARVYRAHORA());
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(settings::loadProgramSettings(root()).VALORCOMANDO("ACTUAL_AUTO"), "1");
}

TEST_F(ProgramUpdate, ThePeriodCommandsStoreTheirDaysAndRebuildTheMenu) {
    ACTUALIZARSEMANA(host);
    EXPECT_EQ(settings::loadProgramSettings(root()).VALORCOMANDO("ACTUAL_AUTO"), "7");
    ACTUALIZARNUNCA(host);
    EXPECT_EQ(settings::loadProgramSettings(root()).VALORCOMANDO("ACTUAL_AUTO"), "0");
    EXPECT_EQ(menus, 2);
}

}  // namespace
}  // namespace vyr::shell
