/*
 * Drives the sheet picture dialog against real image files in a scratch data root, with questions,
 * messages and file choices answered by the scripted interface. Some tests go through
 * EDITAGRAFICOS, which runs the dialog modally, so their checks sit in a callback registered
 * beforehand. Others build VFGRAFICOS directly on a picture and call its button methods. Both ways
 * end by accepting or cancelling and then comparing the picture with what the fields held.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "element_fields.h"
#include "format_scopes.h"
#include "platform/system_text.h"
#include "printing/element_choices.h"
#include "printing/format_store.h"
#include "printing/formatohoja.h"
#include "printing/windows/element_dialogs.h"
#include "runtime/codepage.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace vyr::printing {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// The sheet pictures folder of a data root with a 200 x 100 bitmap, a JPG
// and a file that is no picture.
class PictureDialog : public test::FormatScopes {
protected:
    // The base class is constructed first, so root_ is ready when folder_ is derived from it.
    PictureDialog() : folder_(root_ / "fotos" / "form") {
        test::ensureQtApplication();
        fs::create_directories(folder_);
        QImage(200, 100, QImage::Format_RGB32).save(path("logo.bmp"), "BMP");
        QImage(200, 100, QImage::Format_RGB32).save(path("foto.jpg"), "JPG");
        QImage(50, 50, QImage::Format_RGB32).save(path("Abeto.bmp"), "BMP");
    }
    QString path(const char* name) const {
        return QString::fromStdString((folder_ / name).string());
    }
    // The masked number fields, as shortest number text.
    static QString text(VFGRAFICOS& d, const char* name) {
        return QString::number(test::numberOf(d, name));
    }
    static void type(VFGRAFICOS& d, const char* name, const char* value) {
        test::setNumber(d, name, std::atof(value));
    }
    static QStringList files(VFGRAFICOS& d) {
        QStringList names;
        auto* list = d.control<QListWidget>("FICHEROS");
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }
    // With nothing chosen this gives an empty string, which the tests check through isEmpty.
    static QString selected(VFGRAFICOS& d) {
        const auto chosen = d.control<QListWidget>("FICHEROS")->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.front()->text();
    }

    fs::path folder_;
};

TEST_F(PictureDialog, ANewPictureIsSquareWhenGivenNoHeightAndNeedsAFileAndRoomOnTheGrid) {
    FORMATOHOJA sheet(nullptr, "");
    // The callback must be registered before EDITAGRAFICOS is called further down, because that
    // call returns only when the dialog has closed. The values expected first are its arguments:
    // row 5, column 2, width 10, and height 0 replaced by the width.
    test::whenModalShows([](QWidget* window) {
        auto& d = *static_cast<VFGRAFICOS*>(window);
        EXPECT_EQ(text(d, "FILA"), QStringLiteral("5"));
        EXPECT_EQ(text(d, "COLUMNA"), QStringLiteral("2"));
        EXPECT_EQ(text(d, "ANCHO"), QStringLiteral("10"));
        EXPECT_EQ(text(d, "ALTO"), QStringLiteral("10"));
        // Every file of the folder, sorted; nothing chosen yet.
        EXPECT_EQ(files(d), (QStringList{"Abeto.bmp", "foto.jpg", "logo.bmp"}));
        EXPECT_TRUE(selected(d).isEmpty());
        EXPECT_EQ(d.control<QPushButton>("AJUSTAALTO")->text(),
                  QString::fromUtf8("Misma proporción que el original"));
        // No file is chosen yet, so this is refused with the first message in the list below and
        // the dialog stays open.
        test::acceptDialog(d);
        // Each value refused, then one at the edge of the grid.
        const char* const steps[][3] = {{"FILA", "64.5", "64"},
                                        {"COLUMNA", "-1", "2.5"},
                                        {"ANCHO", "0", "10"},
                                        {"ALTO", "65", "10"}};
        // Each bad value is replaced by a good one straight after its refusal, so the next refusal
        // can only come from the next field. That gives one message per step, in the order of the
        // table. Row 64 is still accepted where 64.5 is not.
        for (const auto& [field, refused, taken] : steps) {
            type(d, field, refused);
            test::acceptDialog(d);
            type(d, field, taken);
        }
        d.MIRAFICHEROS("logo.bmp");
        auto* order = d.control<QComboBox>("ORDEN");
        // Looks the entry up by its data, not its position; the same -9 must arrive in NORDEN.
        order->setCurrentIndex(order->findData(-9));
        EXPECT_TRUE(test::grabToArtifact(&d, "sheet_picture_dialog"));
        test::acceptDialog(d);
        EXPECT_FALSE(d.isVisible());
    });
    // Index 0 adds a picture to the sheet, and the result 1 reports that it was accepted.
    EXPECT_EQ(EDITAGRAFICOS(nullptr, sheet, 0, 5, 2, 10, 0, 0), 1);
    EXPECT_EQ(
        ui_.texts(What::Message),
        (std::vector<std::string>{runtime::w1252("Falta indicar el gráfico"),
                                  "No se ha indicado correctamente la fila (min = 0, max = 64 )",
                                  "No se ha indicado correctamente la columna (min = 0, max = 64 )",
                                  "No se ha indicado correctamente el ancho",
                                  "No se ha indicado correctamente el alto"}));
    ASSERT_EQ(sheet.AGRAFICOS.size(), 1u);
    const CLFMGRAFICO& p = sheet.AGRAFICOS[0];
    EXPECT_EQ(p.CFICHERO, "logo.bmp");
    EXPECT_DOUBLE_EQ(p.DFILA, 64);
    EXPECT_DOUBLE_EQ(p.DCOLUMNA, 2.5);
    EXPECT_DOUBLE_EQ(p.DALTO, 10);
    EXPECT_EQ(p.NORDEN, -9);

    // Cancelled, an existing picture stays as it was.
    test::whenModalShows([](QWidget* window) {
        auto& d = *static_cast<VFGRAFICOS*>(window);
        EXPECT_EQ(selected(d), QStringLiteral("logo.bmp"));
        type(d, "FILA", "3");
        test::cancelDialog(d);
    });
    // Index 1 means the first picture, stored at AGRAFICOS[0]. The row typed as 3 is dropped on
    // cancelling, the result is 0 and the row stays 64.
    EXPECT_EQ(EDITAGRAFICOS(nullptr, sheet, 1, 0, 0, 10, 0, 0), 0);
    EXPECT_DOUBLE_EQ(sheet.AGRAFICOS[0].DFILA, 64);
}

// Width over height of the bitmap, corrected by the canvas's cell ratio; a
// JPG has no proportion the buttons can read.
TEST_F(PictureDialog, TheProportionButtonsKeepABitmapsShapeOnTheGrid) {
    struct Case {
        double ratio;
        const char* width;
        const char* height;
        const char* file;
        const char* keptHeight;  // after "Misma proporción" beside "Alto"
        const char* keptWidth;   // after the one beside "Ancho", from `height`
    };
    // The bitmap is 200 x 100, a proportion of 2, and a ratio of 0 counts as no correction: width
    // 10 gives height 10 / 2 = 5, and height 7 gives width 7 * 2 = 14. With ratio 0.5, width 10
    // gives 10 * 0.5 / 2 = 2.5, and height 5 gives 5 * 2 / 0.5 = 20. The JPG leaves both fields as
    // typed.
    for (const Case& c :
         {Case{0, "10", "7", "logo.bmp", "5", "14"}, Case{0.5, "10", "5", "logo.bmp", "2.5", "20"},
          Case{0.5, "10", "7", "foto.jpg", "7", "10"}}) {
        CLFMGRAFICO picture = newPicture(10, 1, 1, 1);
        VFGRAFICOS d(nullptr, c.ratio, picture);
        d.MIRAFICHEROS(c.file);
        type(d, "ANCHO", c.width);
        type(d, "ALTO", c.height);
        d.AJUSTAALTO();
        EXPECT_EQ(text(d, "ALTO"), QString::fromLatin1(c.keptHeight)) << c.file << c.ratio;
        // AJUSTAALTO may have overwritten the height, so it is typed again before the width is
        // worked out from it.
        type(d, "ALTO", c.height);
        d.AJUSTAANCHO();
        EXPECT_EQ(text(d, "ANCHO"), QString::fromLatin1(c.keptWidth)) << c.file << c.ratio;
    }
}

// "Buscar" copies the chosen picture into the folder and selects it; a path
// typed by the user with "\" is taken as the folder picker stores it.
TEST_F(PictureDialog, SearchingCopiesThePictureIntoTheFolderAndSelectsIt) {
    fs::create_directories(root_ / "Mis imagenes");
    QImage(40, 20, QImage::Format_RGB32)
        .save(QString::fromStdString((root_ / "Mis imagenes" / "sello.png").string()), "PNG");
    CLFMGRAFICO picture = newPicture(10, 1, 5, 5);
    VFGRAFICOS d(nullptr, 0, picture);
    // The answer is queued before BUSCAR asks for a file. The source lies outside the pictures
    // folder, so finding it there afterwards proves the copy.
    ui_.answerFile((root_ / "Mis imagenes" / "sello.png").string());
    d.BUSCAR();
    EXPECT_TRUE(fs::exists(folder_ / "sello.png"));
    EXPECT_EQ(selected(d), QStringLiteral("sello.png"));
    EXPECT_EQ(ui_.lastFileRequest().folder, core::CARPETARAIZ);
    // Cancelled: nothing changes.
    ui_.answerFile(std::nullopt);
    d.BUSCAR();
    EXPECT_EQ(selected(d), QStringLiteral("sello.png"));
    test::acceptDialog(d);
    // The picture receives the bare file name, not the path it was copied from.
    EXPECT_EQ(picture.CFICHERO, "sello.png");
}

// "Borrar" deletes a file nobody prints at once; a file that stored sheets
// print is deleted only after a question naming them.
TEST_F(PictureDialog, DeletingAPictureNamesTheSheetsThatPrintIt) {
    // A stored picture line: the file name, then its numbers, separated by kDot. Two sheets hold
    // it; the third, "Sin logo", has none and must not be listed.
    const std::string uses =
        "GRAFICO=logo.bmp" + kDot + "10" + kDot + "1" + kDot + "5" + kDot + "5\r\n";
    ASSERT_NE(saveSheet(scopeFolder(kScopeParticular), "FE", 0, "Factura", uses), 0);
    ASSERT_NE(saveSheet(scopeFolder(kScopeComun), "AL", 0, runtime::w1252("Albarán"), uses), 0);
    ASSERT_NE(saveSheet(scopeFolder(kScopeComun), "FE", 0, "Sin logo", "FILAS=64\r\n"), 0);
    // Only the file name counts, whatever its case or folder: "c:\Fotos\LOGO.BMP" finds the sheets
    // that store "logo.bmp".
    EXPECT_EQ(
        sheetsUsingPicture("c:\\Fotos\\LOGO.BMP"),
        (std::vector<std::string>{runtime::w1252("Común: Albarán"), "Empresa activa: Factura"}));

    CLFMGRAFICO picture = newPicture(10, 1, 5, 5);
    picture.CFICHERO = "logo.bmp";
    VFGRAFICOS d(nullptr, 0, picture);
    // Folder order: "Abeto.bmp", "foto.jpg", "logo.bmp".
    test::pickPopupItem(2);
    d.BORRAR();
    EXPECT_FALSE(fs::exists(folder_ / "foto.jpg"));
    EXPECT_TRUE(ui_.texts(What::Ask).empty());
    EXPECT_EQ(selected(d), QStringLiteral("logo.bmp"));

    ui_.answerNo();
    // With "foto.jpg" gone, item 2 is now "logo.bmp", which is in use, so BORRAR asks first and
    // the answer no keeps the file.
    test::pickPopupItem(2);
    d.BORRAR();
    ASSERT_EQ(ui_.texts(What::Ask).size(), 1u);
    EXPECT_EQ(ui_.texts(What::Ask)[0],
              runtime::w1252("Estas hojas imprimen logo.bmp:\r\nComún: Albarán\r\nEmpresa "
                             "activa: Factura\r\n¿ Lo borramos ?"));
    EXPECT_TRUE(fs::exists(folder_ / "logo.bmp"));

    ui_.answerYes();
    test::pickPopupItem(2);
    d.BORRAR();
    EXPECT_FALSE(fs::exists(folder_ / "logo.bmp"));
    EXPECT_EQ(files(d), QStringList{"Abeto.bmp"});
    // Deleting the chosen file leaves nothing selected, so accepting is refused and the picture
    // passed in keeps its old name.
    EXPECT_TRUE(selected(d).isEmpty());
    test::acceptDialog(d);
    EXPECT_EQ(ui_.texts(What::Message).back(), runtime::w1252("Falta indicar el gráfico"));
    EXPECT_EQ(picture.CFICHERO, "logo.bmp");
}

// Colour 0 gives an empty text, and 255 stands for the colours above it.
TEST(SheetColours, OnlyAColourAboveBlackShowsAsOne) {
    EXPECT_EQ(MUESTRACOLOR(0), "");
    EXPECT_EQ(MUESTRACOLOR(255), "SI");
}

}  // namespace
}  // namespace vyr::printing
