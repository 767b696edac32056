#include "common/controlfichero.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vyr::common
