/*
 * Checks the program's pictures from three sides: the built-in bitmaps and icons, the reading of
 * picture files, and the window that shows one picture. Images are compared pixel by pixel or by
 * counting visible pixels, so a blank or font-dependent picture is noticed. Application font and
 * icon theme belong to the whole process, and the code that swaps them puts the old value back.
 * File tests write their samples into a temporary folder, and viewer tests install a scripted user
 * interface before building the viewer, because a failed load is reported during construction.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/picture_files.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/small_pictures.h"
#include "common/windows/vimagen.h"
#include "platform/fonts.h"
#include "platform/icon_theme.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"

namespace vyr::common {
namespace {

namespace fs = std::filesystem;
using UI = test::ScriptedUserInterface;

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

TEST(BitmapResources, EveryClassLoadsItsPictureAtItsSize) {
    test::ensureQtApplication();
    EXPECT_EQ(BMPABAJO().size(), QSize(16, 16));
    EXPECT_EQ(BMPEURO().size(), QSize(32, 32));
    EXPECT_EQ(BMPINFO().size(), QSize(17, 16));
    EXPECT_EQ(BMPTOOLIMPRIMIR().size(), QSize(47, 34));
    EXPECT_EQ(BMPTOOLTERMINAR().size(), QSize(46, 31));
    EXPECT_FALSE(BMPPELIGRO().isNull());
    EXPECT_EQ(loadBitmapResource("bmpd").size(), QSize(16, 16)) << "names ignore case";
    EXPECT_TRUE(loadBitmapResource("NoSuchPicture").isNull());
    // value(0) returns an invalid size when the icon has no sizes, so a missing icon fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(VYRV().availableSizes().value(0), QSize(64, 64));
    EXPECT_EQ(AVYR().pixmap(64).toImage(), VYRV().pixmap(64).toImage())
        << "the application's icon is the program's own picture";
    EXPECT_FALSE(ICOLIBRETA().isNull());
    EXPECT_TRUE(loadIconResource("BMPAbajo").isNull()) << "a bitmap is not an icon";

    BMPMAS a;
    BMPMAS b;
    // Painting one copy must leave the other as loaded. QPixmap shares its data until one copy is
    // changed, and this shows that the change stays with b.
    b.fill(Qt::red);
    EXPECT_NE(a.toImage(), b.toImage()) << "two loads are independent pictures";
}

// Every bitmap and icon resource of the program.
constexpr const char* kBitmaps[] = {
    "BMPAbajo",        "BMPAbajoFinal",   "BMPArriba",       "BMPArribaInicio", "BMPBuscar",
    "BMPCadena",       "BMPCalculadora",  "BMPCambiar",      "BMPCancelar",     "BMPd",
    "BMPEscribe",      "BMPEuro",         "BMPGiro",         "BMPImpresora",    "BMPInfo",
    "BMPInsertar",     "BMPInterrogante", "BMPMas",          "BMPMASPQ",        "BMPMenos",
    "BMPNuevo",        "BMPOriApaisado",  "BMPOriNormal",    "BMPPantalla",     "BMPPeligro",
    "BMPRegAnterior",  "BMPRegPrimero",   "BMPRegSiguiente", "BMPRegUltimo",    "BMPToolImprimir",
    "BMPToolTerminar", "BMPUnoMas",       "BMPUnoMenos",     "BMPClientes",     "BMPEmitidas",
    "BMPExtras",       "BMPProveedores",  "BMPRecibidas",
};
constexpr const char* kIcons[] = {"ICOCALC",    "ICOCALCPEQUE", "ICOIMPRE",
                                  "ICOLibreta", "VYRV",         "AVYR"};

// Counts pixels with an alpha above zero, so half-transparent ones count as well. After the
// conversion a picture without an alpha channel has full alpha everywhere, and its count is width
// times height.
int opaquePixels(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) count += qAlpha(argb.pixel(x, y)) > 0;
    return count;
}

QImage resourceImage(const char* name, bool icon) {
    if (!icon) return loadBitmapResource(name).toImage();
    // An icon has no single size, so it is rendered at the first size it offers, which avoids
    // scaling.
    const QIcon i = loadIconResource(name);
    return i.pixmap(i.availableSizes().value(0)).toImage();
}

// Every resource drawn under two application fonts: a picture made of a
// font's characters changes with the font (and shows an empty box where the
// font lacks the character).
std::vector<QImage> allResourcesUnder(const QFont& font) {
    // The application font is shared by the whole process; without putting it back, later tests
    // would run under the font set here. Bitmaps are stored before icons, an order that the
    // caller's running index depends on.
    const QFont previous = QApplication::font();
    QApplication::setFont(font);
    std::vector<QImage> pictures;
    for (const char* name : kBitmaps) pictures.push_back(resourceImage(name, false));
    for (const char* name : kIcons) pictures.push_back(resourceImage(name, true));
    QApplication::setFont(previous);
    return pictures;
}

TEST(BitmapResources, ButtonPicturesComeFromTheIconTheme) {
    test::ensureQtApplication();
    platform::useDesktopIconTheme();
    // Without an installed theme the comparisons below would say nothing about the theme, so the
    // test stops here.
    ASSERT_TRUE(QIcon::hasThemeIcon("edit-find")) << "the set-up installs an icon theme";
    const struct {
        const char* resource;
        const char* themeName;
    } cases[] = {
        {"BMPBuscar", "edit-find"},    {"BMPMas", "list-add"},
        {"BMPMenos", "list-remove"},   {"BMPArriba", "go-up"},
        {"BMPAbajo", "go-down"},       {"BMPGiro", "view-refresh"},
        {"BMPNuevo", "document-new"},  {"BMPImpresora", "document-print"},
        {"BMPRegPrimero", "go-first"}, {"BMPToolTerminar", "application-exit"},
    };
    for (const auto& c : cases) {
        // Resources differ in size, so the theme is asked for its picture at the resource's own
        // size; otherwise the images could not be equal.
        const QSize size = resourceSize(c.resource);
        EXPECT_EQ(loadBitmapResource(c.resource).toImage(),
                  platform::themePicture(c.themeName, size).toImage())
            << c.resource;
    }
    EXPECT_TRUE(test::saveArtifact(BMPBUSCAR().toImage().scaled(64, 64), "bmpbuscar"));
}

TEST(BitmapResources, EveryPictureIsDrawnWithoutFontsWhenTheThemeLacksIt) {
    test::ensureQtApplication();
    platform::useDesktopIconTheme();
    for (bool themed : {true, false}) {
        SCOPED_TRACE(themed ? "with the icon theme" : "without an icon theme");
        const QString theme = QIcon::themeName();
        // A theme name that does not exist makes each theme lookup fail, which forces the
        // program's own drawings. The real name was saved just before.
        if (!themed) QIcon::setThemeName(QStringLiteral("no-such-theme"));
        // The two fonts differ in family, size, weight and slant, so a picture built from
        // characters would hardly come out the same under both.
        const std::vector<QImage> sans = allResourcesUnder(QFont("DejaVu Sans", 9));
        const std::vector<QImage> serif =
            allResourcesUnder(QFont("Liberation Serif", 30, 75, true));
        const QImage search = BMPBUSCAR().toImage();
        // The search picture had to be loaded while this round's theme was in force. The theme is
        // put back as soon as the last picture is taken, since the checks below work on stored
        // images.
        QIcon::setThemeName(theme);
        // With the theme the search button must not be the program's own drawing, and without it
        // must be exactly that. This proves that the two rounds really tested different sources.
        EXPECT_EQ(search == drawnPicture(Subject::Search, {16, 16}).toImage(), !themed);
        // One index runs through both name lists, bitmaps first and then icons, as
        // allResourcesUnder() stored them.
        std::size_t i = 0;
        for (const char* name : kBitmaps) {
            EXPECT_GT(opaquePixels(sans[i]), 8) << name;
            EXPECT_EQ(sans[i], serif[i]) << name << " depends on the font";
            ++i;
        }
        for (const char* name : kIcons) {
            EXPECT_GT(opaquePixels(sans[i]), 8) << name;
            EXPECT_EQ(sans[i], serif[i]) << name << " depends on the font";
            ++i;
        }
    }
}

TEST(SmallPictures, EveryDrawingShowsSomethingOfItsOwn) {
    test::ensureQtApplication();
    std::set<QByteArray> seen;
    // Each drawing gets a cell 34 pixels wide, 32 for itself and one free on either side: number 2
    // starts at x = 2 * 34 + 1 = 69.
    QImage sheet(kSubjectCount * 34, 34, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int s = 0; s < kSubjectCount; ++s) {
        const QImage drawn = drawnPicture(Subject(s), {32, 32}).toImage();
        EXPECT_GT(opaquePixels(drawn), 30) << s;
        // The raw pixels serve as the key, so two identical drawings fall together and the set
        // ends up smaller than the number of subjects.
        seen.insert(QByteArray(reinterpret_cast<const char*>(drawn.constBits()),
                               static_cast<int>(drawn.sizeInBytes())));
        painter.drawImage(s * 34 + 1, 1, drawn);
        // Wider than high: the drawing keeps its proportions, centred.
        const QImage wide = drawnPicture(Subject(s), {47, 34}).toImage();
        // A square drawing in 47 x 34 is at most 34 wide and leaves 13 columns, 6.5 on each side.
        // Columns 0 to 5 and 41 to 46 must therefore stay empty; a stretched or left-aligned
        // drawing would reach into one of them.
        EXPECT_EQ(opaquePixels(wide.copy(0, 0, 6, 34)), 0) << s;
        EXPECT_EQ(opaquePixels(wide.copy(41, 0, 6, 34)), 0) << s;
    }
    // Painting has to end before the sheet is saved, and before the sheet itself goes away.
    painter.end();
    EXPECT_EQ(seen.size(), std::size_t(kSubjectCount));
    EXPECT_TRUE(test::saveArtifact(sheet, "drawn-pictures"));
}

TEST(PictureFiles, ProporcionbmpReadsTheBmpHeaders) {
    test::ensureQtApplication();
    test::TempDir dir;
    // The pixels are never filled in, because the proportion comes from the width and height
    // alone.
    QImage(640, 480, QImage::Format_RGB32).save(q(dir / "wide.bmp"), "BMP");
    QImage(30, 60, QImage::Format_RGB32).save(q(dir / "tall.bmp"), "BMP");
    QImage(640, 480, QImage::Format_RGB32).save(q(dir / "photo.jpg"), "JPG");
    // A top-down BMP: the same file with a negative height.
    const std::string bytes = test::readFile(dir / "tall.bmp");
    std::string topDown = bytes;
    const std::int32_t negative = -60;
    // In a BMP file the height is a signed 32-bit number at byte 22, and a negative one means that
    // the rows are stored from the top down.
    std::memcpy(topDown.data() + 22, &negative, 4);
    test::writeFile(dir / "topdown.bmp", topDown);
    std::string shortOffset = bytes;
    // Bytes 10 to 13 hold the offset of the pixel data, low byte first. An offset of 20 points
    // into the headers, which take 14 + 40 = 54 bytes, so the file contradicts itself.
    shortOffset[10] = 20;
    shortOffset[11] = shortOffset[12] = shortOffset[13] = 0;
    test::writeFile(dir / "short.bmp", shortOffset);

    EXPECT_DOUBLE_EQ(PROPORCIONBMP((dir / "wide.bmp").string()), 640.0 / 480.0);
    // The blanks at the end of the name must not matter, and 30 / 60 gives 0.5.
    EXPECT_DOUBLE_EQ(PROPORCIONBMP((dir / "tall.bmp").string() + "  "), 0.5);
    // Zero is the answer for a file whose proportion is not given: a top-down bitmap, another
    // format, an impossible offset or a missing file. A caller must test for it before dividing by
    // the result.
    EXPECT_EQ(PROPORCIONBMP((dir / "topdown.bmp").string()), 0);
    EXPECT_EQ(PROPORCIONBMP((dir / "photo.jpg").string()), 0);
    EXPECT_EQ(PROPORCIONBMP((dir / "short.bmp").string()), 0);
    EXPECT_EQ(PROPORCIONBMP((dir / "missing.bmp").string()), 0);
}

TEST(PictureFiles, ZdibleeptrKeepsTheBytesAndThePicture) {
    test::ensureQtApplication();
    test::TempDir dir;
    QImage(5, 4, QImage::Format_RGB32).save(q(dir / "p.png"), "PNG");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the file is read.
    std::ofstream(dir / "text.png") << "hello";
    const auto good = ZDIBLEEPTR((dir / "p.png").string());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->block.size(), qsizetype(fs::file_size(dir / "p.png")));
    EXPECT_EQ(good->picture.size(), QSize(5, 4));
    // A file that exists but holds no picture still gives a result, with a null picture, while a
    // missing file gives none. Callers therefore have two things to check.
    const auto text = ZDIBLEEPTR((dir / "text.png").string());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->picture.isNull());
    EXPECT_FALSE(ZDIBLEEPTR((dir / "none.png").string()));
}

TEST(PictureViewer, SizesFollowThePicture) {
    const QSize picture(200, 100);
    // The last two arguments are what the window adds around the picture: 200 + 8 wide and 100 +
    // 27 high.
    EXPECT_EQ(VIMAGEN::naturalSize(picture, 8, 27), QSize(208, 127));
    const std::pair<int, QSize> cases[] = {
        {408, QSize(408, 227)},
        {308, QSize(308, 177)},
        {208, QSize(208, 127)},
    };
    for (const auto& [width, size] : cases) {
        // The extra width comes off before scaling and the extra height goes on afterwards. For
        // 408 the picture gets 408 - 8 = 400, its height becomes 400 * 100 / 200 = 200, and the
        // window is 200 + 27 = 227 high.
        EXPECT_EQ(VIMAGEN::stretchedSize(width, picture, 8, 27), size) << width;
    }
}

TEST(PictureViewer, ShowsAtItsSizeThenScalesWithTheWidth) {
    test::ensureQtApplication();
    test::TempDir dir;
    QImage(200, 100, QImage::Format_RGB32).save(q(dir / "p.png"), "PNG");
    UI ui;
    VIMAGEN viewer(nullptr, (dir / "p.png").string());
    EXPECT_TRUE(viewer.LBITMAP);
    EXPECT_EQ(viewer.windowTitle(), "Imagen");
    viewer.show();
    QApplication::processEvents();
    EXPECT_EQ(viewer.size(), QSize(200, 100));
    // Only the width changes, so the height of 100 no longer fits the proportions; the viewer has
    // to correct it to 200 by itself.
    viewer.resize(400, 100);
    QApplication::processEvents();
    // The repaint and the second round of events let any size change made in answer to the resize
    // or the painting take effect before the size is read.
    viewer.repaint();
    QApplication::processEvents();
    EXPECT_TRUE(viewer.LSTRETCH);
    EXPECT_EQ(viewer.size(), QSize(400, 200));
    viewer.FILECLOSE();
    EXPECT_TRUE(viewer.SICERRADA);
    EXPECT_FALSE(viewer.LBITMAP);
    // Closing records the window's place including its frame, and the size recorded must match the
    // frame still reported by the closed window.
    EXPECT_EQ(viewer.APOS.size(), viewer.frameGeometry().size());
    EXPECT_TRUE(ui.events().empty());
}

// A viewer its owner places with a size before showing it (the last place
// of the picture's window) scales the picture to that width, the height
// following the picture's proportions; one shown as built stays at the
// picture's own size.
TEST(PictureViewer, AViewerPlacedWithASizeScalesThePictureToItsWidth) {
    test::ensureQtApplication();
    test::TempDir dir;
    QImage(200, 100, QImage::Format_RGB32).save(q(dir / "p.png"), "PNG");
    UI ui;
    const struct {
        const char* what;
        QSize placed;  // empty: not placed
        QSize shown;
        bool stretched;
    } cases[] = {
        {"placed wider", {500, 300}, {500, 250}, true},
        {"placed narrower", {100, 300}, {100, 50}, true},
        {"not placed", {}, {200, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VIMAGEN viewer(nullptr, (dir / "p.png").string());
        // A default QSize is -1 x -1 and so not valid, which leaves the last case unplaced. In the
        // other cases the placed height of 300 is dropped: width 500 gives 500 * 100 / 200 = 250.
        if (c.placed.isValid()) viewer.setGeometry(QRect(QPoint(50, 60), c.placed));
        viewer.show();
        QApplication::processEvents();
        viewer.repaint();
        QApplication::processEvents();
        EXPECT_EQ(viewer.LSTRETCH, c.stretched);
        EXPECT_EQ(viewer.size(), c.shown);
        viewer.FILECLOSE();
    }
}

TEST(PictureViewer, MissingFileShowsOneErrorAndStaysEmpty) {
    test::ensureQtApplication();
    test::TempDir dir;
    UI ui;
    QWidget owner;
    // The owner is placed and shown before the viewer is built, because the viewer's position is
    // worked out from the owner's corner on the screen.
    owner.setGeometry(100, 80, 600, 400);
    owner.show();
    QApplication::processEvents();
    VIMAGEN viewer(&owner, (dir / "none.png").string());
    EXPECT_FALSE(viewer.LBITMAP);
    EXPECT_EQ(ui.texts(UI::What::Message), std::vector<std::string>{"Error leyendo imagen"});
    EXPECT_FALSE(viewer.windowIcon().isNull());
    // Without a picture the viewer keeps its template: 168 x 145 dialog units
    // at 41, 23 of its owner's corner, in the shell dialog font.
    const QRect place = platform::DialogUnits::of(platform::windowsFont("MS Shell Dlg", 8))
                            .toPixels(41, 23, 168, 145);
    EXPECT_EQ(viewer.size(), place.size());
    // mapToGlobal(0, 0) is the corner of the owner's inner area, below any title bar, and the
    // template's offset counts from there rather than from the frame.
    EXPECT_EQ(viewer.pos(), owner.mapToGlobal(QPoint(0, 0)) + place.topLeft());
    viewer.show();
    QApplication::processEvents();
    // Closing through the window's ordinary close() has to leave the same marks as FILECLOSE: the
    // closed flag set and the last place recorded, even when no picture was loaded.
    viewer.close();
    EXPECT_TRUE(viewer.SICERRADA);
    EXPECT_FALSE(viewer.APOS.isNull());
}

}  // namespace
}  // namespace vyr::common
