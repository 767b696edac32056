#include <gtest/gtest.h>

#include <QColor>
#include <cstdint>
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

// A PICT picture written byte by byte, big-endian as the format is.
class PictBytes {
public:
    PictBytes& u8(unsigned v) {
        bytes += char(v & 0xFF);
        return *this;
    }
    PictBytes& u16(unsigned v) { return u8(v >> 8).u8(v); }
    PictBytes& u32(std::uint32_t v) { return u16(v >> 16).u16(v); }
    PictBytes& rect(int top, int left, int bottom, int right) {
        return u16(unsigned(top)).u16(unsigned(left)).u16(unsigned(bottom)).u16(unsigned(right));
    }
    PictBytes& text(std::string_view t) {
        bytes += t;
        return *this;
    }
    // The pixel map fields after the bounds: version, packing, resolutions
    // of 72 dpi, pixel type and size, components, and the unused rest.
    PictBytes& pixMap(unsigned packType, unsigned pixelType, unsigned pixelSize, unsigned cmpCount,
                      unsigned cmpSize) {
        return u16(0)
            .u16(packType)
            .u32(0)
            .u32(0x480000)
            .u32(0x480000)
            .u16(pixelType)
            .u16(pixelSize)
            .u16(cmpCount)
            .u16(cmpSize)
            .u32(0)
            .u32(0)
            .u32(0);
    }
    std::string bytes;
};

// A PICT file of the second version: the file's 512-byte header, the size
// word, the frame, the version, a plain header (-1) unless `extended` gives
// the frame at another resolution, the opcodes, the end.
std::string pictVersion2(const std::string& ops, int bottom, int right,
                         const std::string& extended = {}) {
    PictBytes p;
    p.text(std::string(512, '\0')).u16(0).rect(0, 0, bottom, right).u16(0x0011).u16(0x02FF);
    p.u16(0x0C00);
    if (extended.empty()) {
        p.u32(0xFFFFFFFF).text(std::string(20, '\0'));
    } else {
        p.text(extended);
    }
    return p.text(ops).u16(0x00FF).bytes;
}

std::string pictVersion1(const std::string& ops, int bottom, int right) {
    PictBytes p;
    p.text(std::string(512, '\0')).u16(0).rect(0, 0, bottom, right).u8(0x11).u8(0x01);
    return p.text(ops).u8(0xFF).bytes;
}

// 16-bit direct pixels, 4 x 2, packed (the default packing), drawn at 1, 1
// of a 6 x 4 frame: red, red, green, blue over four black pixels. The data
// is of odd length, so the next opcode comes after a pad byte.
std::string direct16At1x1() {
    PictBytes p;
    p.u16(0x009A).u32(0xFF).u16(0x8000 | 8).rect(0, 0, 2, 4).pixMap(0, 16, 16, 3, 5);
    p.rect(0, 0, 2, 4).rect(1, 1, 3, 5).u16(0);
    p.u8(8).u8(0xFF).u16(0x7C00).u8(0x01).u16(0x03E0).u16(0x001F);
    p.u8(3).u8(0xFD).u16(0x0000).u8(0);
    return p.bytes;
}

// Opcodes with nothing to draw, each of its own length: the default
// highlight, a clip region, a text face (one byte and its pad), a long
// comment (three bytes and a pad), a text (seven bytes and a pad), a framed
// rectangle, a foreground colour.
std::string undrawnOpcodes() {
    PictBytes p;
    p.u16(0x001E).u16(0x0001).u16(10).rect(0, 0, 4, 6).u16(0x0004).u8(1).u8(0);
    p.u16(0x00A1).u16(100).u16(3).text("abc").u8(0);
    p.u16(0x0028).u32(0x00050005).u8(2).text("Hi").u8(0);
    p.u16(0x0030).rect(0, 0, 4, 6).u16(0x001A).u16(0xFFFF).u16(0).u16(0);
    return p.bytes;
}

std::vector<std::string> pixelRows(const QImage& image) {
    // Each pixel as a letter: W white, K black, R red, G green, B blue,
    // O orange, ? anything else.
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000;
            row += c == qRgb(255, 255, 255) ? 'W'
                   : c == qRgb(0, 0, 0)     ? 'K'
                   : c == qRgb(255, 0, 0)   ? 'R'
                   : c == qRgb(0, 255, 0)   ? 'G'
                   : c == qRgb(0, 0, 255)   ? 'B'
                   : c == qRgb(255, 128, 0) ? 'O'
                                            : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

class PictureFormatsTest : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureGuiApplication(); }
};

// Every format the picture picker offers opens, by its bytes, from the file
// and from memory. The PICT pictures were made once with ImageMagick 6.9.11
// from stripes.tif: `convert stripes.tif stripes.pct` (packed 8-bit
// pixels and their colours), `convert stripes.tif -type TrueColor
// stripes-direct.pct` and `-type TrueColorAlpha stripes-alpha.pct` (direct
// 32-bit pixels, the components' rows packed one after the other).
TEST_F(PictureFormatsTest, OfferedFormatsOpenWithTheirColours) {
    const char* files[] = {"stripes.tif",         "stripes-lzw.tif",     "stripes-rgb.tga",
                           "stripes-rle.tga",     "stripes-mapped.tga",  "stripes-mapped-rle.tga",
                           "stripes-rle24.pcx",   "stripes-plain24.pcx", "stripes-pal8.pcx",
                           "stripes-planes4.pcx", "stripes-packed4.pcx", "stripes.pct",
                           "stripes-alpha.pct",   "stripes-direct.pct"};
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

// PICT pictures of either version: the pixels each raster opcode holds land
// where the picture puts them, on white; the opcodes that draw no pixels
// are stepped over by their lengths.
TEST_F(PictureFormatsTest, PictRastersAreDrawnWhereThePicturePutsThem) {
    PictBytes indexed4;  // 4 x 2 of 4 bits, not packed (rows under 8 bytes), drawn twice as big
    indexed4.u16(0x0098).u16(0x8000 | 2).rect(0, 0, 2, 4).pixMap(0, 0, 4, 1, 4);
    indexed4.u32(0).u16(0).u16(2);  // three colours, each naming its index
    indexed4.u16(5).u16(0xFFFF).u16(0).u16(0);
    indexed4.u16(0).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);
    indexed4.u16(9).u16(0).u16(0).u16(0xFFFF);
    indexed4.rect(0, 0, 2, 4).rect(0, 0, 4, 8).u16(0).u8(0x05).u8(0x90).u8(0x99).u8(0x55);

    PictBytes direct32;  // 2 x 1 of 32 bits, stored as they are
    direct32.u16(0x009A).u32(0xFF).u16(0x8000 | 8).rect(0, 0, 1, 2).pixMap(1, 16, 32, 3, 8);
    direct32.rect(0, 0, 1, 2).rect(0, 0, 1, 2).u16(0).u32(0x00FF8000).u32(0x000000FF);

    PictBytes bits1;  // a 10 x 2 bitmap, first version, after a text face and a short comment
    bits1.u8(0x04).u8(1).u8(0xA0).u16(0);
    bits1.u8(0x90).u16(2).rect(0, 0, 2, 10).rect(0, 0, 2, 10).rect(0, 0, 2, 10).u16(0);
    bits1.u8(0xA0).u8(0x40).u8(0xFF).u8(0xC0);

    PictBytes packed1;  // a 12 x 1 bitmap of 8-byte rows, packed
    packed1.u8(0x98).u16(8).rect(0, 0, 1, 12).rect(0, 0, 1, 12).rect(0, 0, 1, 12).u16(0);
    packed1.u8(4).u8(0x00).u8(0xF0).u8(0xFA).u8(0x00);

    // The extended header gives the frame at twice the resolution of the
    // 2 x 2 frame of 72 dpi: the picture is read at its own 4 x 4.
    PictBytes extended;
    extended.u16(0xFFFE).u16(0).u32(0x900000).u32(0x900000).rect(0, 0, 4, 4).u32(0);
    PictBytes square;
    square.u16(0x0090).u16(2).rect(0, 0, 4, 4).rect(0, 0, 4, 4).rect(0, 0, 4, 4).u16(0);
    square.u16(0x9000).u16(0x6000).u16(0x6000).u16(0x9000);

    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows;
    } cases[] = {
        {"16-bit packed after opcodes without pixels",
         pictVersion2(undrawnOpcodes() + direct16At1x1(), 4, 6),
         {"WWWWWW", "WRRGBW", "WKKKKW", "WWWWWW"}},
        {"4-bit indexed, scaled",
         pictVersion2(indexed4.bytes, 4, 8),
         {"WWRRBBWW", "WWRRBBWW", "BBBBRRRR", "BBBBRRRR"}},
        {"32-bit unpacked", pictVersion2(direct32.bytes, 1, 2), {"OB"}},
        {"first version, bitmap", pictVersion1(bits1.bytes, 2, 10), {"KWKWWWWWWK", "KKKKKKKKKK"}},
        {"first version, packed bitmap", pictVersion1(packed1.bytes, 1, 12), {"KKKKWWWWWWWW"}},
        {"extended header",
         pictVersion2(square.bytes, 2, 2, extended.bytes),
         {"KWWK", "WKKW", "WKKW", "KWWK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = readPict(c.bytes);
        EXPECT_EQ(pixelRows(image), c.rows);
        // Without the file's header, as a picture copied out of a program.
        EXPECT_EQ(pixelRows(readPict(c.bytes.substr(512))), c.rows);
        Picture p;
        EXPECT_TRUE(p.loadData(c.bytes));
    }
}

// A PICT picture that holds no pixels, or is damaged, gives no picture.
TEST_F(PictureFormatsTest, PictWithoutPixelsOrDamagedGivesNoPicture) {
    const std::string good = pictVersion2(undrawnOpcodes() + direct16At1x1(), 4, 6);
    ASSERT_FALSE(readPict(good).isNull());
    const std::string im = vyr::test::readFile(kPictures / "stripes-direct.pct");
    ASSERT_FALSE(readPict(im).isNull());
    PictBytes tall;  // claims 30,000 rows of a bitmap and holds two
    tall.u16(0x0090).u16(2).rect(0, 0, 30000, 4).rect(0, 0, 2, 4).rect(0, 0, 2, 4).u16(0);
    tall.u32(0);
    PictBytes three;  // pixels of three bits
    three.u16(0x0098).u16(0x8000 | 2).rect(0, 0, 1, 4).pixMap(0, 0, 3, 1, 3).u32(0).u16(0).u16(0);
    three.u16(0).u16(0).u16(0).u16(0).rect(0, 0, 1, 4).rect(0, 0, 1, 4).u16(0).u16(0);
    PictBytes longRow = PictBytes().text(direct16At1x1());
    longRow.bytes[longRow.bytes.size() - 14] = char(200);  // the first row's length
    PictBytes directInVersion1;
    directInVersion1.u8(0x9A);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"drawing only", pictVersion2(undrawnOpcodes(), 4, 6)},
        {"cut in its pixels", good.substr(0, good.size() - 6)},
        {"no end", good.substr(0, good.size() - 2)},
        {"header alone", good.substr(0, 522)},
        {"no version", good.substr(0, 522) + std::string("\x00\x12\x02\xFF") + good.substr(526)},
        {"packed row longer than the data", pictVersion2(longRow.bytes, 4, 6)},
        {"rows claimed beyond the data", pictVersion2(tall.bytes, 4, 4)},
        {"three bits a pixel", pictVersion2(three.bytes, 1, 4)},
        {"direct pixels in the first version", pictVersion1(directInVersion1.bytes, 4, 4)},
        {"frame of 32,767 x 32,767", pictVersion2(direct16At1x1(), 32767, 32767)},
        {"ImageMagick's picture cut short", im.substr(0, im.size() - 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(readPict(c.bytes).isNull());
        Picture p;
        EXPECT_FALSE(p.loadData(c.bytes));
    }
}
