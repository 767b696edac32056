/*
 * Drives ZipArchive end to end on real files, each test working in a temporary directory of its
 * own. Entries are queued with add or remove and reach the disk with commit; most tests then open
 * the result again, or hand it to Python, so that the stored bytes are judged and not the object's
 * memory. Archives that ZipArchive would not write itself are built by Python scripts, some of
 * them patched byte by byte. After an extraction, refused() lists entries turned down for their
 * name or kind, and failed() those that were tried without success.
 */
#include "platform/zip_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "support/files.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

using vyr::test::readFile;
using vyr::test::writeFile;

namespace fs = std::filesystem;
using namespace vyr::platform;
using vyr::test::runPython;

namespace {

// Sets access and modification time alike, in whole seconds. It has to come after writeFile, since
// writing renews the modification time.
void setTime(const fs::path& p, std::time_t t) {
    struct utimbuf times {
        t, t
    };
    ::utime(p.c_str(), &times);
}

// The struct starts zeroed, so a file that can't be read gives 0, far from the times the tests
// expect, and the comparison fails.
std::time_t modified(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mtime;
}

// Keeps the order of entries(), so comparing the result also checks the order in the archive.
std::vector<std::string> names(const ZipArchive& zip) {
    std::vector<std::string> r;
    for (const ZipEntry& e : zip.entries()) r.push_back(e.name);
    return r;
}

// Python's zipfile is the independent reader and writer of the archives.
std::string python(const std::string& script, const std::vector<std::string>& args) {
    std::string out;
    // A fatal ASSERT can't be used in a function that returns a value. A failed assert inside a
    // script shows up here as a nonzero result, with the script's output as the message.
    EXPECT_EQ(runPython(script, args, out), 0) << out;
    return out;
}

}  // namespace

TEST(ZipArchive, RoundTripReadByPython) {
    vyr::test::TempDir dir;
    writeFile(dir / "src/Diario.dbf", std::string(5000, 'x') + "end");
    writeFile(dir / "src/empty.txt", "");
    writeFile(dir / "src/A\xC3\x91O.txt", "a\xF1o");  // "AÑO.txt" on disk
    // An even second, which a ZIP time stamp can hold without rounding.
    setTime(dir / "src/Diario.dbf", 1700000000);

    auto zip = ZipArchive::open(dir / "copia.zip", true);
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->add(dir / "src/Diario.dbf", "VYR001/Diario.dbf"));
    EXPECT_TRUE(zip->add(dir / "src/empty.txt", "empty.txt"));
    // Applies to the entries added from here on: the two above are still deflated (type 8 in
    // Python's listing), the next one is stored (type 0).
    zip->setCompressionLevel(0);
    EXPECT_TRUE(zip->add(dir / "src/A\xC3\x91O.txt", "A\xD1O.txt"));
    // A source that doesn't exist is reported at once by add, and the commit still succeeds with
    // the other three entries.
    EXPECT_FALSE(zip->add(dir / "src/missing", "missing"));
    ASSERT_TRUE(zip->commit()) << zip->lastError();

    EXPECT_EQ(python("import sys, zipfile\n"
                     "z = zipfile.ZipFile(sys.argv[1])\n"
                     "assert z.testzip() is None\n"
                     "for i in z.infolist():\n"
                     "    print(i.filename, i.file_size, i.compress_type, len(z.read(i)))\n",
                     {(dir / "copia.zip").string()}),
              "VYR001/Diario.dbf 5003 8 5003\nempty.txt 0 8 0\nA\xC3\x91O.txt 3 0 3\n");

    auto again = ZipArchive::open(dir / "copia.zip", false);
    ASSERT_TRUE(again);
    EXPECT_EQ(names(*again),
              (std::vector<std::string>{"VYR001/Diario.dbf", "empty.txt", "A\xD1O.txt"}));
    EXPECT_EQ(again->entries()[0].size, 5003u);
    EXPECT_LT(again->entries()[0].compressedSize, 5003u);
    EXPECT_EQ(again->test(), 3);
    EXPECT_EQ(again->extract(dir / "out"), 3);
    EXPECT_EQ(readFile(dir / "out/VYR001/Diario.dbf"), readFile(dir / "src/Diario.dbf"));
    EXPECT_EQ(readFile(dir / "out/A\xC3\x91O.txt"), "a\xF1o");
    EXPECT_TRUE(fs::exists(dir / "out/empty.txt"));
    // ZIP time stamps keep even seconds.
    EXPECT_LE(std::abs(modified(dir / "out/VYR001/Diario.dbf") - 1700000000), 2);

    // The filter ignores case, so this picks VYR001/Diario.dbf and nothing else.
    EXPECT_EQ(again->extract(dir / "one", {"vyr001/DIARIO.DBF"}), 1);
    EXPECT_FALSE(fs::exists(dir / "one/empty.txt"));
}

TEST(ZipArchive, ArchivesWrittenByPythonOpen) {
    vyr::test::TempDir dir;
    // The replacement has the same length, 7 bytes, so the offsets in the archive stay valid. It
    // changes the name in both the local header and the central directory, and as the name was
    // plain ASCII when written, no UTF-8 mark is set.
    python(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    z.writestr('sub/', '')\n"
        "    z.writestr('sub/a.txt', 'alpha')\n"
        "    z.writestr('A_O.txt', 'dos')\n"
        "data = open(sys.argv[1], 'rb').read().replace(b'A_O.txt', b'A\\xa5O.txt')\n"
        "open(sys.argv[1], 'wb').write(data)\n",
        {(dir / "py.zip").string()});
    auto zip = ZipArchive::open(dir / "py.zip", false);
    ASSERT_TRUE(zip);
    // A name without the UTF-8 mark is DOS code page 850: 0xA5 is "Ñ".
    EXPECT_EQ(names(*zip), (std::vector<std::string>{"sub/", "sub/a.txt", "A\xD1O.txt"}));
    EXPECT_TRUE(zip->entries()[0].directory);
    // The count includes the directory entry sub/.
    EXPECT_EQ(zip->extract(dir / "out"), 3);
    EXPECT_EQ(readFile(dir / "out/sub/a.txt"), "alpha");
    EXPECT_EQ(readFile(dir / "out/A\xC3\x91O.txt"), "dos");
}

TEST(ZipArchive, EntriesThatWouldEscapeTheTargetAreRefused) {
    vyr::test::TempDir dir;
    // The high 16 bits of external_attr hold the Unix mode, which makes the last entry a symbolic
    // link; its data is the path it points to.
    python(
        "import sys, zipfile, stat\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for n in ['../evil1.txt', '/tmp/evil2.txt', 'C:/evil3.txt', 'ok/../../evil4.txt',\n"
        "              '..\\\\evil5.txt', 'fine.txt', 'inside/link/x.txt', 'planted.txt']:\n"
        "        z.writestr(n, 'data')\n"
        "    link = zipfile.ZipInfo('link')\n"
        "    link.create_system = 3\n"
        "    link.external_attr = (stat.S_IFLNK | 0o777) << 16\n"
        "    z.writestr(link, sys.argv[2])\n",
        {(dir / "bad.zip").string(), (dir / "outside").string()});
    struct Case {
        const char* name;
        bool safe;
    };
    // Two dots matter only as a whole path component, so "b..c" and "..a" pass. A backslash
    // separates components just as a slash does, and an empty name is not accepted.
    const Case cases[] = {
        {"../evil1.txt", false},
        {"/tmp/evil2.txt", false},
        {"C:/evil3.txt", false},
        {"ok/../../evil4.txt", false},
        {"..\\evil5.txt", false},
        {"", false},
        {"fine.txt", true},
        {"a/b..c/d", true},
        {"..a", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSafeEntryName(c.name), c.safe);
    }

    fs::create_directories(dir / "outside");
    fs::create_directories(dir / "target/inside");
    // Links planted in the target before the extraction are never followed.
    fs::create_directory_symlink(dir / "outside", dir / "target/inside/link");
    writeFile(dir / "outside/victim.txt", "keep");
    fs::create_symlink(dir / "outside/victim.txt", dir / "target/planted.txt");

    auto zip = ZipArchive::open(dir / "bad.zip", false);
    ASSERT_TRUE(zip);
    // Nine entries: five refused for their names, "link" for being a symbolic link, two failed,
    // and fine.txt extracted.
    EXPECT_EQ(zip->extract(dir / "target"), 1);
    EXPECT_EQ(zip->refused(),
              (std::vector<std::string>{"../evil1.txt", "/tmp/evil2.txt", "C:/evil3.txt",
                                        "ok/../../evil4.txt", "..\\evil5.txt", "link"}));
    // These names are harmless in themselves, so they are not refused; they fail only when the
    // extraction meets the links already in the target.
    EXPECT_EQ(zip->failed(), (std::vector<std::string>{"inside/link/x.txt", "planted.txt"}));
    EXPECT_EQ(readFile(dir / "target/fine.txt"), "data");
    EXPECT_EQ(readFile(dir / "outside/victim.txt"), "keep");
    EXPECT_FALSE(fs::exists(dir / "outside/x.txt"));
    // Where the name would lead from the target: target/../evil1.txt is evil1.txt in the temporary
    // directory.
    EXPECT_FALSE(fs::exists(dir / "evil1.txt"));
    EXPECT_FALSE(fs::exists(dir / "evil4.txt"));
    EXPECT_FALSE(fs::exists(dir / "target/link"));
}

TEST(ZipArchive, FreshenAndUpdateFollowTheTimeStamps) {
    vyr::test::TempDir dir;
    writeFile(dir / "a.txt", "old a");
    writeFile(dir / "b.txt", "old b");
    setTime(dir / "a.txt", 1600000000);
    setTime(dir / "b.txt", 1600000000);
    {
        auto zip = ZipArchive::open(dir / "z.zip", true);
        zip->add(dir / "a.txt", "a.txt");
        zip->add(dir / "b.txt", "b.txt");
        ASSERT_TRUE(zip->commit());
    }
    writeFile(dir / "a.txt", "new a");
    writeFile(dir / "b.txt", "new b");
    writeFile(dir / "c.txt", "new c");
    setTime(dir / "a.txt", 1600000100);  // newer
    setTime(dir / "b.txt", 1600000001);  // within the 2 seconds of the stamp

    struct Case {
        ZipAddMode mode;
        const char* file;
        bool written;
    };
    // Freshen replaces an entry only if it exists and the file is newer; Update does the same and
    // also adds names not yet in the archive; Add writes regardless of time.
    const Case cases[] = {
        {ZipAddMode::Freshen, "a.txt", true},  {ZipAddMode::Freshen, "b.txt", false},
        {ZipAddMode::Freshen, "c.txt", false}, {ZipAddMode::Update, "a.txt", true},
        {ZipAddMode::Update, "b.txt", false},  {ZipAddMode::Update, "c.txt", true},
        {ZipAddMode::Add, "b.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Opened anew for each case and never committed, so z.zip stays as it was and no case
        // affects the next.
        auto zip = ZipArchive::open(dir / "z.zip", false);
        EXPECT_EQ(zip->add(dir / c.file, c.file, c.mode), c.written);
    }
    auto zip = ZipArchive::open(dir / "z.zip", false);
    // The entry is found without regard to case and keeps its own name, a.txt, as the listing
    // below shows.
    EXPECT_TRUE(zip->add(dir / "a.txt", "A.TXT", ZipAddMode::Freshen));
    EXPECT_TRUE(zip->add(dir / "c.txt", "c.txt", ZipAddMode::Update));
    ASSERT_TRUE(zip->commit());
    // b.txt still holds "old b": the Add case above returned true but was dropped without a
    // commit.
    EXPECT_EQ(python("import sys, zipfile\n"
                     "z = zipfile.ZipFile(sys.argv[1])\n"
                     "print(*[i.filename + '=' + z.read(i).decode() for i in z.infolist()])\n",
                     {(dir / "z.zip").string()}),
              "a.txt=new a b.txt=old b c.txt=new c\n");
}

TEST(ZipArchive, DamagedDataIsReportedAndLeavesNoFile) {
    vyr::test::TempDir dir;
    // Stored, not deflated, so the text can be found in the raw bytes. Changing one letter keeps
    // all lengths and offsets but no longer matches the recorded CRC.
    python(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as z:\n"
        "    z.writestr('a.txt', 'hello world')\n"
        "    z.writestr('b.txt', 'sound')\n"
        "data = open(sys.argv[1], 'rb').read().replace(b'hello world', b'jello world')\n"
        "open(sys.argv[1], 'wb').write(data)\n",
        {(dir / "d.zip").string()});
    auto zip = ZipArchive::open(dir / "d.zip", false);
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->test(), 1);
    EXPECT_EQ(zip->failed(), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(zip->extract(dir / "out"), 1);
    // Listed once although test() had already reported it: the list doesn't pile up from one run
    // to the next.
    EXPECT_EQ(zip->failed(), std::vector<std::string>{"a.txt"});
    EXPECT_FALSE(fs::exists(dir / "out/a.txt"));
    EXPECT_EQ(readFile(dir / "out/b.txt"), "sound");

    std::string error;
    writeFile(dir / "not.zip", "this is no archive");
    EXPECT_FALSE(ZipArchive::open(dir / "not.zip", false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ZipArchive::open(dir / "missing.zip", false));
}

TEST(ZipArchive, ArchivesThatWouldExpandTooMuchExtractNothing) {
    vyr::test::TempDir dir;
    // 3 MiB and 80 MiB of zeros deflate to a few kilobytes each.
    python(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    z.writestr('zeros.bin', bytes(3 << 20))\n"
        "    z.writestr('small.txt', 'small')\n"
        "with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    z.writestr('bomb.bin', bytes(80 << 20))\n",
        {(dir / "z.zip").string(), (dir / "bomb.zip").string()});
    const std::uint64_t mib = 1 << 20;
    struct Case {
        const char* archive;
        ZipLimits limits;
        const char* error;  // "" when the archive extracts
    } cases[] = {
        {"z.zip", {}, ""},
        {"z.zip",
         {.maxTotalSize = 2 * mib},
         "would expand to 3145733 bytes, more than the 2097152"},
        {"z.zip", {.ratioFloor = mib}, "times its compressed size, more than the 200 allowed"},
        {"z.zip", {.maxRatio = 5000, .ratioFloor = mib}, ""},
        {"bomb.zip", {}, "times its compressed size"},
    };
    // The cases share one output directory, so it is cleared before each.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.archive) + " " + c.error);
        const fs::path out = dir / "out";
        fs::remove_all(out);
        auto zip = ZipArchive::open(dir / c.archive, false);
        ASSERT_TRUE(zip);
        zip->setLimits(c.limits);
        const int extracted = zip->extract(out);
        if (*c.error) {
            EXPECT_EQ(extracted, 0);
            EXPECT_NE(zip->lastError().find(c.error), std::string::npos) << zip->lastError();
            // is_empty throws on a path that doesn't exist, so this also relies on extract
            // creating the target before it gives up.
            EXPECT_TRUE(fs::is_empty(out));
        } else {
            EXPECT_EQ(extracted, 2);
            EXPECT_EQ(zip->lastError(), "");
            EXPECT_EQ(fs::file_size(out / "zeros.bin"), 3 * mib);
        }
    }

    // Asking for the small entry alone stays within the limits.
    auto zip = ZipArchive::open(dir / "z.zip", false);
    // Only the selected entries count towards the total: 5 bytes here, against a limit that the
    // whole archive exceeds.
    zip->setLimits({.maxTotalSize = 2 * mib});
    EXPECT_EQ(zip->extract(dir / "only", {"SMALL.TXT"}), 1);
    EXPECT_EQ(readFile(dir / "only/small.txt"), "small");
}

TEST(ZipArchive, DataBeyondTheStatedSizeIsCutOff) {
    vyr::test::TempDir dir;
    // The headers say 100 bytes; the data inflates to 100,000.
    python(
        "import sys, struct, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    z.writestr('big.txt', 'a' * 100000)\n"
        "data = bytearray(open(sys.argv[1], 'rb').read())\n"
        "for sig, at in ((b'PK\\x03\\x04', 22), (b'PK\\x01\\x02', 24)):\n"
        "    i = data.find(sig)\n"
        "    struct.pack_into('<I', data, i + at, 100)\n"
        "open(sys.argv[1], 'wb').write(data)\n",
        {(dir / "lying.zip").string()});
    auto zip = ZipArchive::open(dir / "lying.zip", false);
    ASSERT_TRUE(zip);
    ASSERT_EQ(zip->entries().at(0).size, 100u);
    // The size in the headers is binding: output that runs past 100 bytes makes the entry fail,
    // and no shortened file stays behind.
    EXPECT_EQ(zip->extract(dir / "out"), 0);
    EXPECT_EQ(zip->failed(), std::vector<std::string>{"big.txt"});
    EXPECT_FALSE(fs::exists(dir / "out/big.txt"));
}

TEST(ZipArchive, EntriesLeadingToOneFileAreAllRefused) {
    vyr::test::TempDir dir;
    // Four pairs that name one file each: by case, by kind of separator, by a leading "./", and by
    // a doubled slash together with case. The directories sub/ and SUB/ also coincide, but
    // directories may repeat.
    python(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for n in ['Diario.dbf', 'DIARIO.DBF', 'sub/a.txt', 'sub\\\\a.txt', './b.txt',\n"
        "              'b.txt', 'Sub//c.txt', 'sub/C.TXT', 'sub/', 'SUB/', 'unique.txt']:\n"
        "        z.writestr(n, n)\n",
        {(dir / "dup.zip").string()});
    auto zip = ZipArchive::open(dir / "dup.zip", false);
    ASSERT_TRUE(zip);
    // The two directory entries and unique.txt. Neither member of a clashing pair is written, so
    // the order in the archive doesn't decide which contents win.
    EXPECT_EQ(zip->extract(dir / "out"), 3);
    EXPECT_EQ(zip->refused(),
              (std::vector<std::string>{"Diario.dbf", "DIARIO.DBF", "sub/a.txt", "sub\\a.txt",
                                        "./b.txt", "b.txt", "Sub//c.txt", "sub/C.TXT"}));
    EXPECT_EQ(readFile(dir / "out/unique.txt"), "unique.txt");
    EXPECT_TRUE(fs::is_directory(dir / "out/sub"));
    for (const char* name : {"Diario.dbf", "DIARIO.DBF", "sub/a.txt", "b.txt", "sub/C.TXT"})
        EXPECT_FALSE(fs::exists(dir / "out" / name)) << name;
}

TEST(ZipArchive, PasswordRemoveAndCancelledCommit) {
    vyr::test::TempDir dir;
    writeFile(dir / "secret.txt", "IBAN ES00");
    writeFile(dir / "plain.txt", "plain");
    {
        auto zip = ZipArchive::open(dir / "p.zip", true);
        zip->add(dir / "plain.txt", "plain.txt");
        // Affects only entries added afterwards, so plain.txt stays unencrypted in the same
        // archive.
        zip->setPassword("clave");
        zip->add(dir / "secret.txt", "secret.txt");
        ASSERT_TRUE(zip->commit()) << zip->lastError();
    }
    {
        auto zip = ZipArchive::open(dir / "p.zip", false);
        EXPECT_FALSE(zip->entries()[0].encrypted);
        EXPECT_TRUE(zip->entries()[1].encrypted);
        // Without a password the readable entry is still extracted; the encrypted one is passed
        // over and leaves no file.
        EXPECT_EQ(zip->extract(dir / "nopw"), 1);
        EXPECT_FALSE(fs::exists(dir / "nopw/secret.txt"));
        zip->setPassword("clave");
        EXPECT_EQ(zip->extract(dir / "pw"), 2);
        EXPECT_EQ(readFile(dir / "pw/secret.txt"), "IBAN ES00");
    }
    {
        auto zip = ZipArchive::open(dir / "p.zip", false);
        EXPECT_TRUE(zip->remove("PLAIN.TXT"));
        EXPECT_FALSE(zip->remove("nothing"));
        std::vector<double> seen;
        // Returning false from the callback cancels the commit.
        zip->setProgress([&seen](double done) {
            seen.push_back(done);
            return false;
        });
        EXPECT_FALSE(zip->commit());
        EXPECT_FALSE(seen.empty());
        // A cancelled commit also drops the pending removal, so plain.txt is listed again and has
        // to be removed once more below.
        EXPECT_EQ(names(*zip), (std::vector<std::string>{"plain.txt", "secret.txt"}));
        // Without this the callback would cancel the second commit too.
        zip->setProgress(nullptr);
        EXPECT_TRUE(zip->remove("plain.txt"));
        EXPECT_TRUE(zip->commit());
        EXPECT_EQ(names(*zip), std::vector<std::string>{"secret.txt"});
    }
}
