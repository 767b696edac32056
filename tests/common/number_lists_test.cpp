#include "common/number_lists.h"

#include <gtest/gtest.h>

#include "support/scratch_tmp.h"

namespace vyr::common {
namespace {

TEST(NumberLists, ListanumerosKeepsNumbersOnDisk) {
    test::useScratchTmp();
    LISTANUMEROS list(10, 2);
    EXPECT_EQ(list.ELEMENTOS(), 0u);
    for (double n : {17.0, 4.25, 123456.5}) list.NUEVO(n);
    EXPECT_EQ(list.ELEMENTOS(), 3u);
    EXPECT_EQ(list.NUMERO(2), 4.25);
    EXPECT_EQ(list.NUMERO(3), 123456.5);
    EXPECT_EQ(list.NUMERO(1), 17);
    EXPECT_EQ(list.NUMERO(4), 0);
    list.ZAP();
    EXPECT_EQ(list.ELEMENTOS(), 0u);
    list.NUEVO(9);
    EXPECT_EQ(list.NUMERO(1), 9) << "after ZAP the list starts again at element 1";
    list.CERRAR();
    EXPECT_EQ(list.ELEMENTOS(), 0u);

    TABLANUMEROS memory;
    for (double n : {5.0, 6.0, 7.0}) memory.NUEVO(n);
    EXPECT_EQ(memory.NUMERO(2), 6);
    EXPECT_EQ(memory.NUMERO(0), 0);
    memory.ZAP();
    EXPECT_EQ(memory.ELEMENTOS(), 0u);
}

TEST(NumberLists, Cadbin64TextForm) {
    CADBIN64 empty;
    EXPECT_EQ(empty.TEXTO(), std::string(9, ' '));
    EXPECT_TRUE(empty.ALISTA().empty());

    CADBIN64 flags;
    for (int n : {63, 1, 8}) flags.ACTIVA(n);
    const std::string text = flags.TEXTO();
    EXPECT_EQ(text, std::string("\x21\x21") + std::string(6, ' ') + "\x60");
    EXPECT_EQ(flags.ALISTA(), (std::vector<int>{1, 8, 63}));
    EXPECT_EQ(CADBIN64(text).ALISTA(), (std::vector<int>{1, 8, 63}));

    CADBIN64 all;
    for (int n = 1; n <= 63; ++n) all.ACTIVA(n);
    EXPECT_EQ(all.TEXTO(), std::string(9, static_cast<char>(159)));
    all.ACTIVA(7);
    all.ACTIVA(0);
    all.ACTIVA(64);
    EXPECT_EQ(all.ALISTA().size(), 63u) << "a flag set twice, and flags out of range";
    EXPECT_EQ(CADBIN64("\x22").ALISTA(), std::vector<int>{2}) << "a short text";
    EXPECT_EQ(CADBIN64("\xA1").ALISTA(), std::vector<int>{1})
        << "a code above 159 keeps its low seven bits";
    EXPECT_EQ(CADBIN64("\xA1").TEXTO(), std::string("\xA1        "));
}

}  // namespace
}  // namespace vyr::common
