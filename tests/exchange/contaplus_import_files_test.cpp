#include "exchange/contaplus_import_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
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

void run(const char* script, const std::vector<std::string>& args) {
    std::string out;
    ASSERT_EQ(test::runPython(script, args, out), 0) << out;
}

std::string trimmed(const std::optional<std::string>& text) {
    return text ? std::string(runtime::rtrim(*text)) : std::string("(not given)");
}

void setLanguageByte(const fs::path& file, std::uint8_t mark) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(29);
    f.put(static_cast<char>(mark));
}

TEST(ContaPlusImportFiles, CodePageIsDecidedOnceFromTheHeaderElseFromTheSetting) {
    const std::string pena = runtime::w1252("Peña Muñoz, S.L.");
    const std::string penaOem = runtime::w1252ToOem850(pena);
    struct Case {
        const char* written;  // python3-dbf code page of the texts
        int mark;             // header byte set afterwards (-1: as written)
        TextEncoding fallback;
        TextEncoding decided;
        const std::string* title;
    };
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
        test::TempDir dir;
        const fs::path file = dir / "subcta.dbf";
        run(kWriteSampleSubcta, {file.string(), c.written, "COD,TITULO,NIF,DOMICILIO,POBLACION"});
        if (c.mark >= 0) setLanguageByte(file, static_cast<std::uint8_t>(c.mark));
        SubctaFile subcta(file, c.fallback);
        EXPECT_EQ(subcta.encoding(), c.decided);
        ASSERT_TRUE(subcta.table().GOTOP());
        const SubctaRecord r = subcta.record();
        EXPECT_EQ(trimmed(r.titulo), *c.title);
        EXPECT_EQ(trimmed(subcta.titleOf("4300001")), *c.title);
        if (c.title == &pena) {
            EXPECT_EQ(trimmed(r.domicilio), runtime::w1252("Plaza de España, 3"));
            EXPECT_EQ(trimmed(r.poblacion), runtime::w1252("Alcañiz"));
        }
    }
}

TEST(ContaPlusImportFiles, EncodingSettingAndLanguageBytes) {
    EXPECT_EQ(encodingSetting("ANSI"), TextEncoding::Ansi);
    EXPECT_EQ(encodingSetting(" ansi "), TextEncoding::Ansi);
    EXPECT_EQ(encodingSetting("OEM"), TextEncoding::Oem);
    EXPECT_EQ(encodingSetting(""), TextEncoding::Oem);
    settings::RPARAMETROS& company = settings::companySettings();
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
    EXPECT_EQ(encodingOfLanguageByte(0x00), std::nullopt);
    EXPECT_EQ(encodingOfLanguageByte(0x26), std::nullopt);  // Russian DOS
}

TEST(ContaPlusImportFiles, FieldsTheFileLacksAreNotGiven) {
    test::TempDir dir;
    const fs::path full = dir / "subcta.dbf";
    run(kWriteSampleSubcta, {full.string(), "cp1252", "COD,TITULO"});
    SubctaFile subcta(full, TextEncoding::Ansi);
    EXPECT_TRUE(subcta.hasRequiredFields());
    EXPECT_TRUE(subcta.hasField(" titulo "));
    ASSERT_TRUE(subcta.table().GOTOP());
    const SubctaRecord r = subcta.record();
    EXPECT_EQ(r.cod, "4300001     ");
    EXPECT_TRUE(r.titulo.has_value());
    EXPECT_FALSE(r.nif || r.domicilio || r.poblacion || r.provincia || r.codPostal);

    const fs::path noTitle = dir / "sin-titulo.dbf";
    run(kWriteSampleSubcta, {noTitle.string(), "cp1252", "COD,NIF"});
    SubctaFile withoutTitle(noTitle, TextEncoding::Ansi);
    EXPECT_FALSE(withoutTitle.hasRequiredFields());
    EXPECT_EQ(withoutTitle.titleOf("4300001"), std::nullopt);
    ASSERT_TRUE(withoutTitle.table().GOTOP());
    EXPECT_EQ(withoutTitle.record().titulo, std::nullopt);
}

TEST(ContaPlusImportFiles, SubaccountLookupComparesCodesInCode) {
    test::TempDir dir;
    const fs::path file = dir / "subcta.dbf";
    run(kWriteSampleSubcta, {file.string(), "cp1252", "COD,TITULO"});
    SubctaFile subcta(file, TextEncoding::Ansi);
    subcta.table().GOTO(2);
    // The first record of a code wins; codes compare without trailing blanks;
    // a quote inside a code is only a character.
    EXPECT_EQ(subcta.titleOf("4300001     "),
              runtime::w1252("Peña Muñoz, S.L.") + std::string(24, ' '));
    EXPECT_EQ(subcta.titleOf("43'0002"), "Con comilla" + std::string(29, ' '));
    EXPECT_EQ(subcta.titleOf("430000"), std::nullopt);
    EXPECT_EQ(subcta.titleOf("9999999"), std::nullopt);
    EXPECT_EQ(subcta.table().RECNO(), 2u);  // the lookup leaves the position alone
}

TEST(ContaPlusImportFiles, JournalRowsAndTheirBounds) {
    test::TempDir dir;
    const fs::path file = dir / "Diario.dbf";
    run(kWriteDiario, {file.string()});
    DiarioFile diario(file, TextEncoding::Ansi, DiarioFile::Currency::Euros);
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
    EXPECT_DOUBLE_EQ(first.amount(), 100);

    diario.LIMITDATES(Date::fromYmd(2026, 2, 1), Date::fromYmd(2026, 2, 1));
    EXPECT_EQ(visible(), (std::vector<std::uint32_t>{3}));
    diario.LIMITDATES(Date::fromYmd(2026, 1, 1), Date::fromYmd(2026, 2, 28));
    EXPECT_EQ(visible(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    diario.LIMITNUMBERS(2, 3);
    EXPECT_EQ(visible(), (std::vector<std::uint32_t>{3, 4, 5}));
    diario.LIMITNUMBERS(4, 9);
    EXPECT_TRUE(visible().empty());
    diario.CLEARLIMITS();
    EXPECT_EQ(visible().size(), 5u);

    // A peseta company reads the peseta pair, which this file lacks.
    DiarioFile pesetas(file, TextEncoding::Ansi, DiarioFile::Currency::Pesetas);
    ASSERT_TRUE(pesetas.table().GOTOP());
    EXPECT_DOUBLE_EQ(pesetas.row().debe, 0);
    EXPECT_DOUBLE_EQ(pesetas.row().haber, 0);
    EXPECT_EQ(pesetas.row().asien, 1);
}

}  // namespace
}  // namespace vyr::exchange
