#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/controlfichero.h"
#include "common/fichtemporal.h"
#include "core/error_report.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "data/servidores.h"
#include "dbf/driver_settings.h"
#include "exchange/contaplus_export.h"
#include "exchange/database_export.h"
#include "platform/paths.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/source_dir.h"
#include "support/suite_tools.h"
#include "support/temp_dir.h"
#include "table_rows.h"

namespace fs = std::filesystem;
using namespace vyr;

namespace {

// What dbfread finds in the sample root: the companies listed, the journal
// of company 001 by document kind, its balance, and the ContaPlus files.
const char* const kSummary = R"(
import sys, os, collections, datetime, dbfread
root = sys.argv[1]
def rows(*path):
    return list(dbfread.DBF(os.path.join(root, *path), encoding='cp1252',
                            ignore_missing_memofile=True))
print('companies', sorted(int(r['NUMERO']) for r in rows('Comun', 'Empresas.dbf')))
journal = [r for r in rows('VYR001', 'Diario.dbf') if (r['CUENTA'] or '').strip()]
kinds = collections.Counter(r['TIPO'] for r in journal)
print('journal', sorted(kinds.items()))
print('balance', abs(round(sum(r['IMPORTE'] for r in journal), 2)))
accounts = {r['CUENTA'].strip() for r in rows('VYR001', 'Cuentas.dbf')}
print('entries in date order', [int(r['ASIENTO']) for r in
      sorted((r for r in rows('VYR001', 'Diario.dbf') if not (r['CUENTA'] or '').strip()),
             key=lambda r: (r['FECHA'], r['ASIENTO']))] == list(range(1, 22)))
print('tables', [len(rows('VYR001', t)) for t in
                 ('Tipoiva.dbf', 'Clientes.dbf', 'Proveed.dbf', 'Emi.dbf', 'Rec.dbf', 'Eriva.dbf')])
print('headings', sorted({(t, r['TIPONUM'], int(r['TIPOOP'] or 0),
                           abs(r['TOTALDECL'] - r['TOTAL']) < 0.001)
                          for t in ('Emi.dbf', 'Rec.dbf') for r in rows('VYR001', t)}))
print('types 002', [len(rows('VYR002', t)) for t in ('Tipoiva.dbf', 'Tipoop.dbf')])
print('accounts 002', sorted(r['CUENTA'].strip() for r in rows('VYR002', 'Cuentas.dbf')))
print('banks', [(int(r['NUMERO']), r['CUENTA'].strip()) for r in rows('VYR001', 'Bancos.dbf')])
print('remittance account', '4312000' in accounts)
print('lower case names', [r['TEXTO'].strip() for r in rows('Comun', 'Pargen.dbf')
                           if r['ETIQUETA'].strip() == 'SIMINUSCULAS'])
print('price decimals', [[r['TEXTO'].strip() for r in rows(c, 'Param.dbf')
                          if r['ETIQUETA'].strip() in ('DEC_PRECIOS', 'SIFIJARDECPREC')]
                         for c in ('VYR001', 'VYR002')])
settings = {r['ETIQUETA'].strip(): r['TEXTO'].strip() for r in rows('VYR001', 'Param.dbf')}
print('setting accounts', [(key, settings.get(key, '') in accounts) for key in
                           ('PYG', 'IVA_DEBE', 'IVA_HABER', 'PTE_APLIC', 'DIF_CAMBIO')])
print('standard formats', sorted((r['TIPO'], r['TEXTO'].strip()) for r in
                                 rows('Modelos', 'estandar', 'Formdoc.dbf')),
      sorted((r['TIPO'], int(r['NUMERO'])) for r in rows('Modelos', 'estandar', 'Formhoja.dbf')))
print('unknown accounts', sorted({r['CUENTA'].strip() for r in journal} - accounts))
print('extra lines without text',
      sum(1 for r in rows('VYR001', 'Exapun.dbf') if not (r['AYUDA'] or '').strip()))
def day20_next_month(d):
    return datetime.date(d.year + d.month // 12, d.month % 12 + 1, 20)
dues = collections.defaultdict(list)
for r in rows('VYR001', 'Vtos.dbf'):
    dues[(r['TIPO'], int(r['TPNUMERO']))].append(
        (r['FECHA'], round(r['IMPORTE'], 2), round(r['PENDIENTE'], 2), r['CUENTADEF'].strip(),
         int(r['PTIPO'] or 0)))
expected = {}
for r in rows('VYR001', 'Emi.dbf'):
    expected[('E', int(r['NUMERO']))] = [(r['FECHA'] + datetime.timedelta(days=30),
        round(r['TOTAL'], 2), round(r['TOTAL'], 2), r['CLCUENTA'].strip(), 1)]
for r in rows('VYR001', 'Rec.dbf'):
    expected[('R', int(r['NUMERO']))] = [(day20_next_month(r['FECHA']),
        -round(r['TOTAL'], 2), -round(r['TOTAL'], 2), r['PRCUENTA'].strip(), 2)]
print('due dates', sum(len(v) for v in dues.values()), dict(dues) == expected)
if dict(dues) != expected:
    print(dict(dues), expected)
print('first due dates', [str(dues[k][0][0]) for k in (('E', 1), ('R', 6))])
sub = dbfread.DBF(os.path.join(root, 'contaplus', 'subcta.dbf'))
print('subcta', sub.encoding, len(list(sub)), [f.name for f in sub.fields][:2])
dia = list(dbfread.DBF(os.path.join(root, 'contaplus', 'Diario.dbf')))
by_entry = collections.defaultdict(float)
for r in dia:
    by_entry[r['ASIEN']] += r['EURODEBE'] - r['EUROHABER']
print('diario', len(dia), 'entries', len(by_entry),
      'unbalanced', [k for k, v in by_entry.items() if abs(v) > 0.001])
)";

// The export of company 001's first quarter into `out`, as the transfer
// program runs it (the company opened the way its start opens it, no
// renumbering, no conversion), then the company closed again.
std::optional<exchange::ExportSummary> exportSample(const fs::path& root, const fs::path& out) {
    core::setFolders(root.string() + "/", (root / "bin").string() + "/");
    settings::loadProgramSettings(root);
    const fs::path company = root / "VYR001";
    dbf::setDefaultFolder(company);
    settings::loadCompanySettings(company, 1, "EMPRESA DE EJEMPLO");
    std::optional<exchange::ExportSummary> written;
    {
        data::SERVIDORES registry;
        test::ScriptedUserInterface ui;
        ui.allowUnusedAnswers().answerNo();
        written = exchange::EXPORTARCONTABILIDAD().EXPORTAR(
            runtime::Date::fromYmd(2025, 1, 1), runtime::Date::fromYmd(2025, 3, 31), out, {});
        registry.CERRAR();
    }
    settings::closeCompanySettings();
    dbf::setDefaultFolder({});
    core::setFolders("", "");
    return written;
}

// The VAT rows of the export as dbfread reads them: invoice, quota, rate
// and base, one line each.
const char* const kVatRows = R"(
for r in table:
    if r['IVA']:
        quota = (r['EUROHABER'] or 0) - (r['EURODEBE'] or 0)
        print(r['FACTURA'], '%.2f' % quota, '%.2f' % r['IVA'], '%.2f' % r['BASEEURO'])
)";

// The data root of scripts/run.sh: two companies, the first with VAT types,
// parties, invoices and extra movements posted in date order, and a ContaPlus folder whose entries
// balance and whose accounts subcta.dbf names. Laying it out again changes nothing.
TEST(SampleRootTest, HoldsPostedBooksAndAContaPlusFolder) {
    vyr::test::TempDir dir;
    const fs::path root = dir.path() / "sample";
    const std::string script = (vyr::test::sourceDir() / "scripts/sample_root.sh").string();
    std::string out;
    const std::vector<std::string> layOut = {"/usr/bin/env",
                                             "VYR_MODELS_TOOL=" + vyr::test::modelsTool(),
                                             "VYR_SAMPLE_TOOL=" + vyr::test::sampleTool(),
                                             "VYR_EXTEN_TOOL=" + vyr::test::extenTool(),
                                             "bash",
                                             script,
                                             root.string()};
    ASSERT_EQ(vyr::test::runProgram(layOut, out), 0) << out;
    std::string summary;
    ASSERT_EQ(vyr::test::runPython(kSummary, {root.string()}, summary), 0) << summary;
    EXPECT_NE(summary.find("companies [1, 2]"), std::string::npos) << summary;
    EXPECT_NE(summary.find("journal [('B', 14), ('E', 18), ('R', 18), ('X', 10)]"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("entries in date order True"), std::string::npos) << summary;
    EXPECT_NE(summary.find("tables [4, 3, 2, 6, 6, 13]"), std::string::npos) << summary;
    EXPECT_NE(summary.find("balance 0.0"), std::string::npos) << summary;
    // The invoices are numbered in the default series the editors number new
    // ones in, carry the operation type and declare their whole total.
    EXPECT_NE(summary.find("headings [('Emi.dbf', '0', 1, True), ('Rec.dbf', '0', 1, True)]"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("types 002 [4, 4]"), std::string::npos) << summary;
    // Before anything is imported into it, company 002 holds the accounts
    // its types name.
    EXPECT_NE(summary.find("accounts 002 ['4720000', '4770000', '6000000', '7000000']"),
              std::string::npos)
        << summary;
    // A bank and a cash box on the accounts their movements post to, and an
    // account for remittances.
    EXPECT_NE(summary.find("banks [(1, '5720001'), (2, '5700000')]"), std::string::npos) << summary;
    EXPECT_NE(summary.find("remittance account True"), std::string::npos) << summary;
    // Party names typed beside the sample's keep their case.
    EXPECT_NE(summary.find("lower case names ['S']"), std::string::npos) << summary;
    // Companies in euros keep prices with two decimals, always shown.
    EXPECT_NE(summary.find("price decimals [['2', 'S'], ['2', 'S']]"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("unknown accounts []"), std::string::npos) << summary;
    // Every company prints its invoices, delivery notes and remittances
    // through the standard formats.
    EXPECT_NE(summary.find("standard formats [('AE', 'Albar\xC3\xA1n'), ('AR', 'Albar\xC3\xA1n "
                           "recibido'), ('FE', 'Factura'), ('FE', 'Factura sin albaranes'), "
                           "('FR', 'Factura recibida'), ('FR', 'Factura recibida sin albaranes'), "
                           "('RM', 'Remesa')] "
                           "[('AE', 1), ('AR', 1), ('FE', 1), ('FE', 2), ('FR', 1), ('FR', 2), "
                           "('RM', 1)]"),
              std::string::npos)
        << summary;
    // The settings dialog saves the company as it ships, the VAT settles and
    // the year closes on it: every setting account is set and in the chart.
    EXPECT_NE(summary.find("setting accounts [('PYG', True), ('IVA_DEBE', True), ('IVA_HABER', "
                           "True), ('PTE_APLIC', True), ('DIF_CAMBIO', True)]"),
              std::string::npos)
        << summary;
    // The data checker wants every line of an extra movement described.
    EXPECT_NE(summary.find("extra lines without text 0"), std::string::npos) << summary;
    // Each invoice has one unpaid due date on its party's account, on the
    // date its payment term gives: customers at thirty days, suppliers on
    // the 20th of the next month.
    EXPECT_NE(summary.find("due dates 12 True"), std::string::npos) << summary;
    EXPECT_NE(summary.find("first due dates ['2025-02-14', '2025-04-20']"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("subcta cp850 11 ['COD', 'TITULO']"), std::string::npos) << summary;
    EXPECT_NE(summary.find("diario 18 entries 7 unbalanced []"), std::string::npos) << summary;

    ASSERT_EQ(vyr::test::runProgram(layOut, out), 0) << out;
    std::string again;
    ASSERT_EQ(vyr::test::runPython(kSummary, {root.string()}, again), 0) << again;
    EXPECT_EQ(again, summary);

    // Its export: the third issued invoice, 600 at 10 % and 200 at 21 % on
    // one VAT account, leaves both bases for ContaPlus's VAT book.
    const fs::path exported = dir.path() / "exportacion";
    fs::create_directories(exported);
    const auto books = vyr::test::folderFiles(root / "VYR001");
    const auto written = exportSample(root, exported);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->entries, 21);
    EXPECT_TRUE(vyr::test::folderFiles(root / "VYR001") == books)
        << "the export changed the company's books";
    const std::string vat = vyr::test::readWithDbfread(exported / "xdiario.dbf", kVatRows);
    EXPECT_NE(vat.find("3 60.00 10.00 600.00\n3 42.00 21.00 200.00\n"), std::string::npos) << vat;
}

// Lays out `root` with the script and the suite's tools of this build.
void layOutWithTheSuitesTools(const fs::path& root) {
    std::string out;
    ASSERT_EQ(vyr::test::runProgram(
                  {"/usr/bin/env", "VYR_MODELS_TOOL=" + vyr::test::modelsTool(),
                   "VYR_SAMPLE_TOOL=" + vyr::test::sampleTool(),
                   "VYR_EXTEN_TOOL=" + vyr::test::extenTool(), "bash",
                   (vyr::test::sourceDir() / "scripts/sample_root.sh").string(), root.string()},
                  out),
              0)
        << out;
}

// The page the error report opens beside its mail is in the program folder
// of the laid-out root, and what it links to is there too.
TEST(SampleRootTest, ShipsThePageTheErrorReportOpens) {
    vyr::test::TempDir dir;
    const fs::path root = dir.path() / "sample";
    ASSERT_NO_FATAL_FAILURE(layOutWithTheSuitesTools(root));
    core::setFolders(root.string() + "/", (root / "bin").string() + "/");
    std::vector<std::string> opened;
    core::DesktopOpener previous = core::installDesktopOpener([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    core::ENVIAERRORES("Error : 1\r\n");
    core::installDesktopOpener(previous);
    core::setFolders("", "");

    ASSERT_EQ(opened.size(), 2u);
    const fs::path page = opened[1];
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    std::ifstream in(page);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Qué añadir al mensaje"), std::string::npos);
    EXPECT_NE(text.find("Cómo enviarlo"), std::string::npos);
    const std::regex link(R"re((?:href|src)="([^"]+)")re");
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
        EXPECT_TRUE(fs::is_regular_file(page.parent_path() / (*it)[1].str())) << (*it)[1];
}

// The database-file export's script template is in the program folder of
// the laid-out root with the control file its integrity check reads.
TEST(SampleRootTest, ShipsTheExportTemplateWithItsControl) {
    vyr::test::TempDir dir;
    const fs::path root = dir.path() / "sample";
    ASSERT_NO_FATAL_FAILURE(layOutWithTheSuitesTools(root));
    const fs::path script = root / "bin" / "utils" / "mdb.pyt";
    EXPECT_EQ(vyr::test::readFile(script),
              vyr::test::readFile(vyr::test::sourceDir() / "docs" / "utils" / "mdb.pyt"));
    EXPECT_TRUE(vyr::common::CONTROLFICHERO(script.string()));
}

// The laid-out root's program folder holds the runner with its allow-list
// entry: the SQLite export of company 001 runs its script through it and
// leaves every table in the file.
TEST(SampleRootTest, ExportsTheDatabaseFileThroughItsRunner) {
    vyr::test::TempDir dir;
    const fs::path root = dir.path() / "sample";
    ASSERT_NO_FATAL_FAILURE(layOutWithTheSuitesTools(root));
    const fs::path runner = root / "bin" / "exten" / "bin" / "exten.exe";
    EXPECT_EQ(vyr::test::readFile(runner), vyr::test::readFile(vyr::test::extenTool()));
    struct stat mode {};
    ASSERT_EQ(::stat(runner.c_str(), &mode), 0);
    EXPECT_EQ(mode.st_mode & 0777, 0755u);
    ASSERT_EQ(::stat((runner.parent_path() / "permitidos.sha256").c_str(), &mode), 0);
    EXPECT_EQ(mode.st_mode & 0777, 0644u);

    const std::string savedRoot = core::CARPETARAIZ, savedBin = core::CARPETABIN,
                      savedTmp = core::CARPETATMP, savedCommon = core::CARPETACOMUN;
    core::setFolders(root.string() + "/", (root / "bin").string() + "/");
    settings::loadProgramSettings(root);
    dbf::setDefaultFolder(root / "VYR001");
    settings::loadCompanySettings(root / "VYR001", 1, "EMPRESA DE EJEMPLO");
    // The desktop's opener, found in PATH, notes the file it is given.
    const fs::path opener = dir.path() / "opener" / "xdg-open";
    fs::create_directories(opener.parent_path());
    std::ofstream(opener)
        << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (opener.parent_path().string() + ":" + savedPath).c_str(), 1);
    const fs::path temporary =
        vyr::platform::localPath(vyr::common::FICHTEMPORAL("txt")).value().parent_path();
    std::set<fs::path> before;
    for (const auto& entry : fs::directory_iterator(temporary)) before.insert(entry.path());
    const fs::path target = dir.path() / "empresa.db";
    std::vector<std::string> messages;
    {
        data::SERVIDORES registry;
        test::ScriptedUserInterface ui;
        ui.answerFile(target.string());
        EXPECT_TRUE(exchange::CLACCESS(false).TRABAJA({}));
        messages = ui.texts(test::ScriptedUserInterface::What::Message);
        registry.CERRAR();
    }
    ::setenv("PATH", savedPath.c_str(), 1);
    settings::closeCompanySettings();
    dbf::setDefaultFolder({});
    for (const auto& entry : fs::directory_iterator(temporary))
        if (!before.count(entry.path())) fs::remove_all(entry.path());
    core::CARPETARAIZ = savedRoot;
    core::CARPETABIN = savedBin;
    core::CARPETATMP = savedTmp;
    core::CARPETACOMUN = savedCommon;

    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_FALSE(fs::exists(runner.parent_path() / "error.log"))
        << vyr::test::readFile(runner.parent_path() / "error.log");
    EXPECT_TRUE(vyr::test::waitFor([&] { return fs::exists(opener.string() + ".args"); }));
    EXPECT_EQ(vyr::test::readFile(opener.string() + ".args"), target.string());
    std::string counts;
    ASSERT_EQ(vyr::test::runPython(R"(
import sqlite3, sys, os, dbfread
db = sqlite3.connect(sys.argv[1])
journal = len(list(dbfread.DBF(os.path.join(sys.argv[2], 'Diario.dbf'), encoding='cp1252',
                               ignore_missing_memofile=True)))
print(db.execute('SELECT count(*) FROM Diario').fetchone()[0] == journal, journal > 0,
      db.execute("SELECT count(*) FROM sqlite_master WHERE type = 'table'").fetchone()[0] > 40)
)",
                                   {target.string(), (root / "VYR001").string()}, counts),
              0)
        << counts;
    EXPECT_EQ(counts, "True True True\n");
}

}  // namespace
