#include <gtest/gtest.h>

#include <QColor>
#include <filesystem>
#include <string>

#include "platform/picture.h"
#include "platform/picture_readers.h"
#include "support/files.h"
#include "support/gui_application.h"
#include "support/source_dir.h"

namespace fs = std::filesystem;
using namespace vyr::platform;

namespace {

// Pictures written by other programs (see data/pictures/README.md): 29 x 20,
// ten upright stripes of three pixels (the last of two), or black and white
// halves; the top left pixel is white in both, so that a picture read upside
// down shows.
const fs::path kPictures = vyr::test::sourceDir() / "tests/platform/data/pictures";

const QRgb kStripes[] = {qRgb(255, 0, 0),     qRgb(0, 255, 0),   qRgb(0, 0, 255),
                         qRgb(255, 255, 0),   qRgb(0, 255, 255), qRgb(255, 0, 255),
                         qRgb(255, 255, 255), qRgb(0, 0, 0),     qRgb(128, 128, 128),
                         qRgb(255, 128, 0)};

void expectStripes(const QImage& image) {
    ASSERT_EQ(image.size(), QSize(29, 20));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(0, 19)), QColor(Qt::red));
    for (int stripe = 0; stripe < 10; ++stripe)
        for (int y : {0, 19}) {
            const int x = stripe == 9 ? 28 : stripe * 3 + 1;
            EXPECT_EQ(QColor(image.pixel(x, y)), QColor(kStripes[stripe]))
                << "stripe " << stripe << " row " << y;
        }
}

}  // namespace

class PictureFormatsTest : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureGuiApplication(); }
};

// Every format the picture picker offers opens, by its bytes, from the file
// and from memory.
TEST_F(PictureFormatsTest, OfferedFormatsOpenWithTheirColours) {
    const char* files[] = {"stripes.tif",         "stripes-lzw.tif",     "stripes-rgb.tga",
                           "stripes-rle.tga",     "stripes-mapped.tga",  "stripes-mapped-rle.tga",
                           "stripes-rle24.pcx",   "stripes-plain24.pcx", "stripes-pal8.pcx",
                           "stripes-planes4.pcx", "stripes-packed4.pcx"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        Picture fromFile;
        EXPECT_TRUE(fromFile.load(kPictures / file));
        expectStripes(fromFile.image());
        Picture fromBytes;
        EXPECT_TRUE(fromBytes.loadData(vyr::test::readFile(kPictures / file)));
        expectStripes(fromBytes.image());
    }
}

TEST_F(PictureFormatsTest, BlackAndWhitePcxIsBlackOnWhite) {
    Picture p;
    ASSERT_TRUE(p.load(kPictures / "halves-mono1.pcx"));
    ASSERT_EQ(p.image().size(), QSize(29, 20));
    EXPECT_EQ(QColor(p.image().pixel(0, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(p.image().pixel(0, 19)), QColor(Qt::black));
    EXPECT_EQ(QColor(p.image().pixel(14, 19)), QColor(Qt::black));
    EXPECT_EQ(QColor(p.image().pixel(15, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(p.image().pixel(28, 19)), QColor(Qt::white));

    // Without colours in its header the picture is still black on white.
    std::string bytes = vyr::test::readFile(kPictures / "halves-mono1.pcx");
    bytes.replace(16, 6, std::string(6, '\0'));
    const QImage blank = readPcx(bytes);
    ASSERT_FALSE(blank.isNull());
    EXPECT_EQ(QColor(blank.pixel(1, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(blank.pixel(28, 0)), QColor(Qt::white));
}

TEST_F(PictureFormatsTest, GreyTgaKeepsItsShades) {
    Picture p;
    ASSERT_TRUE(p.load(kPictures / "grey-rle.tga"));
    ASSERT_EQ(p.image().size(), QSize(29, 20));
    EXPECT_EQ(QColor(p.image().pixel(0, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(p.image().pixel(22, 19)), QColor(Qt::black));
    const QColor grey = p.image().pixel(25, 19);
    EXPECT_EQ(grey, QColor(128, 128, 128));
}

// A damaged PCX or TGA gives no picture: never a crash, and never a picture
// made of what is not there.
TEST_F(PictureFormatsTest, DamagedPcxOrTgaGivesNoPicture) {
    const std::string pcx = vyr::test::readFile(kPictures / "stripes-rle24.pcx");
    const std::string rle = vyr::test::readFile(kPictures / "stripes-rle.tga");
    const std::string mapped = vyr::test::readFile(kPictures / "stripes-mapped.tga");
    const auto with = [](std::string b, std::size_t at, char value) {
        b[at] = value;
        return b;
    };
    const auto high = [&](std::string b, std::size_t at) {
        return with(with(b, at, -1), at + 1, -1);
    };
    using Reader = QImage (*)(std::string_view);
    struct Case {
        const char* what;
        Reader reader;
        std::string bytes;
    };
    const Case cases[] = {
        {"PCX cut in its pixel data", readPcx, pcx.substr(0, pcx.size() / 2)},
        {"PCX header alone", readPcx, pcx.substr(0, 128)},
        {"no PCX mark", readPcx, with(pcx, 0, 0x0B)},
        {"unknown PCX coding", readPcx, with(pcx, 2, 2)},
        {"PCX of three bits per pixel", readPcx, with(pcx, 3, 3)},
        {"PCX of five planes", readPcx, with(pcx, 65, 5)},
        {"PCX lines shorter than the width", readPcx, with(pcx, 66, 2)},
        // 65,535 lines claimed from a thousand bytes.
        {"PCX of a huge height", readPcx, high(pcx, 10)},
        {"PCX right edge before the left", readPcx, with(pcx, 4, 100)},
        {"TGA runs cut short", readTga, rle.substr(0, rle.size() / 2)},
        {"TGA plain pixels cut short", readTga, mapped.substr(0, mapped.size() - 100)},
        {"TGA header alone", readTga, rle.substr(0, 18)},
        {"unknown TGA kind", readTga, with(rle, 2, 4)},
        {"TGA of twelve bits a pixel", readTga, with(rle, 16, 12)},
        {"TGA without width", readTga, with(with(rle, 12, 0), 13, 0)},
        {"TGA colour map too short for its indexes", readTga, with(mapped, 5, 2)},
        {"TGA colour map missing", readTga, with(mapped, 1, 0)},
        {"TGA of a huge height", readTga, high(rle, 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.reader(c.bytes).isNull());
        Picture p;
        EXPECT_FALSE(p.loadData(c.bytes));
    }
    for (const std::string* good : {&pcx, &rle, &mapped}) {
        Picture p;
        EXPECT_TRUE(p.loadData(*good));
    }
}

// A 256-colour PCX whose appended colours are missing shows in greys.
TEST_F(PictureFormatsTest, PcxWithoutItsAppendedColoursShowsGreys) {
    std::string bytes = vyr::test::readFile(kPictures / "stripes-pal8.pcx");
    bytes[bytes.size() - 769] = 0;
    const QImage image = readPcx(bytes);
    ASSERT_FALSE(image.isNull());
    const int index = image.pixelIndex(1, 0);
    EXPECT_EQ(image.pixel(1, 0), qRgb(index, index, index));
}
