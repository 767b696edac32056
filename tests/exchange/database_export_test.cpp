#include "exchange/database_export.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "accounting_company.h"
#include "data/fbancos.h"
#include "data/table_numbers.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/write_crash.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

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
        {{"NOTAS", 'M', 10, 0}, false, "TEXT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(databaseColumnType(c.field, c.first), c.type) << c.field.name;
    EXPECT_EQ(databaseCreateTable("Bancos", {{"NUMERO", 'N', 3, 0}, {"NOMBRE", 'C', 64, 0}}),
              "CREATE TABLE \"Bancos\" ( \"NUMERO\" INTEGER PRIMARY KEY, \"NOMBRE\" TEXT(64) )");
}

// A company of the accounting tests with a bank, accounts and journal rows,
// the company settings pointed at its folder and a stand-in desktop opener
// that records the file it is given.
class DatabaseExport : public ::testing::Test {
protected:
    void SetUp() override {
        test::useScratchTmp();
        auto& settings = settings::companySettings();
        previousPath_ = settings.PATH;
        previousNumber_ = settings.NUMEMPRESA;
        settings.PATH = company.folder().string() + "/";
        settings.NUMEMPRESA = 1;
        fs::create_directories(company.root.path() / "bin");
        const fs::path opener = company.root.path() / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" "
                                 "\"$0.args\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        previousSearch_ = path ? path : "";
        ::setenv("PATH", ((company.root.path() / "bin").string() + ":" + previousSearch_).c_str(),
                 1);

        data::FBANCOS& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
        ASSERT_TRUE(banks.APPEND());
        banks.FIELDPUT("NUMERO", runtime::Value(3.0));
        banks.FIELDPUT("NOMBRE", runtime::Value(std::string("Caja d'Estalvis; oficina \xB7 1")));
        banks.FIELDPUT("SALDOINI", runtime::Value(12.5));
        banks.FIELDPUT("NOTAS", runtime::Value(std::string("primera l\xEDnea\r\nsegunda")));
        ASSERT_TRUE(banks.COMMIT());
        company.addAccount("5720001", "Banco");
        company.registry.N(data::kCuentas)->FIELDPUT("PDIRECTO", runtime::Value(true));
        company.addAccount("4300001", "Cliente");
        company.addRow('X', 1, "5720001", 1760, runtime::Date::fromYmd(2025, 3, 31));
        company.addRow('X', 1, "4300001", -1760, runtime::Date::fromYmd(2025, 3, 31));
        company.addRow('X', 1, "", 0, runtime::Date());
        company.registry.CERRAR();
    }
    void TearDown() override {
        auto& settings = settings::companySettings();
        settings.ESCRIBIRCOMANDO("DIREXPSQLITE", "");
        settings.PATH = previousPath_;
        settings.NUMEMPRESA = previousNumber_;
        ::setenv("PATH", previousSearch_.c_str(), 1);
    }

    // What Python's sqlite3 module reads of `query` in `file`, one row a
    // line, columns joined by "|" (repr of each value).
    std::string query(const fs::path& file, const std::string& sql) {
        std::string out;
        const int status = test::runPython(
            "import sqlite3, sys\n"
            "db = sqlite3.connect(sys.argv[1])\n"
            "for row in db.execute(sys.argv[2]):\n"
            "    print('|'.join(repr(v) for v in row))\n",
            {file.string(), sql}, out);
        EXPECT_EQ(status, 0) << out;
        return out;
    }

    fs::path target() const { return company.root.path() / "Export" / "empresa.db"; }

    test::AccountingCompany company{7};
    std::string previousPath_;
    std::uint32_t previousNumber_ = 0;
    std::string previousSearch_;
};

TEST_F(DatabaseExport, EveryTableArrivesWithItsRowsAndValues) {
    fs::create_directories(target().parent_path());
    company.ui.answerFile(target().string());
    ASSERT_TRUE(CLACCESS(false).TRABAJA({}));

    const std::string tables =
        query(target(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    EXPECT_EQ(tables, std::to_string(company.registry.NUMDBFS()) + "\n");
    EXPECT_EQ(query(target(), "SELECT count(*) FROM Diario"), "3\n");
    EXPECT_EQ(query(target(), "SELECT count(*) FROM Cuentas"), "2\n");
    EXPECT_EQ(query(target(), "SELECT count(*) FROM Extra"), "0\n");
    // Texts keep "'" and ";" and come in UTF-8; a memo keeps its lines;
    // numbers with decimals are reals.
    EXPECT_EQ(query(target(), "SELECT NUMERO, NOMBRE, SALDOINI, NOTAS, SUCURSAL FROM Bancos"),
              "3|\"Caja d'Estalvis; oficina · 1\"|12.5|'primera línea\\r\\nsegunda'|''\n");
    EXPECT_EQ(query(target(), "SELECT CUENTA, PDIRECTO FROM Cuentas ORDER BY CUENTA"),
              "'4300001'|0\n'5720001'|1\n");
    // Dates are yyyymmdd, the empty date 0; amounts keep their sign.
    EXPECT_EQ(query(target(), "SELECT FECHA, IMPORTE FROM Diario ORDER BY rowid"),
              "20250331|1760.0\n20250331|-1760.0\n0|0.0\n");
    EXPECT_EQ(query(target(), "SELECT type, pk FROM pragma_table_info('Bancos') ORDER BY cid"),
              "'INTEGER'|1\n'TEXT(64)'|0\n'TEXT(64)'|0\n'TEXT(24)'|0\n'TEXT(11)'|0\n"
              "'TEXT(12)'|0\n'FLOAT'|0\n'FLOAT'|0\n'TEXT'|0\n");
    // Only the file itself is left in the folder; the folder is remembered
    // and the file handed to the desktop.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(target().parent_path()), fs::directory_iterator()), 1);
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("DIREXPSQLITE"),
              target().parent_path().string() + "/");
    EXPECT_EQ(company.ui.lastFileRequest().name, "VYR001.db");
}

TEST_F(DatabaseExport, TheWaitBoxesNameTheWorkAndTheFile) {
    fs::create_directories(target().parent_path());
    company.ui.answerFile(target().string());
    ASSERT_TRUE(CLACCESS(false).TRABAJA({}));
    EXPECT_EQ(company.ui.texts(What::WaitHeading),
              std::vector<std::string>{"Preparando la informaci\xF3n a exportar"});
    const auto texts = company.ui.texts(What::WaitText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Generando fichero " + target().string());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Diario"), texts.end());
    EXPECT_TRUE(company.ui.texts(What::Message).empty());
}

TEST_F(DatabaseExport, AFileThatCannotBeMadeSaysWhyAndLeavesNoWorkFile) {
    // A folder of that name stands where the file should go.
    fs::create_directories(target() / "inside");
    company.ui.answerFile(target().string());
    EXPECT_FALSE(CLACCESS(false).TRABAJA({}));
    const auto shown = company.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Se ha producido un error generando el fichero MDB :\r\n", 0), 0u)
        << shown[0];
    EXPECT_GT(shown[0].size(),
              std::string("Se ha producido un error generando el fichero MDB :\r\n").size());
    EXPECT_EQ(
        std::distance(fs::directory_iterator(target().parent_path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_directory(target() / "inside"));
}

TEST_F(DatabaseExport, ACancelledExportLeavesTheEarlierFileAsItWas) {
    fs::create_directories(target().parent_path());
    std::ofstream(target()) << "earlier";
    company.ui.answerFile(target().string()).cancelWaitAt(3);
    EXPECT_FALSE(CLACCESS(false).TRABAJA({}));
    std::ifstream in(target());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    EXPECT_EQ(
        std::distance(fs::directory_iterator(target().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(DatabaseExport, AFailedTableNamesItselfAndLeavesNoFile) {
    fs::create_directories(target().parent_path());
    // A journal the driver cannot read stops the export.
    std::ofstream(company.folder() / "Diario.dbf", std::ios::trunc) << "not a table";
    company.ui.answerFile(target().string()).allowUnusedAnswers();
    EXPECT_FALSE(CLACCESS(false).TRABAJA({}));
    const auto shown = company.ui.texts(What::Message);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Diario"), std::string::npos) << shown.back();
    EXPECT_TRUE(fs::is_empty(target().parent_path()));
}

// An export killed half-way leaves its hidden work file; the next export
// to that file clears it, and earlier runs' too, but never the work file of
// an export still running.
TEST_F(DatabaseExport, TheNextExportClearsTheWorkFilesOfKilledOnes) {
    fs::create_directories(target().parent_path());
    const auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(target().parent_path()))
            found.insert(entry.path().filename().string());
        return found;
    };
    // Each child gets its own copy of the one answer queued here; the
    // export below takes it last.
    company.ui.answerFile(target().string());
    // Killed before later and later writes until a run was killed while
    // its work file was being written; then a second run killed there too.
    const auto killedAt = [&](std::uint64_t write) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            test::crashBeforeWrite(write);
            CLACCESS(false).TRABAJA({});
            _exit(0);
        }
        int status = 0;
        return waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) &&
               WTERMSIG(status) == SIGKILL;
    };
    std::uint64_t write = 1;
    for (; names().empty() && write < 5000; ++write) ASSERT_TRUE(killedAt(write)) << write;
    ASSERT_EQ(names().size(), 1u) << "the killed run left its work file";
    const std::set<std::string> first = names();
    // Later runs, killed before later and later writes until one was
    // killed past its clearing: the first run's work file is gone then.
    for (std::uint64_t later = write; later < write + 200; ++later)
        if (!killedAt(later) || !names().count(*first.begin())) break;
    EXPECT_FALSE(names().count(*first.begin())) << "a later run cleared the first one's work file";
    // A work file a running export holds.
    const fs::path running = target().parent_path() / ".empresa.db-RUNNING1.tmp";
    std::ofstream(running) << "";
    const int fd = ::open(running.c_str(), O_RDWR);
    struct flock hold {};
    hold.l_type = F_WRLCK;
    hold.l_start = off_t(1) << 40;
    hold.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &hold), 0);
    const fs::path other = target().parent_path() / ".otra.db-ABCDEFGH.tmp";
    std::ofstream(other) << "";

    ASSERT_TRUE(CLACCESS(false).TRABAJA({}));
    ::close(fd);
    EXPECT_EQ(names(), (std::set<std::string>{"empresa.db", running.filename().string(),
                                              other.filename().string()}));
    EXPECT_EQ(query(target(), "SELECT count(*) FROM Diario"), "3\n");
}

TEST_F(DatabaseExport, TheAccessExportSaysItCannotAndOffersSqlite) {
    company.ui.answerNo();
    EXPECT_FALSE(CLACCESS(true).TRABAJA({}));
    const auto asked = company.ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("MDB"), std::string::npos);
    EXPECT_NE(asked[0].find("SQLite"), std::string::npos);
}

}  // namespace
}  // namespace vyr::exchange
