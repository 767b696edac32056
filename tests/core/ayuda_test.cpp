#include "core/ayuda.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/globals.h"
#include "core/shell_open.h"
#include "core/traduce.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::core {
namespace {

class AyudaTest : public ::testing::Test {
protected:
    void SetUp() override {
        setFolders(dir_.path().string(), (dir_.path() / "bin").string());
        std::filesystem::create_directories(dir_.path() / "bin");
        previous_ = installDesktopOpener([this](const std::string& t) {
            opened_.push_back(t);
            return opens_;
        });
    }
    void TearDown() override {
        installDesktopOpener(previous_);
        setFolders("", "");
    }
    std::filesystem::path page(const std::string& name) {
        const auto folder = dir_.path() / "bin" / "utils" / "ayuda";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name) << "<html></html>";
        return folder / name;
    }
    test::TempDir dir_;
    std::vector<std::string> opened_;
    bool opens_ = true;
    DesktopOpener previous_;
};

TEST_F(AyudaTest, TopicsOpenTheirPageInTheProgramFolder) {
    test::ScriptedUserInterface ui;
    const auto shipped = page("vclientes.htm");
    EXPECT_TRUE(LANZAAYUDA("vclientes"));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], shipped.string());
    EXPECT_EQ(helpPage("vclientes"), shipped.string());
    // Found whatever the case of the file on disk.
    const auto upper = page("VProveedores.HTM");
    EXPECT_TRUE(LANZAAYUDA("vproveedores"));
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[1], upper.string());
    EXPECT_TRUE(ui.texts(test::ScriptedUserInterface::What::Message).empty());
}

TEST_F(AyudaTest, ATopicWithoutItsPageSaysThereIsNoHelp) {
    test::ScriptedUserInterface ui;
    page("vclientes.htm");
    std::filesystem::create_directories(dir_.path() / "bin" / "utils" / "ayuda" / "carpeta.htm");
    // Missing, a folder in the page's place, and names that could reach
    // outside the help folder: none opens anything.
    for (const char* topic : {"vbancos", "carpeta", "", "../../etc/passwd", "a b", "x/y", "x\\y"})
        EXPECT_FALSE(LANZAAYUDA(topic)) << topic;
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>(7, "No hay ayuda disponible para esta pantalla"));
}

TEST_F(AyudaTest, APageNothingOpensIsNamed) {
    test::ScriptedUserInterface ui;
    const auto shipped = page("Bancos.htm");
    opens_ = false;
    EXPECT_FALSE(LANZAAYUDA("Bancos"));
    EXPECT_EQ(opened_, std::vector<std::string>{shipped.string()});
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].text,
              "No se ha podido abrir la p\xE1gina de ayuda " + shipped.string());
    EXPECT_EQ(ui.events()[0].icon, platform::UserInterface::Icon::Error);
}

TEST_F(AyudaTest, NoHelpIsAMessage) {
    test::ScriptedUserInterface ui;
    SINAYUDA();
    ASSERT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message)[0],
              "No hay ayuda disponible para esta pantalla");
}

TEST_F(AyudaTest, ContactAddressesComeFromTheProgramFolder) {
    EXPECT_EQ(EMAILVYR(), "soporte@vyr.es");
    EXPECT_EQ(URLVYR(), "https://www.example.com/");
    std::ofstream(dir_.path() / "bin" / "eMail", std::ios::binary) << "ayuda@empresa.es";
    std::ofstream(dir_.path() / "bin" / "URL", std::ios::binary) << "https://empresa.es";
    EXPECT_EQ(EMAILVYR(), "ayuda@empresa.es");
    EXPECT_EQ(URLVYR(), "https://empresa.es");
    std::ofstream(dir_.path() / "bin" / "eMail", std::ios::binary | std::ios::trunc);
    EXPECT_EQ(EMAILVYR(), "");
}

TEST_F(AyudaTest, AboutBoxTextsAndButtons) {
    VERSIONPROGRAMA = "4.0.3";
    std::ofstream(dir_.path() / "bin" / "url") << "https://example.org/vyr\r\n";
    std::ofstream(dir_.path() / "bin" / "eMail") << " ayuda@example.org ";
    setTranslations({{"Versi\xF3n : ", "Version : "}});
    AboutTexts t = aboutTexts();
    setTranslations({});
    EXPECT_EQ(t.version, "Version : 4.0.3");
    EXPECT_EQ(t.folder, "Carpeta " + CARPETARAIZ);
    EXPECT_EQ(t.web, "Web : https://example.org/vyr");
    EXPECT_EQ(t.mail, "Direcci\xF3n de correo : ayuda@example.org");
    ACERCADE_WEB();
    ACERCADE_MAIL();
    EXPECT_EQ(opened_,
              (std::vector<std::string>{"https://example.org/vyr", "mailto:ayuda@example.org"}));
}

}  // namespace
}  // namespace vyr::core
