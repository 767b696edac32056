/*
 * Lists real files in a temporary folder and checks which names come back, what a row holds and
 * how attribute bits become letters. The fixture creates a small tree with a read-only file, a dot
 * file and a subfolder, and its helpers pull names or a single row out of the returned array.
 * DirRow positions count from 1 while the arrays count from 0, hence the minus one at each index.
 * The last group calls the attribute functions directly and needs no files.
 */
#include "ui/extendeddirectory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/temp_dir.h"

namespace ui = vyr::ui;
namespace fs = std::filesystem;
using vyr::runtime::Array;
using vyr::runtime::Date;
using vyr::runtime::Value;

namespace {

class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        touch("Plain.txt", "abc");
        touch("script.py", "print()");
        touch("Fixed.TXT", "");
        // Permissions drop only after the file is written, since an ordinary user could not open
        // it for writing afterwards.
        fs::permissions(dir / "Fixed.TXT", fs::perms::owner_read | fs::perms::group_read);
        touch(".hidden", "x");
        fs::create_directory(dir / "Sub");
        // The folder has to exist by now, because an ofstream creates files but no folders.
        touch("Sub/inner.txt", "1");
    }
    void touch(const std::string& name, const std::string& text) {
        // The temporary stream ends with the statement, which flushes and closes the file before
        // the next step looks at it.
        std::ofstream(dir / name) << text;
    }
    std::string pattern(const std::string& name) const { return (dir.path() / name).string(); }
    static std::set<std::string> names(const Array& rows) {
        std::set<std::string> out;
        // A set makes the comparison independent of the order in which the directory is read.
        for (const Value& row : rows) out.insert((*row.asArray())[ui::DirRow::Name - 1].asString());
        return out;
    }
    // Returns a reference into the listing, so the caller keeps the listing in a variable for as
    // long as it uses the row.
    static const Array& row(const Array& rows, const std::string& name) {
        for (const Value& r : rows)
            if ((*r.asArray())[0].asString() == name) return *r.asArray();
        // A missing name fails the test but still needs something to refer to; the static array
        // outlives the call.
        static Array none;
        ADD_FAILURE() << name << " not listed";
        return none;
    }
    vyr::test::TempDir dir;
};

TEST_F(Listing, WhatEachAttributeArgumentAdds) {
    struct Case {
        std::string pattern;
        Value attributes;
        std::set<std::string> want;
    };
    const std::set<std::string> files{"Fixed.TXT", "Plain.txt", "script.py"};
    std::set<std::string> withFolders = files;
    // Asking for folders brings the two dot entries as well, while .hidden stays out until H is
    // added.
    withFolders.insert({".", "..", "Sub"});
    std::set<std::string> everything = withFolders;
    everything.insert(".hidden");
    for (const Case& c : std::vector<Case>{
             {"*.*", Value(), files},
             {"*", Value("D"), withFolders},
             {"*.*", Value("dh"), everything},
             {"*", Value("DH"), everything},
             {"*", Value(double(ui::FileBits::Folder)), withFolders},
             {"*", Value(true), files},
             {"*.PY", Value(), {"script.py"}},
             {"p?ain.*", Value(), {"Plain.txt"}},
             {"*.txt", Value(), {"Fixed.TXT", "Plain.txt"}},
             {"SUB/*.TXT", Value(), {"inner.txt"}},
             {"*.doc", Value(), {}},
             {"Missing/*.*", Value("D"), {}},
         }) {
        EXPECT_EQ(names(ui::EXTENDEDDIRECTORY(pattern(c.pattern), c.attributes)), c.want)
            << c.pattern;
    }
}

TEST_F(Listing, RowsCarryLettersBitsAndTheNameAsShortName) {
    const Array rows = ui::EXTENDEDDIRECTORY(pattern("*"), Value("DH"));
    struct Case {
        std::string name;
        std::string letters;
        double bits;
    };
    for (const Case& c : std::vector<Case>{{"Plain.txt", "", 0},
                                           {"Fixed.TXT", "R", 1},
                                           {".hidden", "H", 2},
                                           {"Sub", "D", 0x10},
                                           {"..", "D", 0x10}}) {
        const Array& r = row(rows, c.name);
        // The width is asserted first so that the indexes below stay inside the row.
        ASSERT_EQ(r.size(), 11u);
        EXPECT_EQ(r[ui::DirRow::Letters - 1].asString(), c.letters) << c.name;
        EXPECT_EQ(r[ui::DirRow::Bits - 1].asNumber(), c.bits) << c.name;
        EXPECT_EQ(r[ui::DirRow::ShortName - 1].asString(), c.name);
    }
    EXPECT_EQ(row(rows, "Plain.txt")[ui::DirRow::Size - 1].asNumber(), 3.0);
    EXPECT_EQ(row(rows, "Sub")[ui::DirRow::Size - 1].asNumber(), 0.0);
}

TEST_F(Listing, TimesAreLocalDatesAndTimesOfDay) {
    // 2026-03-20 10:11:12 local time as written and 2025-01-02 03:04:05 as read.
    std::tm written{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026. A tm_isdst of -1
    // lets mktime work out whether summer time applies.
    written.tm_year = 126, written.tm_mon = 2, written.tm_mday = 20;
    written.tm_hour = 10, written.tm_min = 11, written.tm_sec = 12, written.tm_isdst = -1;
    std::tm read{};
    read.tm_year = 125, read.tm_mon = 0, read.tm_mday = 2;
    read.tm_hour = 3, read.tm_min = 4, read.tm_sec = 5, read.tm_isdst = -1;
    // utimensat expects the access time first and the modification time second.
    const timespec times[2] = {{std::mktime(&read), 0}, {std::mktime(&written), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, pattern("Plain.txt").c_str(), times, 0), 0);
    const Array listing = ui::EXTENDEDDIRECTORY(pattern("plain.txt"));
    const Array& r = row(listing, "Plain.txt");
    EXPECT_EQ(r[ui::DirRow::WriteDate - 1].asDate(), Date::fromYmd(2026, 3, 20));
    EXPECT_EQ(r[ui::DirRow::WriteTime - 1].asString(), "10:11:12");
    EXPECT_EQ(r[ui::DirRow::AccessDate - 1].asDate(), Date::fromYmd(2025, 1, 2));
    EXPECT_EQ(r[ui::DirRow::AccessTime - 1].asString(), "03:04:05");
    // A creation time is reported only when the file system keeps one.
    const Value& created = r[ui::DirRow::CreationTime - 1];
    EXPECT_TRUE(created.asString().empty() || created.asString().size() == 8);
    // Date and time go together: both empty or both present.
    EXPECT_EQ(created.asString().empty(), r[ui::DirRow::CreationDate - 1].asDate() == Date());
}

TEST_F(Listing, FourGibibyteFileReportsItsWholeSize) {
    const fs::path big = dir / "big.bin";
    std::ofstream(big).close();
    // The size is 2 to the power of 32, whose low 32 bits are all zero, so a size cut to 32 bits
    // would read as 0.
    fs::resize_file(big, 4294967296ull);
    const Array listing = ui::EXTENDEDDIRECTORY(pattern("big.bin"));
    const Array& r = row(listing, "big.bin");
    EXPECT_EQ(r[ui::DirRow::Size - 1].asNumber(), 4294967296.0);
}

TEST(AttributeLetters, WrittenInTheirFixedOrder) {
    // 0x21 is 0x20 plus 0x01. A comes before R although R has the lower bit, so letters do not
    // follow bit order.
    EXPECT_EQ(ui::DWATTRIBUTE2STRING(0x21), "AR");
    EXPECT_EQ(ui::DWATTRIBUTE2STRING(0xD37), "COTADSHR");
    EXPECT_EQ(ui::DWATTRIBUTE2STRING(0), "");
    EXPECT_TRUE(ui::FILEATTRIBUTEOK(0, ui::FileBits::ReadOnly | ui::FileBits::Archive));
    EXPECT_FALSE(
        ui::FILEATTRIBUTEOK(ui::FileBits::Folder, ui::FileBits::Folder | ui::FileBits::Hidden));
    // Lower-case d counts as D, and the letters x and q add no bits.
    EXPECT_EQ(ui::wantedBits(Value("xdq")), ui::FileBits::Folder);
}

}  // namespace
