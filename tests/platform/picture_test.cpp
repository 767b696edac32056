/*
 * Checks that a picture keeps its size, shape and colours when written to a file or to bytes and
 * read back, and that conversion and scaling give the expected depth and size. The tests work on a
 * small two-coloured image built in memory. The fixture sets up the GUI application before each of
 * its tests and gives it a temporary folder. Bad input has to show up as a false, empty or null
 * result, never as a crash.
 */
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QColor>

#include "support/files.h"
#include "support/gui_application.h"
#include "support/temp_dir.h"
#include "support/windows/qt_application.h"

using vyr::test::readFile;

namespace fs = std::filesystem;
using namespace vyr::platform;

namespace {

// 30 x 20, red left half, blue right half.
Picture sample() {
    QImage image(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            image.setPixel(x, y, x < 15 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return Picture(image);
}

}  // namespace

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureGuiApplication(); }
    vyr::test::TempDir dir;
};

TEST_F(PictureTest, RoundTripThroughEachFormat) {
    struct Case {
        PictureFormat format;
        const char* file;
        const char* magic;
        int tolerance;  // JPEG loses a little
    };
    const Case cases[] = {
        {PictureFormat::Bmp, "a.bmp", "BM", 0},
        {PictureFormat::Png, "a.png", "\x89PNG", 0},
        {PictureFormat::Jpeg, "a.jpg", "\xFF\xD8\xFF", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(sample().save(dir / c.file, c.format, 95));
        // rfind from position 0 can match only at the very start, so 0 means the file begins with
        // the signature.
        EXPECT_EQ(readFile(dir / c.file).rfind(c.magic, 0), 0u);
        Picture p;
        ASSERT_TRUE(p.load(dir / c.file));
        EXPECT_EQ(p.width(), 30);
        EXPECT_EQ(p.height(), 20);
        EXPECT_DOUBLE_EQ(p.aspectRatio(), 1.5);
        // Both points lie well away from the colour edge at x = 15, where lossy compression blurs
        // most.
        const QColor left = p.image().pixelColor(3, 10), right = p.image().pixelColor(26, 10);
        EXPECT_NEAR(left.red(), 255, c.tolerance);
        EXPECT_NEAR(left.blue(), 0, c.tolerance);
        EXPECT_NEAR(right.blue(), 255, c.tolerance);

        Picture fromBytes;
        ASSERT_TRUE(fromBytes.loadData(sample().encode(c.format)));
        EXPECT_EQ(fromBytes.width(), 30);
    }
}

TEST_F(PictureTest, ConvertAndScale) {
    struct Case {
        int bits, depth;
    };
    // 16 bits is the odd case: it comes out 32 deep, while the others keep the depth asked for.
    for (Case c : {Case{1, 1}, Case{8, 8}, Case{24, 24}, Case{32, 32}, Case{16, 32}}) {
        SCOPED_TRACE(c.bits);
        Picture p = sample().converted(c.bits);
        EXPECT_EQ(p.depth(), c.depth);
        EXPECT_EQ(p.width(), 30);
        ASSERT_TRUE(p.save(dir / "c.bmp", PictureFormat::Bmp));
        Picture back;
        EXPECT_TRUE(back.load(dir / "c.bmp"));
    }
    // 30 x 20 into a 15 x 15 box: with the ratio kept both sides halve, giving 15 x 10; without it
    // the box is filled. A zero side gives a null picture.
    EXPECT_EQ(sample().scaled(15, 15, true).image().size(), QSize(15, 10));
    EXPECT_EQ(sample().scaled(15, 15, false).image().size(), QSize(15, 15));
    EXPECT_TRUE(sample().scaled(0, 15, true).isNull());
}

TEST_F(PictureTest, UndecodablePicturesFailWithoutCrashing) {
    const std::string png = sample().encode(PictureFormat::Png);
    const std::string bmp = sample().encode(PictureFormat::Bmp);
    const std::string inputs[] = {
        "", "not a picture at all", png.substr(0, 40), bmp.substr(0, 30), "BM",
    };
    for (const std::string& bytes : inputs) {
        SCOPED_TRACE(bytes.size());
        // Starts out valid, so the checks below show that a failed load also clears the old
        // content.
        Picture p = sample();
        EXPECT_FALSE(p.loadData(bytes));
        EXPECT_TRUE(p.isNull());
        EXPECT_EQ(p.depth(), 0);
        EXPECT_EQ(p.aspectRatio(), 0.0);
        EXPECT_FALSE(p.save(dir / "x.png", PictureFormat::Png));
        EXPECT_TRUE(p.encode(PictureFormat::Png).empty());
        EXPECT_TRUE(p.converted(24).isNull());
    }
    Picture missing;
    EXPECT_FALSE(missing.load(dir / "missing.bmp"));
    EXPECT_FALSE(sample().save(dir / "no/such/folder/x.png", PictureFormat::Png));
    // Saving a null picture must not leave an empty file behind either.
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST(PictureFormats, ByExtension) {
    EXPECT_EQ(pictureFormatOf("bmp"), PictureFormat::Bmp);
    EXPECT_EQ(pictureFormatOf(".PNG"), PictureFormat::Png);
    EXPECT_EQ(pictureFormatOf("Jpg"), PictureFormat::Jpeg);
    EXPECT_EQ(pictureFormatOf("jpeg"), PictureFormat::Jpeg);
    EXPECT_EQ(pictureFormatOf("gif"), std::nullopt);
    EXPECT_EQ(pictureFormatOf(""), std::nullopt);
}
