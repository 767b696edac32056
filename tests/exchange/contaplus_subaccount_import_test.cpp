#include "exchange/contaplus_subaccount_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "common/company_settings.h"
#include "core/mensespera.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "exchange/account_conversion.h"
#include "exchange/contaplus_code_page.h"
#include "exchange/contaplus_entry_import.h"
#include "exchange/contaplus_import.h"
#include "exchange/transfer_lock.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/run_program.h"
#include "table_rows.h"

namespace vyr::exchange {
namespace {

using What = test::ScriptedUserInterface::What;

// subcta.dbf written by python3-dbf in code page 850 with the fields named
// (all C), from rows given as "COD|TITULO|NIF|DOMICILIO|POBLACION|PROVINCIA|
// CODPOSTAL" separated by ";" (missing cells blank).
const char* kWriteSubcta = R"(
import sys, dbf
path, fields, rows = sys.argv[1], sys.argv[2].split(','), sys.argv[3]
widths = {'COD': 12, 'TITULO': 40, 'NIF': 15, 'DOMICILIO': 35, 'POBLACION': 25,
          'PROVINCIA': 20, 'CODPOSTAL': 5}
t = dbf.Table(path, '; '.join('%s C(%d)' % (f, widths[f]) for f in fields), codepage='cp850')
t.open(dbf.READ_WRITE)
all = ['COD', 'TITULO', 'NIF', 'DOMICILIO', 'POBLACION', 'PROVINCIA', 'CODPOSTAL']
for row in filter(None, rows.split(';')):
    cells = dict(zip(all, row.split('|')))
    t.append(tuple(cells.get(f, '') for f in fields))
t.close()
)";

const char* kAllFields = "COD,TITULO,NIF,DOMICILIO,POBLACION,PROVINCIA,CODPOSTAL";

class ContaPlusSubaccountImportTest : public ::testing::Test {
protected:
    ContaPlusSubaccountImportTest() : f(7) {
        std::filesystem::create_directories(folder());
        settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
        previousDigits_ = DIGITOSCONTAPLUS_ACTUAL;
        DIGITOSCONTAPLUS_ACTUAL = 7;
        f.addAccount("5720001", "banco viejo");
        f.addAccount("4300005", "Cliente antiguo");
        auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(7);
        customers.CUENTA("4300005");
        customers.NOMBRE("Cliente antiguo");
        customers.NIF("X1111111");
        customers.OPERACION(9);
        customers.IVA(4);
    }
    ~ContaPlusSubaccountImportTest() override {
        settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
        DIGITOSCONTAPLUS_ACTUAL = previousDigits_;
    }

    std::filesystem::path folder() const { return f.root.path() / "contaplus"; }
    // The folder as the folder picker stores it.
    std::string stored() const { return folder().string() + "\\"; }
    void write(const std::string& rows, const std::string& fields = kAllFields) {
        std::string out;
        ASSERT_EQ(
            test::runPython(kWriteSubcta, {(folder() / "subcta.dbf").string(), fields, rows}, out),
            0)
            << out;
    }
    void addOperation(const std::string& kind, int number, const std::string& account,
                      bool byDefault) {
        auto& t = *f.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        EXPECT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.TEXTO("Tipo " + kind);
        t.CUENTA(account);
        t.PORDEFECTO(byDefault);
    }
    void addVat(const std::string& kind, int number, bool byDefault) {
        auto& t = *f.registry.N<data::FIVA>(data::kTiposIva);
        EXPECT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.PORDEFECTO(byDefault);
    }
    void defineTypes() {
        addOperation("C", 1, "430", false);
        addOperation("C", 2, "4300", false);  // the prefix 430 once more
        addOperation("P", 1, "400", false);
        addOperation("E", 1, "7000000", false);
        addOperation("E", 2, "7050000", true);
        addOperation("R", 3, "6000000", true);
        addVat("R", 1, false);
        addVat("R", 5, true);
        addVat("S", 6, true);
    }
    std::vector<std::string> accounts() { return test::tableRows(f.accounts(), "CUENTA,TEXTO"); }
    std::vector<std::string> customers() {
        return test::tableRows(
            *f.registry.N<data::FCLIENTES>(data::kClientes),
            "NUMERO,CUENTA,NOMBRE,NIF,DOMICILIO,LOCALIDAD,PROVINCIA,COD_POSTAL,OPERACION,IVA");
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& e : f.ui.events())
            if (e.what == What::Message) texts.push_back(e.text);
        return texts;
    }

    test::AccountingCompany f;
    int previousDigits_ = 0;
};

const std::string kFile =
    "4300001|Peña Muñoz, S.L.|B12345678|Plaza de España, 3|Alcañiz|Teruel|44600;"
    "430002|Corto;"                // padded on the right: 4300020
    "4300005|Cliente renombrado;"  // the stored customer: blanks keep its values
    "5720001|Banco;"
    "4000001|Proveedor Uno|A1|Calle 1|Huesca|Huesca|22001;"
    "4300001|Peña Muñoz, S.A.";  // the same code again

// The closing line of a run over kFile: the code it gives twice.
const std::string kTwice = runtime::w1252(
    "\r\nCódigos que subcta.dbf tiene más de una vez (queda lo que da el último): 4300001");

TEST_F(ContaPlusSubaccountImportTest, AccountsAreAddedOrRenamedInCapitals) {
    write(kFile);
    f.ui.answerYes();
    IMPORTARCUENTASCONTAPLUS();
    // The confirmation comes first, Yes its default button.
    ASSERT_FALSE(f.ui.events().empty());
    EXPECT_EQ(f.ui.events()[0].text, "\xBF Seguro que quieres importar desde CONTAPLUS ?");
    EXPECT_TRUE(f.ui.events()[0].defaultYes);
    // 4300001 twice in the file is one account created, with the title the
    // last one gives; the closing message names the code.
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Se han creado 3 cuentas y actualizado 2" + kTwice});
    EXPECT_EQ(accounts(), (std::vector<std::string>{"5720001|BANCO", "4300005|CLIENTE RENOMBRADO",
                                                    "4300001|PEÑA MUÑOZ, S.A.", "4300020|CORTO",
                                                    "4000001|PROVEEDOR UNO"}));
}

// The company's tables are open shared: each run writes the tables it fills
// in batches, all of them ended when it is over.
TEST_F(ContaPlusSubaccountImportTest, SharedTablesAreWrittenInBatches) {
    defineTypes();
    write(kFile);
    dbf::DBSERVER* chart = &f.accounts();
    dbf::DBSERVER* customers = f.registry.N<data::FCLIENTES>(data::kClientes);
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<dbf::DBSERVER*> written;
    };
    const Case cases[] = {
        {"accounts", [] { IMPORTARCUENTASCONTAPLUS(); }, {chart}},
        {"customers", [] { IMPORTARCLIPROVCONTAPLUS("C"); }, {chart, customers}},
    };
    for (const Case& c : cases) {
        int steps = 0, batched = 0;
        f.ui.clear();
        f.ui.answerYes();
        f.ui.onWaitProgress([&](int, long long) {
            ++steps;
            bool all = true;
            for (const dbf::DBSERVER* table : c.written) all = all && table->inBatch();
            batched += all;
        });
        c.run();
        EXPECT_GT(steps, 0) << c.name;
        EXPECT_EQ(batched, steps) << c.name;
        for (const dbf::DBSERVER* table : c.written) EXPECT_FALSE(table->inBatch()) << c.name;
        EXPECT_EQ(messages().size(), 1u) << c.name;
    }
    f.ui.onWaitProgress({});
    EXPECT_EQ(accounts().size(), 5u);
    EXPECT_EQ(this->customers().size(), 3u);
}

// A customer already in the company keeps its number and what the file
// leaves blank, and takes the default operation and VAT type as a new one
// does; new ones are numbered after the highest number.
TEST_F(ContaPlusSubaccountImportTest, CustomersAreMatchedByAccountAndKeepWhatTheFileLeavesOut) {
    defineTypes();
    write(kFile);
    const std::string told[] = {"Se han creado 2 clientes y actualizado 1" + kTwice,
                                "Se han creado 0 clientes y actualizado 3" + kTwice};
    for (int run = 0; run < 2; ++run) {
        f.ui.clear();
        f.ui.answerYes();
        IMPORTARCLIPROVCONTAPLUS("C");
        EXPECT_EQ(messages(), std::vector<std::string>{told[run]});
        EXPECT_EQ(
            customers(),
            (std::vector<std::string>{
                "7|4300005|Cliente renombrado|X1111111|||||2|5",
                "8|4300001|Peña Muñoz, S.A.|B12345678|Plaza de España, 3|Alcañiz|Teruel|44600|2|5",
                "9|4300020|Corto||||||2|5"}))
            << "run " << run;
    }
    EXPECT_EQ(accounts(),
              (std::vector<std::string>{"5720001|banco viejo", "4300005|Cliente renombrado",
                                        "4300001|Peña Muñoz, S.A.", "4300020|Corto"}));
    // The wait box moves over the whole file by record number: the
    // customers are its records 1, 2, 3 and 6 of 6.
    std::vector<long long> bar;
    for (const auto& e : f.ui.events())
        if (e.what == What::WaitProgress && e.bar == 1 && e.position > 0) bar.push_back(e.position);
    std::vector<long long> byRecord;
    for (int record : {1, 2, 3, 6}) byRecord.push_back(core::waitPercent(record, 6));
    EXPECT_EQ(bar, byRecord);
    f.ui.clear();
    f.ui.answerYes();
    IMPORTARCLIPROVCONTAPLUS("P");
    EXPECT_EQ(messages(), std::vector<std::string>{"Se ha creado 1 proveedor y actualizado 0"});
    EXPECT_EQ(test::tableRows(*f.registry.N<data::FPROVEEDORES>(data::kProveedores),
                              "NUMERO,CUENTA,NOMBRE,LOCALIDAD,OPERACION,IVA"),
              std::vector<std::string>{"1|4000001|Proveedor Uno|Huesca|3|6"});
}

// A party table or a chart that refuses a record half way through the
// file: nothing of the file stays, the user is told which table and that
// nothing was imported.
TEST_F(ContaPlusSubaccountImportTest, ARefusedRecordTakesTheWholeFileBack) {
    defineTypes();
    write(kFile);
    const auto live = [](std::vector<std::string> rows) {
        std::erase_if(rows, [](const std::string& r) {
            return r.find_first_not_of("|0") == std::string::npos;
        });
        return rows;
    };
    const auto accountsBefore = live(accounts());
    const auto customersBefore = live(customers());
    struct Case {
        const char* name;
        data::JSERVER* table;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"customers", f.registry.N<data::JSERVER>(data::kClientes),
         [] { IMPORTARCLIPROVCONTAPLUS("C"); }},
        {"accounts", f.registry.N<data::JSERVER>(data::kCuentas),
         [] { IMPORTARCUENTASCONTAPLUS(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.table->SOLOLECTURA(true);
        f.ui.clear();
        f.ui.answerYes();
        c.run();
        c.table->SOLOLECTURA(false);
        const auto told = messages();
        ASSERT_EQ(told.size(), 2u);
        EXPECT_NE(told[0].find(c.table->FILESPEC().filename().string()), std::string::npos)
            << told[0];
        EXPECT_EQ(told[1], runtime::w1252("No se ha importado nada: los datos de la empresa "
                                          "quedan como estaban"));
        EXPECT_EQ(live(accounts()), accountsBefore);
        EXPECT_EQ(live(customers()), customersBefore);
    }
}

// The question comes first, then every check: a refused run writes
// nothing.
TEST_F(ContaPlusSubaccountImportTest, RefusedRunsWriteNothing) {
    struct Case {
        const char* name;
        std::string fields;  // of subcta.dbf; "" for no file
        bool types;
        std::string folder;
        std::vector<std::string> messages;  // none: the question is declined
    };
    const std::string path = (folder() / "subcta.dbf").string();
    const Case cases[] = {
        {"declined", kAllFields, true, stored(), {}},
        {"no folder",
         kAllFields,
         true,
         "",
         {"No se ha establecido el directorio de trasvase con contabilidad"}},
        {"no file", "", true, stored(), {"No existe el fichero de trasvase : " + path}},
        {"no TITULO",
         "COD,NIF",
         true,
         stored(),
         {"El fichero de trasvase no tiene el formato correcto: a " + path +
          " le falta el campo TITULO"}},
        {"no VAT type",
         kAllFields,
         false,
         stored(),
         {"Es necesario crear el IVA por defecto de las facturas"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder() / "subcta.dbf");
        if (!c.fields.empty()) write(kFile, c.fields);
        if (c.types && f.registry.N<data::FIVA>(data::kTiposIva)->RECCOUNT() == 0) defineTypes();
        if (!c.types) {
            auto& vat = *f.registry.N<data::FIVA>(data::kTiposIva);
            for (vat.GOTOP(); !vat.EOF_(); vat.SKIP()) vat.DELETE();
        }
        settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, c.folder);
        f.ui.clear();
        if (c.messages.empty())
            f.ui.answerNo();
        else
            f.ui.answerYes();
        IMPORTARCLIPROVCONTAPLUS("C");
        EXPECT_EQ(messages(), c.messages) << c.name;
        EXPECT_EQ(f.ui.texts(What::Ask).size(), 1u) << c.name;
        EXPECT_EQ(customers().size(), 1u) << c.name;
        EXPECT_EQ(accounts().size(), 2u) << c.name;
    }
}

// A company set read-only is told once the question is answered; nothing is
// written.
TEST_F(ContaPlusSubaccountImportTest, AReadOnlyCompanyIsToldAndNothingWritten) {
    defineTypes();
    write(kFile);
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    struct ReadOnly : common::CompanySettings {
        bool SOLOLECTURA() const override { return true; }
    } readOnly;
    const common::CompanySettings* previous = common::installCompanySettings(&readOnly);
    const std::vector<std::function<void()>> imports = {[] { IMPORTARCUENTASCONTAPLUS(); },
                                                        [] { IMPORTARCLIPROVCONTAPLUS("C"); }};
    for (const auto& run : imports) {
        f.ui.clear();
        f.ui.answerYes();
        run();
        EXPECT_EQ(messages(), std::vector<std::string>{runtime::w1252(
                                  "No se pueden hacer cambios en esta contabilidad.\r\nSe ha "
                                  "establecido como de SOLO LECTURA en los Parámetros, apartado "
                                  "General.")});
    }
    common::installCompanySettings(previous);
    EXPECT_EQ(customers().size(), 1u);
    EXPECT_EQ(accounts().size(), 2u);
}

// Another copy of the program importing into the company holds its import
// lock: the run is refused after the question, and writes nothing.
TEST_F(ContaPlusSubaccountImportTest, AnImportUnderWayInAnotherCopyRefusesTheRun) {
    defineTypes();
    write(kFile);
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, stored());
    const RunLock otherCopy(f.folder() / "ImportacionContaplus.lck");
    ASSERT_TRUE(otherCopy.held());
    const std::vector<std::function<void()>> imports = {[] { IMPORTARCUENTASCONTAPLUS(); },
                                                        [] { IMPORTARCLIPROVCONTAPLUS("C"); }};
    for (const auto& run : imports) {
        f.ui.clear();
        f.ui.answerYes();
        run();
        EXPECT_EQ(messages(), std::vector<std::string>{runtime::w1252(
                                  "Otra copia del programa está importando de ContaPlus en esta "
                                  "empresa: espere a que termine")});
    }
    EXPECT_EQ(customers().size(), 1u);
    EXPECT_EQ(accounts().size(), 2u);
}

// ContaPlus with eight digits, the company with seven: the proposed
// template ABCEFGH leaves out the fourth digit, so 43000012 and 43010012
// would become one account 4300012, and 43010005 would land on the
// company's own 4300005. Every import that would write such a code is
// refused, naming the file, the codes and the account, and leaves every
// file of the company as it was.
TEST_F(ContaPlusSubaccountImportTest, ATemplateThatMergesAccountsIsRefused) {
    defineTypes();
    DIGITOSCONTAPLUS_ACTUAL = 8;
    const TemplateCheck check = checkTemplate(conversionSetup(Direction::Import, 7, 8), "ABCEFGH");
    ASSERT_TRUE(check.conversion);
    CONVERSION_ACTUAL = *check.conversion;
    const std::string path = (folder() / "subcta.dbf").string();
    const std::string merged =
        "La plantilla de conversi\xF3n convierte las cuentas 43000012 y "
        "43010012 de " +
        path + " en la misma cuenta de la empresa 4300012";
    struct Case {
        const char* name;
        std::string file;
        std::function<void()> run;
        std::string message;
    };
    const Case cases[] = {
        {"accounts", "43000012|CLIENTE UNO;57200001|Banco;43010012|CLIENTE TRES SL",
         [] { IMPORTARCUENTASCONTAPLUS(); }, merged},
        {"customers", "43000012|CLIENTE UNO;57200001|Banco;43010012|CLIENTE TRES SL",
         [] { IMPORTARCLIPROVCONTAPLUS("C"); }, merged},
        {"suppliers", "40000001|Uno;40010001|Otro", [] { IMPORTARCLIPROVCONTAPLUS("P"); },
         "La plantilla de conversi\xF3n convierte las cuentas 40000001 y 40010001 de " + path +
             " en la misma cuenta de la empresa 4000001"},
        {"an account of the company", "43010005|CLIENTE TRES SL",
         [] { IMPORTARCUENTASCONTAPLUS(); },
         "La plantilla de conversi\xF3n convierte la cuenta 43010005 de " + path +
             " en la cuenta 4300005 de la empresa, que ya existe y es otra cuenta: Cliente "
             "antiguo"},
    };
    for (const Case& c : cases) {
        write(c.file);
        const auto before = test::folderFiles(f.folder());
        f.ui.clear();
        f.ui.answerYes();
        c.run();
        EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(test::folderFiles(f.folder()), before) << c.name;
        std::filesystem::remove(folder() / "subcta.dbf");
    }
    // The code the template reads back, with 0 in the fourth place, is the
    // company's account: it is updated.
    write("43000005|Cliente renombrado");
    f.ui.clear();
    f.ui.answerYes();
    IMPORTARCUENTASCONTAPLUS();
    CONVERSION_ACTUAL = AccountConversion();
    EXPECT_EQ(messages(), std::vector<std::string>{"Se han creado 0 cuentas y actualizado 1"});
}

// A subcta.dbf another program wrote wrong is refused whole, naming the file
// and the fault; nothing of the company is written.
TEST_F(ContaPlusSubaccountImportTest, DamagedOrForeignFilesAreRefusedWhole) {
    const std::string path = (folder() / "subcta.dbf").string();
    const auto python = [&](const std::string& script) {
        std::string out;
        ASSERT_EQ(test::runPython(script, {path}, out), 0) << out;
    };
    constexpr std::uintmax_t header = 32 + 7 * 32 + 1, record = 1 + 12 + 40 + 15 + 35 + 25 + 20 + 5;
    struct Case {
        const char* name;
        std::function<void()> lay;
        int digits;
        std::string message;
    };
    const Case cases[] = {
        {"cut inside record 2",
         [&] {
             write(kFile);
             std::filesystem::resize_file(path, header + record + 30);
         },
         7,
         "El fichero " + path +
             " est\xE1 da\xF1"
             "ado: se corta en medio del registro 2 y su "
             "cabecera cuenta 6 registros"},
        {"numeric COD",
         [&] {
             python(
                 "import sys, dbf\n"
                 "t = dbf.Table(sys.argv[1], 'COD N(12,0); TITULO C(40)', codepage='cp850')\n"
                 "t.open(dbf.READ_WRITE)\n"
                 "t.append((5700000, 'CAJA'))\n"
                 "t.close()\n");
         },
         7,
         "El fichero de trasvase no tiene el formato correcto: el campo COD de " + path +
             " es num\xE9rico (N 12) y ha de ser de caracteres"},
        {"a letter in COD", [&] { write("4300001|Uno;4300A01|Dos;5720001|Banco"); }, 7,
         runtime::w1252("El registro 2 de " + path +
                        " tiene en COD el código \"4300A01\", que no es un código de cuenta: "
                        "sólo puede tener dígitos. Corríjalo en ContaPlus y vuelva a importar")},
        {"a blank inside COD", [&] { write("4300001|Uno;5720001|Banco;430 0002|Dos"); }, 7,
         runtime::w1252("El registro 3 de " + path +
                        " tiene en COD el código \"430 0002\", que no es un código de cuenta: "
                        "sólo puede tener dígitos. Corríjalo en ContaPlus y vuelva a importar")},
        {"an empty COD", [&] { write("4300001|Uno;|SUBCUENTA SIN CODIGO"); }, 7,
         runtime::w1252("El registro 2 de " + path +
                        " no tiene código de subcuenta (COD). Corríjalo en ContaPlus y vuelva a "
                        "importar")},
        // With a template in force (the counts differ).
        {"codes shorter than the digit field", [&] { write(kFile); }, 10,
         "Las cuentas de " + path +
             " tienen 7 d\xEDgitos y el n\xFAmero de d\xEDgitos en Contaplus "
             "es 10: indique 7 d\xEDgitos para que no se mezclen cuentas distintas"},
    };
    defineTypes();
    for (const Case& c : cases) {
        for (const auto& run : std::vector<std::function<void()>>{
                 [] { IMPORTARCUENTASCONTAPLUS(); }, [] { IMPORTARCLIPROVCONTAPLUS("C"); }}) {
            std::filesystem::remove(path);
            c.lay();
            DIGITOSCONTAPLUS_ACTUAL = c.digits;
            if (c.digits != 7) {
                const TemplateCheck check = checkTemplate(
                    conversionSetup(Direction::Import, 7, c.digits), defaultTemplate(c.digits, 7));
                ASSERT_TRUE(check.conversion) << check.message;
                CONVERSION_ACTUAL = *check.conversion;
            }
            const auto before = test::folderFiles(f.folder());
            f.ui.clear();
            f.ui.answerYes();
            run();
            CONVERSION_ACTUAL = AccountConversion();
            EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.name;
            EXPECT_EQ(test::folderFiles(f.folder()), before) << c.name;
        }
    }
}

// Without a template (the counts equal) a file whose codes are all shorter
// than the digit count is read with its codes padded with "0": 430001 is
// 4300010 for seven digits.
TEST_F(ContaPlusSubaccountImportTest, ShorterCodesArePaddedWithoutATemplate) {
    write("430001|Uno;572001|Caja");
    f.ui.answerYes();
    IMPORTARCUENTASCONTAPLUS();
    EXPECT_EQ(messages(), std::vector<std::string>{"Se han creado 2 cuentas y actualizado 0"});
    EXPECT_EQ(accounts(),
              (std::vector<std::string>{"5720001|banco viejo", "4300005|Cliente antiguo",
                                        "4300010|UNO", "5720010|CAJA"}));
}

// A subaccount without a name makes an account, or a party, without one:
// the closing message names them and where to name them.
TEST_F(ContaPlusSubaccountImportTest, RecordsMadeWithoutANameAreNamedInTheClosingMessage) {
    defineTypes();
    write("4300009||B11111111;5720001|Banco");
    f.ui.answerYes();
    IMPORTARCUENTASCONTAPLUS();
    const std::string unnamed = runtime::w1252(
        "\r\nCreados sin nombre, porque el fichero no lo da (póngaselo en la empresa): 4300009");
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Se ha creado 1 cuenta y actualizado 1" + unnamed});
    f.ui.clear();
    f.ui.answerYes();
    IMPORTARCLIPROVCONTAPLUS("C");
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Se ha creado 1 cliente y actualizado 0" + unnamed});
}

// ContaPlus's fields are shorter than the company's: a name or address the
// file gives cut (as this program's export writes it) leaves the stored one
// whole; one that differs replaces it.
TEST_F(ContaPlusSubaccountImportTest, ValuesCutByContaPlusLeaveTheStoredOnesWhole) {
    defineTypes();
    const std::string account = "H.P. acreedora por retenciones practicadas";
    const std::string name = "Cliente antiguo con un nombre de mas de cuarenta letras";
    const std::string address = "Avenida de la Constitucion 123, escalera B";
    f.addAccount("4751000", account);
    auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
    customers.GOTOP();
    customers.NOMBRE(name);
    customers.DOMICILIO(address);
    // Cut to the widths of subcta.dbf: TITULO 40, DOMICILIO 35.
    write("4751000|" + account.substr(0, 40) + ";4300005|" + name.substr(0, 40) + "||" +
          address.substr(0, 35));
    f.ui.answerYes();
    IMPORTARCUENTASCONTAPLUS();
    EXPECT_EQ(accounts().back(), "4751000|H.P. ACREEDORA POR RETENCIONES PRACTICADAS");
    f.ui.answerYes();
    IMPORTARCLIPROVCONTAPLUS("C");
    customers.GOTOP();
    EXPECT_EQ(std::string(runtime::rtrim(customers.NOMBRE())), name);
    EXPECT_EQ(std::string(runtime::rtrim(customers.DOMICILIO())), address);

    // A shorter name is the file's own, not a cut one.
    write("4751000|H.P. acreedora");
    f.ui.answerYes();
    IMPORTARCUENTASCONTAPLUS();
    EXPECT_EQ(accounts().back(), "4751000|H.P. ACREEDORA");
}

}  // namespace
}  // namespace vyr::exchange
namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;

// Party names and account titles in a subcta.dbf marked 850 whose euro
// signs stand at 0xD5, as DOS ContaPlus writes them (code page 858), keep
// their euro; in an unmarked one they are read in the company setting's
// code page, Windows unless it says DOS, and the closing message says so.
TEST_F(ContaPlusSubaccountImportTest, TextsAreReadInTheCodePageTheirFileHasOrTheSettingGives) {
    defineTypes();
    struct Case {
        const char* code;  // each case a new customer
        const char* written;
        bool unmark;
        const char* setting;
        const char* readIn;  // the code page the closing message names, "" none
    };
    const Case cases[] = {
        {"4300001", "cp858", false, "", ""},
        {"4300002", "cp1252", true, "", "Windows (ANSI)"},
        {"4300003", "cp858", true, "OEM", "DOS (OEM 850)"},
    };
    const fs::path file = folder() / "subcta.dbf";
    settings::RPARAMETROS& company = settings::companySettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " " + c.setting);
        std::string out;
        ASSERT_EQ(test::runPython(R"(
import sys, dbf
path, codepage, code = sys.argv[1:4]
def text(t):
    return t.encode('cp858').decode('cp850') if codepage == 'cp858' else t
t = dbf.Table(path, 'COD C(12); TITULO C(40); DOMICILIO C(35)',
              codepage='cp850' if codepage == 'cp858' else codepage)
t.open(dbf.READ_WRITE)
t.append((code, text('PEÑA AÇÚCAR Y CÍA, S.L. €'), text('Plaza del Euro (€), 3')))
t.close()
)",
                                  {file.string(), c.written, c.code}, out),
                  0)
            << out;
        if (c.unmark) test::patchFile(file, 29, std::string(1, '\0'));
        company.ESCRIBIRCOMANDO(kCodePageSetting, c.setting);
        f.ui.clear();
        f.ui.answerYes();
        IMPORTARCLIPROVCONTAPLUS("C");
        company.ESCRIBIRCOMANDO(kCodePageSetting, "");
        std::string closing = "Se ha creado 1 cliente y actualizado 0";
        if (*c.readIn)
            closing += "\r\nEl fichero " + file.string() +
                       runtime::w1252(
                           " no indica su página de códigos: sus textos se han leído "
                           "en ") +
                       c.readIn +
                       runtime::w1252(
                           ", como dice \"Ficheros sin página de códigos\" en la "
                           "página Importar");
        EXPECT_EQ(messages(), std::vector<std::string>{closing});
        EXPECT_EQ(test::tableRows(*f.registry.N<data::FCLIENTES>(data::kClientes),
                                  "CUENTA,NOMBRE,DOMICILIO")
                      .back(),
                  std::string(c.code) + "|PEÑA AÇÚCAR Y CÍA, S.L. €|Plaza del Euro (€), 3");
        EXPECT_EQ(accounts().back(), std::string(c.code) + "|PEÑA AÇÚCAR Y CÍA, S.L. €");
    }
}

// A table of the company the run writes that cannot be written is named
// before anything is written; nothing is imported and every file of the
// company stays as it was.
TEST_F(ContaPlusSubaccountImportTest, ATableThatCannotBeWrittenIsNamedAndNothingImported) {
    defineTypes();
    write(kFile);
    struct Case {
        const char* name;
        std::function<void()> run;
        fs::path readOnly;
        const char* table;
    };
    const Case cases[] = {
        {"accounts", [] { IMPORTARCUENTASCONTAPLUS(); }, f.folder() / "Cuentas.dbf", "Cuentas"},
        {"customers", [] { IMPORTARCLIPROVCONTAPLUS("C"); }, f.folder() / "Clientes.cdx",
         "Clientes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = test::folderFiles(f.folder());
        const std::vector<std::string> told = test::toldAsAnotherUser(f, {c.readOnly}, [&] {
            f.ui.answerYes();
            c.run();
        });
        EXPECT_EQ(told, std::vector<std::string>{
                            std::string("No se puede escribir en la tabla ") + c.table +
                            " de la empresa (" + c.readOnly.string() +
                            "): no hay permiso para escribir en \xE9l\r\nNo se ha importado "
                            "nada: los datos de la empresa quedan como estaban"});
        EXPECT_EQ(test::folderFiles(f.folder()), before);
    }
}

}  // namespace
}  // namespace vyr::exchange
