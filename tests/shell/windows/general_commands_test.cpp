/*
 * Exercises the backup, label, access-program and older-installation commands by calling them
 * directly with a ShellHost whose callbacks only count. A scripted user interface supplies the
 * answers and records what was asked or told, and the tests then compare those texts, the counters
 * and the files on disk. GeneralCommands holds the host and the interface and puts the
 * process-wide backup services back after each test; OlderInstallations builds on it with a
 * temporary data root and a trash of its own. Answers, pop-up choices and modal callbacks have to
 * be queued before a command is called, because the command asks for them while it is still
 * running.
 */
#include "shell/windows/general_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "accounting/windows/vetiquetas.h"
#include "core/globals.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/backup_services.h"
#include "shell/older_installations.h"
#include "support/dbfread.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/modal_driver.h"
#include "support/windows/popup_answers.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

class GeneralCommands : public ::testing::Test {
protected:
    GeneralCommands() : saved_(backupServices()) {
        test::ensureQtApplication();
        // Resets are only counted here, so a test can tell a command that resets once from one
        // that resets twice or not at all.
        host.SIGUE = [this] { ++resets; };
    }
    // Tests install lambdas that hold references to their own local counters; putting the saved
    // services back drops those lambdas before a later test could call them.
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
    // The captureless lambda converts to the same function pointer type as the plain functions, so
    // one loop can call all nine commands alike.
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
        // The recorded messages accumulate, so the third command must leave exactly three: a
        // silent or a repeated message fails at the command that caused it. The assertion also
        // keeps back() below from reading an empty list.
        ASSERT_EQ(ui.texts(What::Message).size(), std::size_t(run)) << run;
        EXPECT_NE(ui.texts(What::Message).back().find("no disponible"), std::string::npos);
        EXPECT_EQ(resets, run) << run;
    }
    EXPECT_TRUE(ui.texts(What::Ask).empty()) << "no question for what cannot run";

    // The answer is queued only now, after the check that the nine backup commands asked nothing.
    ui.answerNo();
    VIDEOINICIALIZA(host);
    EXPECT_EQ(ui.texts(What::Ask),
              std::vector<std::string>{"Inicializamos todas las configuraciones de pantalla"});
    EXPECT_EQ(resets, run) << "no reset after the layouts";
}

// The label command of the general menu writes the program-wide settings
// table as soon as the labels are accepted: a label without "·" is stored
// as its shown name, "·" and the old value; a cleared name drops the
// concept; a concept holding "·" keeps it.
TEST_F(GeneralCommands, AcceptedLabelsAreWrittenToTheProgramSettings) {
    test::TempDir root;
    std::filesystem::create_directories(root.path() / "Comun");
    const std::string savedCommon = core::CARPETACOMUN;
    // The folder globals are plain strings to which names are appended, hence the final separator.
    core::CARPETACOMUN = (root.path() / "Comun").string() + "/";
    settings::programSettings() = settings::RPARGEN();
    settings::programSettings().ESCRIBIRCOMANDO("_G01", "solo texto");
    settings::programSettings().ESCRIBIRCOMANDO("_G02", runtime::w1252("Cliente·Nombre·fiscal"));
    settings::programSettings().ESCRIBIRCOMANDO("_G03", runtime::w1252("Viejo·Concepto"));
    // Registered before the command, which shows its window modally and returns only once that
    // window is closed. A failed ASSERT in the lambda leaves the lambda alone, not the test.
    test::whenModalShows([](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->caption(), "Etiquetas");
        auto* logic = dynamic_cast<accounting::VETIQUETAS*>(&window->logic());
        ASSERT_NE(logic, nullptr);
        // The list offers 99 rows although only three labels were set above.
        EXPECT_EQ(logic->source().cursor().lastRecord(), 99u);
        // Row 3 belongs to "_G03"; emptying its name is what makes that concept disappear from the
        // table.
        logic->source().putField(3, runtime::Symbol("ETIQUETA"), runtime::Value(""));
        logic->COMANDO(5400);
    });
    EDITARETIQUETAS(host, true);
    EXPECT_EQ(resets, 1);
    std::vector<std::string> rows;
    for (const std::string& row :
         test::dbfreadFields(root.path() / "Comun" / "Pargen.dbf", "ETIQUETA,TEXTO"))
        if (row.rfind("_G0", 0) == 0) rows.push_back(row);
    // The expected rows are plain UTF-8 literals, unlike the settings above, which go in through
    // w1252: the reader returns the table's text already decoded.
    EXPECT_EQ(rows, (std::vector<std::string>{"_G01|Etiqueta 1·solo texto",
                                              "_G02|Cliente·Nombre·fiscal"}));
    settings::programSettings() = settings::RPARGEN();
    core::CARPETACOMUN = savedCommon;
}

TEST_F(GeneralCommands, TheQuickCopyAsksFirstAndResetsEitherWay) {
    int copies = 0;
    backupServices().RESGUARDORAPIDO = [&copies](platform::WindowHandle) { ++copies; };
    // Answers are used in order: No for the first call, Yes for the second. That gives one copy
    // but two resets.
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
    // The engine's result is true from the first call on, so this one lambda both counts and
    // reports success.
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
    // No event at all means neither a question nor a message, not merely no error.
    EXPECT_TRUE(ui.events().empty());
}

// The access-control program runs only from the program folder's allow-list:
// a program nobody allowed is refused by name, and the window still resets.
TEST_F(GeneralCommands, TheAccessProgramRunsOnlyWhenAllowed) {
    test::TempDir bin;
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // command looks for it and the refusal cannot come from a missing program.
    std::ofstream(bin.path() / "accesos.exe") << "#!/bin/sh\n";
    const std::string savedBin = core::CARPETABIN;
    core::CARPETABIN = bin.path().string() + "/";
    ACCESOS(host);
    // Restored before the assertions: a failed ASSERT returns from the test at once and would
    // leave later tests with a deleted folder.
    core::CARPETABIN = savedBin;
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("accesos.exe"), std::string::npos);
    EXPECT_EQ(resets, 1);
}

// Another installation of the suite beside a data root of its own: the data
// root "actual/" and, beside it, whichever installations a case makes.
class OlderInstallations : public GeneralCommands {
protected:
    OlderInstallations() : savedRoot_(core::CARPETARAIZ) {
        std::filesystem::create_directories(root());
        core::CARPETARAIZ = root().string() + "/";
        const char* trash = std::getenv("XDG_DATA_HOME");
        // Copied before setenv below, which may invalidate the pointer getenv returned. The
        // separate flag keeps a variable that was unset apart from one that was empty, so the
        // destructor can restore either state.
        if (trash) savedTrash_ = trash;
        hadTrash_ = trash != nullptr;
        std::filesystem::create_directories(dir_ / "share");
        // The desktop trash lives under XDG_DATA_HOME, so removed installations land in the
        // temporary folder and not in the user's own trash.
        setenv("XDG_DATA_HOME", (dir_ / "share").c_str(), 1);
        host.TERMINAR = [this] { ++ends; };
    }
    ~OlderInstallations() override {
        core::CARPETARAIZ = savedRoot_;
        if (hadTrash_) {
            setenv("XDG_DATA_HOME", savedTrash_.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }
    std::filesystem::path root() const { return dir_ / "actual"; }
    // An installation folder beside the root whose program, when started,
    // leaves "started" in its folder.
    std::string install(const std::string& name) {
        const std::filesystem::path folder = dir_ / name;
        std::filesystem::create_directories(folder / "bin");
        const std::filesystem::path program = folder / kInstallationProgram;
        std::ofstream(program) << "#!/bin/sh\ntouch \"" << (folder / "started").string() << "\"\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        // A data file beside the program, by which a test can tell whether the whole folder stayed
        // or moved.
        std::ofstream(folder / "Comun.dat") << "datos";
        const std::string text = folder.string();
        // Returned with its final separator, the form in which the commands' messages and the
        // folder check give it.
        return text.back() == '/' ? text : text + "/";
    }
    std::vector<std::string> choiceTexts() const {
        std::vector<std::string> texts;
        for (const InstallationChoice& choice : installationChoices(core::CARPETARAIZ))
            texts.push_back(choice.text);
        return texts;
    }

    test::TempDir dir_;
    int ends = 0;

private:
    std::string savedRoot_;
    std::string savedTrash_;
    bool hadTrash_ = false;
};

TEST_F(OlderInstallations, OnlyInstallationsWithTheirProgramAreOffered) {
    EXPECT_EQ(choiceTexts(), std::vector<std::string>{"Buscar posibles versiones"});
    std::filesystem::create_directories(dir_ / kTestInstallation / "bin");
    EXPECT_EQ(choiceTexts(), std::vector<std::string>{"Buscar posibles versiones"})
        << "a folder without the program is no installation";
    install(kTestInstallation);
    install(kOlderInstallation);
    // The older version comes first although the test version was installed first: the order does
    // not follow creation.
    EXPECT_EQ(choiceTexts(), (std::vector<std::string>{runtime::w1252("Versión anterior 2.C.3"),
                                                       runtime::w1252("Versión 3.0 en pruebas"),
                                                       "Buscar posibles versiones"}));
    EXPECT_EQ(installationChoices(core::CARPETARAIZ)[1].folder,
              (dir_ / kTestInstallation).string());
}

TEST_F(OlderInstallations, AChosenFolderIsCheckedWithItsFinalSeparator) {
    const std::string other = install("otra");
    const struct {
        std::string chosen;
        ChosenFolder check;
        std::string kept;
    } cases[] = {
        {other.substr(0, other.size() - 1), ChosenFolder::Accepted, other},
        {other, ChosenFolder::Accepted, other},
        {root().string(), ChosenFolder::SameProgram, root().string() + "/"},
        {root().string() + "/", ChosenFolder::SameProgram, root().string() + "/"},
        {dir_.path().string(), ChosenFolder::NoProgram, dir_.path().string() + "/"},
    };
    for (const auto& c : cases) {
        // A copy, because the check completes its argument in place: "…/otra" comes back as
        // "…/otra/". A refused folder is completed too.
        std::string folder = c.chosen;
        EXPECT_EQ(checkChosenFolder(folder, core::CARPETARAIZ), c.check) << c.chosen;
        EXPECT_EQ(folder, c.kept);
    }
    EXPECT_EQ(missingProgramMessage("/x/"),
              "No se encuentra el programa en la carpeta : \r\nCarpeta : /x/\r\nPrograma : "
              "/x/bin/gestion");
}

// The search refuses this program's own folder and a folder without the
// program, asking again each time; a cancelled folder dialog ends it all.
TEST_F(OlderInstallations, TheSearchAsksAgainUntilCancelled) {
    // One answer per round: the program's own folder, a folder without the program, then a
    // cancelled dialog. This gives two messages and three folder questions.
    ui.answerFolder(root().string()).answerFolder(dir_.path().string()).answerFolder(std::nullopt);
    // With no other installation present, the search is the pop-up's first entry.
    test::PopupAnswers popups({1});
    VERSIONESANTERIORES(host);
    ASSERT_EQ(popups.shown.size(), 1u) << "no second choice without a folder";
    EXPECT_EQ(popups.shown[0], QStringList{"Buscar posibles versiones"});
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], runtime::w1252("¡¡¡¡ Ha elegido este mismo programa !!!!"));
    EXPECT_EQ(told[1], missingProgramMessage(dir_.path().string() + "/"));
    EXPECT_EQ(ui.texts(What::AskFolder).size(), 3u);
    EXPECT_EQ(ends, 0);
}

TEST_F(OlderInstallations, TheOlderProgramIsStartedAndThisOneEnds) {
    const std::string older = install(kOlderInstallation);
    // The first choice takes the installation, the second starts its program.
    test::PopupAnswers popups({1, 1});
    VERSIONESANTERIORES(host);
    ASSERT_EQ(popups.shown.size(), 2u);
    EXPECT_EQ(popups.shown[1], (QStringList{"Lanzamos el programa antiguo",
                                            "Lo eliminamos completamente incluidos los datos"}));
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(ui.texts(What::Message)[0].rfind("Tenga en cuenta que el programa activo", 0), 0u);
    EXPECT_EQ(ends, 1);
    const std::filesystem::path started = std::filesystem::path(older) / "started";
    // The other program runs as a process of its own, so its file may appear after the command
    // returns. The wait is at most 500 times 10 ms, about five seconds, and ends as soon as the
    // file exists.
    for (int i = 0; i < 500 && !std::filesystem::exists(started); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(started)) << "the other program ran";
}

// Removing asks first; No keeps every file, Yes moves the whole installation
// to the trash under a wait window while this program goes on.
TEST_F(OlderInstallations, RemovingAnInstallationAsksAndTrashesItWhole) {
    const std::string test = install(kTestInstallation);
    // Both answers are queued ahead; each of the two runs below uses one.
    ui.answerNo().answerYes();
    {
        // Entry 1 is the installation and entry 2 its removal. The braces end this set of choices
        // before the second run installs its own.
        test::PopupAnswers popups({1, 2});
        VERSIONESANTERIORES(host);
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(test) / "Comun.dat"));
    {
        test::PopupAnswers popups({1, 2});
        VERSIONESANTERIORES(host);
    }
    EXPECT_FALSE(std::filesystem::exists(test));
    EXPECT_TRUE(std::filesystem::exists(root()));
    const std::vector<std::string> asked = ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Borramos completamente la carpeta " + test +
                            runtime::w1252("\r\nLos ficheros borrados se llevarán a la "
                                           "papelera de reciclaje."));
    // Two runs but one wait window: the run answered No never got as far as removing.
    EXPECT_EQ(ui.texts(What::WaitOpen).size(), 1u);
    EXPECT_EQ(ui.texts(What::WaitText), std::vector<std::string>{"Borrando " + test});
    EXPECT_EQ(ends, 0);
    bool trashed = false;
    // Searched by file name at any depth, so the check does not depend on the name the folder
    // received in the trash.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(dir_ / "share" / "Trash" / "files"))
        trashed = trashed || entry.path().filename() == "Comun.dat";
    EXPECT_TRUE(trashed);
}

}  // namespace
}  // namespace vyr::shell
