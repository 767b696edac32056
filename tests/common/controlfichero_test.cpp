#include "common/controlfichero.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/password.h"
#include "support/files.h"
#include "support/temp_dir.h"

using vyr::test::writeFile;

namespace vyr::common {
namespace {

TEST(Crc17, CheckValues) {
    CRCSETPOLYNOM(69665);
    const std::pair<std::string, std::uint32_t> cases[] = {
        {"123456789", 103931},
        {"abc", 93275},
        {"", 131071},
    };
    for (const auto& [text, crc] : cases) EXPECT_EQ(CRCGENERATE(text), crc) << text;
}

TEST(Crc17, EveryBitCounts) {
    CRCSETPOLYNOM(0x11021);
    const std::string a = "print('hola')\r\n";
    std::string b = a;
    b[3] ^= 0x01;
    EXPECT_NE(CRCGENERATE(a), CRCGENERATE(b)) << "one byte changed, same size";
    std::string c = a;
    c[0] = static_cast<char>(0xF1);
    EXPECT_LE(CRCGENERATE(c), 131071u);
    EXPECT_NE(CRCGENERATE(c), CRCGENERATE(a)) << "bytes above 127";
}

TEST(Crc17, BitsComeMostSignificantFirst) {
    const std::string t = "\x80\x01";
    EXPECT_EQ(SPCRCGETBIT(t, 1), 1);
    EXPECT_EQ(SPCRCGETBIT(t, 2), 0);
    EXPECT_EQ(SPCRCGETBIT(t, 8), 0);
    EXPECT_EQ(SPCRCGETBIT(t, 16), 1);
}

// A control record as the delivery tool writes it.
std::string controlFor(const std::string& clear) {
    return core::ENCRIPTA(clear, core::ROTULODLL());
}

TEST(ControlFichero, AcceptsOnlyTheDeliveredFile) {
    test::TempDir dir;
    const std::string content = "import sys\r\nprint(sys.argv)\r\n";
    CRCSETPOLYNOM(0x11021);
    const std::string good =
        std::to_string(content.size()) + "\xB7" + std::to_string(CRCGENERATE(content));
    const std::string file = (dir / "mdb.pyt").string();
    writeFile(dir / "mdb.pyt", content);
    struct Case {
        const char* what;
        std::string control;
        bool accepted;
    } cases[] = {
        {"size and checksum match", controlFor(good), true},
        {"a third part", controlFor(good + "\xB7" + "1"), false},
        {"one part only", controlFor(std::to_string(content.size())), false},
        {"wrong size", controlFor("1\xB7" + std::to_string(CRCGENERATE(content))), false},
        {"wrong checksum", controlFor(std::to_string(content.size()) + "\xB7" + "12345"), false},
        {"zero checksum", controlFor(std::to_string(content.size()) + "\xB7" + "0"), false},
        {"not enciphered", good, false},
    };
    for (const auto& c : cases) {
        writeFile(dir / "mdb.con", c.control);
        EXPECT_EQ(CONTROLFICHERO(file), c.accepted) << c.what;
    }

    writeFile(dir / "mdb.con", controlFor(good));
    std::string changed = content;
    changed[2] = 'X';
    writeFile(dir / "mdb.pyt", changed);
    EXPECT_FALSE(CONTROLFICHERO(file)) << "one byte changed, same size";
    std::filesystem::remove(dir / "mdb.con");
    writeFile(dir / "mdb.pyt", content);
    EXPECT_FALSE(CONTROLFICHERO(file)) << "no control file";
    EXPECT_FALSE(CONTROLFICHERO((dir / "none.pyt").string()));

    writeFile(dir / "empty.pyt", "");
    writeFile(dir / "empty.con", controlFor("0\xB7"
                                            "131071"));
    EXPECT_FALSE(CONTROLFICHERO((dir / "empty.pyt").string())) << "an empty file never passes";
}

TEST(ControlFichero, TheControlWrittenIsTheDeliveryRecord) {
    test::TempDir dir;
    const std::string content = "print('hola')\r\n";
    writeFile(dir / "mdb.pyt", content);
    const std::string file = (dir / "mdb.pyt").string();
    ASSERT_TRUE(writeControlFile(file));
    CRCSETPOLYNOM(0x11021);
    EXPECT_EQ(test::readFile(dir / "mdb.con"), controlFor(std::to_string(content.size()) + "\xB7" +
                                                          std::to_string(CRCGENERATE(content))));
    EXPECT_TRUE(CONTROLFICHERO(file));
    writeFile(dir / "mdb.pyt", content + "#");
    EXPECT_FALSE(CONTROLFICHERO(file)) << "a control is for the contents it was written for";
    EXPECT_FALSE(writeControlFile((dir / "none.pyt").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.con"));
}

TEST(ControlFichero, ControlNameReplacesTheLastThreeCharacters) {
    EXPECT_EQ(controlFileName("utils\\url.pyt"), "utils\\url.con");
    EXPECT_EQ(controlFileName("firma.jar"), "firma.con");
    EXPECT_EQ(controlFileName("a.py"), "acon");
    EXPECT_EQ(controlFileName("ab"), "con");
}

}  // namespace
}  // namespace vyr::common
