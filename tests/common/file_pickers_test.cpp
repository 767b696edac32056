#include "common/file_pickers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/qt_application.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::common {
namespace {

namespace fs = std::filesystem;
using UI = test::ScriptedUserInterface;

// Runs `act` on the file dialog once it is shown.
void whenDialogShows(std::function<void(QFileDialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST(FilePickers, DialogSetupFromTheFilterList) {
    test::ensureQtApplication();
    const auto all = fileDialogSetup({}, "");
    EXPECT_EQ(all.typeLines, std::vector<std::string>{"Todos los ficheros (*)"});
    EXPECT_EQ(all.initialName, "*.*");
    EXPECT_EQ(fileDialogSetup({}, "x.txt").initialName, "x.txt");

    const auto pdf = fileDialogSetup({{"*.pdf"}, {"Fichero PDF"}}, "");
    EXPECT_EQ(pdf.typeLines, std::vector<std::string>{"Fichero PDF (*.pdf)"});
    EXPECT_EQ(pdf.selectedType, 0);
    EXPECT_EQ(pdf.initialName, "");

    const auto pictures = fileDialogSetup(pictureFilters(), "");
    ASSERT_EQ(pictures.typeLines.size(), 9u);
    EXPECT_EQ(pictures.typeLines[0],
              "Ficheros de imagen (*.bmp *.jpg *.pcx *.tga *.tif *.png *.pct *.dib)");
    EXPECT_EQ(pictures.typeLines[8], "DIB - OS/2 or Windows DIB (*.dib)");
}

TEST(FilePickers, CancelGivesNothingAndTheOwnerIsEnabledAgain) {
    test::ensureQtApplication();
    QWidget owner;
    bool ownerWasDisabled = false;
    whenDialogShows([&](QFileDialog& d) {
        ownerWasDisabled = !owner.isEnabled();
        EXPECT_EQ(d.nameFilters(), QStringList{"Todos los ficheros (*)"});
        d.reject();
    });
    EXPECT_EQ(CPIDEFICHERO(&owner, "Abrir", "/", {}, "", false), "");
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(owner.isEnabled());
}

TEST(FilePickers, ChosenFileComesBack) {
    test::ensureQtApplication();
    test::TempDir dir;
    std::ofstream(dir / "datos.dbf") << "x";
    whenDialogShows([&](QFileDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Exportar");
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d.selectedNameFilter(), "Fichero de datos (*.dbf)");
        d.selectFile(QString::fromStdString((dir / "nuevo.dbf").string()));
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(CPIDEFICHERODBF(nullptr, "Exportar", dir.path().string(), "", true),
              (dir / "nuevo.dbf").string());
}

TEST(FilePickers, PictureThatDoesNotOpenIsRefused) {
    test::ensureQtApplication();
    test::TempDir dir;
    std::ofstream(dir / "falsa.png") << "not a picture";
    QImage(4, 3, QImage::Format_RGB32).save(QString::fromStdString((dir / "buena.png").string()));
    UI ui;
    whenDialogShows([&](QFileDialog& d) {
        d.selectFile(QString::fromStdString((dir / "falsa.png").string()));
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(CPIDEIMAGEN(nullptr, "Imagen", dir.path().string()), "");
    EXPECT_EQ(
        ui.texts(UI::What::Message),
        std::vector<std::string>{"No se puede abrir el fichero " + (dir / "falsa.png").string()});
    ui.clear();
    whenDialogShows([&](QFileDialog& d) {
        d.selectFile(QString::fromStdString((dir / "buena.png").string()));
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(CPIDEIMAGEN(nullptr, "Imagen", dir.path().string()), (dir / "buena.png").string());
    EXPECT_TRUE(ui.events().empty());
}

TEST(FilePickers, OverwriteAsksOnlyForAnExistingFile) {
    test::TempDir dir;
    std::ofstream(dir / "datos.dbf") << "x";
    UI ui;
    EXPECT_TRUE(LSOBREESCRIBIR(nullptr, (dir / "nuevo.dbf").string()));
    EXPECT_TRUE(ui.events().empty());
    ui.answerNo();
    EXPECT_FALSE(LSOBREESCRIBIR(nullptr, (dir / "datos.dbf").string()));
    ui.answerYes();
    EXPECT_TRUE(LSOBREESCRIBIR(nullptr, (dir / "DATOS.DBF").string()));
    EXPECT_EQ(
        ui.texts(UI::What::Ask),
        (std::vector<std::string>{"El fichero datos ya existe.\r\n\xBF Lo sobreescribimos ?",
                                  "El fichero DATOS ya existe.\r\n\xBF Lo sobreescribimos ?"}))
        << "the bare name as the caller wrote it";
}

}  // namespace
}  // namespace vyr::common
