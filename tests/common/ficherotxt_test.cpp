/*
 * Tests the text file class together with the two helpers that split memo texts and read or write
 * ini files. Most tests put known bytes in a temporary folder, read them through the class and
 * compare, or write through the class and compare the raw bytes. FICHEROTXT must be opened with
 * LEER or ESCRIBIR before use, and one of its tests follows the lines into a database table that
 * an outside reader checks.
 */
#include "common/ficherotxt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/clini.h"
#include "common/miramemo.h"
#include "core/globals.h"
#include "dbf/dbserver.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/temp_dir.h"

using vyr::test::readFile;
using vyr::test::writeFile;

namespace vyr::common {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> readLines(const fs::path& p) {
    // Constructing the object opens nothing; LEER does. The end is tested before each read, so an
    // empty file gives no lines at all.
    FICHEROTXT f(p.string());
    f.LEER();
    std::vector<std::string> lines;
    while (!f.EOF_()) lines.push_back(f.READLN());
    return lines;
}

TEST(FicheroTxt, ReadsLinesAsTheyEnd) {
    test::TempDir dir;
    // Long enough to span several reads, so a line has to be joined from its pieces.
    const std::string longLine(3000, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"no final line end", "A\r\nB", {"A", "B"}},
        {"final CR LF gives an empty last line", "A\r\nB\r\n", {"A", "B", ""}},
        {"empty file", "", {}},
        {"line longer than a block", longLine + "\r\nz", {longLine, "z"}},
        {"CR inside a CR LF line goes", "a\rb\r\n", {"ab", ""}},
        {"LF alone keeps an inner CR", "a\rb\nc", {"a\rb", "c"}},
        {"Windows-1252 bytes pass", "a\xB7\xF1\n", {"a\xB7\xF1", ""}},
    };
    for (const auto& c : cases) {
        // The same file is overwritten for each case, so each read must start from a freshly
        // opened file.
        writeFile(dir / "f.txt", c.bytes);
        EXPECT_EQ(readLines(dir / "f.txt"), c.lines) << c.what;
    }
}

TEST(FicheroTxt, WritesCrLfAndStopsAfterFailures) {
    test::TempDir dir;
    FICHEROTXT f((dir / "out.txt").string());
    // A file that is not open counts as being at its end, so a read loop over it stops at once.
    EXPECT_TRUE(f.EOF_()) << "closed after construction";
    f.WRITELN("ignored before opening");
    f.ESCRIBIR();
    f.WRITELN("uno");
    f.WRITE("dos");
    // An empty WRITELN adds just the line end, which completes the "dos" left open by WRITE.
    f.WRITELN("");
    f.CLOSE();
    EXPECT_EQ(readFile(dir / "out.txt"), "uno\r\ndos\r\n");

    f.ESCRIBIR();
    f.WRITE("nuevo");
    f.CLOSE();
    EXPECT_EQ(readFile(dir / "out.txt"), "nuevo") << "ESCRIBIR empties the file";

    FICHEROTXT bad((dir / "missing" / "x.txt").string());
    // The parent folder is missing and is not created. From here writes are skipped, and a failed
    // LEER leaves the object at its end with READLN answering an empty text, so loops over it
    // still finish.
    bad.ESCRIBIR();
    EXPECT_TRUE(bad.error());
    bad.WRITELN("nothing");
    EXPECT_FALSE(fs::exists(dir / "missing"));
    bad.LEER();
    EXPECT_TRUE(bad.EOF_());
    EXPECT_EQ(bad.READLN(), "");

    // On Linux this device opens normally but refuses every write as if the disk were full, which
    // separates a write failure from an open failure. The error must show right after WRITE,
    // without waiting for CLOSE.
    FICHEROTXT full("/dev/full");
    full.ESCRIBIR();
    ASSERT_FALSE(full.error());
    full.WRITE("x");
    EXPECT_TRUE(full.error()) << "a short write sets the error";
}

// A write after CLOSE reaches no file: it fails and sets the error, so EOF
// holds and the later writes are skipped; an empty text writes nothing and
// fails nothing. Opening again clears the error.
TEST(FicheroTxt, AWriteAfterCloseFails) {
    test::TempDir dir;
    FICHEROTXT f((dir / "out.txt").string());
    f.ESCRIBIR();
    f.WRITELN("uno");
    f.CLOSE();
    f.WRITE("");
    EXPECT_FALSE(f.error());
    f.WRITELN("dos");
    EXPECT_TRUE(f.error());
    EXPECT_TRUE(f.EOF_());
    EXPECT_EQ(readFile(dir / "out.txt"), "uno\r\n");
    f.ESCRIBIR();
    EXPECT_FALSE(f.error());
    f.WRITE("tres");
    f.CLOSE();
    EXPECT_EQ(readFile(dir / "out.txt"), "tres");
}

TEST(FicheroTxt, CreadbmemoLoadsTheRemainingLines) {
    test::TempDir dir;
    const std::string saved = core::CARPETATMP;
    // The program-wide temporary folder points into the test's own folder while the table is made,
    // and gets its old value back afterwards because other tests share it.
    core::CARPETATMP = dir.path().string() + "/";
    const std::string longLine(300, 'z');
    writeFile(dir / "resp.txt",
              "cabecera\r\nuno\xB7"
              "dos\r\n" +
                  longLine + "\r\n");
    FICHEROTXT f((dir / "resp.txt").string());
    f.LEER();
    // Takes the first line off, so the table starts from the second one.
    EXPECT_EQ(f.READLN(), "cabecera");
    auto table = f.CREADBMEMO();
    f.CLOSE();
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->SHARED());
    // Three records: the line with the middle dot, the line of 300 characters, and the empty one
    // that follows the final CR LF.
    EXPECT_EQ(table->RECCOUNT(), 3u);
    const std::string file = table->FILESPEC().string();
    // The table is closed before another process opens its file, so that everything is on disk by
    // then.
    table->CLOSE();
    core::CARPETATMP = saved;

    // Read back with an independent reader.
    EXPECT_EQ(test::readWithDbfread(file,
                                    "for r in table:\n"
                                    "    t = r['TEXTO'] or ''\n"
                                    "    print(int(r['LINEA']), len(t), repr(t[:4]))\n"),
              "1 7 'uno\xC2\xB7'\n2 300 'zzzz'\n3 0 ''\n");
}

// Unlike FICHEROTXT, a final line end adds no empty element here: "a\r\n" gives one element, while
// consecutive separators do give an empty one between them.
TEST(MiraMemo, SplitsAtTheSeparator) {
    struct Case {
        std::string text;
        std::string separator;
        std::vector<std::string> elements;
    } cases[] = {
        {"a\r\n\r\nb", "", {"a", "", "b"}},
        {"a\r\n", "", {"a"}},
        {"", "", {}},
        {"\r\n", "", {""}},
        {"x\xB7y\xB7\xB7z", "\xB7", {"x", "y", "", "z"}},
        {"abc", "--", {"abc"}},
    };
    for (const auto& c : cases) {
        const MIRAMEMO m(c.text, c.separator);
        std::vector<std::string> got;
        // Elements count from 1 to ELEMENTOS. The positions just outside, 0 and ELEMENTOS + 1,
        // answer an empty text instead of failing.
        for (unsigned i = 1; i <= m.ELEMENTOS; ++i) got.push_back(m.ELEMENTO(i));
        EXPECT_EQ(got, c.elements) << c.text;
        EXPECT_EQ(m.ELEMENTO(0), "");
        EXPECT_EQ(m.ELEMENTO(m.ELEMENTOS + 1), "");
    }
}

TEST(Clini, ReadsBlocksAndPairs) {
    test::TempDir dir;
    // The text mixes a pair before any heading, a heading with blanks around it, a line without an
    // equals sign, and a block name that appears twice.
    writeFile(dir / "a.ini",
              "huerfana=1\r\n  [Datos]  \r\nA = 1\r\nB=2\r\nB=3\r\nsin igual\r\n\r\n[Otro]\r\n"
              "C=x=y\r\nA=\r\n[Datos]\r\nA=segundo\r\n");
    CLINI ini((dir / "a.ini").string());
    // The second [Datos] is a block of its own and is not merged. Lookups by name find the first,
    // so "segundo" is not what the next check reads.
    ASSERT_EQ(ini.blockCount(), 3u);
    // The line "A = 1" is cut exactly at the sign, giving the key "A" with a trailing blank and
    // the value "1" with a leading one.
    EXPECT_EQ(ini.LEECLAVE("Datos", "A "), " 1") << "key and value are not trimmed further";
    EXPECT_EQ(ini.LEECLAVE("Datos", "B"), "3") << "a repeated key keeps the last value";
    EXPECT_EQ(ini.LEECLAVE("Datos", "huerfana"), "");
    // Only the first equals sign separates key from value; later ones belong to the value.
    EXPECT_EQ(ini.LEECLAVE("Otro", "C"), "x=y");
    // Key positions start at 1, so 0 means that the key is not there.
    EXPECT_EQ(ini.DAMEBLOQUE("Otro")->POSCLAVE("A"), 0u) << "an empty value deletes";
    EXPECT_EQ(ini.LEECLAVE("Datos", "a "), "") << "keys compare with case";
    EXPECT_EQ(ini.LEECLAVE("Nada", "A"), "");
    EXPECT_EQ(ini.DAMEBLOQUE("Nada"), nullptr);

    writeFile(dir / "b.ini", "A=1\r\nB=2\r\n");
    // Pairs without a heading belong to no block and are dropped. A missing file likewise gives an
    // empty object, not a failure.
    EXPECT_EQ(CLINI((dir / "b.ini").string()).blockCount(), 0u);
    EXPECT_EQ(CLINI((dir / "none.ini").string()).blockCount(), 0u);
}

TEST(Clini, WritesWhatItReadsBack) {
    test::TempDir dir;
    const std::string path = (dir / "w.ini").string();
    {
        CLINI ini(path);
        CLINI_BLOQUE& vacio = ini.CREABLOQUE("Vacio");
        // Deleting a key that was never set does nothing, and the empty block is still written as
        // a bare heading.
        vacio.PONVALOR("nada", "");
        CLINI_BLOQUE& b = ini.CREABLOQUE("Conf");
        b.PONVALOR("Nombre", "Caf\xE9");
        b.PONVALOR("Ruta", "C:\\x");
        // A new value replaces the old one in place, so Nombre stays first and Ruta keeps position
        // 2.
        b.PONVALOR("Nombre", "T\xE9");
        b.PONVALOR("Borrar", "1");
        // A value of blanks alone deletes the key, just as an empty one does.
        b.PONVALOR("Borrar", "   ");
        EXPECT_EQ(b.POSCLAVE("Ruta"), 2u);
        EXPECT_TRUE(ini.GRABAFICHERO());
    }
    EXPECT_EQ(readFile(dir / "w.ini"), "[Vacio]\r\n[Conf]\r\nNombre=T\xE9\r\nRuta=C:\\x\r\n");
    CLINI back(path);
    ASSERT_EQ(back.blockCount(), 2u);
    // Blocks count from 0, unlike the key positions, which count from 1.
    EXPECT_EQ(back.block(0).NOMBRE, "Vacio");
    EXPECT_EQ(back.LEECLAVE("Conf", "Nombre"), "T\xE9");
    EXPECT_EQ(back.LEECLAVE("Conf", "Ruta"), "C:\\x");
    EXPECT_EQ(back.block(1).TEXTO(), "[Conf]\r\nNombre=T\xE9\r\nRuta=C:\\x\r\n");
}

}  // namespace
}  // namespace vyr::common
