/*
 * Checks how PictureAttachment keeps a picture for a record type and number. A test usually picks
 * a source file, stores it with GRABAR and constructs another attachment for the same record to
 * see what was kept. Picks and removals stay pending until GRABAR, which brings the stored file
 * and the table row up to date together.
 */
#include "commerce/pictures.h"

#include <gtest/gtest.h>

#include <fstream>

#include "commerce_company.h"
#include "data/fadjuntos.h"
#include "data/table_numbers.h"

namespace vyr::commerce {
namespace {

namespace fs = std::filesystem;

class Pictures : public ::testing::Test {
protected:
    fs::path picture(const std::string& name, const std::string& bytes) {
        const fs::path path = shop.company.root.path() / "Mis fotos" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    data::FFOTOS& table() { return *shop.company.registry.N<data::FFOTOS>(data::kFotos); }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    test::CommerceCompany shop;
};

TEST_F(Pictures, TwoItemsWithFilesOfOneNameKeepTheirOwnPictures) {
    PictureAttachment first("A", 12);
    first.pick(picture("foto.jpg", "UNO"));
    // Values out of range come back limited: -2000 returns as -999 and 0 as 1, while 10 and 300
    // stay as they are.
    first.setRect({-2000, 10, 0, 300});
    ASSERT_TRUE(first.GRABAR(12, true));
    PictureAttachment second("A", 13);
    // This overwrites the source file the first item was picked from, so that item still reads UNO
    // only because GRABAR made its own copy.
    second.pick(picture("foto.jpg", "DOS"));
    ASSERT_TRUE(second.GRABAR(13, false));
    const PictureAttachment again("A", 12);
    EXPECT_EQ(again.file().filename(), "001_A00000012_foto.jpg");
    EXPECT_EQ(read(again.file()), "UNO");
    EXPECT_EQ(read(PictureAttachment("A", 13).file()), "DOS");
    EXPECT_TRUE(again.showAtOpen());
    EXPECT_EQ(*again.rect(), (PictureAttachment::Rect{-999, 10, 1, 300}));
}

TEST_F(Pictures, NothingChangesUntilTheRecordIsSaved) {
    PictureAttachment kept("A", 12);
    kept.pick(picture("foto.jpg", "UNO"));
    ASSERT_TRUE(kept.GRABAR(12, false));
    const fs::path stored = kept.file();
    {
        // This one goes out of scope without GRABAR, so neither its removal nor its new pick may
        // reach the disk or the table.
        PictureAttachment cancelled("A", 12);
        cancelled.remove();
        cancelled.pick(picture("otra.png", "OTRA"));
    }
    EXPECT_TRUE(fs::exists(stored));
    EXPECT_EQ(PictureAttachment("A", 12).file(), stored);
    PictureAttachment removed("A", 12);
    removed.remove();
    ASSERT_TRUE(removed.GRABAR(12, false));
    EXPECT_FALSE(fs::exists(stored));
    EXPECT_FALSE(PictureAttachment("A", 12).hasPicture());
    EXPECT_FALSE(table().SEEK(runtime::Value("A       12")));
}

TEST_F(Pictures, ThePictureFoldersAreMadeWithTheFirstPicture) {
    const fs::path root = shop.company.root.path() / "Fotos";
    for (const double number : {0.0, 7.0}) {
        SCOPED_TRACE(number);
        // Each pass starts without the tree. Constructing the attachment is enough to make it,
        // with nothing picked or saved, for number 0 as for 7.
        fs::remove_all(root);
        const PictureAttachment none("A", number);
        for (const char* sub : {"cli", "prov", "art", "form"})
            EXPECT_TRUE(fs::is_directory(root / sub)) << sub;
    }
}

TEST_F(Pictures, ANameFromTheTableNeverLeadsOutOfTheFolder) {
    data::FFOTOS& t = table();
    ASSERT_TRUE(t.APPEND());
    t.TIPO("A");
    t.NUMERO(5);
    // Written straight into the row, so the name reaches the class without passing through pick
    // and GRABAR.
    t.NOMBRE("..\\..\\VYR001\\F_art.dbf");
    EXPECT_FALSE(PictureAttachment("A", 5).hasPicture());
    PictureAttachment replaced("A", 5);
    replaced.pick(picture("foto.jpg", "UNO"));
    ASSERT_TRUE(replaced.GRABAR(5, false));
    // Replacing the picture must leave alone the file that the old row's name points to.
    EXPECT_TRUE(fs::exists(shop.company.folder() / "F_art.dbf"));
}

}  // namespace
}  // namespace vyr::commerce
