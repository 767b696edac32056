#include "core/carpeta_servidor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/globals.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

using vyr::test::readFile;

namespace vyr::core {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUserInterface;

class CarpetaServidorTest : public ::testing::Test {
protected:
    void SetUp() override {
        local_ = dir_.path() / "local";
        server_ = dir_.path() / "server";
        fs::create_directories(local_ / "bin");
        fs::create_directories(server_ / "Comun");
        fs::create_directories(server_ / "bin");
        std::ofstream(server_ / "Comun" / "Empresas.dbf") << "x";
        setFolders(local_.string(), (local_ / "bin").string());
    }
    void TearDown() override { setFolders("", ""); }
    void redirect(const std::string& text) {
        std::ofstream(local_ / "carpetadatos.vyr", std::ios::binary) << text;
    }

    test::TempDir dir_;
    fs::path local_, server_;
    // This run: "prog" with arguments a shell would have split or expanded.
    ProgramStart again_{"prog", {"1", "dos palabras", "$HOME;ls"}};
};

TEST_F(CarpetaServidorTest, RedirectionFileNamesTheServerFolder) {
    EXPECT_EQ(FICHERODATOSSERVIDOR(), (local_ / "carpetadatos.vyr").string());
    EXPECT_EQ(DAMECARPETASERVIDOR(), "");
    redirect(server_.string() + "\r\n");
    EXPECT_EQ(DAMECARPETASERVIDOR(), server_.string() + "/");
    redirect((dir_.path() / "elsewhere").string());
    EXPECT_EQ(DAMECARPETASERVIDOR(), "");
    redirect("S:\\datos\\vyr");
    EXPECT_EQ(DAMECARPETASERVIDOR(), "");
}

TEST_F(CarpetaServidorTest, BothMarkersMissingRedirectsQuietly) {
    redirect(server_.string());
    ScriptedUserInterface ui;
    EXPECT_TRUE(COMPRUEBACARPETADATOS(again_));
    EXPECT_FALSE(INSTALACIONLOCAL);
    EXPECT_EQ(CARPETARAIZ, server_.string() + "/");
    EXPECT_EQ(CARPETABIN, (local_ / "bin").string() + "/");
    EXPECT_EQ(CARPETACOMUN, server_.string() + "/Comun/");
    EXPECT_TRUE(ui.events().empty());
}

// Two program folders: the local one with the program of an older version,
// the server's with the version it published, a translation in a subfolder
// and its update marker. The program is a script that writes down the
// arguments it was started with.
class ProgramCopyTest : public CarpetaServidorTest {
protected:
    void SetUp() override {
        CarpetaServidorTest::SetUp();
        redirect(server_.string());
        writeProgram(local_ / "bin" / "prog", "antiguo");
        std::ofstream(local_ / "bin" / "leeme.txt") << "version 1";
        std::ofstream(local_ / "bin" / "solo_local.txt") << "propio";
        writeProgram(server_ / "bin" / "prog", "nuevo");
        std::ofstream(server_ / "bin" / "leeme.txt") << "version 2";
        fs::create_directories(server_ / "bin" / "traduccion");
        fs::create_directories(server_ / "bin" / "utils" / "ayuda");
        std::ofstream(server_ / "bin" / "utils" / "ayuda" / "Conta.htm") << "<html>";
        std::ofstream(server_ / "bin" / "utils" / "ayuda" / "CONTA.htm") << "<html lang=es>";
        std::ofstream(server_ / "bin" / "traduccion" / "english.vyro") << "Archivo\xB7"
                                                                          "File";
        std::ofstream(server_ / "bin" / "controlactualizacion.vyr") << "17/12/202609:00:00";
    }
    void writeProgram(const fs::path& file, const std::string& version) {
        std::ofstream(file) << "#!/bin/sh\n"
                            << "for a in \"$@\"; do echo \"$a\"; done > '"
                            << (dir_.path() / "started.tmp").string() << "'\n"
                            << "echo " << version << " >> '"
                            << (dir_.path() / "started.tmp").string() << "'\n"
                            << "mv '" << (dir_.path() / "started.tmp").string() << "' '"
                            << started().string() << "'\n";
        fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
    fs::path started() const { return dir_.path() / "started.txt"; }
    fs::path localMarker() const { return local_ / "bin" / "controlactualizacion.vyr"; }
};

TEST_F(ProgramCopyTest, ANewServerVersionIsCopiedOverTheLocalOneAndStartedAgain) {
    std::ofstream(localMarker()) << "01/12/202608:00:00";
    // The running program's file is replaced, never written into: what runs
    // keeps reading the old one.
    std::ifstream running(local_ / "bin" / "prog");
    ScriptedUserInterface ui;
    EXPECT_FALSE(COMPRUEBACARPETADATOS(again_)) << "the program ends";
    EXPECT_EQ(ui.texts(ScriptedUserInterface::What::Message),
              std::vector<std::string>{
                  "se va a actualizar el programa del pc, copiandolo del programa del servidor"});
    EXPECT_EQ(readFile(local_ / "bin" / "leeme.txt"), "version 2");
    EXPECT_EQ(readFile(local_ / "bin" / "traduccion" / "english.vyro"),
              "Archivo\xB7"
              "File");
    // Names that differ only in case are two files, as on the server.
    EXPECT_EQ(readFile(local_ / "bin" / "utils" / "ayuda" / "Conta.htm"), "<html>");
    EXPECT_EQ(readFile(local_ / "bin" / "utils" / "ayuda" / "CONTA.htm"), "<html lang=es>");
    EXPECT_EQ(readFile(local_ / "bin" / "solo_local.txt"), "propio");
    EXPECT_EQ(readFile(localMarker()), "17/12/202609:00:00");
    const std::string before{std::istreambuf_iterator<char>(running),
                             std::istreambuf_iterator<char>()};
    EXPECT_NE(before.find("echo antiguo"), std::string::npos) << before;
    EXPECT_FALSE(fs::exists(local_ / "copserv.bat"));
    // Started again from the copy, with this run's arguments as they were.
    ASSERT_TRUE(test::waitFor([&] { return fs::exists(started()); }));
    EXPECT_EQ(readFile(started()), "1\ndos palabras\n$HOME;ls\nnuevo\n");
    // Nothing after the copy: the data stays where it was for this run.
    EXPECT_TRUE(INSTALACIONLOCAL);
    EXPECT_EQ(CARPETARAIZ, local_.string() + "/");
}

TEST_F(ProgramCopyTest, OnlyMarkersThatDifferCopyTheProgram) {
    struct Case {
        const char* name;
        const char* local;   // nullptr: no local marker
        const char* server;  // nullptr: no server marker
        bool copied;
    };
    for (const Case& c : {Case{"server's only", nullptr, "17/12/202609:00:00", true},
                          Case{"local's only", "17/12/202609:00:00", nullptr, true},
                          Case{"the same", "17/12/202609:00:00", "17/12/202609:00:00", false}}) {
        SCOPED_TRACE(c.name);
        setFolders(local_.string(), (local_ / "bin").string());
        std::ofstream(local_ / "bin" / "leeme.txt") << "version 1";
        fs::remove(localMarker());
        fs::remove(server_ / "bin" / "controlactualizacion.vyr");
        if (c.local) std::ofstream(localMarker()) << c.local;
        if (c.server) std::ofstream(server_ / "bin" / "controlactualizacion.vyr") << c.server;
        ScriptedUserInterface ui;
        EXPECT_EQ(COMPRUEBACARPETADATOS(again_), !c.copied);
        EXPECT_EQ(readFile(local_ / "bin" / "leeme.txt"), c.copied ? "version 2" : "version 1");
        EXPECT_EQ(ui.texts(ScriptedUserInterface::What::Message).size(), c.copied ? 1u : 0u);
        EXPECT_EQ(CARPETARAIZ, (c.copied ? local_ : server_).string() + "/");
        if (c.copied) {
            EXPECT_EQ(fs::exists(localMarker()), c.server != nullptr);
            ASSERT_TRUE(test::waitFor([&] { return fs::exists(started()); }));
            fs::remove(started());
        }
    }
    EXPECT_FALSE(fs::exists(started()));
}

// A file that cannot be copied is told; the server's marker is then not
// copied, so the next start tries again, and this run ends without starting
// the program again or working on the server's data.
TEST_F(ProgramCopyTest, AFailedCopyIsToldEndsTheRunAndIsTriedAgainAtTheNextStart) {
    fs::remove(local_ / "bin" / "leeme.txt");
    fs::create_directories(local_ / "bin" / "leeme.txt");
    std::ofstream(local_ / "bin" / "leeme.txt" / "dentro") << "x";
    ScriptedUserInterface ui;
    EXPECT_FALSE(COMPRUEBACARPETADATOS(again_)) << "the program ends";
    const std::vector<std::string> shown = ui.texts(ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find("No se ha podido copiar el programa del servidor: 1 ficheros"),
              std::string::npos)
        << shown[1];
    EXPECT_NE(shown[1].find((server_ / "bin" / "leeme.txt").string()), std::string::npos)
        << shown[1];
    EXPECT_EQ(readFile(local_ / "bin" / "traduccion" / "english.vyro"),
              "Archivo\xB7"
              "File");
    EXPECT_FALSE(fs::exists(localMarker()));
    EXPECT_EQ(CARPETARAIZ, local_.string() + "/");
    EXPECT_TRUE(INSTALACIONLOCAL);
    // Nothing was started.
    EXPECT_FALSE(
        test::waitFor([&] { return fs::exists(started()); }, std::chrono::milliseconds(300)));
}

TEST_F(CarpetaServidorTest, FileNamingTheLocalRootStaysLocal) {
    fs::create_directories(local_ / "Comun");
    std::ofstream(local_ / "Comun" / "Empresas.dbf") << "x";
    redirect(local_.string());
    EXPECT_TRUE(COMPRUEBACARPETADATOS(again_));
    EXPECT_TRUE(INSTALACIONLOCAL);
    EXPECT_EQ(CARPETARAIZ, local_.string() + "/");
}

TEST_F(CarpetaServidorTest, ChoosingTheFolderWritesOrRemovesTheFile) {
    ScriptedUserInterface ui;
    ui.answerFolder(server_.string()).answerFolder(std::nullopt);
    ASIGNACARPETASERVIDOR();
    EXPECT_EQ(readFile(local_ / "carpetadatos.vyr"), server_.string());
    ASIGNACARPETASERVIDOR();
    EXPECT_FALSE(fs::exists(local_ / "carpetadatos.vyr"));
}

TEST_F(CarpetaServidorTest, PublishingWritesTheMarker) {
    const runtime::Date before = runtime::Date::today();
    GUARDANUEVAACTUALIZACION();
    const runtime::Date after = runtime::Date::today();
    std::string text = readFile(local_ / "bin" / "controlactualizacion.vyr");
    EXPECT_EQ(text.size(), 18u) << text;
    const std::string day = text.substr(0, 10);
    EXPECT_TRUE(day == before.text(true) || day == after.text(true)) << text;
}

}  // namespace
}  // namespace vyr::core
