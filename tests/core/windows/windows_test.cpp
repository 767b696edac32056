// The windows of the core: translation of window texts, the about box and
// the suite's main window opened twice.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "core/clred.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "core/traduce.h"
#include "core/windows/acercade.h"
#include "core/windows/window_texts.h"
#include "platform/system_text.h"
#include "support/temp_dir.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace vyr::core {
namespace {

using platform::fromQString;

// Each test runs on its own temporary root and sends what the about box would open into opened_,
// so no browser or mail program starts. Translations, folders and the opener are shared by the
// whole program, hence the clean-up after each test.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is built, so this comes first.
        test::ensureQtApplication();
        std::filesystem::create_directories(dir_ / "bin");
        setFolders(dir_.path().string(), (dir_ / "bin").string());
        // The lambda holds this fixture's address, so it must be taken out again before the
        // fixture dies. Returning true reports the address as opened.
        previousOpener_ = installDesktopOpener([this](const std::string& target) {
            opened_.push_back(target);
            return true;
        });
    }
    void TearDown() override {
        // Puts back the opener that SetUp received, which ends the use of the captured fixture.
        installDesktopOpener(previousOpener_);
        setTranslations({});
        setFolders("", "");
    }

    test::TempDir dir_;
    std::vector<std::string> opened_;
    DesktopOpener previousOpener_;
};

TEST_F(WindowsTest, WindowTextsAreTranslatedWhereTheCatalogueHasThem) {
    QWidget window;
    window.setWindowTitle("Pregunta");
    // Qt reads the literal as UTF-8, where the n with tilde is C3 B1, while the catalogue key
    // further down spells it as the single byte F1. The label is translated only if both spellings
    // meet. The literal is cut before "a" because a hex escape would take that letter as one more
    // digit.
    auto* label = new QLabel(
        "Contrase\xC3\xB1"
        "a :",
        &window);
    auto* button = new QPushButton("Aceptar", &window);
    button->setToolTip("Guardar");
    auto* group = new QGroupBox("Sin traducir", &window);
    auto* empty = new QLabel("", &window);

    W_(&window);  // no catalogue: nothing changes
    EXPECT_EQ(fromQString(button->text()), "Aceptar");

    setTranslations({{"Aceptar", "OK"},
                     {"Contrase\xF1"
                      "a :",
                      "Password :"},
                     {"Guardar", "Save"},
                     {"Pregunta", "Question"}});
    W_(&window);
    EXPECT_EQ(fromQString(window.windowTitle()), "Question");
    EXPECT_EQ(fromQString(label->text()), "Password :");
    EXPECT_EQ(fromQString(button->text()), "OK");
    EXPECT_EQ(fromQString(button->toolTip()), "Save");
    // A text without an entry stays as it is.
    EXPECT_EQ(fromQString(group->title()), "Sin traducir");
    EXPECT_TRUE(empty->text().isEmpty());
    // A null window has to be accepted and do nothing.
    W_(nullptr);
}

TEST_F(WindowsTest, AboutBoxShowsTheFactsAndItsButtonsOpenWebAndMail) {
    VERSIONPROGRAMA = "4.0.3";
    // The file ends in a line break that must reach neither the button's text nor the opened
    // address.
    std::ofstream(dir_ / "bin" / "url") << "https://example.org/vyr?a=1&b=2\r\n";
    std::ofstream(dir_ / "bin" / "eMail") << "ayuda@example.org";
    setTranslations({{"SALIR", "EXIT"}, {"Versi\xF3n : ", "Version : "}});
    ACERCADE box(nullptr);
    box.SETUP();
    EXPECT_EQ(fromQString(box.control<QLabel>("VERSION")->text()), "Version : 4.0.3");
    EXPECT_EQ(fromQString(box.control<QLabel>("CARPETA")->text()), "Carpeta " + CARPETARAIZ);
    EXPECT_EQ(fromQString(box.control<QPushButton>("SALIR")->text()), "EXIT");
    // The "&" of the address is shown, not taken as a mnemonic.
    EXPECT_EQ(box.control<QPushButton>("WEB")->text(), "Web : https://example.org/vyr?a=1&&b=2");
    EXPECT_FALSE(box.control<QLabel>("PRODUCTO")->text().isEmpty());

    // The look, for a person to see: the build's test-artifacts folder.
    const QString folder = QCoreApplication::applicationDirPath() + "/test-artifacts";
    // QPixmap's save creates no folders, so the path has to exist first.
    QDir().mkpath(folder);
    EXPECT_TRUE(box.grab().save(folder + "/about-box.png"));
    // The opener gets the address with its single "&", not the doubled one of the button's text;
    // the mail address gains its "mailto:" prefix.
    QTest::mouseClick(box.control<QPushButton>("WEB"), Qt::LeftButton);
    QTest::mouseClick(box.control<QPushButton>("MAIL"), Qt::LeftButton);
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.org/vyr?a=1&b=2",
                                                 "mailto:ayuda@example.org"}));
}

TEST_F(WindowsTest, AboutBoxClosesWithSalir) {
    bool clicked = false;
    // The handler is set before the launch because the launch returns after the box is closed. The
    // flag tells a box that was closed by its button from one that was never shown.
    test::whenModalShows([&](QWidget* window) {
        clicked = true;
        test::clickButton(window, "SALIR");
    });
    LANZAACERCADE(nullptr);
    EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace vyr::core
