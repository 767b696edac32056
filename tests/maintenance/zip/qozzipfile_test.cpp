/*
 * Exercises QOZZIPFILE on real archives in a temporary folder and has zipinfo, unzip and Python's
 * zipfile confirm the results. Naming an archive, in the constructor or through FILENAME, reads
 * its directory at once; an operation then takes its options and the patterns in FILESARG, and
 * leaves its outcome in SUCCESS, FILESOPERATED, ERRCODE and MESSAGE. Probe opens the inner steps
 * and records the object's own events, RecordingOwner records what the owner is told, and the
 * scripted interface answers questions and counts wait pointers. Later tests split an archive into
 * numbered part files and join them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "core/globals.h"
#include "maintenance/zip/qozzipfile.h"
#include "maintenance/zip/zip_bytes.h"
#include "runtime/codepage.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::maintenance {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;

// An owner that records what it is told.
struct RecordingOwner : ZipOwner {
    int dirUpdates = 0;
    std::vector<std::string> messages;
    std::vector<ZipProgress> progress;
    const void* HANDLE() const override { return this; }
    // Like the other handlers here it returns std::nullopt: it takes note and gives no answer of
    // its own.
    std::optional<bool> ONQOZZIPDIRUPDATE() override {
        ++dirUpdates;
        return std::nullopt;
    }
    std::optional<bool> ONQOZZIPMESSAGE(int, const std::string& text) override {
        messages.push_back(text);
        return std::nullopt;
    }
    std::optional<bool> ONQOZZIPPROGRESS(ZipProgress kind, const std::string&,
                                         std::int64_t) override {
        progress.push_back(kind);
        return std::nullopt;
    }
};

// The archive object with its handlers recording and its inner steps open.
class Probe : public QOZZIPFILE {
public:
    using QOZZIPFILE::CHECKIFLASTDISK_;
    using QOZZIPFILE::driveRootOf;
    using QOZZIPFILE::EndRecord;
    using QOZZIPFILE::ISDISKPRESENT_;
    using QOZZIPFILE::ISRIGHTDISK_;
    using QOZZIPFILE::QOZZIPFILE;
    using QOZZIPFILE::READSPAN_;
    using QOZZIPFILE::RWCENTRALDIR_;
    using QOZZIPFILE::SHOWEXCEPTIONERROR_;
    // Dereferences reader_, so it may be called only after a step that has set it, such as
    // CHECKIFLASTDISK_ in the directory copy test.
    QOZFILEBIN& reader() { return *reader_; }

    void setDriveRoot(const std::string& root) { driveRoot_ = root; }
    // Sets the member alone. Unlike FILENAME it reads no directory, which lets a test call a
    // single inner step on a file of its choice.
    void setArchivePath(const std::string& path) { archivePath_ = path; }
    void setCurrentDisk(int disk) { currentDisk_ = disk; }
    const std::string& archivePath() const { return archivePath_; }
    const std::string& rawComment() const { return comment_; }

    std::vector<std::string> started;
    std::vector<std::pair<int, std::string>> messages;
    std::optional<bool> ONQOZZIPPROGRESS(ZipProgress kind, const std::string& text,
                                         std::int64_t) override {
        // Keeps only the announcements of a new entry, so started lists the entries in the order
        // they were worked on.
        if (kind == ZipProgress::NEW) started.push_back(text);
        return std::nullopt;
    }
    std::optional<bool> ONQOZZIPMESSAGE(int code, const std::string& text) override {
        messages.emplace_back(code, text);
        return std::nullopt;
    }
};

// Fails the calling test with the script's own output when Python ends with an error, so a failed
// assert inside a script is visible.
int python(const std::string& script, const std::vector<std::string>& args) {
    std::string output;
    const int status = test::runPython(script, args, output);
    EXPECT_EQ(status, 0) << output;
    return status;
}

std::vector<std::string> names(const QOZZIPFILE& zip) {
    std::vector<std::string> list;
    for (const QOZZIPDIRENTRY& entry : *zip.CONTENTS().CONTENTS()) list.push_back(entry.FILENAME());
    return list;
}

// The offset of the first central header of an archive's bytes.
std::size_t centralHeader(const std::string& bytes) { return bytes.find("PK\x01\x02"); }

class ZipFileTest : public ::testing::Test {
protected:
    ZipFileTest() {
        fs::create_directories(dir / "data" / "sub");
        // The files differ in purpose: a.txt is long and compresses well, b.dbf is tiny, and
        // sub/c.txt is reached only with recursion.
        test::writeFile(dir / "data" / "a.txt", std::string(5000, 'a'));
        test::writeFile(dir / "data" / "b.dbf", "bee");
        test::writeFile(dir / "data" / "sub" / "c.txt", "sea");
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // A new archive of the folder "data" with its folder names, through ADD.
    void packData(Probe& zip, const std::string& pattern = "data\\*.*") {
        // Patterns are resolved against this root, and DIRNAMES keeps the folder in the stored
        // name, giving "data\a.txt". Without recursion the default pattern takes a.txt and b.dbf.
        zip.setRootDir(dir.path().string());
        zip.ADDOPTIONS().DIRNAMES(true);
        zip.FILESARG().ADD(pattern);
        // True means that the operation ran, not that it succeeded: the refused split further down
        // also returns true here and then reports SUCCESS as false.
        ASSERT_TRUE(zip.ADD());
    }

    test::TempDir dir;
    ScriptedUserInterface ui;
    RecordingOwner owner;
};

TEST_F(ZipFileTest, ReadsTheDirectoriesOtherWritersMake) {
    std::string output;
    // env -C changes the folder for zip alone, so the names are stored relative to it and start
    // with "data/".
    ASSERT_EQ(test::runProgram({"/usr/bin/env", "-C", dir.path().string(), "/usr/bin/zip", "-r",
                                "-q", "info.zip", "data"},
                               output, {}),
              0)
        << output;
    Probe info(path("info.zip"), &owner);
    EXPECT_EQ(info.ERRCODE(), 0) << info.MESSAGE();
    // The entries in archive order, as an independent reader lists them.
    std::vector<std::string> listed;
    std::string line;
    // zipinfo prints "/" while the class answers names with "\", so the separator is exchanged
    // before comparing.
    for (char c : test::outputOf({"/usr/bin/zipinfo", "-1", path("info.zip")})) {
        if (c != '\n') {
            line += c == '/' ? '\\' : c;
            continue;
        }
        listed.push_back(line);
        line.clear();
    }
    // Two folder entries and three files: data/, data/a.txt, data/b.dbf, data/sub/ and
    // data/sub/c.txt.
    EXPECT_EQ(listed.size(), 5u);
    EXPECT_EQ(names(info), listed);
    EXPECT_EQ(info.HOSTVERSIONNO(), 3) << "made on Unix";

    python(R"(import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
z.comment = b"archive note"
i = zipfile.ZipInfo("docs/x.txt", (2025, 4, 17, 15, 30, 30))
i.comment = b"first"
z.writestr(i, "x" * 300, zipfile.ZIP_DEFLATED)
z.writestr(zipfile.ZipInfo("docs/y.txt", (2024, 2, 29, 8, 0, 0)), "yy", zipfile.ZIP_STORED)
z.close()
)",
           {path("py.zip")});
    Probe py(path("py.zip"), &owner);
    ASSERT_EQ(py.FILESCOUNT(), 2);
    const QOZZIPDIRENTRY first = py.CONTENTS().CONTENTS()->at(0);
    EXPECT_EQ(first.FILENAME(), "docs\\x.txt");
    EXPECT_EQ(first.FILECOMMENT(), "first");
    EXPECT_EQ(first.FILEDATE(), runtime::Date::fromYmd(2025, 4, 17));
    // Zip times count in steps of two seconds, so the even value 30 comes back unchanged.
    EXPECT_EQ(first.FILETIME(), "15:30:30");
    EXPECT_EQ(first.UNCOMPRESSEDSIZE(), 300);
    EXPECT_EQ(first.COMPRESSIONMETHOD(), 8);
    // The ratio is the share saved: 300 equal bytes must shrink to fewer than 30.
    EXPECT_GT(first.RATIO(), 90);
    EXPECT_EQ(py.CONTENTS().CONTENTS()->at(1).FILECOMMENT(), "")
        << "an entry without comment has none, whatever the one before";
    EXPECT_EQ(py.ZIPCOMMENT(), "archive note");

    Probe ours(path("ours.zip"), &owner);
    packData(ours);
    EXPECT_EQ(names(ours), (std::vector<std::string>{"data\\a.txt", "data\\b.dbf"}));
    std::string crc;
    ASSERT_EQ(test::runPython("import sys, zipfile\n"
                              "print(zipfile.ZipFile(sys.argv[1]).getinfo('data/a.txt').CRC)\n",
                              {path("ours.zip")}, crc),
              0);
    // The cast compares the 32 bits without a sign, as Python prints them.
    EXPECT_EQ(std::uint32_t(ours.CONTENTS().CONTENTS()->at(0).CRC32()), std::stoul(crc));
}

TEST_F(ZipFileTest, AMissingOrEmptyArchiveHasNoEntriesAndNoMessage) {
    Probe missing(path("none.zip"), &owner);
    EXPECT_EQ(missing.FILESCOUNT(), 0);
    EXPECT_EQ(missing.ERRCODE(), 0);
    test::writeFile(dir / "empty.zip", "");
    Probe empty(path("empty.zip"), &owner);
    EXPECT_EQ(empty.FILESCOUNT(), 0);
    // One update for each constructor call: the owner is told even when the directory turns out
    // empty or the file is missing.
    EXPECT_EQ(owner.dirUpdates, 2);
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(ZipFileTest, DataBeforeTheFirstHeaderWarnsAndReadsEveryEntry) {
    Probe made(path("made.zip"), &owner);
    packData(made);
    // Each stored offset is now 100 short of the real position. The class has to work out the
    // shift, and it only warns: the entries are read and the name is kept.
    test::writeFile(dir / "lead.zip", std::string(100, 'z') + test::readFile(dir / "made.zip"));
    Probe lead(path("lead.zip"), &owner);
    EXPECT_EQ(lead.FILESCOUNT(), 2);
    EXPECT_EQ(lead.ERRCODE(), 10203);
    EXPECT_EQ(lead.MESSAGE(), runtime::w1252("Precaución - Error en la estructura del zip!"));
    EXPECT_EQ(lead.FILENAME(), path("lead.zip"));
}

TEST_F(ZipFileTest, AHeaderEndingEarlyFailsTheReadAndForgetsTheFile) {
    // A lone end record of 22 bytes that claims one entry in its total count at offset 10. No
    // 46-byte central header can be read from such a file, so the read fails.
    std::string end(22, '\0');
    auto* p = reinterpret_cast<unsigned char*>(end.data());
    zipbytes::putDword(p, zipbytes::kEndOfCentral);
    zipbytes::putWord(p + 10, 1);
    test::writeFile(dir / "short.zip", end);
    Probe bad(path("short.zip"), &owner);
    // A failed read clears the name, so the object no longer refers to the file.
    EXPECT_EQ(bad.FILENAME(), "");
    EXPECT_EQ(bad.ERRCODE(), 1);
    EXPECT_EQ(bad.MESSAGE(), "Error leyendo cabecera central");
    EXPECT_EQ(owner.messages, std::vector<std::string>{"Error leyendo cabecera central"});
}

TEST_F(ZipFileTest, StoredNamesFollowTheCodePageOfTheirHost) {
    python(R"(import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
z.writestr("caf?.txt", "x")
z.close()
)",
           {path("oem.zip")});
    const std::string original = test::readFile(dir / "oem.zip");
    // Patches the central header: byte 5 is the host system, and the name starts at byte 46, so 46
    // + 3 hits the "?" of "caf?.txt". The local header keeps the "?", which does not matter
    // because only the directory is read.
    const auto withHost = [&](char host) {
        std::string bytes = original;
        const std::size_t at = centralHeader(bytes);
        bytes[at + 5] = host;
        bytes[at + 46 + 3] = '\x81';
        test::writeFile(dir / "oem.zip", bytes);
    };
    const std::string converted = "caf" + runtime::oem850ToW1252("\x81") + ".txt";
    const std::string raw = "caf\x81.txt";
    struct Case {
        char host;
        QOZZIPFILE::CodePage page;
        std::string expected;
    };
    // AUTO converts the name for host 0 and leaves it for host 11, OEM does the reverse, and NONE
    // leaves it as stored.
    const Case cases[] = {
        {0, QOZZIPFILE::CodePage::AUTO, converted}, {11, QOZZIPFILE::CodePage::AUTO, raw},
        {11, QOZZIPFILE::CodePage::OEM, converted}, {0, QOZZIPFILE::CodePage::OEM, raw},
        {0, QOZZIPFILE::CodePage::NONE, raw},
    };
    for (const Case& c : cases) {
        withHost(c.host);
        Probe zip("", &owner);
        // The code page has to be set before the name, because FILENAME reads the directory and
        // converts the names as it does so.
        zip.CODEPAGE(c.page);
        zip.FILENAME(path("oem.zip"));
        ASSERT_EQ(zip.FILESCOUNT(), 1);
        EXPECT_EQ(zip.CONTENTS().CONTENTS()->at(0).FILENAME(), c.expected) << int(c.host);
    }
}

TEST_F(ZipFileTest, AddFreshenUpdateMoveAndDeleteAsIndependentReadersSeeThem) {
    Probe zip(path("set.zip"), &owner);
    packData(zip);
    EXPECT_EQ(zip.FILESOPERATED(), 2u);
    // An operation uses up its patterns, so each of the following ones adds its own.
    EXPECT_TRUE(zip.FILESARG().ISEMPTY());
    EXPECT_EQ(zip.started, (std::vector<std::string>{"data\\a.txt", "data\\b.dbf"}));
    std::string output;
    EXPECT_EQ(test::runProgram({"/usr/bin/unzip", "-t", "-q", path("set.zip")}, output, {}), 0)
        << output;

    // Freshen replaces only what the archive holds and is older.
    test::writeFile(dir / "data" / "b.dbf", "newer bee");
    // A whole hour puts the file clearly after its entry, beyond the two-second steps in which zip
    // times are stored.
    fs::last_write_time(dir / "data" / "b.dbf",
                        fs::last_write_time(dir / "data" / "b.dbf") + std::chrono::hours(1));
    test::writeFile(dir / "data" / "d.txt", "dee");
    // Although the pattern matches d.txt, Freshen passes over it because the archive holds no such
    // entry; a.txt is not newer. That leaves one file, b.dbf.
    zip.ADDOPTIONS().FRESHEN(true);
    zip.FILESARG().ADD("data\\*.*");
    ASSERT_TRUE(zip.ADD());
    EXPECT_EQ(zip.FILESOPERATED(), 1u);
    EXPECT_EQ(zip.FILESCOUNT(), 2);
    EXPECT_EQ(test::outputOf({"/usr/bin/unzip", "-p", path("set.zip"), "data/b.dbf"}), "newer bee");

    // Update also takes files the archive lacks. Here that is d.txt, as a.txt and b.dbf are no
    // newer than their entries by now.
    zip.ADDOPTIONS().UPDATE(true);
    zip.FILESARG().ADD("data\\*.*");
    ASSERT_TRUE(zip.ADD());
    EXPECT_EQ(zip.FILESOPERATED(), 1u) << "only the new file";
    EXPECT_EQ(zip.FILESCOUNT(), 3);

    // Move: the file added leaves its folder; recursion takes subfolders.
    zip.ADDOPTIONS().MOVE(true);
    zip.ADDOPTIONS().RECURSEDIRS(true);
    // No data\c.txt exists; recursion finds the name in data\sub and stores it with that
    // subfolder.
    zip.FILESARG().ADD("data\\c.txt");
    ASSERT_TRUE(zip.ADD());
    EXPECT_EQ(zip.FILESOPERATED(), 1u);
    EXPECT_FALSE(fs::exists(dir / "data" / "sub" / "c.txt"));
    EXPECT_NE(test::outputOf({"/usr/bin/zipinfo", "-1", path("set.zip")}).find("data/sub/c.txt"),
              std::string::npos);

    zip.FILESARG().ADD("data\\a.txt");
    ASSERT_TRUE(zip.DELETE());
    EXPECT_EQ(zip.FILESOPERATED(), 1u);
    // Deleting rewrites the archive without the entry, and the remaining ones keep their order.
    EXPECT_EQ(test::outputOf({"/usr/bin/zipinfo", "-1", path("set.zip")}),
              "data/b.dbf\ndata/d.txt\ndata/sub/c.txt\n");
    EXPECT_EQ(names(zip),
              (std::vector<std::string>{"data\\b.dbf", "data\\d.txt", "data\\sub\\c.txt"}));
}

TEST_F(ZipFileTest, FolderEntriesMsDosNamesAndTheArchiveTime) {
    test::writeFile(dir / "data" / "largename.text", "long");
    // Two days back, so an archive carrying the time of its making could not pass the check below.
    const auto old = fs::last_write_time(dir / "data" / "b.dbf") - std::chrono::hours(48);
    for (const char* name : {"a.txt", "b.dbf", "largename.text"})
        fs::last_write_time(dir / "data" / name, old);
    Probe zip(path("dos.zip"), &owner);
    zip.ADDOPTIONS().SEPARATEDIRS(true);
    zip.ADDOPTIONS().FORCEDOS(true);
    zip.ADDOPTIONS().ZIPTIME(true);
    // The pattern takes a.txt and largename.text but not b.dbf. FORCEDOS makes capitals and cuts
    // to eight and three characters, so the latter becomes LARGENAM.TEX; SEPARATEDIRS adds the
    // entry "DATA/".
    packData(zip, "data\\*.t*");
    EXPECT_EQ(test::outputOf({"/usr/bin/zipinfo", "-1", path("dos.zip")}),
              "DATA/\nDATA/A.TXT\nDATA/LARGENAM.TEX\n");
    const auto stamp = fs::last_write_time(dir / "dos.zip");
    // Three seconds of tolerance cover the two-second steps of the stored time.
    EXPECT_LT(std::chrono::abs(stamp - old), std::chrono::seconds(3))
        << "the archive takes the time of its newest entry";
}

TEST_F(ZipFileTest, ExtractTestAndTheirOptions) {
    Probe zip(path("set.zip"), &owner);
    packData(zip);
    fs::create_directories(dir / "out");
    test::writeFile(dir / "out" / "a.txt", "keep me");
    zip.EXTRACTDIR(path("out"));
    zip.FILESARG().ADD("*.*");
    ASSERT_TRUE(zip.EXTRACT());
    EXPECT_EQ(zip.FILESOPERATED(), 1u) << "without OVERWRITE an existing file stays";
    EXPECT_EQ(test::readFile(dir / "out" / "a.txt"), "keep me");
    EXPECT_EQ(test::readFile(dir / "out" / "b.dbf"), "bee") << "flat without DIRNAMES";

    zip.EXTRACTOPTIONS().OVERWRITE(true);
    zip.EXTRACTOPTIONS().DIRNAMES(true);
    zip.FILESARG().ADD("data\\a.txt");
    ASSERT_TRUE(zip.EXTRACT());
    EXPECT_EQ(test::readFile(dir / "out" / "data" / "a.txt"), std::string(5000, 'a'));

    (zip.EXTRACTOPTIONS().TEST)(true);
    // The parentheses round TEST in the call above keep GoogleTest's macro of that name from being
    // expanded there. A test counts each entry that passes as operated.
    zip.FILESARG().ADD("*.*");
    ASSERT_TRUE(zip.EXTRACT());
    EXPECT_EQ(zip.FILESOPERATED(), 2u);

    // Damaged data: the test finds it and an extraction writes nothing.
    std::string at;
    // Finds where the data of a.txt begins: the 30 fixed bytes of the local header, plus the name
    // and extra lengths read at offset 26. They are read from the local header because its extra
    // field may differ from the directory's.
    ASSERT_EQ(test::runPython("import sys, zipfile, struct\n"
                              "i = zipfile.ZipFile(sys.argv[1]).getinfo('data/a.txt')\n"
                              "f = open(sys.argv[1], 'rb'); f.seek(i.header_offset + 26)\n"
                              "n, e = struct.unpack('<HH', f.read(4))\n"
                              "print(i.header_offset + 30 + n + e)\n",
                              {path("set.zip")}, at),
              0);
    test::patchFile(dir / "set.zip", std::stoul(at), std::string(4, '\x55'));
    Probe damaged(path("set.zip"), &owner);
    (damaged.EXTRACTOPTIONS().TEST)(true);
    damaged.FILESARG().ADD("*.*");
    // EXTRACT still returns true; the damage shows in the count, where only b.dbf passes, and in
    // the message.
    ASSERT_TRUE(damaged.EXTRACT());
    EXPECT_EQ(damaged.FILESOPERATED(), 1u);
    ASSERT_FALSE(damaged.messages.empty());
    EXPECT_EQ(damaged.messages.back().first, 11021);
    fs::remove_all(dir / "out");
    fs::create_directories(dir / "out");
    Probe again(path("set.zip"), &owner);
    again.EXTRACTDIR(path("out"));
    again.EXTRACTOPTIONS().DIRNAMES(true);
    again.FILESARG().ADD("*.*");
    // Extraction is stricter than the test: not even the sound b.dbf is written, so the count is 0
    // and the folder stays empty.
    ASSERT_TRUE(again.EXTRACT());
    EXPECT_EQ(again.FILESOPERATED(), 0u);
    EXPECT_TRUE(fs::is_empty(dir / "out")) << "nothing of a damaged archive is written";
}

TEST_F(ZipFileTest, RefusalsAndMessagesOfTheOperations) {
    Probe zip(path("set.zip"), &owner);
    // No pattern has been added, so ADD and DELETE each refuse with a code of their own, while
    // EXTRACT leaves the code of the refusal before it.
    EXPECT_FALSE(zip.ADD());
    EXPECT_EQ(zip.ERRCODE(), 10301);
    EXPECT_FALSE(zip.DELETE());
    EXPECT_EQ(zip.ERRCODE(), 10401);
    EXPECT_FALSE(zip.EXTRACT());
    EXPECT_EQ(zip.ERRCODE(), 10401) << "EXTRACT with nothing to do says nothing";
    EXPECT_TRUE(ui.texts(What::Message).empty()) << "unattended by default";

    // Attended, a refusal is also shown in a message box, which the first three refusals were not.
    zip.UNATTENDED(false);
    zip.ADDOPTIONS().DISKSPAN(true);
    zip.ADDOPTIONS().FRESHEN(true);
    zip.FILESARG().ADD("x");
    EXPECT_FALSE(zip.ADD());
    EXPECT_EQ(zip.ERRCODE(), 10303);
    EXPECT_EQ(
        ui.texts(What::Message),
        std::vector<std::string>{
            "Agregar/Refrescar o Agregar/Actualizar no es posible en un archivo particionado"});
    // The extension counts as an executable's in capitals too, and such an archive cannot be
    // combined with this spanning option.
    Probe exe(path("setup.EXE"), &owner);
    exe.ADDOPTIONS().DISKSPANERASE(true);
    exe.FILESARG().ADD("x");
    EXPECT_FALSE(exe.ADD());
    EXPECT_EQ(exe.ERRCODE(), 11041);

    Probe orphan(path("set.zip"));
    orphan.FILESARG().ADD("data\\*.*");
    EXPECT_FALSE(orphan.ADD()) << "no owner";

    test::writeFile(dir / "zero.zip", "");
    Probe zero(path("zero.zip"), &owner);
    packData(zero);
    EXPECT_EQ(zero.FILESCOUNT(), 2) << "an empty file is replaced by the archive";

    // The level is clamped to 0 through 9, and the call answers the level in force: 12 gives 9 and
    // -3 gives 0.
    EXPECT_EQ(zip.COMPRESSIONLEVEL(12), 9);
    EXPECT_EQ(zip.COMPRESSIONLEVEL(-3), 0);
    zip.FILESARG().ADD("data\\*.*");
    // Both options have to be off again, or ADD would be refused once more as above.
    zip.ADDOPTIONS().DISKSPAN(false);
    zip.ADDOPTIONS().FRESHEN(false);
    zip.setRootDir(dir.path().string());
    ASSERT_TRUE(zip.ADD());
    EXPECT_TRUE(zip.SUCCESS());
    EXPECT_EQ(zip.ERRCODE(), 10303) << "a later success leaves the last message";
}

TEST_F(ZipFileTest, APasswordEncryptsAndIsNeverShown) {
    const std::string secret = "s3creta-clave";
    Probe zip(path("locked.zip"), &owner);
    zip.PASSWORD(secret);
    // Verbose messages are turned on so that the search at the end covers them as well.
    zip.VERBOSE(true);
    packData(zip);
    ASSERT_EQ(zip.FILESCOUNT(), 2);
    EXPECT_TRUE(zip.CONTENTS().CONTENTS()->at(0).CRYPTED());
    std::string flags;
    // Bit 0 of an entry's flags marks encryption, and the script requires it on every entry.
    ASSERT_EQ(test::runPython("import sys, zipfile\n"
                              "print(all(i.flag_bits & 1 for i in "
                              "zipfile.ZipFile(sys.argv[1]).infolist()))\n",
                              {path("locked.zip")}, flags),
              0);
    EXPECT_EQ(flags, "True\n");
    EXPECT_EQ(test::readFile(dir / "locked.zip").find(secret), std::string::npos);

    fs::create_directories(dir / "out");
    Probe reader(path("locked.zip"), &owner);
    reader.EXTRACTDIR(path("out"));
    reader.FILESARG().ADD("*.*");
    // Without the password the call still returns true, but no file is operated on and the last
    // message has code 10151.
    ASSERT_TRUE(reader.EXTRACT());
    EXPECT_EQ(reader.FILESOPERATED(), 0u);
    ASSERT_FALSE(reader.messages.empty());
    EXPECT_EQ(reader.messages.back().first, 10151);
    reader.PASSWORD(secret);
    reader.FILESARG().ADD("*.*");
    ASSERT_TRUE(reader.EXTRACT());
    EXPECT_EQ(reader.FILESOPERATED(), 2u);
    EXPECT_EQ(test::readFile(dir / "out" / "b.dbf"), "bee");

    // Looks through all three recorders: both objects' own messages and those sent to the shared
    // owner.
    for (const auto& [code, text] : zip.messages) EXPECT_EQ(text.find(secret), std::string::npos);
    for (const auto& [code, text] : reader.messages)
        EXPECT_EQ(text.find(secret), std::string::npos);
    for (const std::string& text : owner.messages) EXPECT_EQ(text.find(secret), std::string::npos);
}

TEST_F(ZipFileTest, DriveRootsAndDrivesOfThisSystem) {
    struct Root {
        const char* path;
        const char* root;
    };
    // For a network path the root is server and share, for a drive its letter, and for a bare name
    // "\". The answer ends in a backslash even where the path did not.
    for (const Root r :
         {Root{"\\\\server\\share\\dir\\a.zip", "\\\\server\\share\\"},
          Root{"\\\\server\\share", "\\\\server\\share\\"}, Root{"\\\\server", "\\\\server\\"},
          Root{"C:\\dir\\a.zip", "C:\\"}, Root{"a.zip", "\\"}})
        EXPECT_EQ(Probe::driveRootOf(r.path), r.root) << r.path;
    Probe zip("", &owner);
    // Turns the outcome into a number: the error's id, or 0 when nothing is raised.
    const auto raised = [&](const std::string& root) {
        zip.setDriveRoot(root);
        try {
            zip.ISDISKPRESENT_();
        } catch (const QOZZIPFILEERROR& error) {
            return error.NRESIDENT();
        }
        return 0;
    };
    // "[" is the character right after "Z", so it is no drive letter at all; "c" is a valid letter
    // without a drive behind it, and "\" names no drive to look for.
    EXPECT_EQ(raised("[:\\"), 11003);
    EXPECT_EQ(raised("c:\\"), 11004) << "no drive letters here";
    EXPECT_EQ(raised("\\"), 0);
    EXPECT_EQ(QOZZIPFILE::FILEEXT("D:\\copias\\datos.zip"), ".zip");
    // A dot in a folder name starts no extension, and in "datos.v1.zip" only the last one is cut
    // off.
    EXPECT_EQ(QOZZIPFILE::FILEEXT("D:\\co.pias\\datos"), "");
    EXPECT_EQ(QOZZIPFILE::FILEFOLDER("D:\\copias\\datos.zip"), "D:\\copias\\");
    EXPECT_EQ(QOZZIPFILE::FILEBASENAME("D:\\copias\\datos.v1.zip"), "datos.v1");
    zip.setArchivePath("/bk/datos001.zip");
    zip.setCurrentDisk(2);
    // Asking for part 3 also moves the archive path on: the three digits before the extension
    // change from 001 to 003.
    EXPECT_TRUE(zip.ISRIGHTDISK_(3));
    EXPECT_EQ(zip.archivePath(), "/bk/datos003.zip");
}

TEST_F(ZipFileTest, TheEndRecordSearchFindsCommentsAndTellsGarbage) {
    python(R"(import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
z.comment = b"nota"
z.writestr("a.txt", "a")
z.close()
)",
           {path("c.zip")});
    const std::string bytes = test::readFile(dir / "c.zip");
    Probe zip("", &owner);
    Probe::EndRecord end{};
    zip.setArchivePath(path("c.zip"));
    EXPECT_TRUE(zip.CHECKIFLASTDISK_(end, true));
    EXPECT_EQ(zip.rawComment(), "nota");

    // Fills the file up to the next multiple of 512; a file of 113 bytes, for instance, gets 399
    // zeros.
    std::string padded = bytes + std::string(512 - bytes.size() % 512, '\0');
    test::writeFile(dir / "c.zip", padded);
    EXPECT_TRUE(zip.CHECKIFLASTDISK_(end, true));
    EXPECT_EQ(zip.ERRCODE(), 0) << "zeros up to a multiple of 512 are no garbage";
    // Four bytes that are not zeros still let the end record be found, but they leave the warning
    // 10204.
    test::writeFile(dir / "c.zip", bytes + "junk");
    EXPECT_TRUE(zip.CHECKIFLASTDISK_(end, true));
    EXPECT_EQ(zip.ERRCODE(), 10204);

    test::writeFile(dir / "tiny.zip", "PK");
    zip.setArchivePath(path("tiny.zip"));
    // Two bytes cannot hold the 22 of an end record. The second argument decides how this is told:
    // false gives a plain false, true raises an error.
    EXPECT_FALSE(zip.CHECKIFLASTDISK_(end, false));
    EXPECT_THROW(zip.CHECKIFLASTDISK_(end, true), std::exception);
    test::writeFile(dir / "plain.bin", std::string(100, 'q'));
    zip.setArchivePath(path("plain.bin"));
    try {
        zip.CHECKIFLASTDISK_(end, true);
        // Without this line the test would pass silently if no error were raised.
        ADD_FAILURE() << "no end record";
    } catch (const QOZZIPFILEERROR& error) {
        EXPECT_EQ(error.NRESIDENT(), 11036);
    }
}

TEST_F(ZipFileTest, AnErrorNamesTheRoutineThatRaisedIt) {
    Probe zip("", &owner);
    test::writeFile(dir / "plain.bin", std::string(100, 'q'));
    Probe::EndRecord end{};
    // Runs one step and returns the routine name carried by its error, or a fixed text when none
    // is raised, so the comparison fails readably.
    const auto operation = [&](const std::function<void()>& run) {
        try {
            run();
        } catch (const QOZZIPFILEERROR& error) {
            return error.OPERATION();
        }
        return std::string("nothing raised");
    };
    EXPECT_EQ(operation([&] {
                  zip.setDriveRoot("[:\\");
                  zip.ISDISKPRESENT_();
              }),
              "QOZZIPFILE:__ISDISKPRESENT");
    EXPECT_EQ(operation([&] {
                  zip.setArchivePath(path("plain.bin"));
                  zip.CHECKIFLASTDISK_(end, true);
              }),
              "QOZZIPFILE:__CHECKIFLASTDISK");
}

TEST_F(ZipFileTest, TheErrorBoxMakesTheLineBreaksOfAnUnformattedText) {
    Probe zip("", &owner);
    zip.UNATTENDED(false);
    zip.SHOWEXCEPTIONERROR_(QOZZIPFILEERROR(&zip, 11037, true));
    const std::vector<std::string> shown = ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], runtime::w1252("Este es el primero de un juego de discos,\r\npor favor "
                                       "inserte el último disco de este juego"));
    // The stored message stays equal to the error's own description; the line breaks are made for
    // the box.
    EXPECT_EQ(zip.MESSAGE(), QOZZIPFILEERROR(&zip, 11037, true).DESCRIPTION());
}

TEST_F(ZipFileTest, ACommentReachingPastTheEndStillFindsTheDirectory) {
    // An archive whose comment was cut short: the end record's length
    // promises more bytes than the file holds.
    const auto cutArchive = [&](const std::string& name, std::size_t cut) {
        // A comment of 600 bytes is longer than one 512-byte block, so a cut to a whole block
        // still falls inside it.
        python(R"(import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
z.comment = b"c" * 600
z.writestr("a.txt", "a")
z.writestr("b.txt", "b")
z.close()
)",
               {path(name)});
        const std::string bytes = test::readFile(dir / name);
        test::writeFile(dir / name, bytes.substr(0, bytes.size() - cut));
        return bytes.size() - cut;
    };
    struct Case {
        const char* name;
        bool toBlock;  // cut to a whole number of 512-byte blocks
        int code;
    };
    for (const Case c : {Case{"odd.zip", false, 10204}, Case{"block.zip", true, 0}}) {
        // The whole file has 796 bytes. Cutting 2 leaves 794, which is no multiple of 512; the
        // block case cuts 796 % 512 = 284 and leaves exactly 512.
        std::size_t cut = 2;
        if (c.toBlock) {
            // Written once uncut to measure its size; the call after the branch makes it afresh
            // and cuts it.
            cutArchive(c.name, 0);
            cut = fs::file_size(dir / c.name) % 512;
            ASSERT_GT(cut, 0u);
            ASSERT_LT(cut, 512u) << "the cut stays inside the comment";
        }
        const std::size_t left = cutArchive(c.name, cut);
        ASSERT_EQ(left % 512 == 0, c.toBlock);
        Probe zip(path(c.name), &owner);
        EXPECT_EQ(names(zip), (std::vector<std::string>{"a.txt", "b.txt"})) << c.name;
        EXPECT_EQ(zip.ERRCODE(), c.code) << c.name << ": " << zip.MESSAGE();
        // The part of the comment that is present is kept: 598 characters in the first case and
        // 316 in the second.
        EXPECT_EQ(zip.rawComment(), std::string(600 - cut, 'c')) << c.name;
    }
}

TEST_F(ZipFileTest, TooLittleFreeSpaceOnAVolumeAsksRetryOrCancel) {
    fs::create_directories(dir / "copias");
    Probe zip(path("copias/poco.zip"), &owner);
    zip.UNATTENDED(false);
    zip.TEMPDIR(dir.path().string());
    zip.ADDOPTIONS().DISKSPAN(true);
    // The volume limit of 500 lies below the required minimum of 1000, so the volume is judged too
    // small however much room the disk has.
    zip.MAXVOLUMESIZE(500);
    zip.MINFREEVOLUMESIZE(1000);
    // Yes stands for Retry and No for Cancel, which gives two questions before the operation
    // stops.
    ui.answerYes().answerNo();
    zip.setRootDir(dir.path().string());
    zip.FILESARG().ADD("data\\*.*");
    zip.ADD();
    // The return value of ADD is ignored above; SUCCESS and the count tell that nothing was
    // written.
    EXPECT_FALSE(zip.SUCCESS());
    EXPECT_EQ(zip.FILESOPERATED(), 0u);
    const auto& events = ui.events();
    std::vector<ScriptedUserInterface::Event> asked;
    for (const auto& e : events)
        if (e.what == What::AskRetryCancel) asked.push_back(e);
    ASSERT_EQ(asked.size(), 2u) << "Retry asks again, Cancel stops";
    EXPECT_EQ(asked[0].text, "Este disco no tiene suficiente espacio libre disponible");
    EXPECT_EQ(asked[0].icon, platform::UserInterface::Icon::Question);
    EXPECT_TRUE(ui.texts(What::Ask).empty());
    EXPECT_TRUE(ui.texts(What::Message).empty()) << "a cancel stops silently";
    EXPECT_FALSE(fs::exists(dir / "copias" / "poco001.zip"));
}

TEST_F(ZipFileTest, TheWaitPointerShowsWhileTheDirectoryIsReadAndGivesItBack) {
    Probe made(path("made.zip"), &owner);
    packData(made);
    // Taken after the first archive was made, since that work shows the wait pointer as well.
    const int before = ui.busyShown();
    Probe sound(path("made.zip"), &owner);
    EXPECT_EQ(ui.busyShown(), before + 1);
    // A depth of 0 means that each showing was matched by a release.
    EXPECT_EQ(ui.busyDepth(), 0);

    // A failed read shows its error under the wait pointer, then gives it back.
    std::string end(22, '\0');
    auto* p = reinterpret_cast<unsigned char*>(end.data());
    zipbytes::putDword(p, zipbytes::kEndOfCentral);
    zipbytes::putWord(p + 10, 1);
    test::writeFile(dir / "short.zip", end);
    // Opened on a sound archive first, so that it can be switched to attended before the damaged
    // file is read.
    Probe bad(path("made.zip"), &owner);
    bad.UNATTENDED(false);
    // The start value -1 tells a message box that never came from one shown at depth 0.
    int depthAtMessage = -1;
    ui.onMessage([&](const std::string&) { depthAtMessage = ui.busyDepth(); });
    bad.FILENAME(path("short.zip"));
    // The callback refers to a local variable while ui belongs to the fixture and lives longer, so
    // it is taken off again.
    ui.onMessage({});
    EXPECT_EQ(bad.FILENAME(), "");
    EXPECT_EQ(depthAtMessage, 1);
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(ZipFileTest, TheWaitPointerShowsDuringTheSplitAndTheJoin) {
    // An owner that notes whether the wait pointer is up when a split or a
    // join announces its files.
    struct PointerOwner : RecordingOwner {
        ScriptedUserInterface* ui = nullptr;
        std::vector<int> depths;
        std::optional<bool> ONQOZZIPPROGRESS(ZipProgress kind, const std::string& text,
                                             std::int64_t n) override {
            if (kind == ZipProgress::TOTALFILES) depths.push_back(ui->busyDepth());
            // Passes the event on, so the recording of the base owner goes on working.
            return RecordingOwner::ONQOZZIPPROGRESS(kind, text, n);
        }
    } pointer;
    pointer.ui = &ui;
    std::string big;
    // The letters step by 7919 % 26 = 15, giving A, P, E and so on, and repeat after 26.
    for (int i = 0; i < 20000; ++i) big += char('A' + (i * 7919) % 26);
    test::writeFile(dir / "data" / "a.txt", big);
    fs::create_directories(dir / "copias");
    Probe zip(path("copias/datos.zip"), &pointer);
    zip.TEMPDIR(dir.path().string());
    zip.ADDOPTIONS().DISKSPAN(true);
    zip.MAXVOLUMESIZE(15000);
    zip.MINFREEVOLUMESIZE(1000);
    // Stored uncompressed on purpose: the repeating letters would otherwise shrink to fit one
    // volume, and there would be no datos002.zip to join from.
    zip.COMPRESSIONLEVEL(0);
    packData(zip);
    ASSERT_TRUE(zip.SUCCESS()) << zip.MESSAGE();
    std::string joined = path("joined.zip");
    ASSERT_EQ(zip.READSPAN_(path("copias/datos002.zip"), joined), 0) << zip.MESSAGE();
    EXPECT_EQ(pointer.depths, (std::vector<int>{1, 1})) << "the split, then the join";
    EXPECT_EQ(ui.busyDepth(), 0);
}

// Points the system's temporary folder (TMPDIR) and the data root's tmp
// folder at two folders of the test, and gives both back afterwards.
class TempFolders {
public:
    TempFolders(const fs::path& system, const fs::path& dataRoot)
        : savedTmp_(core::CARPETATMP),
          hadTmpDir_(std::getenv("TMPDIR") != nullptr),
          savedTmpDir_(hadTmpDir_ ? std::getenv("TMPDIR") : "") {
        // Both old values were copied in the initializers before anything is changed; the pointer
        // from getenv could not be relied on after setenv.
        fs::create_directories(system);
        fs::create_directories(dataRoot);
        setenv("TMPDIR", system.c_str(), 1);
        core::CARPETATMP = dataRoot.string() + "/";
    }
    ~TempFolders() {
        core::CARPETATMP = savedTmp_;
        // A variable that was not set is removed again, because an empty TMPDIR is not the same as
        // none.
        if (hadTmpDir_)
            setenv("TMPDIR", savedTmpDir_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // Copying is ruled out because two objects would each restore the folders, the second at a
    // time nobody expects.
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

private:
    std::string savedTmp_;
    // Has to stay declared before savedTmpDir_, whose initializer reads it; members are
    // initialized in the order of declaration.
    bool hadTmpDir_;
    std::string savedTmpDir_;
};

TEST_F(ZipFileTest, WithoutATempDirTheSystemsTemporaryFolderIsUsed) {
    const fs::path system = dir / "systemtmp";
    const fs::path dataRoot = dir / "roottmp";
    const TempFolders folders(system, dataRoot);

    std::string first, second;
    ASSERT_TRUE(QOZZIPFILE::TEMPFILENAME(first, "zip", ""));
    ASSERT_TRUE(QOZZIPFILE::TEMPFILENAME(second, "zip", ""));
    EXPECT_EQ(fs::path(first).parent_path(), system) << first;
    EXPECT_NE(first, second) << "every name is a new one";
    // Both are removed so that the emptiness check at the end speaks for the split and the join
    // alone.
    fs::remove(first);
    fs::remove(second);

    // A split's temporary archive and a join's joined archive go there and
    // are gone afterwards.
    std::string big;
    for (int i = 0; i < 20000; ++i) big += char('A' + (i * 7919) % 26);
    test::writeFile(dir / "data" / "a.txt", big);
    fs::create_directories(dir / "copias");
    Probe zip(path("copias/datos.zip"), &owner);
    // The place of the temporary archive is known only from a verbose message, whose prefix
    // "Temporary ZipFile: " is the 19 characters cut off below.
    zip.VERBOSE(true);
    zip.ADDOPTIONS().DISKSPAN(true);
    zip.MAXVOLUMESIZE(15000);
    zip.MINFREEVOLUMESIZE(1000);
    zip.COMPRESSIONLEVEL(0);
    packData(zip);
    ASSERT_TRUE(zip.SUCCESS()) << zip.MESSAGE();
    const auto told =
        std::find_if(owner.messages.begin(), owner.messages.end(),
                     [](const std::string& m) { return m.starts_with("Temporary ZipFile: "); });
    ASSERT_NE(told, owner.messages.end());
    EXPECT_EQ(fs::path(told->substr(19)).parent_path(), system) << *told;

    fs::create_directories(dir / "out");
    // Opening the last part and extracting makes the class join the volumes first. No TEMPDIR is
    // set here either, so the joined file also goes to the system's folder.
    Probe extract(path("copias/datos002.zip"), &owner);
    extract.EXTRACTDIR(path("out"));
    extract.EXTRACTOPTIONS().DIRNAMES(true);
    extract.FILESARG().ADD("*.*");
    ASSERT_TRUE(extract.EXTRACT()) << extract.MESSAGE();
    EXPECT_EQ(test::readFile(dir / "out" / "data" / "a.txt"), big);
    EXPECT_TRUE(fs::is_empty(system));
    EXPECT_TRUE(fs::is_empty(dataRoot)) << "the data root's tmp folder is not used";
}

TEST_F(ZipFileTest, TheCentralDirectoryIsCopiedWithShiftedOffsets) {
    Probe zip(path("set.zip"), &owner);
    packData(zip);
    Probe::EndRecord end{};
    zip.setArchivePath(path("set.zip"));
    ASSERT_TRUE(zip.CHECKIFLASTDISK_(end, true));
    // Offset 16 of the end record holds the position where the central directory starts, and the
    // reader has to stand there before the copy begins.
    const std::uint32_t start = zipbytes::dword(&end[16]);
    ASSERT_EQ(zip.reader().SEEK(start, 0), std::int64_t(start));
    // The entries' bytes, then the directory moved 100 bytes on.
    const std::string bytes = test::readFile(dir / "set.zip");
    test::writeFile(dir / "moved.zip", std::string(100, '\0') + bytes.substr(0, start));
    QOZFILEBIN out(path("moved.zip"));
    ASSERT_NE(out.OPEN(QOZFILEBIN::kReadWrite), -1);
    // The directory is written at the current position, so the file has to be at its end, behind
    // the 100 zeros and the entries.
    out.GOBOTTOM();
    EXPECT_EQ(zip.RWCENTRALDIR_(out, end, 100), 0);
    out.CLOSE();
    python(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert [i.header_offset for i in z.infolist()][0] == 100\n"
        "assert z.testzip() is None\n",
        {path("moved.zip")});
}

TEST_F(ZipFileTest, ASpannedArchiveIsWrittenAsPartFilesAndReadBack) {
    std::string big;
    // 40000 bytes stored without compression need three volumes of at most 15000.
    for (int i = 0; i < 40000; ++i) big += char('A' + (i * 7919) % 26);
    test::writeFile(dir / "data" / "a.txt", big);
    fs::create_directories(dir / "copias");
    Probe zip(path("copias/datos.zip"), &owner);
    zip.TEMPDIR(dir.path().string());
    zip.ADDOPTIONS().DISKSPAN(true);
    zip.MAXVOLUMESIZE(15000);
    zip.MINFREEVOLUMESIZE(1000);
    zip.COMPRESSIONLEVEL(0);
    packData(zip);
    ASSERT_TRUE(zip.SUCCESS()) << zip.MESSAGE();
    EXPECT_FALSE(fs::exists(dir / "copias" / "datos.zip")) << "the named file is not written";
    std::vector<std::string> parts;
    for (int n = 1; fs::exists(dir / "copias" / ("datos00" + std::to_string(n) + ".zip")); ++n)
        parts.push_back(path("copias/datos00" + std::to_string(n) + ".zip"));
    ASSERT_EQ(parts.size(), 3u);
    // The first part opens with the four-byte split marker, directly followed by the first local
    // header.
    EXPECT_TRUE(test::readFile(parts[0]).starts_with("PK\x07\x08PK\x03\x04"));
    for (const std::string& part : parts) EXPECT_LE(fs::file_size(part), 15000u);

    // Read through the last part: the directory comes from the volumes.
    Probe set(parts.back(), &owner);
    EXPECT_EQ(set.ERRCODE(), 0) << set.MESSAGE();
    EXPECT_EQ(names(set), (std::vector<std::string>{"data\\a.txt", "data\\b.dbf"}));

    // The join gives back one plain archive that an independent reader takes.
    std::string joined = path("joined.zip");
    ASSERT_EQ(set.READSPAN_(parts.back(), joined), 0) << set.MESSAGE();
    python(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "assert z.read('data/a.txt') == open(sys.argv[2], 'rb').read()\n",
        {joined, path("data/a.txt")});

    fs::create_directories(dir / "out");
    Probe extract(parts.back(), &owner);
    extract.TEMPDIR(dir.path().string());
    extract.EXTRACTDIR(path("out"));
    extract.EXTRACTOPTIONS().DIRNAMES(true);
    extract.FILESARG().ADD("*.*");
    ASSERT_TRUE(extract.EXTRACT());
    EXPECT_EQ(extract.FILESOPERATED(), 2u);
    EXPECT_EQ(test::readFile(dir / "out" / "data" / "a.txt"), big);

    Probe first(parts.front(), &owner);
    EXPECT_EQ(first.FILENAME(), "") << "the first part alone holds no directory";
    EXPECT_EQ(first.MESSAGE(), runtime::w1252("Este es el primer archivo en un juego de discos,\\n"
                                              "por favor elija el último de este juego"));

    // A directory that runs short on the last volume goes on with the
    // first volume, whose marker is no central header.
    std::string last = test::readFile(parts.back());
    // The archive has no comment, so the end record is exactly the last 22 bytes; the signature
    // check confirms it.
    auto* record = reinterpret_cast<unsigned char*>(last.data() + last.size() - 22);
    ASSERT_EQ(zipbytes::dword(record), zipbytes::kEndOfCentral);
    ASSERT_EQ(zipbytes::word(record + 6), zipbytes::word(record + 4))
        << "the directory starts on the last volume";
    // Claims one entry more than the directory holds, so the reader runs off the last volume and
    // goes on at the first. There it meets the split marker instead of a central header and
    // answers -7.
    zipbytes::putWord(record + 10, zipbytes::word(record + 10) + 1);
    // The sound bytes are kept before the file is overwritten and written back afterwards, so the
    // remaining steps start from an intact set.
    const std::string sound = test::readFile(parts.back());
    test::writeFile(parts.back(), last);
    Probe shortSet("", &owner);
    std::string rejoined = path("rejoined.zip");
    EXPECT_EQ(shortSet.READSPAN_(parts.back(), rejoined), -7);
    EXPECT_EQ(shortSet.MESSAGE(),
              runtime::w1252("Una signatura de la cabecera central es errónea"));
    test::writeFile(parts.back(), sound);

    // Unattended, the parts of an earlier split are not overwritten.
    Probe again(path("copias/datos.zip"), &owner);
    again.TEMPDIR(dir.path().string());
    again.ADDOPTIONS().DISKSPAN(true);
    again.MAXVOLUMESIZE(15000);
    again.MINFREEVOLUMESIZE(1000);
    packData(again);
    EXPECT_FALSE(again.SUCCESS());
    EXPECT_EQ(again.MESSAGE(),
              runtime::w1252("Partición en varios discos sin atención, no implementada"));

    // Attended, each existing part is asked about and replaced on Yes.
    Probe asked(path("copias/datos.zip"), &owner);
    asked.UNATTENDED(false);
    asked.TEMPDIR(dir.path().string());
    asked.ADDOPTIONS().DISKSPAN(true);
    asked.MAXVOLUMESIZE(15000);
    asked.MINFREEVOLUMESIZE(1000);
    // Level 0 makes the new split produce three parts again, so that each existing file is met and
    // the three queued answers match three questions.
    asked.COMPRESSIONLEVEL(0);
    ui.answer(platform::UserInterface::Answer::Yes)
        .answer(platform::UserInterface::Answer::Yes)
        .answer(platform::UserInterface::Answer::Yes);
    packData(asked);
    EXPECT_TRUE(asked.SUCCESS()) << asked.MESSAGE();
    EXPECT_EQ(ui.texts(What::AskYesNoCancel).size(), 3u);
}

}  // namespace
}  // namespace vyr::maintenance
