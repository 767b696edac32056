/*
 * Tests the file choosers without showing a dialog: a scripted user interface gives the prepared
 * answer and records the request it received. One test checks how filter lists become dialog
 * lines; the others run the pickers and look at the returned path, the recorded request and the
 * messages. Pictures are also opened before they are accepted, so those tests use real image
 * files. The last test covers the question asked before overwriting.
 */
#include "common/file_pickers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/gui_application.h"
#include "support/scripted_user_interface.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vyr::common {
namespace {

namespace fs = std::filesystem;
using UI = test::ScriptedUserInterface;

// A 1x1 24-bit BMP.
const std::string kTinyBmp(
    "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0"
    "\x04\0\0\0\x13\x0B\0\0\x13\x0B\0\0\0\0\0\0\0\0\0\0\xFF\x00\x00\x00",
    58);

TEST(FilePickers, DialogSetupFromTheFilterList) {
    // With no filters the dialog offers all files and starts with the name "*.*", unless the
    // caller gives a name.
    const auto all = fileDialogSetup({}, "");
    EXPECT_EQ(all.typeLines, std::vector<std::string>{"Todos los ficheros (*)"});
    EXPECT_EQ(all.initialName, "*.*");
    EXPECT_EQ(fileDialogSetup({}, "x.txt").initialName, "x.txt");

    // Patterns and descriptions are two parallel lists, joined by position into "description
    // (pattern)". With a filter present an empty initial name stays empty.
    const auto pdf = fileDialogSetup({{"*.pdf"}, {"Fichero PDF"}}, "");
    EXPECT_EQ(pdf.typeLines, std::vector<std::string>{"Fichero PDF (*.pdf)"});
    EXPECT_EQ(pdf.selectedType, 0);
    EXPECT_EQ(pdf.initialName, "");

    const auto pictures = fileDialogSetup(pictureFilters(), "");
    // Eight kinds plus the line that combines them all make nine. It is an assertion because the
    // lines below index up to 8.
    ASSERT_EQ(pictures.typeLines.size(), 9u);
    EXPECT_EQ(pictures.typeLines[0],
              "Ficheros de imagen (*.bmp *.jpg *.pcx *.tga *.tif *.png *.pct *.dib)");
    EXPECT_EQ(pictures.typeLines[8], "DIB - OS/2 or Windows DIB (*.dib)");
}

TEST(FilePickers, PickersAskTheUserInterface) {
    UI ui;
    // No answer stands for a cancelled dialog, which the picker turns into an empty path.
    ui.answerFile(std::nullopt);
    EXPECT_EQ(CPIDEFICHERO("Abrir", "/", {}, "", false), "");
    EXPECT_EQ(ui.lastFileRequest().typeLines, std::vector<std::string>{"Todos los ficheros (*)"});
    EXPECT_EQ(ui.lastFileRequest().name, "*.*");
    EXPECT_FALSE(ui.lastFileRequest().save);

    ui.answerFile("/datos/nuevo.dbf");
    // The chosen file need not exist. The last argument reaches the request as its save flag, and
    // the .dbf filter is supplied by the picker itself.
    EXPECT_EQ(CPIDEFICHERODBF("Exportar", "/datos", "", true), "/datos/nuevo.dbf");
    const platform::UserInterface::FileRequest& request = ui.lastFileRequest();
    EXPECT_EQ(request.title, "Exportar");
    EXPECT_EQ(request.folder, "/datos");
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.typeLines, std::vector<std::string>{"Fichero de datos (*.dbf)"});
    EXPECT_EQ(request.selectedType, 0);
}

TEST(FilePickers, PictureThatDoesNotOpenIsRefused) {
    test::TempDir dir;
    // The extension is one of those offered but the content is no image, so only an attempt to
    // open it can tell.
    std::ofstream(dir / "falsa.png") << "not a picture";
    std::ofstream(dir / "buena.bmp", std::ios::binary) << kTinyBmp;
    UI ui;
    ui.answerFile((dir / "falsa.png").string());
    EXPECT_EQ(CPIDEIMAGEN("Imagen", dir.path().string()), "");
    EXPECT_EQ(
        ui.texts(UI::What::Message),
        std::vector<std::string>{"No se puede abrir el fichero " + (dir / "falsa.png").string()});
    EXPECT_EQ(ui.lastFileRequest().typeLines.size(), 9u);
    // Forgets the message recorded for the refused file, so the last check speaks only of the good
    // one.
    ui.clear();
    ui.answerFile((dir / "buena.bmp").string());
    EXPECT_EQ(CPIDEIMAGEN("Imagen", dir.path().string()), (dir / "buena.bmp").string());
    EXPECT_TRUE(ui.texts(UI::What::Message).empty());
}

// Each kind the picture filters offer opens, whatever the case of its name.
TEST(FilePickers, PicturesOfEveryOfferedKindAreTaken) {
    test::ensureGuiApplication();
    const fs::path pictures = test::sourceDir() / "tests/platform/data/pictures";
    test::TempDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"stripes.tif", "foto.tif"},         {"stripes-rle.tga", "foto.tga"},
        {"stripes-mapped.tga", "FOTO2.TGA"}, {"stripes-rle24.pcx", "foto.pcx"},
        {"stripes-pal8.pcx", "Foto2.Pcx"},   {"stripes.pct", "foto.pct"},
        {"stripes-direct.pct", "FOTO2.PCT"},
    };
    for (const auto& [fixture, name] : cases) {
        SCOPED_TRACE(name);
        // Each fixture is copied under a name of different case, so the kind has to be recognised
        // without regard to capitals and the shared pictures stay untouched.
        fs::copy_file(pictures / fixture, dir / name);
        UI ui;
        ui.answerFile((dir / name).string());
        EXPECT_EQ(CPIDEIMAGEN("Imagen", dir.path().string()), (dir / name).string());
        EXPECT_TRUE(ui.texts(UI::What::Message).empty());
    }
}

TEST(FilePickers, OverwriteAsksOnlyForAnExistingFile) {
    test::TempDir dir;
    std::ofstream(dir / "datos.dbf") << "x";
    UI ui;
    // A file that does not exist needs no question: the answer is true and the interface records
    // no event.
    EXPECT_TRUE(LSOBREESCRIBIR((dir / "nuevo.dbf").string()));
    EXPECT_TRUE(ui.events().empty());
    ui.answerNo();
    EXPECT_FALSE(LSOBREESCRIBIR((dir / "datos.dbf").string()));
    ui.answerYes();
    // The file on disk is "datos.dbf", so it has to be found regardless of case. Otherwise the
    // name would pass as new and the second question would be missing.
    EXPECT_TRUE(LSOBREESCRIBIR((dir / "DATOS.DBF").string()));
    EXPECT_EQ(
        ui.texts(UI::What::Ask),
        (std::vector<std::string>{"El fichero datos ya existe.\r\n\xBF Lo sobreescribimos ?",
                                  "El fichero DATOS ya existe.\r\n\xBF Lo sobreescribimos ?"}))
        << "the bare name as the caller wrote it";
}

}  // namespace
}  // namespace vyr::common
