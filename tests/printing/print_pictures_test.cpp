/*
 * Checks how picture files are turned into bitmap files, loaded and painted. Each test starts from
 * a fresh folder of small sample files, good and bad, made by the fixture. CONVIERTEIMG2BMP
 * answers failure with an empty path and MDRGLOADBMP with a null image, and the painting test
 * reads its result from a recording surface.
 */
#include "printing/print_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/globals.h"
#include "recording_device.h"
#include "support/gui_application.h"
#include "support/scratch_tmp.h"
#include "support/temp_dir.h"

namespace vyr::printing {
namespace {

namespace fs = std::filesystem;

class PrintPictures : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        test::useScratchTmp();
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Qt picks the format from the extension, so these are real files of each kind, 8 by 4
        // pixels.
        for (const char* name : {"logo.BMP", "logo.jpg", "logo.png"})
            ASSERT_TRUE(picture.save(QString::fromStdString((dir_ / name).string())));
        // Holds valid PNG data, so its refusal can only come from the extension.
        fs::copy_file(dir_ / "logo.png", dir_ / "logo.gif");
        // The reverse case: a bitmap's extension over PNG data.
        fs::copy_file(dir_ / "logo.png", dir_ / "fake.bmp");
        // Opening the stream creates the file and nothing is written, so it exists with zero
        // bytes.
        std::ofstream(dir_ / "empty.png").flush();
        std::ofstream(dir_ / "broken.jpg") << "not a picture";
    }
    std::string at(const char* name) { return (dir_ / name).string(); }

    test::TempDir dir_;
};

TEST_F(PrintPictures, FilesBecomeBitmapFilesByExtension) {
    // A bitmap is its own bitmap file, whatever the letter case.
    EXPECT_EQ(CONVIERTEIMG2BMP(at("logo.BMP")), at("logo.BMP"));
    // JPG and PNG are decoded into a new bitmap file in the temporary folder.
    for (const char* name : {"logo.jpg", "logo.png"}) {
        const std::string converted = CONVIERTEIMG2BMP(at(name));
        ASSERT_FALSE(converted.empty()) << name;
        // rfind from position 0 finds the folder only at the very start of the path.
        EXPECT_EQ(converted.rfind(core::CARPETATMP, 0), 0u) << converted;
        EXPECT_EQ(MDRGLOADBMP(converted).size(), QSize(8, 4)) << name;
    }
    // Other extensions, missing or empty files and undecodable ones: none.
    for (const char* name : {"logo.gif", "missing.png", "empty.png", "broken.jpg"})
        EXPECT_EQ(CONVIERTEIMG2BMP(at(name)), "") << name;
}

TEST_F(PrintPictures, OnlyWholeBitmapFilesLoad) {
    // Blanks around the path are dropped before the file is opened.
    EXPECT_EQ(MDRGLOADBMP("  " + at("logo.BMP") + " ").size(), QSize(8, 4));
    EXPECT_TRUE(MDRGLOADBMP(at("fake.bmp")).isNull());  // no "BM" mark
    EXPECT_TRUE(MDRGLOADBMP(at("missing.bmp")).isNull());
    // A bitmap cut short of what its header declares.
    const auto size = fs::file_size(dir_ / "logo.BMP");
    fs::copy_file(dir_ / "logo.BMP", dir_ / "short.bmp");
    // Ten bytes less leaves the header whole but the pixels incomplete.
    fs::resize_file(dir_ / "short.bmp", size - 10);
    EXPECT_TRUE(MDRGLOADBMP(at("short.bmp")).isNull());
    // Ten bytes do not even hold the 14-byte file header of a bitmap.
    fs::resize_file(dir_ / "short.bmp", 10);
    EXPECT_TRUE(MDRGLOADBMP(at("short.bmp")).isNull());
}

TEST_F(PrintPictures, PaintKeepsOwnSizeForAnEmptyBox) {
    test::RecordingSurface surface(96);
    const QImage picture = MDRGLOADBMP(at("logo.BMP"));
    // Width and height of 0 mean the picture's own size, 8 by 4; the next call gives its own box
    // of 3 by 2.
    MDRGPAINTBMP(surface, picture, 10, 20, 0, 0, true);
    MDRGPAINTBMP(surface, picture, 10, 20, 3, 2, false);
    ASSERT_EQ(surface.shapes.size(), 2u);
    EXPECT_EQ(surface.shapes[0].box, QRect(10, 20, 8, 4));
    EXPECT_EQ(surface.shapes[1].box, QRect(10, 20, 3, 2));
}

}  // namespace
}  // namespace vyr::printing
