/*
 * Checks how a company's tables leave the program as a database: first the text written for one
 * table, then the whole run that ends in an SQLite or Access file. CompanyTables fills a small
 * company and points the shared settings and PATH at it; DatabaseExport adds the script template,
 * its control file and the runner. A run takes the file name from a queued answer, writes a .dat
 * of the tables, fills the template into a .py and reads the outcome from a .err. Because those
 * files land in a shared temporary folder, the fixture notes what was there beforehand and counts
 * the rest as its own.
 */
#include "exchange/database_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "common/controlfichero.h"
#include "common/fichtemporal.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "data/fbancos.h"
#include "data/table_numbers.h"
#include "output_fixture.h"
#include "platform/paths.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/run_program.h"
#include "support/source_dir.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// The second argument says whether the field is the table's first. A key needs three things
// together: first place, the name NUMERO and no decimals. So ASIENTO in first place stays INTEGER,
// and NUMERO with 2 decimals is FLOAT even when first.
TEST(DatabaseColumns, TypesFollowTheFieldsKind) {
    struct Case {
        data::FieldDecl field;
        bool first;
        const char* type;
    };
    const Case cases[] = {
        {{"NUMERO", 'N', 8, 0}, true, "INTEGER PRIMARY KEY"},
        {{"NUMERO", 'N', 8, 0}, false, "INTEGER"},
        {{"ASIENTO", 'N', 8, 0}, true, "INTEGER"},
        {{"IMPORTE", 'N', 14, 2}, false, "FLOAT"},
        {{"NUMERO", 'N', 14, 2}, true, "FLOAT"},
        {{"FECHA", 'D', 8, 0}, false, "INTEGER"},
        {{"PDIRECTO", 'L', 1, 0}, false, "INTEGER"},
        {{"TEXTO", 'C', 128, 0}, false, "TEXT(128)"},
        {{"NOTAS", 'M', 10, 0}, false, "MEMO"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(databaseColumnType(c.field, c.first), c.type) << c.field.name;
}

// A company of the accounting tests with two banks, accounts and journal
// rows, the company settings pointed at its folder, an installed program
// folder and a stand-in desktop opener that records the file it is given.
class CompanyTables : public ::testing::Test {
protected:
    void SetUp() override {
        auto& settings = settings::companySettings();
        // The settings object is shared by the tests of this process, so what it held is kept here
        // and put back by TearDown.
        previousPath_ = settings.PATH;
        previousNumber_ = settings.NUMEMPRESA;
        settings.PATH = company.folder().string() + "/";
        settings.NUMEMPRESA = 1;
        fs::create_directories(company.root.path() / "opener");
        const fs::path opener = company.root.path() / "opener" / "xdg-open";
        // "$0" is the script's own path, so the record lands beside it as xdg-open.args, the file
        // opened() names. It is written under another name and then moved, so a reader never meets
        // half a path; printf adds no line end, which lets the test compare the path exactly.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" "
                                 "\"$0.args\"\n";
        // A file made by ofstream has no execute permission, and without it the lookup in PATH
        // would pass over the script. The stream was a temporary, so it is already closed here.
        fs::permissions(opener, fs::perms::owner_all);
        // getenv gives null for an unset variable, and a std::string cannot be built from null.
        // The text is copied before setenv, which may invalidate the pointer.
        const char* path = std::getenv("PATH");
        previousSearch_ = path ? path : "";
        ::setenv("PATH",
                 ((company.root.path() / "opener").string() + ":" + previousSearch_).c_str(), 1);

        data::FBANCOS& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
        // ASSERT_TRUE leaves the function it stands in and needs one that returns void, so the
        // lambda returns nothing; a failed APPEND skips the remaining fields of that bank.
        const auto bank = [&](double number, const std::string& name, const std::string& branch,
                              const std::string& account, const std::string& bic,
                              const std::string& ledger, double opening, double current,
                              const std::string& notes) {
            ASSERT_TRUE(banks.APPEND());
            banks.FIELDPUT("NUMERO", runtime::Value(number));
            banks.FIELDPUT("NOMBRE", runtime::Value(name));
            banks.FIELDPUT("SUCURSAL", runtime::Value(branch));
            banks.FIELDPUT("NUMCTA", runtime::Value(account));
            banks.FIELDPUT("BIC", runtime::Value(bic));
            banks.FIELDPUT("CUENTA", runtime::Value(ledger));
            banks.FIELDPUT("SALDOINI", runtime::Value(opening));
            banks.FIELDPUT("SALDOACT", runtime::Value(current));
            banks.FIELDPUT("NOTAS", runtime::Value(notes));
            ASSERT_TRUE(banks.COMMIT());
        };
        // Texts: with a quote and a Windows-1252 letter, empty, with
        // trailing blanks, with a carriage return, with leading blanks; a
        // memo of two lines and one that reads like a number.
        bank(3,
             "Caja d'Estalvis \xB7 ma\xF1"
             "ana",
             "", "ES12 0049   ", "AB\rCD", "  5720001", 12.5, -0.004,
             "primera l\xEDnea\r\nsegunda");
        // The counterpart of the first bank: plain texts, three empty ones, a whole number in a
        // decimal field (3 is written "DF=3") and the memo "007", whose zeros would be lost if it
        // were taken for a number.
        bank(4, "Banco", "Centro", "", "", "", 3, 1760.25, "007");
        company.addAccount("5720001", "Banco");
        // The field goes to the record addAccount has just left current, so this line must stay
        // before the next addAccount: 5720001 gets true and 4300001 keeps false.
        company.registry.N(data::kCuentas)->FIELDPUT("PDIRECTO", runtime::Value(true));
        company.addAccount("4300001", "Cliente");
        // Two rows that balance, then one with no account, no amount and a blank date, which gives
        // the empty form of each kind of value.
        company.addRow('X', 1, "5720001", 1760, runtime::Date::fromYmd(2025, 3, 31));
        company.addRow('X', 1, "4300001", -1760, runtime::Date::fromYmd(2025, 3, 31));
        company.addRow('X', 1, "", 0, runtime::Date());
        // A test that changes a table later asks the registry for it again instead of holding a
        // reference from before this close.
        company.registry.CERRAR();
    }
    void TearDown() override {
        auto& settings = settings::companySettings();
        settings.ESCRIBIRCOMANDO("DIREXPSQLITE", "");
        settings.ESCRIBIRCOMANDO("DIREXPACCESS", "");
        settings.PATH = previousPath_;
        settings.NUMEMPRESA = previousNumber_;
        ::setenv("PATH", previousSearch_.c_str(), 1);
    }

    // What GENERAUNO writes of one table.
    std::string tableLines(int table) {
        // GENERAUNO takes a stream, so the text of a table can be compared without a data file, a
        // script or the runner.
        std::ostringstream out;
        CLACCESS().GENERAUNO(out, table);
        return out.str();
    }

    // The folder FICHTEMPORAL creates its files in.
    fs::path temporaryFolder() const {
        // The name is asked for just to learn its parent folder; the extension given plays no part
        // in the result.
        return platform::localPath(common::FICHTEMPORAL("txt")).value().parent_path();
    }

    // Built before SetUp and destroyed after TearDown, so the company's folder is there for as
    // long as the settings point at it.
    test::AccountingCompany company{7};
    output::test::ProgramFolder program;

private:
    std::string previousPath_;
    std::uint32_t previousNumber_ = 0;
    std::string previousSearch_;
};

// The value lines of field `name` in the lines of one table, record by
// record.
std::vector<std::string> valuesOf(const std::string& lines, const std::string& name) {
    // Splitting at CR LF leaves a lone CR inside its line. The count below takes one line as one
    // field, so the table must hold no text in the triple-quoted form: the two-line memo of Bancos
    // fills three lines and would shift the fields after it.
    std::vector<std::string> all = common::ADIVPALABRAS(lines, "\r\n");
    // The text ends in a line end, so the split can leave an empty piece after the last line.
    if (!all.empty() && all.back().empty()) all.pop_back();
    const auto columns = std::find_if(all.begin(), all.end(),
                                      [](const std::string& l) { return l.starts_with("NC="); });
    if (columns == all.end()) return {};
    // From "NC=9:NUMERO,NOMBRE,SUCURSAL,..." the part after the colon is the list of names, in the
    // order in which each record's values follow.
    const std::vector<std::string> names =
        common::ADIVPALABRAS(columns->substr(columns->find(':') + 1), ",");
    // A name that is not in the list gives the number of columns, a position no record reaches, so
    // the result is empty and the comparison in the test fails.
    const std::size_t at = std::find(names.begin(), names.end(), name) - names.begin();
    std::vector<std::string> values;
    std::size_t field = 0;
    // Starts two lines on, past "NC=" and the record count "NR=".
    for (auto line = columns + 2; line != all.end(); ++line) {
        if (*line == "CR=") {
            field = 0;
            continue;
        }
        // The position is compared before it advances. SUCURSAL is at 2, so the third line of a
        // record is taken: for bank 4, after "DN=4" and "DB=Banco", it is "DB=Centro". "CR=" sets
        // the count back to 0 for the next record.
        if (field++ == at) values.push_back(*line);
    }
    return values;
}

TEST_F(CompanyTables, ATableIsWrittenAsTheDataFileLays) {
    // The prefix shows the kind: DN whole numbers, DF decimals, DB text, DT an empty text.
    // Trailing blanks go and leading ones stay; a text with a CR or a line break takes the
    // triple-quoted form. The balance -0.004 comes out as 0, without a sign. The literal is split
    // after \xF1 because a hex escape runs on through hex digits and would swallow the "a" that
    // follows.
    EXPECT_EQ(tableLines(data::kBancos),
              "TB=Bancos\r\n"
              "CT=\"\"\"CREATE TABLE Bancos ( \r\n"
              "        NUMERO INTEGER PRIMARY KEY,\r\n"
              "        NOMBRE TEXT(64),\r\n"
              "        SUCURSAL TEXT(64),\r\n"
              "        NUMCTA TEXT(24),\r\n"
              "        BIC TEXT(11),\r\n"
              "        CUENTA TEXT(12),\r\n"
              "        SALDOINI FLOAT,\r\n"
              "        SALDOACT FLOAT,\r\n"
              "        NOTAS MEMO\r\n"
              ")\r\n"
              "\"\"\"\r\n"
              "NC=9:NUMERO,NOMBRE,SUCURSAL,NUMCTA,BIC,CUENTA,SALDOINI,SALDOACT,NOTAS\r\n"
              "NR=2\r\n"
              "DN=3\r\n"
              "DB=Caja d'Estalvis \xB7 ma\xF1"
              "ana\r\n"
              "DT=\r\n"
              "DB=ES12 0049\r\n"
              "DB=\"\"\"AB\rCD\r\n\"\"\"\r\n"
              "DB=  5720001\r\n"
              "DF=12.5\r\n"
              "DF=0\r\n"
              "DB=\"\"\"primera l\xEDnea\r\nsegunda\r\n\"\"\"\r\n"
              "CR=\r\n"
              "DN=4\r\n"
              "DB=Banco\r\n"
              "DB=Centro\r\n"
              "DT=\r\n"
              "DT=\r\n"
              "DT=\r\n"
              "DF=3\r\n"
              "DF=1760.25\r\n"
              "DB=007\r\n"
              "CR=\r\n");
}

TEST_F(CompanyTables, DatesLogicalsAndNumbersTakeKindN) {
    const std::string journal = tableLines(data::kDiario);
    // NUMERO that is not the first field is a plain integer column.
    EXPECT_NE(journal.find("\r\n        ASIENTO INTEGER,\r\n"), std::string::npos) << journal;
    // The line ends on both sides of the pattern make it match a whole line, so "INTEGER PRIMARY
    // KEY" would not pass for "INTEGER".
    EXPECT_NE(journal.find("\r\n        NUMERO INTEGER,\r\n"), std::string::npos) << journal;
    EXPECT_NE(journal.find("\r\nNR=3\r\n"), std::string::npos) << journal;
    // A date becomes year, month and day as one number: 31 March 2025 is 20250331. A blank date is
    // 0, not an empty value.
    EXPECT_EQ(valuesOf(journal, "FECHA"),
              (std::vector<std::string>{"DN=20250331", "DN=20250331", "DN=0"}));
    // The column's decimals decide the prefix, not the value: 1760 is whole and is still written
    // as DF.
    EXPECT_EQ(valuesOf(journal, "IMPORTE"),
              (std::vector<std::string>{"DF=1760", "DF=-1760", "DF=0"}));
    EXPECT_EQ(valuesOf(journal, "ASIENTO"), (std::vector<std::string>{"DN=1", "DN=1", "DN=1"}));
    EXPECT_EQ(valuesOf(journal, "CUENTA"),
              (std::vector<std::string>{"DB=5720001", "DB=4300001", "DT="}));
    EXPECT_EQ(valuesOf(tableLines(data::kCuentas), "PDIRECTO"),
              (std::vector<std::string>{"DN=1", "DN=0"}));
}

// The export with the shipped template, its control file written as the
// delivery writes it, and the suite's own runner in the program folder.
class DatabaseExport : public CompanyTables {
protected:
    // The order matters: the control file is written from the template already copied, and the
    // temporary folder is listed last, so that nothing made while setting up counts as made by the
    // test.
    void SetUp() override {
        CompanyTables::SetUp();
        fs::create_directories(program.bin() / "utils");
        fs::copy_file(test::sourceDir() / "docs" / "utils" / "mdb.pyt", templateFile());
        ASSERT_TRUE(common::writeControlFile(templateFile().string()));
        program.installSuiteRunner();
        fs::create_directories(target().parent_path());
        for (const auto& entry : fs::directory_iterator(temporaryFolder()))
            earlier_.insert(entry.path());
    }

    fs::path templateFile() const { return program.bin() / "utils" / "mdb.pyt"; }
    fs::path runnerLog() const { return program.runnerFolder() / "error.log"; }
    // The same name serves both targets, with ".mdb" for Access. Its folder starts empty, which
    // lets the tests count what an export leaves in it.
    fs::path target(const std::string& extension = ".db") const {
        return company.root.path() / "Export" / ("empresa" + extension);
    }
    fs::path opened() const { return company.root.path() / "opener" / "xdg-open.args"; }

    // The files of the temporary folder with that extension this test made,
    // in the order they were named.
    std::vector<fs::path> temporaries(const std::string& extension) const {
        // Keeps the order of madeHere, so after two exports element 1 belongs to the second.
        std::vector<fs::path> found;
        for (const fs::path& file : madeHere())
            if (file.extension() == extension) found.push_back(file);
        return found;
    }

    // The temporary files named since the test began, oldest first.
    std::vector<fs::path> madeHere() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(temporaryFolder()))
            if (!earlier_.count(entry.path())) found.push_back(entry.path());
        // Shorter names go first, then alphabetical order, which sorts names that end in a growing
        // number by that number: "t9" comes before "t10", where plain text order would put "t10"
        // first.
        std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
            const std::string x = a.stem().string(), y = b.stem().string();
            return x.size() != y.size() ? x.size() < y.size() : x < y;
        });
        return found;
    }

    void TearDown() override {
        // madeHere returns a finished list, so removing files does not disturb a directory walk.
        // What was in the folder before the test is left alone.
        for (const fs::path& file : madeHere()) fs::remove_all(file);
        CompanyTables::TearDown();
    }

    static std::string read(const fs::path& file) {
        // Binary mode keeps each CR LF as it is. A file that cannot be opened reads as an empty
        // string, so the tests ask fs::exists when absence is the point.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // What Python's sqlite3 module reads of `query` in `file`, one row a
    // line, columns joined by "|" (repr of each value).
    std::string query(const fs::path& file, const std::string& sql) {
        std::string out;
        // File and query go in as arguments, so neither needs quoting inside the script. repr
        // keeps types apart: 3 from 3.0, and the text '007' from a number. connect accepts a
        // missing file as a new empty database, so an export that was not made shows as missing
        // tables.
        const int status = test::runPython(
            "import sqlite3, sys\n"
            "db = sqlite3.connect(sys.argv[1])\n"
            "for row in db.execute(sys.argv[2]):\n"
            "    print('|'.join(repr(v) for v in row))\n",
            {file.string(), sql}, out);
        EXPECT_EQ(status, 0) << out;
        return out;
    }

    // Paths found in the temporary folder at the end of SetUp; madeHere reports whatever is not
    // among them.
    std::set<fs::path> earlier_;
};

TEST_F(DatabaseExport, TheScriptBuildsTheFileThroughTheRunner) {
    // The answer is queued first, because TRABAJA asks for the file name while it runs.
    company.ui.answerFile(target().string());
    ASSERT_TRUE(CLACCESS(false).TRABAJA({}));

    // Each table of the registry must be there, those without rows included: Extra is created and
    // holds 0.
    EXPECT_EQ(query(target(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
              std::to_string(company.registry.NUMDBFS()) + "\n");
    EXPECT_EQ(query(target(), "SELECT count(*) FROM Diario"), "3\n");
    EXPECT_EQ(query(target(), "SELECT count(*) FROM Cuentas"), "2\n");
    EXPECT_EQ(query(target(), "SELECT count(*) FROM Extra"), "0\n");
    // Texts keep their quote and line break and come in UTF-8; a memo that
    // reads like a number stays a text; numbers with decimals are reals.
    EXPECT_EQ(query(target(),
                    "SELECT NUMERO, NOMBRE, BIC, SALDOINI, NOTAS, SUCURSAL FROM Bancos "
                    "ORDER BY NUMERO"),
              "3|\"Caja d'Estalvis · mañana\"|'AB\\rCD'|12.5|'primera línea\\r\\nsegunda'|''\n"
              "4|'Banco'|''|3.0|'007'|'Centro'\n");
    EXPECT_EQ(query(target(), "SELECT FECHA, IMPORTE FROM Diario ORDER BY rowid"),
              "20250331|1760.0\n20250331|-1760.0\n0|0.0\n");
    EXPECT_EQ(query(target(), "SELECT CUENTA, PDIRECTO FROM Cuentas ORDER BY CUENTA"),
              "'4300001'|0\n'5720001'|1\n");
    // Columns 0, 1, 6 and 8 cover the four declared types. NUMERO alone of them is a key, and the
    // column the data file calls MEMO is TEXT in SQLite.
    EXPECT_EQ(query(target(),
                    "SELECT name, type, pk FROM pragma_table_info('Bancos') "
                    "WHERE cid IN (0, 1, 6, 8)"),
              "'NUMERO'|'INTEGER'|1\n'NOMBRE'|'TEXT(64)'|0\n'SALDOINI'|'FLOAT'|0\n"
              "'NOTAS'|'TEXT'|0\n");

    // The runner ran the script written in the temporary folder, its
    // placeholders filled for SQLite, and had nothing to complain of.
    const std::vector<fs::path> scripts = temporaries(".py");
    // ASSERT and not EXPECT, since scripts[0] is read below and would not exist in an empty list.
    ASSERT_EQ(scripts.size(), 1u) << temporaryFolder();
    EXPECT_FALSE(fs::exists(runnerLog())) << read(runnerLog());
    const std::string script = read(scripts[0]);
    const std::vector<fs::path> data = temporaries(".dat");
    const std::vector<fs::path> results = temporaries(".err");
    ASSERT_EQ(data.size(), 1u);
    ASSERT_EQ(results.size(), 1u);
    for (const std::string& filled : std::vector<std::string>{
             "TARGET = \"dbSQLite\"", "TABLES = " + std::to_string(company.registry.NUMDBFS()),
             "DATABASE = r\"\"\"" + target().string() + "\"\"\"",
             "CAPTION = r\"\"\"empresa.db\"\"\"", "DATA = r\"\"\"" + data[0].string() + "\"\"\"",
             "CANCEL = r\"\"\"Cancelar\"\"\"", "RESULT = r\"\"\"" + results[0].string() + "\"\"\""})
        EXPECT_NE(script.find(filled), std::string::npos) << filled;
    // No brace left in the script means that no placeholder of the template was passed over.
    EXPECT_EQ(script.find('{'), std::string::npos);
    EXPECT_EQ(read(results[0]), "S");

    EXPECT_EQ(company.ui.texts(What::WaitHeading),
              std::vector<std::string>{"Preparando la informaci\xF3n a exportar"});
    const auto texts = company.ui.texts(What::WaitText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Generando fichero " + target().string());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Diario"), texts.end());
    EXPECT_TRUE(company.ui.texts(What::Message).empty());
    // Only the file itself is left beside it; the folder is remembered and
    // the file handed to the desktop.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(target().parent_path()), fs::directory_iterator()), 1);
    EXPECT_EQ(read(opened()), target().string());
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("DIREXPSQLITE"),
              target().parent_path().string() + "/");
    // The name proposed to the user, unlike the "empresa.db" that was answered.
    EXPECT_EQ(company.ui.lastFileRequest().name, "VYR001.db");
}

TEST_F(DatabaseExport, TheAccessFileIsRefusedByTheScriptWithTheSameData) {
    // Both exports find their folders kept already: the company settings
    // they write are the same.
    auto& settings = settings::companySettings();
    settings.ESCRIBIRCOMANDO("DIREXPSQLITE", target().parent_path().string() + "/");
    settings.ESCRIBIRCOMANDO("DIREXPACCESS", target().parent_path().string() + "/");
    settings.GRABAR(false);
    company.ui.answerFile(target().string());
    ASSERT_TRUE(CLACCESS(false).TRABAJA({}));
    // Read before the second export, while the temporary folder holds a single data file.
    const std::string sqliteData = read(temporaries(".dat").at(0));

    company.ui.answerFile(target(".mdb").string());
    // True does not mean that the file was made. In these tests TRABAJA gives false when writing
    // the data stops, by a cancel or an unreadable table, and true once that stage is past, even
    // if the script then fails.
    EXPECT_TRUE(CLACCESS(true).TRABAJA({}));
    EXPECT_EQ(
        company.ui.texts(What::Message),
        std::vector<std::string>{"Se ha producido un error generando el fichero MDB :\r\n"
                                 "empresa.mdb: No hay un motor de MS Access en este sistema"});
    EXPECT_FALSE(fs::exists(target(".mdb")));
    EXPECT_EQ(company.ui.lastFileRequest().name, "VYR001.mdb");
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("DIREXPACCESS"),
              target().parent_path().string() + "/");
    // Only the script differs between the two targets.
    const std::vector<fs::path> data = temporaries(".dat");
    ASSERT_EQ(data.size(), 2u);
    // Compared inside EXPECT_TRUE so that a difference does not print both data files whole.
    EXPECT_TRUE(read(data[1]) == sqliteData);
    const std::vector<fs::path> scripts = temporaries(".py");
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_NE(read(scripts[1]).find("TARGET = \"dbAccess\""), std::string::npos);
}

TEST_F(DatabaseExport, ACancelLeavesTheDataWrittenAndRunsNoScript) {
    company.ui.answerFile(target().string()).cancelWaitAt(3);
    EXPECT_FALSE(CLACCESS(false).TRABAJA({}));
    const std::vector<fs::path> data = temporaries(".dat");
    ASSERT_EQ(data.size(), 1u);
    const std::string written = read(data[0]);
    // The first table is already in the file when the cancel arrives, and it is not taken back.
    EXPECT_TRUE(written.starts_with("TB=Bancos\r\n")) << written.substr(0, 40);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n') > 0, true);
    EXPECT_TRUE(temporaries(".py").empty());
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_TRUE(company.ui.texts(What::Message).empty());
}

TEST_F(DatabaseExport, ATemplateThatFailsItsCheckEndsSilently) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // One case changes the template and leaves its control file as it was; the other keeps the
    // template intact and removes mdb.con, the control file beside it.
    const Case cases[] = {
        {"changed after delivery",
         [&] { std::ofstream(templateFile(), std::ios::app) << "print('otro')\n"; }},
        {"without its control file", [&] { fs::remove(program.bin() / "utils" / "mdb.con"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // copy_file throws when its target exists, so the template of the pass before has to go.
        // Copy and control file are made anew in each pass, so the damage of one case does not
        // reach the next.
        fs::remove(templateFile());
        fs::copy_file(test::sourceDir() / "docs" / "utils" / "mdb.pyt", templateFile());
        ASSERT_TRUE(common::writeControlFile(templateFile().string()));
        c.spoil();
        company.ui.answerFile(target().string());
        EXPECT_TRUE(CLACCESS(false).TRABAJA({}));
        EXPECT_TRUE(company.ui.texts(What::Message).empty());
        EXPECT_TRUE(temporaries(".py").empty());
        EXPECT_FALSE(fs::exists(target()));
        EXPECT_FALSE(fs::exists(opened()));
    }
}

// A script that ends without its result (an error it did not foresee) is
// told, not passed over in silence.
TEST_F(DatabaseExport, AScriptEndingWithoutItsResultIsTold) {
    // Has to be read before the next line, which empties the file on opening it.
    const std::string delivered = read(templateFile());
    // The exit stands ahead of the delivered text, so the script ends before any of its own code
    // can write a result.
    std::ofstream(templateFile(), std::ios::trunc) << "import sys\nsys.exit(5)\n" << delivered;
    // Written again for the changed template; otherwise the export would end silently at the check
    // and the script would not run.
    ASSERT_TRUE(common::writeControlFile(templateFile().string()));
    company.ui.answerFile(target().string());
    EXPECT_TRUE(CLACCESS(false).TRABAJA({}));
    const auto shown = company.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("Se ha producido un error generando el fichero MDB :"))
        << shown[0];
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_FALSE(fs::exists(opened()));
}

TEST_F(DatabaseExport, AFailingScriptTellsItsReasonAndKeepsTheEarlierFile) {
    std::ofstream(target()) << "earlier";
    // A journal whose NUMERO repeats an earlier one cannot be made a key.
    data::FBANCOS& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    ASSERT_TRUE(banks.APPEND());
    // SetUp already made a bank 3, and NUMERO is the primary key of Bancos, so the script fails on
    // the second one.
    banks.FIELDPUT("NUMERO", runtime::Value(3.0));
    ASSERT_TRUE(banks.COMMIT());
    company.registry.CERRAR();
    company.ui.answerFile(target().string());
    EXPECT_TRUE(CLACCESS(false).TRABAJA({}));
    const auto shown = company.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(
        shown[0].starts_with("Se ha producido un error generando el fichero MDB :\r\nempresa.db: "
                             "Bancos: "))
        << shown[0];
    // The file of an earlier export keeps its content when the new one fails, and the count below
    // shows that no half-made file stays beside it.
    EXPECT_EQ(read(target()), "earlier");
    EXPECT_EQ(
        std::distance(fs::directory_iterator(target().parent_path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(opened()));
}

// The script holds the file names between quotes: a name that would end
// them never reaches it.
TEST_F(DatabaseExport, AFileNameWithAQuoteIsRefusedBeforeTheScript) {
    // The name holds a double quote and text that would read as Python if the quote closed the
    // string. The refusal must name this path, and neither a script nor a file may come of it.
    const fs::path quoted = target().parent_path() / "a\"); import os #.db";
    company.ui.answerFile(quoted.string());
    EXPECT_TRUE(CLACCESS(false).TRABAJA({}));
    const auto shown = company.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(quoted.string()), std::string::npos) << shown[0];
    EXPECT_TRUE(temporaries(".py").empty());
    EXPECT_TRUE(fs::is_empty(target().parent_path()));
}

TEST_F(DatabaseExport, ATableThatCannotBeReadNamesItselfAndRunsNoScript) {
    // The tables were closed by SetUp, so the exporter meets these bytes when it opens Diario.
    std::ofstream(company.folder() / "Diario.dbf", std::ios::trunc) << "not a table";
    // The run may stop before it asks for a file name, so the queued answer is allowed to be left
    // over.
    company.ui.answerFile(target().string()).allowUnusedAnswers();
    EXPECT_FALSE(CLACCESS(false).TRABAJA({}));
    const auto shown = company.ui.texts(What::Message);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Diario"), std::string::npos) << shown.back();
    EXPECT_TRUE(temporaries(".py").empty());
    EXPECT_FALSE(fs::exists(target()));
}

}  // namespace
}  // namespace vyr::exchange
