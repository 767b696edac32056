#include "core/carpeta_servidor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    COMPRUEBACARPETADATOS();
    EXPECT_FALSE(INSTALACIONLOCAL);
    EXPECT_EQ(CARPETARAIZ, server_.string() + "/");
    EXPECT_EQ(CARPETABIN, (local_ / "bin").string() + "/");
    EXPECT_EQ(CARPETACOMUN, server_.string() + "/Comun/");
    EXPECT_TRUE(ui.events().empty());
}

TEST_F(CarpetaServidorTest, NewServerVersionIsAnnouncedOnceAndNothingIsRun) {
    redirect(server_.string());
    std::ofstream(server_ / "bin" / "controlactualizacion.vyr") << "17/12/202609:00:00";
    {
        ScriptedUserInterface ui;
        COMPRUEBACARPETADATOS();
        EXPECT_EQ(ui.texts(ScriptedUserInterface::What::Message).size(), 1u);
    }
    EXPECT_FALSE(fs::exists(local_ / "copserv.bat"));
    EXPECT_EQ(readFile(local_ / "bin" / "controlactualizacion.vyr"), "17/12/202609:00:00");
    EXPECT_EQ(CARPETARAIZ, server_.string() + "/");

    setFolders(local_.string(), (local_ / "bin").string());
    ScriptedUserInterface ui;
    COMPRUEBACARPETADATOS();
    EXPECT_TRUE(ui.events().empty());
}

TEST_F(CarpetaServidorTest, FileNamingTheLocalRootStaysLocal) {
    fs::create_directories(local_ / "Comun");
    std::ofstream(local_ / "Comun" / "Empresas.dbf") << "x";
    redirect(local_.string());
    COMPRUEBACARPETADATOS();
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
