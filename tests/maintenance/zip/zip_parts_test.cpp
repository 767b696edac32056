#include <gtest/gtest.h>

#include <filesystem>

#include "maintenance/zip/qozaddoptions.h"
#include "maintenance/zip/qozarray.h"
#include "maintenance/zip/qozextractoptions.h"
#include "maintenance/zip/qozfilebin.h"
#include "maintenance/zip/qozzipdirentry.h"
#include "maintenance/zip/qozzipfileerror.h"
#include "maintenance/zip/zip_bytes.h"
#include "runtime/codepage.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace vyr::maintenance {
namespace {

namespace fs = std::filesystem;

QOZARRAY<std::string> fiveLetters() {
    QOZARRAY<std::string> list;
    for (const char* letter : {"a", "b", "c", "d", "e"}) list.ADD(letter);
    return list;
}

TEST(QozArray, MovesLikeATableAndFlagsBothEnds) {
    QOZARRAY<std::string> list;
    EXPECT_EQ(list.POS(), 0);
    EXPECT_TRUE(list.EOF_());
    EXPECT_TRUE(list.BOF());
    EXPECT_FALSE(list.CURRENT());
    list.ADD("a");
    EXPECT_EQ(list.SIZE(), 1);
    EXPECT_EQ(list.POS(), 1);
    EXPECT_FALSE(list.EOF_());
    EXPECT_FALSE(list.BOF());

    QOZARRAY<std::string> five = fiveLetters();
    five.GOBOTTOM();
    EXPECT_FALSE(five.SKIP(1));
    EXPECT_TRUE(five.EOF_());
    EXPECT_EQ(five.POS(), 5);
    five.GOTOP();
    EXPECT_FALSE(five.SKIP(-1));
    EXPECT_TRUE(five.BOF());
    EXPECT_EQ(five.POS(), 1);
    EXPECT_TRUE(five.GOTO(0));
    EXPECT_EQ(five.POS(), 1);
    EXPECT_FALSE(five.GOTO(6));
    EXPECT_TRUE(five.SKIP(2));
    EXPECT_EQ(*five.CURRENT(), "c");
}

TEST(QozArray, ReadsWritesInsertsAndDeletesAtTheCursor) {
    QOZARRAY<std::string> five = fiveLetters();
    EXPECT_EQ(*five.GET(3), "c");
    EXPECT_EQ(five.POS(), 3);
    EXPECT_FALSE(five.GET(9));
    EXPECT_EQ(five.POS(), 3);
    five.PUT(9, "x");
    EXPECT_EQ(*five.GET(3), "x") << "a PUT outside the list writes at the cursor";
    five.GOTO(5);
    EXPECT_EQ(*five.DEL(1), "a");
    EXPECT_EQ(five.POS(), 4);
    EXPECT_EQ(*five.CURRENT(), "e");
    EXPECT_EQ(*five.REPLACE("z", 1), "b");
    EXPECT_FALSE(five.REPLACE("q", 7));

    QOZARRAY<std::string> fresh;
    fresh.INS("first", 0);
    EXPECT_EQ(fresh.POS(), 1);
    EXPECT_EQ(*fresh.CURRENT(), "first");
    fresh.INS("end", 99);
    EXPECT_EQ(fresh.CONTENTS()->back(), "end");
    EXPECT_EQ(*fresh.DELETECURRENT(), "first");
    EXPECT_EQ(*fresh.DELETECURRENT(), "end");
    EXPECT_TRUE(fresh.EOF_());
    EXPECT_EQ(fresh.POS(), 0);
}

TEST(QozArray, AdoptsTheCallersElementsAndSeeksPrefixes) {
    auto shared = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"beta"});
    QOZARRAY<std::string> list(shared);
    list.ADD("alpha");
    EXPECT_EQ(shared->size(), 2u) << "adding to the list adds to the caller's array";
    EXPECT_EQ(list.SEEK("al"), 2);
    EXPECT_EQ(list.SCANEXACT("al"), 0);
    EXPECT_EQ(list.SCAN("beta", 2), 0);
    list.SORT();
    EXPECT_EQ(shared->front(), "alpha");
    const auto before = list.FILLUSING(std::make_shared<std::vector<std::string>>());
    EXPECT_EQ(before, shared);
    EXPECT_TRUE(list.ISEMPTY());
}

TEST(QozOptions, ContradictorySwitchesTurnOneAnotherOff) {
    QOZADDOPTIONS add;
    add.FRESHEN(true);
    add.MOVE(true);
    EXPECT_FALSE(add.FRESHEN());
    add.UPDATE(true);
    EXPECT_FALSE(add.MOVE());
    add.UPDATE(false);
    EXPECT_FALSE(add.FRESHEN()) << "turning one off touches nothing else";

    QOZADDOPTIONS span;
    span.DISKSPANERASE(true);
    EXPECT_TRUE(span.DISKSPAN());
    span.DISKSPANERASE(false);
    EXPECT_TRUE(span.DISKSPAN());
    span.DISKSPANERASE(true);
    span.DISKSPAN(false);
    EXPECT_FALSE(span.DISKSPANERASE());
    span.DISKSPAN(true);
    span.FRESHEN(true);
    EXPECT_TRUE(span.DISKSPAN() && span.FRESHEN()) << "freshen does not look at spanning";

    QOZADDOPTIONS dirs;
    dirs.SEPARATEDIRS(true);
    EXPECT_TRUE(dirs.DIRNAMES());
    dirs.DIRNAMES(false);
    EXPECT_FALSE(dirs.SEPARATEDIRS());
    dirs.SEPARATEDIRS(true);
    dirs.DIRNAMES(true);
    EXPECT_TRUE(dirs.SEPARATEDIRS());

    QOZEXTRACTOPTIONS extract;
    (extract.TEST)(true);
    extract.FRESHEN(true);
    EXPECT_FALSE((extract.TEST)());
    extract.UPDATE(true);
    EXPECT_FALSE(extract.FRESHEN());
    (extract.TEST)(true);
    EXPECT_FALSE(extract.UPDATE());
}

QOZZIPDIRENTRY entryWith(std::uint16_t time, std::uint16_t date, std::uint32_t packed,
                         std::uint32_t size, std::uint32_t attributes, std::uint16_t flag = 0) {
    unsigned char record[42] = {};
    zipbytes::putWord(record + 4, flag);
    zipbytes::putWord(record + 8, time);
    zipbytes::putWord(record + 10, date);
    zipbytes::putDword(record + 16, packed);
    zipbytes::putDword(record + 20, size);
    zipbytes::putDword(record + 34, attributes);
    return QOZZIPDIRENTRY(record, "a\\b.txt", "");
}

TEST(QozZipDirEntry, ConvertsTimeDateRatioAndAttributes) {
    const QOZZIPDIRENTRY entry = entryWith(0x7BCF, 0x5A91, 50, 200, 0x21, 1);
    EXPECT_EQ(entry.FILETIME(), "15:30:30");
    EXPECT_EQ(entry.FILEDATE(), runtime::Date::fromYmd(2025, 4, 17));
    EXPECT_EQ(entry.RATIO(), 75);
    EXPECT_TRUE(entry.CRYPTED());
    EXPECT_EQ(entry.ATTRIBUTES(), "RA");
    EXPECT_TRUE(entryWith(0, 0, 0, 0, 0x10).FILEDATE().empty());
    EXPECT_EQ(entryWith(0, 0x8021, 0, 0, 0).FILEDATE(), runtime::Date::fromYmd(2044, 1, 1));
    EXPECT_LT(entryWith(0, 0x8021, 0, 0, 0).DATETIME(), 0);
    EXPECT_EQ(entryWith(0, 0, 0, 0, 0x10).ATTRIBUTES(), "");
    EXPECT_EQ(entryWith(0, 0, 0, 0, 0).RATIO(), 100);
    EXPECT_EQ(entryWith(0, 0, 10, 10, 0).RATIO(), 0);
    EXPECT_LT(entryWith(0, 0, 12, 10, 0).RATIO(), 0);
}

TEST(QozZipDirEntry, RatioIsExactInWholeNumbers) {
    struct Case {
        std::uint32_t packed, size;
        int ratio;
    };
    const Case cases[] = {{4, 5, 20},
                          {8, 10, 20},
                          {9, 10, 10},
                          {12, 15, 20},
                          {12, 10, -20},
                          {13, 10, -30},
                          {1, 3, 66},
                          {5, 3, -66},
                          {5, 0, -400},
                          {0, 0xFFFFFFFFu, 100},
                          {0xFFFFFFFFu, 0xFFFFFFFFu, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(entryWith(0, 0, c.packed, c.size, 0).RATIO(), c.ratio)
            << c.packed << " of " << c.size;
}

TEST(QozZipFileError, TextsAreNumberedAndFormatted) {
    const QOZZIPFILEERROR drive(nullptr, 11004, ZipArg(std::string("A:")));
    EXPECT_EQ(drive.DESCRIPTION(), "La unidad NO esta definida: A:");
    EXPECT_TRUE(drive.LDISPLAYMSG());
    EXPECT_EQ(drive.NRESIDENT(), 11004);
    const QOZZIPFILEERROR disk(nullptr, 11038, ZipArg(3LL));
    EXPECT_EQ(disk.DESCRIPTION(),
              runtime::w1252("Este es el disco 3 de un juego de discos,\r\npor favor inserte el "
                             "últimmco de este juego"));
    // Unformatted texts keep "\n" as backslash and n.
    for (const int code : {10104, 11037, 11045}) {
        const std::string text = QOZZIPFILEERROR(nullptr, code, false).DESCRIPTION();
        EXPECT_NE(text.find("\\n"), std::string::npos) << code << ": " << text;
        EXPECT_EQ(text.find('\r'), std::string::npos) << code << ": " << text;
    }
    const QOZZIPFILEERROR silent(nullptr, 11007, false);
    EXPECT_FALSE(silent.LDISPLAYMSG());
    EXPECT_EQ(QOZZIPFILEERROR(nullptr, 12345).DESCRIPTION(),
              "QozZipFileError: Unknown Error category. (12345)");
    EXPECT_THROW(silent.RAISE(), QOZZIPFILEERROR);
}

TEST(QozZipFileError, FormatterFollowsTheCConventions) {
    struct Case {
        const char* text;
        ZipArg arg;
        const char* expected;
    };
    const Case cases[] = {
        {"%5d", 42LL, "   42"},
        {"%-5d", 42LL, "42   "},
        {"%05d", 42LL, "00042"},
        {"%.1d", 12LL, "1"},
        {"%#x", 255LL, "0xff"},
        {"%X", 255LL, "FF"},
        {"%d", 70000LL, "4464"},
        {"%ld", 70000LL, "70000"},
        {"%%s", 1LL, "%s"},
        {"%c!", std::string("xy"), "x!"},
        {"%s\\t|", std::string("a"), "a\t|"},
        {"%o%b", 8LL, ""},
        {"end %", 1LL, "end "},
    };
    for (const Case& c : cases) EXPECT_EQ(FORMATMSG_(c.text, {c.arg}), c.expected) << c.text;
    EXPECT_EQ(FORMATMSG_("%d\\n", {}), "%d\\n") << "no arguments, no formatting";
    EXPECT_EQ(STRTOINT_("  -12ab "), -12);
    EXPECT_EQ(STRTOINT_("x1"), 0);
}

TEST(QozFileBin, RefusesOnAClosedFileAndTracksSizeAndPosition) {
    test::TempDir dir;
    QOZFILEBIN missing((dir / "none.bin").string());
    EXPECT_FALSE(missing.ISOPEN());
    EXPECT_EQ(missing.ERRORCODE(), 0);
    EXPECT_EQ(missing.READSTR(4), "");
    EXPECT_EQ(missing.ERRORCODE(), 6);
    EXPECT_EQ(missing.OPEN(), -1);
    EXPECT_EQ(missing.ERRORCODE(), 2);
    EXPECT_EQ(missing.SIZE(), 0);

    test::writeFile(dir / "data.bin", std::string(100, 'a'));
    QOZFILEBIN file((dir / "data.bin").string());
    ASSERT_NE(file.OPEN(QOZFILEBIN::kReadWrite), -1);
    EXPECT_EQ(file.SIZE(), 100);
    file.GOBOTTOM();
    EXPECT_EQ(file.WRITE("0123456789"), 10);
    EXPECT_EQ(file.SIZE(), 110);
    EXPECT_EQ(file.TELL(), 110);
    file.GOTOP();
    std::string buffer;
    EXPECT_EQ(file.READ(buffer), 110) << "an empty buffer reads up to 2048 bytes";
    file.GOTO(100);
    EXPECT_EQ(file.READWORD(), '0' | ('1' << 8));
    file.CLOSE();
    EXPECT_EQ(file.SIZE(), 0);
}

TEST(QozFileBin, PositionAndEndQueriesTakeTheirOwnErrorCode) {
    test::TempDir dir;
    test::writeFile(dir / "data.bin", std::string(10, 'a'));
    QOZFILEBIN file((dir / "data.bin").string());
    ASSERT_NE(file.OPEN(), -1);
    const auto failAndCheck = [&](const char* query, auto&& run) {
        file.SEEK(-5, 0);
        ASSERT_NE(file.ERRORCODE(), 0) << "a seek before the start fails";
        run();
        EXPECT_EQ(file.ERRORCODE(), 0) << query << " succeeded, so the code is 0";
    };
    failAndCheck("TELL", [&] { EXPECT_EQ(file.TELL(), 0); });
    failAndCheck("POSITION", [&] { EXPECT_EQ(file.POSITION(), 0); });
    failAndCheck("EOF", [&] { EXPECT_FALSE(file.EOF_()); });
    file.GOBOTTOM();
    failAndCheck("EOF at the end", [&] { EXPECT_TRUE(file.EOF_()); });
}

TEST(QozFileBin, CopiesInPiecesAndStampsMsDosTimes) {
    test::TempDir dir;
    test::writeFile(dir / "big.bin", std::string(70000, 'x'));
    QOZFILEBIN source((dir / "big.bin").string());
    QOZFILEBIN target((dir / "copy.bin").string());
    ASSERT_NE(source.OPEN(), -1);
    ASSERT_NE(target.CREATE(), -1);
    EXPECT_EQ(target.COPYFROM(source, 70000), 70000);
    source.GOTO(20000);
    EXPECT_EQ(target.COPYFROM(source, 70000), 50000);
    EXPECT_EQ(target.SIZE(), 120000);

    EXPECT_EQ(dosTime("15:30:31"), 15 * 2048 + 30 * 32 + 15);
    EXPECT_EQ(dosDate(runtime::Date::fromYmd(1979, 5, 1)), 0);
    const std::uint32_t stamp =
        (std::uint32_t(dosDate(runtime::Date::fromYmd(2024, 2, 29))) << 16) | dosTime("08:15:42");
    ASSERT_TRUE(target.SETDATETIME_(stamp));
    EXPECT_EQ(target.GETDATETIME_(), stamp);
    target.CLOSE();
    EXPECT_EQ(target.DATECHANGED(), runtime::Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(target.TIMECHANGED(), "08:15:42");
    EXPECT_EQ(target.DATECHANGED(runtime::Date::fromYmd(1979, 1, 1)),
              runtime::Date::fromYmd(2024, 2, 29))
        << "a date before 1980 is refused and the file keeps its date";
    EXPECT_EQ(target.TIMECHANGED("10:00:00"), "10:00:00");
}

}  // namespace
}  // namespace vyr::maintenance
