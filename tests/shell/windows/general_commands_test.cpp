#include "shell/windows/general_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "runtime/codepage.h"
#include "shell/backup_services.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/qt_application.h"

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

class GeneralCommands : public ::testing::Test {
protected:
    GeneralCommands() : saved_(backupServices()) {
        test::ensureQtApplication();
        host.SIGUE = [this] { ++resets; };
    }
    ~GeneralCommands() override { backupServices() = saved_; }

    test::ScriptedUserInterface ui;
    ShellHost host;
    int resets = 0;

private:
    BackupServices saved_;
};

TEST_F(GeneralCommands, WithoutTheBackupEngineEachBackupCommandSaysSoAndResets) {
    backupServices() = BackupServices();
    using Command = void (*)(const ShellHost&);
    const Command commands[] = {COPIASEGURIDAD,
                                COPIASEGURIDADDESTINO,
                                COPIASEGURIDADTEST,
                                COPIASEGURIDADEXTERNACOPIA,
                                COPIASEGURIDAD1COPIA,
                                COPIASEGURIDAD1RECUPERA,
                                COPIASEGURIDADEXTERNARECUPERA,
                                COPIASEGURIDADRECINTERNA,
                                [](const ShellHost& shell) { COPIASEGURIDADRECUPERA(shell); }};
    int run = 0;
    for (Command command : commands) {
        command(host);
        ++run;
        ASSERT_EQ(ui.texts(What::Message).size(), std::size_t(run)) << run;
        EXPECT_NE(ui.texts(What::Message).back().find("no disponible"), std::string::npos);
        EXPECT_EQ(resets, run) << run;
    }
    EXPECT_TRUE(ui.texts(What::Ask).empty()) << "no question for what cannot run";

    ui.answerNo();
    VIDEOINICIALIZA(host);
    EXPECT_EQ(ui.texts(What::Ask),
              std::vector<std::string>{"Inicializamos todas las configuraciones de pantalla"});
    EXPECT_EQ(resets, run) << "no reset after the layouts";
}

TEST_F(GeneralCommands, TheQuickCopyAsksFirstAndResetsEitherWay) {
    int copies = 0;
    backupServices().RESGUARDORAPIDO = [&copies](platform::WindowHandle) { ++copies; };
    ui.answerNo().answerYes();
    COPIASEGURIDAD1COPIA(host);
    EXPECT_EQ(copies, 0);
    COPIASEGURIDAD1COPIA(host);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(ui.texts(What::Ask).front(),
              runtime::w1252("¿ Realizamos un resguardo rápido de los datos de esta empresa ?"));
}

// Alone (no network connection) the full backup needs no exclusive mode.
TEST_F(GeneralCommands, TheFullBackupRunsTheEngine) {
    int copies = 0;
    backupServices().COPIA = [&copies](platform::WindowHandle) { return ++copies > 0; };
    COPIASEGURIDAD(host);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(resets, 1);
}

// A restore that found nothing to restore leaves the files alone.
TEST_F(GeneralCommands, AnInternalRestoreThatRestoredNothingOnlyResets) {
    int restores = 0;
    backupServices().COPIASINTERNAS = [&restores](platform::WindowHandle) {
        ++restores;
        return false;
    };
    COPIASEGURIDADRECINTERNA(host);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(ui.events().empty());
}

// The access-control program runs only from the program folder's allow-list:
// a program nobody allowed is refused by name, and the window still resets.
TEST_F(GeneralCommands, TheAccessProgramRunsOnlyWhenAllowed) {
    test::TempDir bin;
    std::ofstream(bin.path() / "accesos.exe") << "#!/bin/sh\n";
    const std::string savedBin = core::CARPETABIN;
    core::CARPETABIN = bin.path().string() + "/";
    ACCESOS(host);
    core::CARPETABIN = savedBin;
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("accesos.exe"), std::string::npos);
    EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace vyr::shell
