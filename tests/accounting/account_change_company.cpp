/*
 * Sets up a company on disk whose few account codes recur across several tables, so that a test
 * can change a code and compare every place it appears. The constructor creates the folders and
 * company list, opens the company and network connection, then saves settings and rows; the
 * destructor undoes the shared state. snapshot reads the tables through a separate Python process,
 * so it sees what is in the files rather than what the program holds in memory.
 */
#include "account_change_company.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/clred.h"
#include "core/globals.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/run_program.h"

namespace vyr::test {

namespace fs = std::filesystem;

namespace {

// Fields not named keep the appended record's own values. Nothing is committed here; the
// constructor does that once for all its tables.
void add(data::JSERVER& table, const std::vector<std::pair<const char*, runtime::Value>>& fields) {
    EXPECT_TRUE(table.APPEND());
    for (const auto& [name, value] : fields) table.FIELDPUT(name, value);
}

}  // namespace

AccountChangeCompany::AccountChangeCompany() : AccountingCompany(7) {
    const fs::path rootPath = root.path();
    fs::create_directories(rootPath / "Comun");
    fs::create_directories(rootPath / "bin");
    fs::create_directories(rootPath / "tmp");
    core::setFolders(rootPath.string(), (rootPath / "bin").string());
    dbf::DBSERVER::DBCREATE(rootPath / "Comun" / "Empresas.dbf",
                            {{"NUMERO", 'N', 3, 0, 0}, {"NOMBRE", 'C', 64, 0, 0}});
    {
        // The block ends this server's life before ABREEMPRESA looks for company 1 in the
        // program's own way.
        dbf::DBSERVER list(rootPath / "Comun" / "Empresas.dbf", false);
        EXPECT_TRUE(list.APPEND());
        list.FIELDPUT(1, runtime::Value(1));
        list.FIELDPUT(2, runtime::Value("EJEMPLO"));
    }
    // A request to end the program becomes an exception that the running test reports, instead of
    // ending the test process. The earlier handler is kept for the destructor.
    previousEnd_ = core::installProgramEnd([] { throw std::runtime_error("program end"); });
    EXPECT_TRUE(core::ABREEMPRESA(1));
    // Set once the company is open, to agree with the seven-digit accounts added below.
    core::NDIGITOSCUENTA = 7;
    core::CLRED& own = core::INIRED({});
    own.ABRIR();
    own.PONEMPRESA(1);

    settings::RPARAMETROS& company = settings::companySettings();
    company.PATH = folder().string() + "/";
    // 4300002 is also used below in the journal, an issued invoice, a contacts memo and the
    // investment goods, so changing this one code touches many tables.
    company.CLVARIOS = "4300002";
    company.PTEAPLIC = "5720000";
    company.PYG = "129";
    EXPECT_TRUE(company.GRABAR(false));

    addAccount("43", "CLIENTES");
    addAccount("4300001", "CLIENTE UNO");
    addAccount("4300002", "CLIENTE DOS");
    addAccount("5720000", "BANCO");
    const runtime::Date day = runtime::Date::fromYmd(2026, 3, 1);
    // An issued invoice's entry: its posting is not available in this build,
    // so posting the journal again keeps its rows.
    addRow('E', 1, "", 0, day);
    // The three amounts balance: 10 - 4 - 6 = 0.
    addRow('E', 1, "4300001", 10, day);
    addRow('E', 1, "4300002", -4, day);
    addRow('E', 1, "5720000", -6, day);
    add(*registry.N(data::kEmitidas),
        {{"CLCUENTA", runtime::Value("4300002")}, {"TOCUENTA", runtime::Value("7000000")}});
    // Type C holds the three-digit group 430 and type X a full account, so both lengths of code
    // are present.
    add(*registry.N(data::kTiposOperacion),
        {{"TIPO", runtime::Value("C")}, {"CUENTA", runtime::Value("430")}});
    add(*registry.N(data::kTiposOperacion),
        {{"TIPO", runtime::Value("X")}, {"CUENTA", runtime::Value("4300001")}});
    add(*registry.N(data::kClientes),
        {{"CUENTA", runtime::Value("4300001")},
         {"CONTACTOS", runtime::Value("I4300002\xB7otro\r\nNnombre")}});
    add(*registry.N(data::kBienesInversion), {{"CUENBIEN", runtime::Value("4300001")},
                                              {"CUENDOTA", runtime::Value("4300002")},
                                              {"CUENAMORT", runtime::Value("2810000")}});
    // snapshot reads the files from another process, so the new rows must be written out first.
    for (int table : {2, 3, 4, 10, 17, 26}) EXPECT_TRUE(registry.N(table)->COMMIT());
    registry.N(data::kDiario)->SETORDER("CUENTA");
}

// Tables close before the network connection ends. PATH belongs to settings shared by the whole
// process and would otherwise still name this company's folder in the next test.
AccountChangeCompany::~AccountChangeCompany() {
    registry.CERRAR();
    core::endNetwork();
    core::installProgramEnd(previousEnd_);
    settings::companySettings().PATH.clear();
}

// Lines come table by table in the order of the arguments, records in file order; dbfread passes
// over deleted ones. Param is cut to the three labels whose codes the constructor sets, so other
// settings cannot disturb a comparison.
std::string AccountChangeCompany::snapshot() const {
    std::string output;
    EXPECT_EQ(
        runPython(
            "import sys, dbfread\n"
            "sys.stdout.reconfigure(encoding='cp1252')\n"
            "fields = {'Diario': ['CUENTA', 'IMPORTE'], 'Emi': ['CLCUENTA', 'TOCUENTA'],\n"
            "          'Tipoop': ['TIPO', 'CUENTA'], 'Clientes': ['CUENTA', 'CONTACTOS'],\n"
            "          'Cuentas': ['CUENTA', 'TEXTO'], 'Param': ['ETIQUETA', 'TEXTO'],\n"
            "          'Lbi': ['CUENBIEN', 'CUENDOTA', 'CUENAMORT']}\n"
            "for name in sys.argv[2:]:\n"
            "    for r in dbfread.DBF(sys.argv[1] + '/' + name + '.dbf',\n"
            "                         encoding='cp1252'):\n"
            "        if name == 'Param' and r['ETIQUETA'] not in ('CL_VARIOS', 'PTE_APLIC', "
            "'PYG'):\n"
            "            continue\n"
            "        print(name, '|'.join(str(r[f]).rstrip().replace('\\r\\n', '/')\n"
            "                             for f in fields[name]))\n",
            {folder().string(), "Diario", "Emi", "Tipoop", "Clientes", "Cuentas", "Param", "Lbi"},
            output),
        0)
        << output;
    return output;
}

std::vector<std::string> AccountChangeCompany::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order, so names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// The order counts: the first question is answered no, the second yes.
void AccountChangeCompany::confirmDangerous() { ui.answerNo().answerYes(); }

}  // namespace vyr::test
