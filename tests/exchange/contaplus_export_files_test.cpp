/*
 * Exports sample journal lines and subaccounts into a temporary folder and checks the resulting
 * dBASE tables and index with python3-dbfread, a Perl XBase reader and raw byte comparisons.
 * writeSample builds one known export that the layout and index tests share. dbfread turns a table
 * into text lines: header figures first, field list second, then one line per record, so n records
 * give n + 2 lines. The other tests follow a writer's life: a row is appended before its fields
 * are set, COMMIT puts the files in place, and a writer destroyed without it leaves the folder as
 * it was.
 */
#include "exchange/contaplus_export_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "runtime/codepage.h"
#include "runtime/error.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/perl_xbase.h"
#include "support/temp_dir.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using runtime::Date;
using runtime::Value;

// The header and field list as python3-dbfread reads them, then every record
// with the fields that hold something (blank texts, None and False left out).
const char* kDbfread = R"(
h = table.header
print('version %d language %d header %d record %d rows %d' %
      (h.dbversion, h.language_driver, h.headerlen, h.recordlen, h.numrecords))
print(' '.join('%s:%s%d.%d' % (f.name, f.type, f.length, f.decimal_count) for f in table.fields))
for r in table:
    print('|'.join('%s=%r' % (k, v) for k, v in r.items() if v not in (None, False, '')))
)";

// Splits at newlines, dropping the terminator. A final newline adds no empty entry, so "a\nb\n"
// and "a\nb" both give two lines and empty text gives none; the row counts in the tests depend on
// this.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        // With no newline left, the substr above has already taken the rest of the text, because
        // its oversized count is cut at the end. Leaving here also keeps npos + 1 from wrapping to
        // 0 and starting over.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// Entry 0 is the header summary, entry 1 the field list, and records start at entry 2.
std::vector<std::string> dbfread(const fs::path& table) {
    return lines(test::readWithDbfread(table, kDbfread));
}

// The files of a folder, hidden ones included.
std::set<std::string> folderNames(const fs::path& folder) {
    // A sorted set makes comparisons independent of the unspecified order in which a directory is
    // iterated.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// Turns 7-digit accounts into 8-digit ones. The letters of the template stand for the source
// digits in order and the 0 is inserted as it is: 4300012 gives A=4, B=3, C=0, then 0, then D to G
// = 0012, which makes 43000012.
AccountConversion sevenToEight() {
    return *checkTemplate(conversionSetup(Direction::Export, 7, 8), "ABC0DEFG").conversion;
}

// Written in the form kDbfread prints, name:type, length and decimals, and compared as one string,
// so order counts as much as content. Moving or resizing a field also shifts the byte offsets
// checked in the raw row.
const char* kXDiarioLayout =
    "ASIEN:N6.0 FECHA:D8.0 SUBCTA:C12.0 CONTRA:C12.0 PTADEBE:N16.2 CONCEPTO:C25.0 "
    "PTAHABER:N16.2 FACTURA:N8.0 BASEIMPO:N16.2 IVA:N5.2 RECEQUIV:N5.2 DOCUMENTO:C10.0 "
    "DEPARTA:C3.0 CLAVE:C6.0 ESTADO:C1.0 NCASADO:N6.0 TCASADO:N1.0 TRANS:N6.0 CAMBIO:N16.6 "
    "DEBEME:N16.2 HABERME:N16.2 AUXILIAR:C1.0 SERIE:C1.0 SUCURSAL:C4.0 CODDIVISA:C5.0 "
    "IMPAUXME:N16.2 MONEDAUSO:C1.0 EURODEBE:N16.2 EUROHABER:N16.2 BASEEURO:N16.2 NOCONV:L1.0 "
    "NUMEROINV:C10.0 SERIE_RT:C1.0 FACTU_RT:N8.0 BASEIMP_RT:N16.2 BASEIMP_RF:N16.2 "
    "RECTIFICA:L1.0 FECHA_RT:D8.0 NIC:C1.0 LPERIODICO:L1.0 CODMOVPER:N6.0 LINTERRUMP:L1.0 "
    "SEGACTIV:C6.0 SEGGEOGR:C6.0 LRECT349:L1.0 FECHA_OP:D8.0 FECHA_EX:D8.0 DEPARTA5:C5.0 "
    "FACTURA10:C10.0 PORCEN_ANA:N5.2 PORCEN_SEG:N5.2 NUMAPUNTE:N6.0 EUROTOTAL:N16.2 "
    "RAZONSOC:C100.0 APELLIDO1:C50.0 APELLIDO2:C50.0 TIPOOPE:C1.0 NFACTICK:N8.0 "
    "NUMACUINI:C40.0 NUMACUFIN:C40.0 TERIDNIF:N1.0 TERNIF:C15.0 TERNOM:C40.0 TERNIF14:C9.0 "
    "TBIENTRAN:L1.0 TBIENCOD:C10.0 TRANSINM:L1.0 METAL:L1.0 METALIMP:N16.2 CLIENTE:C12.0 "
    "OPBIENES:N1.0 FACTURAEX:C40.0 TIPOFAC:C1.0 TIPOIVA:C1.0 GUID:C40.0 L340:L1.0 "
    "METALEJE:N4.0 DOCUMENT15:C15.0 CLIENTESUP:C12.0 FECHASUP:D8.0 IMPORTESUP:N16.2 "
    "DOCSUP:C40.0 CLIENTEPRO:C12.0 FECHAPRO:D8.0 IMPORTEPRO:N16.2 DOCPRO:C40.0 "
    "NCLAVEIRPF:N2.0 LARREND347:L1.0 NSITINMUEB:N1.0 CREFCATAST:C25.0 CONCIL347:N1.0 "
    "TIPOREGULA:N2.0 NCRITCAJA:N2.0 LCRITCAJA:L1.0 DMAXLIQUI:D8.0 NTOTALFAC:N16.2 "
    "IDFACTURA:C32.0 NCOBRPAGO:N16.2 NTIPOIG:N2.0 DEVOIVAID:C50.0 LDEVOLUIVA:L1.0";

// One export of two journal lines and their subaccounts.
void writeSample(const fs::path& folder) {
    ContaPlusExportFiles files(folder, sevenToEight());
    EXPECT_EQ(files.APPENDDIARIO(), 1u);
    files.PONDIARIO(xdiario::ASIEN, 15);
    files.PONDIARIO(xdiario::FECHA, Date::fromYmd(2026, 3, 31));
    files.PONSUBCTA("4300012");
    files.PONCONTRA("7000001");
    // Longer than CONCEPTO's 25 characters, so the text is cut after "compañí". In the
    // Windows-1252 code page each accented letter takes one byte, so the cut cannot split a
    // character. DOCUMENTO below is cut to 10 in the same way.
    files.PONDIARIO(xdiario::CONCEPTO, runtime::w1252("Factura de Peña y compañía, marzo"));
    files.PONDIARIO(xdiario::EURODEBE, 121.5);
    files.PONDIARIO(xdiario::DOCUMENTO, "F-2026/000123");
    files.PONDIARIO(xdiario::MONEDAUSO, "2");
    files.PONDIARIO(xdiario::NOCONV, true);
    // The new row starts blank and becomes the current one. It is given no FECHA here, and the
    // expected record shows that the first row's date is not carried over.
    EXPECT_EQ(files.APPENDDIARIO(), 2u);
    files.PONDIARIO(xdiario::ASIEN, 15);
    files.PONSUBCTA("4770001");
    // Reaches the table as text and not as a converted account number, filling CONTRA's 12
    // characters as REGULARIZACI.
    files.PONCONTRA(kContraRegularizacion);
    files.PONDIARIO(xdiario::EUROHABER, 21.5);
    // Going back to a row written before, as a completed VAT line does.
    files.GODIARIO(1);
    files.PONDIARIO(xdiario::IVA, 21);
    // Reads from row 1, which GODIARIO made current, and returns the converted account padded to
    // the field's 12 characters. Moving back does not drop row 2, as the count below confirms.
    EXPECT_EQ(files.DIARIO(xdiario::SUBCTA).asString(), "43000012    ");
    EXPECT_EQ(files.diarioRows(), 2u);

    const SubaccountParty party{"B12345678", runtime::w1252("Calle Mayor, 1"), "Teruel", "Teruel",
                                "44001"};
    EXPECT_TRUE(files.GRABASUBCTA("4300012", runtime::w1252("Peña y compañía"), &party));
    // Trailing blanks do not make a different account, so this is a duplicate: it returns false
    // and the first title stays in the table.
    EXPECT_FALSE(files.GRABASUBCTA("4300012   ", "Otro nombre"));
    // Without a party the address fields stay blank.
    EXPECT_TRUE(files.GRABASUBCTA("4770001", "H.P. IVA repercutido"));
    EXPECT_TRUE(files.TIENESUBCTA("4770001"));
    // Lookups take the account as it was before conversion and need the whole number; a leading
    // part such as 4770 does not match.
    EXPECT_FALSE(files.TIENESUBCTA("4770"));
    files.COMMIT();
}

TEST(ContaPlusExportFiles, LayoutsAndRowsAsIndependentReadersSeeThem) {
    test::TempDir dir;
    writeSample(dir.path());
    EXPECT_EQ(folderNames(dir.path()),
              (std::set<std::string>{"xdatasi.dbf", "xdiario.dbf", "xsubcta.cdx", "xsubcta.dbf"}));

    const auto diario = dbfread(dir / "xdiario.dbf");
    // ASSERT ends the test on a wrong count, since the indexing below would otherwise run past the
    // vector.
    ASSERT_EQ(diario.size(), 4u);
    // The header is 32 bytes plus 32 for each of the 101 fields plus a terminator: 32 + 3232 + 1 =
    // 3265. The record length is the sum of the field widths plus one byte for the deletion flag.
    EXPECT_EQ(diario[0], "version 3 language 3 header 3265 record 1243 rows 2");
    EXPECT_EQ(diario[1], kXDiarioLayout);
    EXPECT_EQ(diario[2],
              "ASIEN=15|FECHA=datetime.date(2026, 3, 31)|SUBCTA='43000012'|CONTRA='70000001'|"
              "CONCEPTO='Factura de Peña y compañí'|IVA=21.0|DOCUMENTO='F-2026/000'|"
              "MONEDAUSO='2'|EURODEBE=121.5|NOCONV=True");
    EXPECT_EQ(diario[3], "ASIEN=15|SUBCTA='47700001'|CONTRA='REGULARIZACI'|EUROHABER=21.5");

    // The bytes of the first row: set fields as written, the others blank.
    const std::string bytes = test::readFile(dir / "xdiario.dbf");
    // Header, two records and the closing 0x1A end-of-file byte.
    ASSERT_EQ(bytes.size(), 3265u + 2 * 1243 + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
    const std::string row = bytes.substr(3265, 1243);
    // The first blank is the deletion flag of a live record. After it come ASIEN right-aligned in
    // 6, FECHA as YYYYMMDD in 8, and two accounts left-aligned in 12: 1 + 6 + 8 + 12 + 12 = 39.
    EXPECT_EQ(row.substr(0, 39),
              "     15"
              "20260331"
              "43000012    "
              "70000001    ");
    // A numeric field that was never set holds blanks, not a zero.
    EXPECT_EQ(row.substr(96, 8), std::string(8, ' '));    // FACTURA
    EXPECT_EQ(row.substr(120, 5), "21.00");               // IVA
    EXPECT_EQ(row.substr(238, 17), "2          121.50");  // MONEDAUSO, EURODEBE
    EXPECT_EQ(row.substr(287, 1), "T");                   // NOCONV
    // No field after NOCONV was set, so the rest of the record is blank, logical fields included.
    EXPECT_EQ(row.find_first_not_of(' ', 288), std::string::npos);

    const auto subcta = dbfread(dir / "xsubcta.dbf");
    ASSERT_EQ(subcta.size(), 4u);
    EXPECT_EQ(subcta[0], "version 3 language 3 header 257 record 153 rows 2");
    EXPECT_EQ(subcta[1],
              "COD:C12.0 TITULO:C40.0 NIF:C15.0 DOMICILIO:C35.0 POBLACION:C25.0 PROVINCIA:C20.0 "
              "CODPOSTAL:C5.0");
    EXPECT_EQ(subcta[2],
              "COD='43000012'|TITULO='Peña y compañía'|NIF='B12345678'|DOMICILIO='Calle Mayor, "
              "1'|POBLACION='Teruel'|PROVINCIA='Teruel'|CODPOSTAL='44001'");
    EXPECT_EQ(subcta[3], "COD='47700001'|TITULO='H.P. IVA repercutido'");
    // The structural-index flag of the header.
    EXPECT_EQ(test::readFile(dir / "xsubcta.dbf")[28], '\x01');

    const auto datasi = dbfread(dir / "xdatasi.dbf");
    ASSERT_EQ(datasi.size(), 2u);
    EXPECT_EQ(datasi[0], "version 3 language 3 header 97 record 47 rows 0");
    EXPECT_EQ(datasi[1], "ASIEN:N6.0 CCOMENT:C40.0");
}

TEST(ContaPlusExportFiles, SubaccountIndexAsPerlReadsIt) {
    test::TempDir dir;
    writeSample(dir.path());
    const fs::path cdx = dir / "xsubcta.cdx";
    // Tag names are stored in capitals, as xBase engines store them.
    EXPECT_EQ(test::perlXBaseIndex(cdx, ""), std::vector<std::string>{"SUBCTA"});
    EXPECT_EQ(test::perlXBaseIndex(cdx, "SUBCTA"),
              (std::vector<std::string>{"43000012|1", "47700001|2"}));
}

// PONDIARIO refuses the two account fields with an argument error, leaving PONSUBCTA and PONCONTRA
// as the way to fill them. Otherwise an unconverted 7-digit account could end up among 8-digit
// ones.
TEST(ContaPlusExportFiles, AccountsAreWrittenOnlyThroughTheConversion) {
    test::TempDir dir;
    ContaPlusExportFiles files(dir.path(), sevenToEight());
    files.APPENDDIARIO();
    for (auto field : {xdiario::SUBCTA, xdiario::CONTRA}) {
        try {
            files.PONDIARIO(field, "4300012");
            ADD_FAILURE() << "an account written around the conversion";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.genCode(), runtime::GenCode::Arg);
        }
    }
    // The refused write must not have left part of the account in the row.
    EXPECT_TRUE(files.DIARIO(xdiario::SUBCTA).asString().find_first_not_of(' ') ==
                std::string::npos);
}

TEST(ContaPlusExportFiles, SecondExportLeavesOnlyItsOwnRows) {
    test::TempDir dir;
    // Files of an earlier export, one of them spelled in capitals.
    {
        // A default-constructed conversion leaves accounts as they are, as 6000001 shows further
        // down. The block destroys this writer before its file is renamed.
        ContaPlusExportFiles files(dir.path(), AccountConversion());
        for (int i = 1; i <= 3; ++i) {
            files.APPENDDIARIO();
            files.PONDIARIO(xdiario::ASIEN, i);
            files.PONSUBCTA("57200" + std::to_string(i));
            files.GRABASUBCTA("57200" + std::to_string(i), "Banco");
        }
        files.COMMIT();
    }
    fs::rename(dir / "xdiario.dbf", dir / "XDIARIO.DBF");

    {
        ContaPlusExportFiles files(dir.path(), AccountConversion());
        files.APPENDDIARIO();
        files.PONDIARIO(xdiario::ASIEN, 9);
        files.PONSUBCTA("6000001");
        files.GRABASUBCTA("6000001", "Compras");
        files.COMMIT();
    }
    // The journal takes over the existing capital spelling. A second file xdiario.dbf beside it
    // would leave the old rows where a reader could pick them up.
    EXPECT_EQ(folderNames(dir.path()),
              (std::set<std::string>{"XDIARIO.DBF", "xdatasi.dbf", "xsubcta.cdx", "xsubcta.dbf"}));
    const auto diario = dbfread(dir / "XDIARIO.DBF");
    ASSERT_EQ(diario.size(), 3u);
    EXPECT_EQ(diario[2], "ASIEN=9|SUBCTA='6000001'");
    const auto subcta = dbfread(dir / "xsubcta.dbf");
    ASSERT_EQ(subcta.size(), 3u);
    EXPECT_EQ(subcta[2], "COD='6000001'|TITULO='Compras'");
    // The index is rebuilt with the table; a key left from the first export would point to a
    // record that no longer belongs to it.
    EXPECT_EQ(test::perlXBaseIndex(dir / "xsubcta.cdx", "SUBCTA"),
              std::vector<std::string>{"6000001|1"});
}

// Both ways of not finishing are compared by names and by content, because names alone would not
// reveal an overwritten xdiario.dbf.
TEST(ContaPlusExportFiles, AnExportThatDoesNotFinishLeavesTheFolderAsItWas) {
    test::TempDir dir;
    test::writeFile(dir / "xdiario.dbf", "the previous export");
    test::writeFile(dir / "notas.txt", "kept");
    const auto before = folderNames(dir.path());

    // Cancelled: dropped without COMMIT.
    {
        ContaPlusExportFiles files(dir.path(), AccountConversion());
        files.APPENDDIARIO();
        files.PONDIARIO(xdiario::ASIEN, 1);
        files.PONSUBCTA("4300001");
        files.GRABASUBCTA("4300001", "Cliente");
    }
    EXPECT_EQ(folderNames(dir.path()), before);
    EXPECT_EQ(test::readFile(dir / "xdiario.dbf"), "the previous export");

    // Failed: an entry number wider than ASIEN's six digits.
    try {
        ContaPlusExportFiles files(dir.path(), AccountConversion());
        files.APPENDDIARIO();
        // Seven digits do not fit N6.0. The number is refused with a width error and not cut,
        // since a shortened entry number would be a different, valid-looking one.
        files.PONDIARIO(xdiario::ASIEN, 1234567);
        files.COMMIT();
        ADD_FAILURE() << "a number wider than its field was written";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.genCode(), runtime::GenCode::DataWidth);
    }
    EXPECT_EQ(folderNames(dir.path()), before);
    EXPECT_EQ(test::readFile(dir / "xdiario.dbf"), "the previous export");
}

// A writer holds its folder from construction until COMMIT. A second one meanwhile fails with a
// sharing error marked as retryable, and the first can still finish normally.
TEST(ContaPlusExportFiles, OneExportAtATimeWritesIntoAFolder) {
    test::TempDir dir;
    ContaPlusExportFiles first(dir.path(), AccountConversion());
    first.APPENDDIARIO();
    first.PONDIARIO(xdiario::ASIEN, 1);
    try {
        ContaPlusExportFiles second(dir.path(), AccountConversion());
        ADD_FAILURE() << "two exports into one folder at once";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.genCode(), runtime::GenCode::Shared);
        EXPECT_TRUE(e.canRetry());
    }
    first.COMMIT();
    EXPECT_EQ(dbfread(dir / "xdiario.dbf").size(), 3u);
    // The first writer is still in scope, so it is COMMIT, not destruction, that frees the folder.
    ContaPlusExportFiles third(dir.path(), AccountConversion());
    third.COMMIT();
    // Header and field list without records: an export with no rows still replaces the earlier
    // table with an empty one.
    EXPECT_EQ(dbfread(dir / "xdiario.dbf").size(), 2u);
}

// An unusable folder is reported by the constructor, before any row is written. A missing folder
// is not created, and an empty path is an error too.
TEST(ContaPlusExportFiles, AFolderThatCannotTakeTheFilesIsAnError) {
    test::TempDir dir;
    const fs::path missing = dir / "no-such-folder";
    EXPECT_THROW(ContaPlusExportFiles(missing, AccountConversion()), runtime::Error);
    EXPECT_THROW(ContaPlusExportFiles(fs::path(), AccountConversion()), runtime::Error);
    EXPECT_FALSE(fs::exists(missing));

    const fs::path locked = dir / "solo-lectura";
    fs::create_directory(locked);
    // Without write permission the folder can be listed and entered, but no file can be created in
    // it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(locked.c_str(), W_OK) != 0) {  // not when the tests run as root
        EXPECT_THROW(ContaPlusExportFiles(locked, AccountConversion()), runtime::Error);
        EXPECT_TRUE(fs::is_empty(locked));
    }
    fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
}  // namespace vyr::exchange
