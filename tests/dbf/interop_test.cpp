/*
 * Carries tables between DBSERVER and two independent Python libraries, in both directions, so
 * that a misreading of the file format shared by our own writer and reader still shows. One side
 * writes a file and closes it, then the other opens it and its values are compared. The two dump
 * scripts turn a table into text lines for comparison; scripts needed by a single test stand
 * inside it. Where a format is only read here, the file's bytes are taken before and compared
 * after, to prove that nothing was written. The last test runs no Python and builds its table with
 * a helper.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/files.h"
#include "support/foxpro_table.h"
#include "support/run_program.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using runtime::Date;
namespace fs = std::filesystem;

// What python3-dbfread sees: one line per record, deleted ones marked.
const char* kDbfreadDump = R"(
import sys
from dbfread import DBF
def show(v):
    return 'text of %d' % len(v) if isinstance(v, str) and len(v) > 50 else repr(v)
t = DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
for rec in t:
    print('live', '|'.join(show(v) for v in rec.values()))
for rec in t.deleted:
    print('deleted', '|'.join(show(v) for v in rec.values()))
)";

// What python3-dbf sees.
const char* kDbfDump = R"(
import sys, dbf
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
print('version', hex(t.version if isinstance(t.version, int) else 0), t.codepage.name)
for rec in t:
    vals = [rec[f] for f in t.field_names]
    print('deleted' if dbf.is_deleted(rec) else 'live',
          '|'.join(repr(v.rstrip() if isinstance(v, str) else v) for v in vals))
t.close()
)";

TEST(Interop, IndependentReadersReadWhatWeWrite) {
    TableFixture fx;
    {
        // The inner block ends the life of t before the scripts start, so they read the file as
        // the closed table leaves it.
        auto t = fx.open();
        ASSERT_TRUE(t->APPEND());
        t->FIELDPUT("NAME", runtime::w1252("Peña"));
        t->FIELDPUT("AGE", 42);
        t->FIELDPUT("BORN", Date::fromYmd(1984, 2, 29));
        t->FIELDPUT("ACTIVE", true);
        // The euro sign exists in Windows-1252 but not in Latin-1, so it tells the two apart. The
        // first dump script decodes strictly, and a byte with no meaning in the code page would
        // make it fail.
        t->FIELDPUT("NOTES", runtime::w1252("línea 1\r\nlínea 2 €"));
        ASSERT_TRUE(t->APPEND());
        t->FIELDPUT("NAME", "Gone");
        t->FIELDPUT("AGE", -7);
        // Longer than the 50 characters that show() prints in full, so the dump gives only its
        // length, "text of 1000".
        t->FIELDPUT("NOTES", std::string(1000, 'x'));
        t->DELETE();
        // Nothing is put into this third record: it shows how the fields of a fresh record read
        // elsewhere, an empty name and None for number, date, logical and memo.
        ASSERT_TRUE(t->APPEND());
    }
    std::string out;
    ASSERT_EQ(vyr::test::runPython(kDbfreadDump, {fx.path().string()}, out), 0) << out;
    // The script goes through the live records first and the deleted ones after, so record 3 comes
    // before record 2. Python's repr escapes the line break, hence the doubled backslashes here.
    EXPECT_EQ(out,
              "live 'Peña'|42|datetime.date(1984, 2, 29)|True|'línea 1\\r\\nlínea 2 €'\n"
              "live ''|None|None|None|None\n"
              "deleted 'Gone'|-7|None|None|text of 1000\n");

    ASSERT_EQ(vyr::test::runPython(kDbfDump, {fx.path().string()}, out), 0) << out;
    // Only parts of this reader's output are compared, so its way of showing the empty third
    // record is not fixed by the test.
    EXPECT_NE(out.find("live 'Peña'|42|datetime.date(1984, 2, 29)|True|'línea 1\\r\\nlínea 2 €'"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("deleted 'Gone'|-7|"), std::string::npos) << out;
    // The name comes from the dump's first line, so this checks the code page marked in the
    // header, not the text of the records.
    EXPECT_NE(out.find("cp1252"), std::string::npos) << out;
}

TEST(Interop, TablesWithoutMemosAreVersion3BothWays) {
    vyr::test::TempDir dir;
    const std::string ours = (dir / "plain.dbf").string();
    // Each field is given as name, type, length and decimals.
    DBSERVER::DBCREATE(
        ours, {{"CODE", 'C', 6, 0}, {"AMOUNT", 'N', 12, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}});
    {
        DBSERVER t(ours, false);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("CODE", runtime::w1252("Año"));
        t.FIELDPUT("AMOUNT", -1234.56);
        t.FIELDPUT("DAY", Date::fromYmd(2024, 12, 31));
        t.FIELDPUT("OK", false);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("CODE", "GONE");
        t.DELETE();
    }
    // Without a memo field no memo file may appear beside the table.
    EXPECT_FALSE(std::filesystem::exists(dir / "plain.fpt"));
    const char* header = R"(
import sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp1252')
print(hex(t.header.dbversion), hex(t.header.language_driver), t.field_names)
)";
    std::string out;
    ASSERT_EQ(vyr::test::runPython(header, {ours}, out), 0) << out;
    // The first 0x3 is the version byte of a table without memos, the second the language driver
    // byte, which stands for Windows code page 1252.
    EXPECT_EQ(out, "0x3 0x3 ['CODE', 'AMOUNT', 'DAY', 'OK']\n");
    // The variable out is used again: the exact comparison below relies on each run replacing the
    // text of the one before.
    ASSERT_EQ(vyr::test::runPython(kDbfreadDump, {ours}, out), 0) << out;
    EXPECT_EQ(out,
              "live 'Año'|-1234.56|datetime.date(2024, 12, 31)|False\n"
              "deleted 'GONE'|None|None|None\n");

    const std::string theirs = (dir / "theirs.dbf").string();
    const char* make = R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'code C(6); amount N(12,2); day D; ok L', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Año', -1234.56, datetime.date(2024, 12, 31), True))
t.close()
)";
    ASSERT_EQ(vyr::test::runPython(make, {theirs}, out), 0) << out;
    DBSERVER t(theirs, false);
    EXPECT_EQ(t.FCOUNT(), 4);
    ASSERT_EQ(t.RECCOUNT(), 1u);
    t.GOTO(1);
    // FIELDGET keeps the padding: three characters in a field of six come back with three spaces,
    // while dbfread strips them in the dump above.
    EXPECT_EQ(t.FIELDGET("CODE").asString(), runtime::w1252("Año   "));
    // The comparison is exact, so the field's decimal text has to give the very same double as the
    // literal.
    EXPECT_EQ(t.FIELDGET("AMOUNT").asNumber(), -1234.56);
    EXPECT_EQ(t.FIELDGET("DAY").asDate(), Date::fromYmd(2024, 12, 31));
    EXPECT_TRUE(t.FIELDGET("OK").asLogical());
}

TEST(Interop, TablesWrittenByPythonDbfOpenHere) {
    vyr::test::TempDir dir;
    const std::string path = (dir / "made.dbf").string();
    const char* make = R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'name C(10); age N(5,1); born D; active L; notes M', dbf_type='fp', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Peña', 12.5, datetime.date(2001, 2, 3), True, 'memo one'))
t.append(('Luis', -3, None, False, 'y' * 300))
dbf.delete(t[1])
t.close()
)";
    std::string out;
    ASSERT_EQ(vyr::test::runPython(make, {path}, out), 0) << out;
    DBSERVER t(path, false);
    ASSERT_EQ(t.RECCOUNT(), 2u);
    t.GOTO(1);
    EXPECT_EQ(t.FIELDGET("NAME").asString(), runtime::w1252("Peña      "));
    EXPECT_EQ(t.FIELDGET("AGE").asNumber(), 12.5);
    EXPECT_EQ(t.FIELDGET("BORN").asDate(), Date::fromYmd(2001, 2, 3));
    EXPECT_TRUE(t.FIELDGET("ACTIVE").asLogical());
    EXPECT_EQ(t.FIELDGET("NOTES").asString(), "memo one");
    EXPECT_FALSE(t.DELETED());
    // Python counts records from 0 and DBSERVER from 1, so the t[1] that the script deleted is
    // record 2.
    t.GOTO(2);
    EXPECT_TRUE(t.DELETED());
    EXPECT_EQ(t.FIELDGET("AGE").asNumber(), -3);
    EXPECT_EQ(t.FIELDGET("NOTES").asString(), std::string(300, 'y'));
    // A date left as None by the writer reads as the empty Date.
    EXPECT_EQ(t.FIELDGET("BORN").asDate(), Date());

    // Our changes to their file are read back by their reader.
    t.FIELDPUT("NOTES", "short now");
    // Still on record 2: without the recall the dump would list Luis last, as deleted.
    t.RECALL();
    ASSERT_TRUE(t.APPEND());
    t.FIELDPUT("NAME", "Nuevo");
    // Closed by hand because t lives on to the end of the test, and Python must read the finished
    // file.
    t.CLOSE();
    ASSERT_EQ(vyr::test::runPython(kDbfreadDump, {path}, out), 0) << out;
    // AGE has one decimal here, so -3 comes back as -3.0. The new memo shows without any rest of
    // the 300 characters it replaces.
    EXPECT_EQ(out,
              "live 'Peña'|12.5|datetime.date(2001, 2, 3)|True|'memo one'\n"
              "live 'Luis'|-3.0|None|False|'short now'\n"
              "live 'Nuevo'|None|None|None|None\n");
}

// A dBase III table with its .dbt memo file, as python3-dbf writes one: its
// memos read here (one of them over three blocks, one a block of its own
// cut by the end of the file), and nothing of it is written. Without its
// .dbt the open fails naming that file.
TEST(Interop, DbaseIIITablesWithDbtMemosAreReadHere) {
    vyr::test::TempDir dir;
    const std::string path = (dir / "made.dbf").string();
    // The raw literal passes \r\n on as written, and it is Python that turns it into a line break.
    const char* make = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'name C(10); notes M', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Peña', 'línea 1\r\nlínea 2'))
t.append(('Luis', ''))
t.append(('Largo', 'z' * 1100))
t.append(('Corto', 'fin'))
t.close()
)";
    std::string out;
    ASSERT_EQ(vyr::test::runPython(make, {path}, out), 0) << out;
    const fs::path memo = dir / "made.dbt";
    ASSERT_TRUE(fs::exists(memo));
    // The last memo loses its end marks, as a copy cut short would.
    const auto size = fs::file_size(memo);
    std::string bytes = vyr::test::readFile(memo);
    // Makes sure that the two bytes cut next are the end marks; otherwise the cut could take part
    // of the text "fin".
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\x1A\x1A");
    fs::resize_file(memo, size - 2);
    // Taken after the cut, so that the test's own change does not count as a write.
    const std::string before = vyr::test::readFile(path) + vyr::test::readFile(memo);
    {
        DBSERVER t(path, false);
        ASSERT_EQ(t.RECCOUNT(), 4u);
        // With blocks of 512 bytes, 1100 characters fill two and leave 76 in a third (512 + 512 +
        // 76).
        const std::vector<std::string> notes{runtime::w1252("línea 1\r\nlínea 2"), "",
                                             std::string(1100, 'z'), "fin"};
        for (std::uint32_t n = 1; n <= 4; ++n) {
            t.GOTO(n);
            EXPECT_EQ(t.FIELDGET("NOTES").asString(), notes[n - 1]) << "record " << n;
        }
        t.GOTO(1);
        // The table was not opened read-only, so the refusals come from the kind of table and not
        // from the way it was opened.
        EXPECT_THROW(t.FIELDPUT("NOTES", "otra"), runtime::Error);
        EXPECT_THROW((void)t.APPEND(), runtime::Error);
    }
    // Compared after the block has closed the table, so a write made on closing would show too.
    EXPECT_EQ(vyr::test::readFile(path) + vyr::test::readFile(memo), before);

    fs::remove(memo);
    try {
        // Even a shared, read-only open needs the memo file.
        DBSERVER t(path, true, true);
        ADD_FAILURE() << "opened without its memo file";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.fileName(), memo.string());
        EXPECT_EQ(e.osCode(), ENOENT);
    }
}

// A Visual FoxPro table as python3-dbf writes one (version 0x30, the hidden
// _NullFlags field, a 263-byte back-link after the fields), its integer
// field made autoincrementing as Visual FoxPro marks it: every field reads
// here as python3-dbfread reads it, the date-time as its date. Its binary
// fields are refused to writes, and the file stays as it was.
TEST(Interop, VisualFoxProTablesAreReadAsDbfreadReadsThem) {
    vyr::test::TempDir dir;
    const fs::path path = dir / "vfp.dbf";
    const char* make = R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'NUM I; PRECIO Y; PESO B; CUANDO T NULL; NOMBRE C(10) NULL; '
              'NOTA N(8,3) NULL', dbf_type='vfp', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append((7, 12.5, -0.1, datetime.datetime(2025, 3, 4, 10, 30), 'Peña', 1.5))
t.append((-8, -3.25, 1e10, None, None, None))
t.close()
)";
    // Uses the same number formats as the snprintf below, and turns None into an empty text or 0,
    // so that both outputs can be compared as plain text.
    const char* dump = R"(
import sys, dbfread
for r in dbfread.DBF(sys.argv[1], encoding='cp1252', ignore_missing_memofile=True):
    d = r['CUANDO']
    print('%d|%.4f|%.4f|%s|%s|%.3f' % (r['NUM'], r['PRECIO'], r['PESO'],
          d.strftime('%Y%m%d') if d else '', r['NOMBRE'] or '', r['NOTA'] or 0))
)";
    std::string out;
    ASSERT_EQ(vyr::test::runPython(make, {path.string()}, out), 0) << out;
    // NUM counts on from 9 in steps of 1; the version byte says so.
    vyr::test::patchFile(path, 0, "\x31");
    // Field descriptors start at byte 32, after the header, and byte 18 of the first one holds the
    // flags of NUM. Next come the four bytes of the next value, lowest first (09 00 00 00), and
    // the step. The length 6 is given because the literal holds zero bytes, at which the string
    // would otherwise end.
    vyr::test::patchFile(path, 32 + 18, std::string("\x0C\x09\0\0\0\x01", 6));
    const std::string before = vyr::test::readFile(path);
    std::string ours;
    {
        DBSERVER t(path, false);
        const std::vector<DbfField>& fields = t.fields();
        // The six declared fields and the hidden one, which comes last.
        ASSERT_EQ(fields.size(), 7u);
        EXPECT_EQ(fields[0].flags, 0x0C);
        EXPECT_EQ(fields[6].name, "_NULLFLAGS");
        EXPECT_EQ(fields[6].type, '0');
        for (bool more = t.GOTOP(); more && !t.EOF_(); more = t.SKIP()) {
            char line[200];
            // The temporary strings live until snprintf returns, so the pointers from c_str() hold
            // for the whole call.
            std::snprintf(line, sizeof line, "%d|%.4f|%.4f|%s|%s|%.3f\n",
                          int(t.FIELDGET("NUM").asNumber()), t.FIELDGET("PRECIO").asNumber(),
                          t.FIELDGET("PESO").asNumber(),
                          std::string(runtime::rtrim(t.FIELDGET("CUANDO").asDate().dtos())).c_str(),
                          std::string(runtime::rtrim(t.FIELDGET("NOMBRE").asString())).c_str(),
                          t.FIELDGET("NOTA").asNumber());
            ours += line;
        }
        t.GOTO(1);
        for (const char* field : {"NUM", "PRECIO", "PESO", "CUANDO"})
            EXPECT_THROW(t.FIELDPUT(field, 5.0), runtime::Error) << field;
    }
    ASSERT_EQ(vyr::test::runPython(dump, {path.string()}, out), 0) << out;
    // Python prints UTF-8 while ours holds Windows-1252 bytes, so out is converted before
    // comparing.
    EXPECT_EQ(ours, runtime::w1252(out));
    // Fixes the values themselves, as two readers could agree on a wrong one. The time 10:30 is
    // dropped from the date, and the nulls of the second record give empty texts and 0.000.
    EXPECT_EQ(ours, runtime::w1252("7|12.5000|-0.1000|20250304|Peña|1.500\n"
                                   "-8|-3.2500|10000000000.0000|||0.000\n"));
    EXPECT_EQ(vyr::test::readFile(path), before);
}

// Fields of variable length and null values, as Visual FoxPro writes them
// (python3-dbf makes neither): each V and Q field has a bit in _NullFlags
// saying its value is shorter than the field, whose last byte then holds its
// length; each nullable field a bit after it saying it is null.
TEST(Interop, VisualFoxProNullAndLengthMarksAreFoundInTheirBits) {
    vyr::test::TempDir dir;
    const fs::path path = dir / "vfp.dbf";
    using vyr::test::FoxProValue;
    // A flag of 0x02 makes a field nullable, and std::nullopt writes a null. The literal for the
    // name is split after \xF1 because the letter a is a hex digit and would be read as part of
    // the escape.
    vyr::test::writeFoxProTable(
        path, 0x30, 0x03,
        {{"NOMBRE", 'V', 10, 0, 0, 0x02},
         {"CODIGO", 'C', 5},
         {"DATO", 'Q', 4},
         {"NOTA", 'N', 6, 2, 0, 0x02}},
        {{FoxProValue("Pe\xF1"
                      "a"),
          FoxProValue("A1"), FoxProValue(std::string("\x01\x02", 2)), FoxProValue("1.50")},
         {FoxProValue("ABCDEFGHIJ"), FoxProValue("B2"),
          FoxProValue(std::string("\x01\x02\x03\x04", 4)), std::nullopt},
         {std::nullopt, FoxProValue("C3"), FoxProValue(""), FoxProValue("2.00")}});
    DBSERVER t(path, true, true);
    const std::vector<NullFlagBits> bits = nullFlagBits(t.fields());
    // Four declared fields and _NullFlags itself. Bits are dealt out in field order: NOMBRE takes
    // 0 for length and 1 for null, CODIGO none (-1), DATO 2 for length, NOTA 3 for null.
    ASSERT_EQ(bits.size(), 5u);
    EXPECT_EQ(bits[0].lengthBit, 0);
    EXPECT_EQ(bits[0].nullBit, 1);
    EXPECT_EQ(bits[1].lengthBit, -1);
    EXPECT_EQ(bits[1].nullBit, -1);
    EXPECT_EQ(bits[2].lengthBit, 2);
    EXPECT_EQ(bits[3].nullBit, 3);
    struct Row {
        bool nameShort, nameNull, dataShort, noteNull;
        std::string name;
    };
    // The names are the field's raw ten bytes. In the first row four characters, five zero bytes
    // and the length 4 make ten; in the second the value fills the field, so there is no length
    // byte and its bit is clear. The bits set are 0 and 2, then 3, then 1 and 2: an empty DATO
    // counts as short, a null name does not.
    const Row rows[] = {{true, false, true, false,
                         std::string("Pe\xF1"
                                     "a\0\0\0\0\0\x04",
                                     10)},
                        {false, false, false, true, "ABCDEFGHIJ"},
                        {false, true, true, false, std::string(10, '\0')}};
    for (std::uint32_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(t.GOTO(n));
        const std::string flags = t.FIELDGET("_NULLFLAGS").asString();
        const Row& r = rows[n - 1];
        EXPECT_EQ(nullFlagSet(flags, bits[0].lengthBit), r.nameShort);
        EXPECT_EQ(nullFlagSet(flags, bits[0].nullBit), r.nameNull);
        EXPECT_EQ(nullFlagSet(flags, bits[2].lengthBit), r.dataShort);
        EXPECT_EQ(nullFlagSet(flags, bits[3].nullBit), r.noteNull);
        // The bit number here is -1, for a field that cannot be null, and must answer false
        // whatever the flags hold.
        EXPECT_FALSE(nullFlagSet(flags, bits[1].nullBit));
        EXPECT_EQ(t.FIELDGET("NOMBRE").asString(), r.name);
    }
}

}  // namespace
}  // namespace vyr::dbf::test
