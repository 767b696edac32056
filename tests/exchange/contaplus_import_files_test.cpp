/*
 * Runs the subaccount and journal readers, SubctaFile and DiarioFile, against tables built on disk
 * for each case. Python scripts or the FoxPro writer produce a table, a few header bytes or the
 * file size may then be altered, and the reader opens the result. Good tables are walked with
 * GOTOP and SKIP and their rows compared with expected text, numbers and dates. Bad ones are
 * opened through refusal(), which turns the thrown error into a string to compare. Expected
 * Spanish text is converted to Windows-1252, since that is how the readers and their messages
 * deliver it.
 */
#include "exchange/contaplus_import_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/foxpro_table.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using runtime::Date;

// ContaPlus tables written by python3-dbf: subcta.dbf with the fields named
// (every field C), or Diario.dbf.
const char* kWriteSampleSubcta = R"(
import sys, dbf
path, codepage, fields = sys.argv[1], sys.argv[2], sys.argv[3].split(',')
widths = {'COD': 12, 'TITULO': 40, 'NIF': 15, 'DOMICILIO': 35, 'POBLACION': 25,
          'PROVINCIA': 20, 'CODPOSTAL': 5}
t = dbf.Table(path, '; '.join('%s C(%d)' % (f, widths[f]) for f in fields), codepage=codepage)
t.open(dbf.READ_WRITE)
rows = [{'COD': '4300001', 'TITULO': 'Peña Muñoz, S.L.', 'NIF': 'B12345678',
         'DOMICILIO': 'Plaza de España, 3', 'POBLACION': 'Alcañiz', 'PROVINCIA': 'Teruel',
         'CODPOSTAL': '44600'},
        {'COD': "43'0002", 'TITULO': 'Con comilla'},
        {'COD': '4300001', 'TITULO': 'Repetido'},
        {'COD': '5720001', 'TITULO': 'Banco'}]
for r in rows:
    t.append(tuple(r.get(f, '') for f in fields))
t.close()
)";

// Several tests lean on these exact rows. Entry 2 spans two dates, so a date limit can split it,
// and entry 3 has a single row on a later date. The field widths also fix the file size that the
// damage test computes, so a change here must be carried over there.
const char* kWriteDiario = R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'ASIEN N(6,0); FECHA D; CONCEPTO C(25); SUBCTA C(12); '
              'EURODEBE N(16,2); EUROHABER N(16,2)', codepage='cp850')
t.open(dbf.READ_WRITE)
d = datetime.date
for r in [(1, d(2026, 1, 10), 'Cobro Peña', '5720001', 100, 0),
          (1, d(2026, 1, 10), 'Cobro Peña', '4300001', 0, 100),
          (2, d(2026, 2, 1), 'Compra', '6000001', 50.25, 0),
          (2, d(2026, 2, 2), 'Compra', '4000001', 0, 50.25),
          (3, d(2026, 3, 5), 'Nómina', '6400001', 1000, 0)]:
    t.append(r)
t.close()
)";

// ASSERT_EQ leaves just this function, not the test that called it. After a failed script the
// caller goes on with whatever is on disk, so the first failure reported, which carries the
// script's output, is the one to read.
void run(const char* script, const std::vector<std::string>& args) {
    std::string out;
    ASSERT_EQ(test::runPython(script, args, out), 0) << out;
}

// An absent value gets a text of its own, so a field that was not given can't pass for one that is
// blank: nullopt gives "(not given)", twelve blanks give "".
std::string trimmed(const std::optional<std::string>& text) {
    return text ? std::string(runtime::rtrim(*text)) : std::string("(not given)");
}

// Byte 29 of a DBF header holds the language driver mark. Opening for both input and output keeps
// the rest of the file; output alone would empty it.
void setLanguageByte(const fs::path& file, std::uint8_t mark) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(29);
    f.put(static_cast<char>(mark));
}

// The header mark wins where it names a known page, and the fallback passed to the constructor
// decides otherwise. Texts are checked as well as the decision, since a right encoding() with
// undecoded fields would still import garbled names.
TEST(ContaPlusImportFiles, CodePageIsDecidedOnceFromTheHeaderElseFromTheSetting) {
    const std::string pena = runtime::w1252("Peña Muñoz, S.L.");
    // This is the title with its OEM bytes left as they are: ñ is 0xA4 in page 850 and 0xF1 in
    // Windows-1252. An unmarked OEM file read as ANSI yields these bytes, because nothing in the
    // header tells otherwise.
    const std::string penaOem = runtime::w1252ToOem850(pena);
    // `written` and `mark` are separate so that a file can hold texts of one page under the mark
    // of another, or under none.
    struct Case {
        const char* written;  // python3-dbf code page of the texts
        int mark;             // header byte set afterwards (-1: as written)
        TextEncoding fallback;
        TextEncoding decided;
        const std::string* title;
    };
    // Where the file carries a recognised mark, the fallback is set to the opposite encoding, so
    // the result can't come from the fallback by chance. The cp437 row shares its expected title
    // with cp850 because ñ, the one letter beyond ASCII in these texts, has the same code in both
    // pages.
    const Case cases[] = {
        {"cp850", -1, TextEncoding::Ansi, TextEncoding::Oem, &pena},    // 0x02
        {"cp437", -1, TextEncoding::Ansi, TextEncoding::Oem, &pena},    // 0x01
        {"cp850", 0x14, TextEncoding::Ansi, TextEncoding::Oem, &pena},  // Spanish OEM
        {"cp850", 0x00, TextEncoding::Oem, TextEncoding::Oem, &pena},   // unmarked
        {"cp850", 0x00, TextEncoding::Ansi, TextEncoding::Ansi, &penaOem},
        {"cp1252", -1, TextEncoding::Oem, TextEncoding::Ansi, &pena},    // 0x03
        {"cp1252", 0x59, TextEncoding::Oem, TextEncoding::Ansi, &pena},  // Spanish ANSI
        {"cp1252", 0x00, TextEncoding::Ansi, TextEncoding::Ansi, &pena},
        {"cp1252", 0xC9, TextEncoding::Ansi, TextEncoding::Ansi, &pena},  // a page we lack
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " mark " + std::to_string(c.mark));
        // `dir` is declared before `subcta`, so it is destroyed after it: the reader lets go of
        // the table before the directory object ends.
        test::TempDir dir;
        const fs::path file = dir / "subcta.dbf";
        run(kWriteSampleSubcta, {file.string(), c.written, "COD,TITULO,NIF,DOMICILIO,POBLACION"});
        // A mark of 0x00 is a real value meaning unmarked, which is why -1 stands for leaving the
        // byte alone.
        if (c.mark >= 0) setLanguageByte(file, static_cast<std::uint8_t>(c.mark));
        SubctaFile subcta(file, c.fallback);
        EXPECT_EQ(subcta.encoding(), c.decided);
        ASSERT_TRUE(subcta.table().GOTOP());
        const SubctaRecord r = subcta.record();
        // The title is checked through record() and through titleOf(), as both paths have to
        // decode the text in the same way.
        EXPECT_EQ(trimmed(r.titulo), *c.title);
        EXPECT_EQ(trimmed(subcta.titleOf("4300001")), *c.title);
        // Compares addresses, not texts: it picks the cases whose texts are expected to decode
        // properly. In the penaOem case the address and town would hold undecoded bytes too.
        if (c.title == &pena) {
            EXPECT_EQ(trimmed(r.domicilio), runtime::w1252("Plaza de España, 3"));
            EXPECT_EQ(trimmed(r.poblacion), runtime::w1252("Alcañiz"));
        }
    }
}

// The setting is read without regard to case or outer blanks, and an empty one counts as ANSI.
TEST(ContaPlusImportFiles, EncodingSettingAndLanguageBytes) {
    EXPECT_EQ(encodingSetting("ANSI"), TextEncoding::Ansi);
    EXPECT_EQ(encodingSetting(" ansi "), TextEncoding::Ansi);
    EXPECT_EQ(encodingSetting("OEM"), TextEncoding::Oem);
    EXPECT_EQ(encodingSetting(""), TextEncoding::Ansi);  // as ContaPlus's own files are
    EXPECT_EQ(encodingSetting(" oem "), TextEncoding::Oem);
    settings::RPARAMETROS& company = settings::companySettings();
    // The company settings are shared beyond this test, so the value found is put back afterwards.
    // The checks in between are EXPECT and not ASSERT; a failing ASSERT would return before the
    // restore and leave a changed setting to later tests.
    const std::string saved = company.VALORCOMANDO(kCodePageSetting);
    company.ESCRIBIRCOMANDO(kCodePageSetting, "ANSI");
    EXPECT_EQ(companyEncodingSetting(), TextEncoding::Ansi);
    company.ESCRIBIRCOMANDO(kCodePageSetting, "OEM");
    EXPECT_EQ(companyEncodingSetting(), TextEncoding::Oem);
    company.ESCRIBIRCOMANDO(kCodePageSetting, saved);
    EXPECT_EQ(encodingOfLanguageByte(0x02), TextEncoding::Oem);
    EXPECT_EQ(encodingOfLanguageByte(0x18), TextEncoding::Oem);
    EXPECT_EQ(encodingOfLanguageByte(0x03), TextEncoding::Ansi);
    EXPECT_EQ(encodingOfLanguageByte(0x58), TextEncoding::Ansi);
    // An unmarked or unsupported page gives nullopt instead of a default, which leaves the choice
    // to the caller's fallback.
    EXPECT_EQ(encodingOfLanguageByte(0x00), std::nullopt);
    EXPECT_EQ(encodingOfLanguageByte(0x26), std::nullopt);  // Russian DOS
}

TEST(ContaPlusImportFiles, FieldsTheFileLacksAreNotGiven) {
    test::TempDir dir;
    const fs::path full = dir / "subcta.dbf";
    run(kWriteSampleSubcta, {full.string(), "cp1252", "COD,TITULO"});
    SubctaFile subcta(full, TextEncoding::Ansi);
    // Field names are matched without regard to case or surrounding blanks.
    EXPECT_TRUE(subcta.hasField(" titulo "));
    EXPECT_EQ(subcta.name(), full.string());
    ASSERT_TRUE(subcta.table().GOTOP());
    const SubctaRecord r = subcta.record();
    // Text comes at the full declared width: seven characters of code and five blanks make the
    // twelve of COD. Code that compares these values has to allow for the padding.
    EXPECT_EQ(r.cod, "4300001     ");
    EXPECT_TRUE(r.titulo.has_value());
    // One condition covers the five fields left out of the file; any of them holding a value, even
    // a blank one, would fail it. Blank and not given must stay apart so that an import can tell
    // "empty" from "unknown".
    EXPECT_FALSE(r.nif || r.domicilio || r.poblacion || r.provincia || r.codPostal);
}

// A table of header fields as another program writes them, no rows.
const char* kWriteFields = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], sys.argv[2], codepage='cp850', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.close()
)";

// Gives the description of a runtime::Error, or "(opened)" when nothing was thrown, so that
// accepted and refused files go through the same comparison. An exception of another type is not
// caught here and fails the test.
std::string refusal(const std::function<void()>& open) {
    try {
        open();
    } catch (const runtime::Error& e) {
        return e.description();
    }
    return "(opened)";
}

// Every field an import reads is checked by name, type and width when the
// file is opened, and refused naming the file and the field.
TEST(ContaPlusImportFiles, FieldsOfAnotherLayoutAreRefusedByName) {
    // The cases below edit these lists as plain text, so each `from` has to match the spelling
    // here, spaces included. Removing a field takes one separator along with it: "TITULO C(40); "
    // drops the one after, "; EUROHABER N(16,2)" the one before, as that field comes last.
    const std::string subctaFields =
        "COD C(12); TITULO C(40); NIF C(15); DOMICILIO C(35); POBLACION C(25); "
        "PROVINCIA C(20); CODPOSTAL C(5)";
    const std::string diarioFields =
        "ASIEN N(6,0); FECHA D; CONCEPTO C(25); SUBCTA C(12); EURODEBE N(16,2); "
        "EUROHABER N(16,2)";
    struct Case {
        bool diario;
        std::string from, to;  // the field list with `from` replaced by `to`
        std::string fault;     // "" when the file opens
    };
    // The first two cases open the unedited lists, which shows that each later refusal comes from
    // the edit. Widths have bounds on both sides: COD needs at least 4 positions and is tried with
    // 3, ASIEN takes at most 9 and is tried with 12. Extra decimals are no fault of the layout;
    // they are judged value by value when rows exist.
    const Case cases[] = {
        {false, "", "", ""},
        {true, "", "", ""},
        {false, "COD C(12)", "COD N(12,0)",
         "el campo COD de %1 es numérico (N 12) y ha de ser de caracteres"},
        {false, "COD C(12)", "COD C(3)",
         "el campo COD de %1 tiene 3 posiciones y ha de tener al menos 4"},
        {false, "TITULO C(40); ", "", "a %1 le falta el campo TITULO"},
        {false, "NIF C(15)", "NIF N(15,2)",
         "el campo NIF de %1 es numérico (N 15,2) y ha de ser de caracteres"},
        {false, "NIF C(15); ", "", ""},              // optional
        {true, "ASIEN N(6,0)", "ASIEN N(6,2)", ""},  // read while every value is whole
        {true, "ASIEN N(6,0)", "ASIEN N(12,0)",
         "el campo ASIEN de %1 tiene 12 posiciones y ha de tener como mucho 9"},
        {true, "ASIEN N(6,0)", "ASIEN C(6)",
         "el campo ASIEN de %1 es de caracteres (C 6) y ha de ser numérico"},
        {true, "FECHA D", "FECHA C(8)",
         "el campo FECHA de %1 es de caracteres (C 8) y ha de ser de fecha"},
        {true, "SUBCTA C(12)", "SUBCTA N(12,0)",
         "el campo SUBCTA de %1 es numérico (N 12) y ha de ser de caracteres"},
        {true, "EURODEBE N(16,2)", "EURODEBE N(16,3)", ""},
        {true, "; EUROHABER N(16,2)", "", "a %1 le falta el campo EUROHABER"},
        {true, "CONCEPTO C(25); ", "", ""},  // optional
        {true, "CONCEPTO C(25)", "CONCEPTO L",
         "el campo CONCEPTO de %1 es lógico (L 1) y ha "
         "de ser de caracteres"},
    };
    for (const Case& c : cases) {
        std::string fields = c.diario ? diarioFields : subctaFields;
        // An empty `from` marks a case without edits and skips the replacement.
        if (!c.from.empty()) fields = runtime::strtran(fields, c.from, c.to);
        SCOPED_TRACE(fields);
        test::TempDir dir;
        const fs::path file = dir / (c.diario ? "Diario.dbf" : "subcta.dbf");
        run(kWriteFields, {file.string(), fields});
        // Constructing the reader is enough, since the layout is checked on opening and these
        // tables have no rows. The objects are temporaries that end with their statement.
        const std::string got = refusal([&] {
            if (c.diario)
                DiarioFile(file, TextEncoding::Ansi, DiarioFile::Currency::Euros);
            else
                SubctaFile(file, TextEncoding::Ansi);
        });
        if (c.fault.empty()) {
            EXPECT_EQ(got, "(opened)");
        } else {
            // %1 is replaced by the full path, so the message is compared whole, from the file
            // name to the field, type and width it reports.
            EXPECT_EQ(got, runtime::w1252("El fichero de trasvase no tiene el formato correcto: " +
                                          runtime::strtran(c.fault, "%1", file.string())));
        }
    }
    // A peseta company reads the peseta pair, which the journal lacks.
    test::TempDir dir;
    const fs::path file = dir / "Diario.dbf";
    run(kWriteFields, {file.string(), diarioFields});
    // The same field list opened without fault for euros above, so the currency argument alone
    // causes this refusal. PTADEBE is the field of the pair that gets named.
    EXPECT_EQ(refusal([&] { DiarioFile(file, TextEncoding::Ansi, DiarioFile::Currency::Pesetas); }),
              runtime::w1252("El fichero de trasvase no tiene el formato correcto: a " +
                             file.string() + " le falta el campo PTADEBE"));
}

// Shortens the file on disk and leaves the header as it was, so the record count no longer agrees
// with the size.
void truncate(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

// Writes the record count at bytes 4 to 7 of the header, lowest byte first as the DBF format
// stores it, whatever the byte order of the machine. A count of 20 is written as 14 00 00 00 in
// hexadecimal.
void setCount(const fs::path& file, std::uint32_t count) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4);
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((count >> (8 * i)) & 0xFF));
}

// An exchange file whose header and size disagree is refused whole, where
// the table driver would open what it holds: five journal rows of 91 bytes
// after a header of 225, and a 0x1A end mark.
TEST(ContaPlusImportFiles, FilesWhoseSizeDisagreesWithTheirHeaderAreRefused) {
    // The header is 32 bytes, plus 32 for each of the six fields, plus a terminator: 225. A record
    // is one deletion flag and the field widths, 84 bytes. The whole file is then 225 + 5 * 84 + 1
    // = 646 bytes.
    constexpr std::uintmax_t header = 32 + 6 * 32 + 1, record = 1 + 6 + 8 + 25 + 12 + 16 + 16;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        std::string fault;  // "" when the file opens
    };
    // The end mark is optional, so 645 bytes still open. Beyond that, size and count must agree in
    // both directions. A cut at 225 + 2 * 84 + 40 = 433 bytes leaves two whole records and 40
    // bytes of the third, which gets a message of its own; a cut on a record boundary is reported
    // as a count that is too high.
    const Case cases[] = {
        {"whole", [](const fs::path&) {}, ""},
        {"without its end mark", [](const fs::path& f) { truncate(f, header + 5 * record); }, ""},
        {"cut inside record 3", [](const fs::path& f) { truncate(f, header + 2 * record + 40); },
         "se corta en medio del registro 3 y su cabecera cuenta 5 registros"},
        {"a header that counts more", [](const fs::path& f) { setCount(f, 20); },
         "su cabecera cuenta 20 registros pero el fichero guarda 5"},
        {"cut after record 3", [](const fs::path& f) { truncate(f, header + 3 * record); },
         "su cabecera cuenta 5 registros pero el fichero guarda 3"},
        {"records past the count", [](const fs::path& f) { setCount(f, 3); },
         "guarda 5 registros pero su cabecera cuenta 3"},
        {"a header that counts one", [](const fs::path& f) { setCount(f, 1); },
         "guarda 5 registros pero su cabecera cuenta 1"},
        {"one record under a header that counts more",
         [](const fs::path& f) {
             // One stored record against a count of two is the smallest shortfall with a row still
             // present.
             truncate(f, header + record);
             setCount(f, 2);
         },
         "su cabecera cuenta 2 registros pero el fichero guarda 1"},
        {"a header that counts one of none",
         [](const fs::path& f) {
             // Leaves the 225 header bytes with no row after them. The message also has to use the
             // singular here, "1 registro".
             truncate(f, header);
             setCount(f, 1);
         },
         "su cabecera cuenta 1 registro pero el fichero guarda 0"},
        {"shorter than a header", [](const fs::path& f) { truncate(f, 20); },
         "es más corto que la cabecera de una tabla"},
        {"a header cut short", [](const fs::path& f) { truncate(f, 100); },
         "es más corto que la cabecera de una tabla"},
        {"another version byte",
         [](const fs::path& f) {
             // A newly opened stream stands at offset 0, so without a seek this replaces the
             // version byte, the first of the header.
             std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
             s.put(0x07);
         },
         "su cabecera no es la de una tabla DBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir / "Diario.dbf";
        run(kWriteDiario, {file.string()});
        // The damage functions cut at computed offsets. If the script wrote a table of another
        // size they would cut somewhere else and the expected messages would mean nothing, so the
        // test stops here.
        ASSERT_EQ(fs::file_size(file), header + 5 * record + 1);
        c.damage(file);
        const std::string got =
            refusal([&] { DiarioFile(file, TextEncoding::Ansi, DiarioFile::Currency::Euros); });
        if (c.fault.empty())
            EXPECT_EQ(got, "(opened)");
        else
            EXPECT_EQ(got,
                      runtime::w1252("El fichero " + file.string() + " está dañado: " + c.fault));
    }
}

// A table with memo fields handed over without its memo file is refused
// naming the file and the memo file its header asks for: .fpt for FoxPro,
// .dbt for dBase III.
TEST(ContaPlusImportFiles, AFileWithoutItsMemoFileIsRefusedNamingIt) {
    // The two table types differ in the extension of their memo file, and the message must name
    // the right one, so the expected name travels with the type.
    for (const auto& [type, memo] : {std::pair{"fp", "subcta.fpt"}, {"db3", "subcta.dbt"}}) {
        SCOPED_TRACE(type);
        test::TempDir dir;
        const fs::path file = dir / "subcta.dbf";
        run(R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'COD C(12); TITULO C(40); NOTAS M', dbf_type=sys.argv[2], codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('4300001', 'Uno', 'Nota'))
t.close()
)",
            {file.string(), type});
        // fs::remove returns false when there was nothing to delete. The assertion thus proves
        // that the script did write a memo file under this name, and that the refusal below is due
        // to its absence.
        ASSERT_TRUE(fs::remove(dir / memo));
        EXPECT_EQ(refusal([&] { SubctaFile(file, TextEncoding::Ansi); }),
                  "No se puede abrir el fichero " + file.string() + ": falta su fichero memo " +
                      (dir / memo).string());
    }
}

// titleOf() has to find a code by comparing whole values while leaving the table where the caller
// had it, so that it can be used in the middle of a walk through the rows.
TEST(ContaPlusImportFiles, SubaccountLookupComparesCodesInCode) {
    test::TempDir dir;
    const fs::path file = dir / "subcta.dbf";
    run(kWriteSampleSubcta, {file.string(), "cp1252", "COD,TITULO"});
    SubctaFile subcta(file, TextEncoding::Ansi);
    // Moves off the first record so that the final RECNO check can notice a lookup that rewinds
    // the table or stops on the record it found.
    subcta.table().GOTO(2);
    // The first record of a code wins; codes compare without trailing blanks;
    // a quote inside a code is only a character.
    EXPECT_EQ(subcta.titleOf("4300001     "),
              runtime::w1252("Peña Muñoz, S.L.") + std::string(24, ' '));
    // Titles come back padded to the 40 positions of the field: 11 characters and 29 blanks here,
    // 16 and 24 above.
    EXPECT_EQ(subcta.titleOf("43'0002"), "Con comilla" + std::string(29, ' '));
    // A code that is just the beginning of a stored one is no match: "430000" must not find
    // "4300001".
    EXPECT_EQ(subcta.titleOf("430000"), std::nullopt);
    EXPECT_EQ(subcta.titleOf("9999999"), std::nullopt);
    EXPECT_EQ(subcta.table().RECNO(), 2u);  // the lookup leaves the position alone
}

TEST(ContaPlusImportFiles, JournalRowsAndTheirBounds) {
    test::TempDir dir;
    const fs::path file = dir / "Diario.dbf";
    run(kWriteDiario, {file.string()});
    DiarioFile diario(file, TextEncoding::Ansi, DiarioFile::Currency::Euros);
    // Collects the record numbers a walk reaches under the limits in force. GOTOP returning false
    // means that no row qualifies, and the list stays empty.
    const auto visible = [&] {
        std::vector<std::uint32_t> recnos;
        for (bool more = diario.table().GOTOP(); more; more = diario.table().SKIP())
            recnos.push_back(diario.row().recno);
        return recnos;
    };
    ASSERT_TRUE(diario.table().GOTOP());
    const DiarioRow first = diario.row();
    EXPECT_EQ(first.asien, 1);
    EXPECT_EQ(first.fecha, Date::fromYmd(2026, 1, 10));
    EXPECT_EQ(first.concepto, runtime::w1252("Cobro Peña") + std::string(15, ' '));
    EXPECT_EQ(first.subcta, "5720001     ");
    // The amount is debit less credit, 100 - 0 in this row; a row with a credit alone comes out
    // negative.
    EXPECT_DOUBLE_EQ(first.amount(), 100);

    // Both ends of the range are included, so a single day is a valid one. Limits apply to rows
    // and not to whole entries: record 3 of entry 2 is dated 1 February and stays, while record 4
    // of the same entry, dated the 2nd, drops out.
    diario.LIMITDATES(Date::fromYmd(2026, 2, 1), Date::fromYmd(2026, 2, 1));
    EXPECT_EQ(visible(), (std::vector<std::uint32_t>{3}));
    diario.LIMITDATES(Date::fromYmd(2026, 1, 1), Date::fromYmd(2026, 2, 28));
    EXPECT_EQ(visible(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // A number limit takes the place of the date limit set before it. Record 5, dated 5 March,
    // lies outside the earlier dates and yet is visible again here.
    diario.LIMITNUMBERS(2, 3);
    EXPECT_EQ(visible(), (std::vector<std::uint32_t>{3, 4, 5}));
    // No entry has a number from 4 to 9; an empty range of rows is a plain empty walk, not an
    // error.
    diario.LIMITNUMBERS(4, 9);
    EXPECT_TRUE(visible().empty());
    diario.CLEARLIMITS();
    EXPECT_EQ(visible().size(), 5u);
}

// A Visual FoxPro subcta.dbf as Visual FoxPro writes one: an autoincrementing
// key, a title of variable length that may be null, and fields the import
// never reads (currency, date-time, binary, general, the null flags). Those
// are skipped; the fields read come as declared, a null one not given.
TEST(ContaPlusImportFiles, VisualFoxProSubaccountsAreReadWithTheFieldsTheImportUses) {
    using test::FoxProValue;
    test::TempDir dir;
    const fs::path file = dir / "subcta.dbf";
    // Values follow the order of the fields, and std::nullopt stores a null. The second row has
    // null TITULO, NIF and ALTA, each declared with the nullable flag 0x02. The 0x03 after the
    // version byte is the ANSI language mark.
    test::writeFoxProTable(
        file, 0x31, 0x03,
        {{"ID", 'I', 4, 0, 0, 0x0C},
         {"COD", 'C', 12},
         {"TITULO", 'V', 40, 0, 0, 0x02},
         {"NIF", 'C', 15, 0, 0, 0x02},
         {"SALDO", 'Y', 8},
         {"ALTA", 'T', 8, 0, 0, 0x02},
         {"FIRMA", 'Q', 16},
         {"FOTO", 'G', 4}},
        {{test::foxInteger(1), FoxProValue("4300001"), runtime::w1252("Peña Muñoz, S.L."),
          FoxProValue("B12345678"), test::foxCurrency(12.5), test::foxDateTime(2460739, 3600000),
          std::string("\x01\x02", 2), test::foxInteger(0)},
         {test::foxInteger(2), FoxProValue("5720001"), std::nullopt, std::nullopt,
          test::foxCurrency(-3), std::nullopt, FoxProValue(""), test::foxInteger(0)}});
    std::string out;
    // python3-dbfread knows the layout, V and Q aside (taken here as bytes);
    // it reads no null flags, so the null NIF is its blanks there.
    ASSERT_EQ(test::runPython(R"(
import sys, dbfread
class Parser(dbfread.FieldParser):
    def parseV(self, field, data): return data
    parseQ = parseV
t = dbfread.DBF(sys.argv[1], ignore_missing_memofile=True, parserclass=Parser)
for r in t: print(r['ID'], r['COD'], repr(r['NIF']), r['SALDO'])
)",
                              {file.string()}, out),
              0)
        << out;
    // An independent reader confirms the table first, so a failure further down points at
    // SubctaFile and not at the writer. The second NIF prints as '' here, where SubctaFile must
    // report it as not given.
    EXPECT_EQ(out, "1 4300001 'B12345678' 12.5\n2 5720001 '' -3\n");
    SubctaFile subcta(file, TextEncoding::Ansi);
    ASSERT_TRUE(subcta.table().GOTOP());
    SubctaRecord r = subcta.record();
    EXPECT_EQ(r.cod, "4300001     ");
    // A title of variable length is delivered padded to its declared 40 positions, just like a
    // fixed one.
    EXPECT_EQ(r.titulo, runtime::w1252("Peña Muñoz, S.L.") + std::string(24, ' '));
    EXPECT_EQ(trimmed(r.nif), "B12345678");
    // The length counts the code without its padding: 7 characters, not the 12 of the field.
    EXPECT_EQ(subcta.codeLength(), 7u);
    ASSERT_TRUE(subcta.table().SKIP());
    r = subcta.record();
    EXPECT_EQ(r.cod, "5720001     ");
    // The fields exist in this file but are null in this row, and that reads the same as a field
    // the file lacks.
    EXPECT_FALSE(r.titulo || r.nif);
    // The table stands on the second row by now, so the lookup has to search from the start to
    // find the first code.
    EXPECT_EQ(subcta.titleOf("4300001"), runtime::w1252("Peña Muñoz, S.L.") + std::string(24, ' '));
}

// A Visual FoxPro Diario.dbf as python3-dbf writes one, its key made
// autoincrementing: entry numbers as integers, dates with their time, the
// amounts in currency and double, a text that may be null. Each row reads
// as python3-dbfread reads it.
TEST(ContaPlusImportFiles, VisualFoxProJournalRowsReadAsDeclared) {
    test::TempDir dir;
    const fs::path file = dir / "Diario.dbf";
    run(R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'ID I; ASIEN I; FECHA T; CONCEPTO C(25) NULL; SUBCTA C(12); '
              'EURODEBE Y; EUROHABER B; NOTA M', dbf_type='vfp', codepage='cp1252')
t.open(dbf.READ_WRITE)
d = datetime.datetime
for r in [(1, 7, d(2026, 1, 10, 9, 30), 'Cobro Peña', '5720001', 100.25, 0.0, 'nota'),
          (2, 7, d(2026, 1, 10, 9, 30), None, '4300001', 0, 100.25, ''),
          (3, 123456789, d(2026, 2, 1), 'Compra', '6000001', 50, 0.0, '')]:
    t.append(r)
t.close()
)",
        {file.string()});
    // The script creates the table with a plain integer key, and the header is changed before
    // either reader opens it. Byte 0 becomes the version of a table with an autoincrementing
    // field.
    test::patchFile(file, 0, "\x31");
    // The first field descriptor starts at byte 32, and its flags are at offset 18 within it. The
    // six bytes set the autoincrement flags, a next value of 4 (one past the three rows) and a
    // step of 1. The length is given explicitly because the text has zero bytes inside, where a
    // plain literal would end.
    test::patchFile(file, 32 + 18, std::string("\x0C\x04\0\0\0\x01", 6));
    std::string out;
    ASSERT_EQ(test::runPython(R"(
import sys, dbfread
for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):
    print('%d|%s|%s|%s|%.2f' % (r['ASIEN'], r['FECHA'].strftime('%Y%m%d'),
          (r['CONCEPTO'] or '').rstrip(), r['SUBCTA'].rstrip(), float(r['EURODEBE']) - r['EUROHABER']))
)",
                              {file.string()}, out),
              0)
        << out;
    // From here each row is turned into the same line format that the Python script printed, with
    // the time of day dropped from the date and the amount as debit less credit to two decimals.
    DiarioFile diario(file, TextEncoding::Ansi, DiarioFile::Currency::Euros);
    std::string ours;
    for (bool more = diario.table().GOTOP(); more && !diario.table().EOF_();
         more = diario.table().SKIP()) {
        const DiarioRow r = diario.row();
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", r.amount());
        ours += std::to_string(r.asien) + "|" + r.fecha.dtos() + "|" +
                std::string(runtime::rtrim(r.concepto)) + "|" +
                std::string(runtime::rtrim(r.subcta)) + "|" + amount + "\n";
    }
    // The first comparison shows agreement with the other reader, the second pins the values
    // themselves, so an error shared by both readers would still show. The null concept of row 2
    // comes out as empty text between its separators, and 123456789 has the nine digits an entry
    // number may reach.
    EXPECT_EQ(ours, runtime::w1252(out));
    EXPECT_EQ(ours, runtime::w1252("7|20260110|Cobro Peña|5720001|100.25\n"
                                   "7|20260110||4300001|-100.25\n"
                                   "123456789|20260201|Compra|6000001|50.00\n"));
}

// A field the import reads, declared in a type that does not hold what it
// wants, is refused naming the field, its type and the type it must have;
// the same types in fields it does not read are skipped.
TEST(ContaPlusImportFiles, FieldsTheImportReadsInTypesItCannotReadAreNamed) {
    // `field` replaces the standard field of the same name or, if there is none, is added to the
    // table; `value` is its content in the single row.
    struct Case {
        dbf::DbfField field;
        std::string value;
        std::string fault;
    };
    // These messages spell accented letters as Windows-1252 bytes (\xE9 is é), since the
    // comparison below does not convert them. OTRO has a type refused for CONCEPTO, yet it opens
    // because the import does not read that field.
    const Case cases[] = {
        {{"SUBCTA", 'Q', 12},
         "4300001",
         "el campo SUBCTA de %1 es binario (Q 12) y ha de ser de caracteres"},
        {{"FECHA", 'I', 4},
         test::foxInteger(20260110),
         "el campo FECHA de %1 es entero (I 4) y ha de ser de fecha"},
        {{"EURODEBE", 'T', 8},
         test::foxDateTime(2460739),
         "el campo EURODEBE de %1 es de fecha y hora (T 8) y ha de ser num\xE9rico"},
        {{"CONCEPTO", 'G', 4},
         test::foxInteger(0),
         "el campo CONCEPTO de %1 es general (OLE) (G 4) y ha de ser de caracteres"},
        {{"OTRO", 'G', 4}, test::foxInteger(0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.name);
        std::vector<dbf::DbfField> fields = {{"ASIEN", 'N', 6},        {"FECHA", 'D', 8},
                                             {"CONCEPTO", 'C', 25},    {"SUBCTA", 'C', 12},
                                             {"EURODEBE", 'N', 16, 2}, {"EUROHABER", 'N', 16, 2}};
        std::vector<test::FoxProValue> values = {"1", "20260110", "Uno", "4300001", "1.00", "0.00"};
        bool replaced = false;
        // Field and value are replaced at the same index, as the two lists must stay in step for
        // the table writer. The others keep a valid type, so the replaced field is the sole cause
        // of a refusal.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name != c.field.name) continue;
            fields[i] = c.field;
            values[i] = c.value;
            replaced = true;
        }
        // OTRO matches no standard name and becomes a seventh field at the end.
        if (!replaced) {
            fields.push_back(c.field);
            values.push_back(c.value);
        }
        test::TempDir dir;
        const fs::path file = dir / "Diario.dbf";
        test::writeFoxProTable(file, 0x30, 0x03, fields, {values});
        const std::string got =
            refusal([&] { DiarioFile(file, TextEncoding::Ansi, DiarioFile::Currency::Euros); });
        if (c.fault.empty())
            EXPECT_EQ(got, "(opened)");
        else
            EXPECT_EQ(got, "El fichero de trasvase no tiene el formato correcto: " +
                               runtime::strtran(c.fault, "%1", file.string()));
    }
}

// A number field declared with more decimals (or as currency, with four) is
// read while no value of it would lose a digit; the first value that would
// refuses the file, naming the record, the value and the field.
TEST(ContaPlusImportFiles, NumbersWithMoreDecimalsAreReadWhileNoValueLosesADigit) {
    struct Case {
        const char* name;
        std::string fields;
        std::string rows;  // ASIEN|EURODEBE of each row, ";" between rows
        std::string fault;
    };
    // Declared decimals don't matter, the digits actually stored do. In N(18,3), 12.34 is kept as
    // 12.340 and loses nothing at two decimals, while 12.345 would lose its 5. Entry numbers must
    // be whole with at most 9 digits, so 1.5 and 1234567890 are refused. The messages write
    // numbers the Spanish way, with a decimal comma and points between thousands.
    const Case cases[] = {
        {"three decimals, every value of two", "ASIEN N(6,0); EURODEBE N(18,3)",
         "1|12.34;1|-0.5;2|1234567890123.45", ""},
        {"three decimals, one value of three", "ASIEN N(6,0); EURODEBE N(18,3)", "1|12.34;1|12.345",
         "El registro 2 de %1 tiene 12,345 en el campo EURODEBE, que ha de tener como mucho 2 "
         "decimales y 20 posiciones. Corr\xED"
         "jalo en ContaPlus y vuelva a importar"},
        {"an entry number with decimals, every one whole", "ASIEN N(8,2); EURODEBE N(16,2)",
         "1|1;2|1", ""},
        {"an entry number with a decimal", "ASIEN N(8,2); EURODEBE N(16,2)", "1|1;1.5|1",
         "El registro 2 de %1 tiene 1,5 en el campo ASIEN, que ha de ser un entero de como mucho "
         "9 posiciones. Corr\xED"
         "jalo en ContaPlus y vuelva a importar"},
        {"currency of four decimals", "ASIEN N(6,0); EURODEBE Y", "1|12.34;2|0.0001",
         "El registro 2 de %1 tiene 0,0001 en el campo EURODEBE, que ha de tener como mucho 2 "
         "decimales y 20 posiciones. Corr\xED"
         "jalo en ContaPlus y vuelva a importar"},
        {"an integer entry number too long", "ASIEN I; EURODEBE N(16,2)", "1|1;1234567890|1",
         "El registro 2 de %1 tiene 1.234.567.890 en el campo ASIEN, que ha de ser un entero de "
         "como mucho 9 posiciones. Corr\xED"
         "jalo en ContaPlus y vuelva a importar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir / "Diario.dbf";
        // The fields under test are put ahead of the fixed ones, so their position differs from
        // the usual journal; the reader has to find them by name.
        run(R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1], sys.argv[2] + '; FECHA D; SUBCTA C(12); EUROHABER N(16,2)',
              dbf_type='vfp', codepage='cp1252')
t.open(dbf.READ_WRITE)
for row in sys.argv[3].split(';'):
    a, d = row.split('|')
    t.append((float(a), float(d), datetime.date(2026, 1, 1), '4300001', 0))
t.close()
)",
            {file.string(), c.fields, c.rows});
        // Rows are read inside the lambda as well, so a refusal is caught whether it comes from
        // opening the file or from row(). The faulty value is in the second row of each refused
        // case, hence "registro 2" in the messages, and a valid first row must not hide it.
        const std::string got = refusal([&] {
            DiarioFile diario(file, TextEncoding::Ansi, DiarioFile::Currency::Euros);
            for (bool more = diario.table().GOTOP(); more && !diario.table().EOF_();
                 more = diario.table().SKIP())
                (void)diario.row();
        });
        EXPECT_EQ(got,
                  c.fault.empty() ? "(opened)" : runtime::strtran(c.fault, "%1", file.string()));
    }
}

}  // namespace
}  // namespace vyr::exchange
