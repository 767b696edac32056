/*
 * Checks the upkeep of the chart of accounts on table files, with a scripted user: deleting one
 * account or all unused ones, searching, importing from CSV, and the editor's checks and save.
 * Deletion of one account works on the chart's current record, so the tests go to that record
 * first. Answers are queued before the call that asks, and the messages shown are read from the
 * same interface afterwards. Company settings and the network are process-wide, so the tests that
 * change them also reset them.
 */
#include "accounting/account_maintenance.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "accounting/account_use.h"
#include "accounting_company.h"
#include "core/clred.h"
#include "data/fbancos.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"

namespace vyr::accounting {
namespace {

using What = test::ScriptedUserInterface::What;

// Gives each test an empty company whose accounts have five digits, the length the expected error
// messages name.
class AccountMaintenance : public ::testing::Test {
protected:
    // The codes of the live records of the chart, in record order.
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        data::FCUENTAS& t = company.accounts();
        // Order 0 is the record order. The previous order is put back, but not the position: the
        // chart is left at its end, so a test must go to a record before it reads one.
        const int order = t.INDEXORD();
        t.SETORDER(0);
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) out.emplace_back(runtime::rtrim(t.CUENTA()));
        t.SETORDER(order);
        return out;
    }
    // The number and the table type have to belong together, as 2 with FCLIENTES or 1 with
    // FBANCOS; the pointer from the registry is dereferenced unchecked.
    template <class Table>
    Table& table(int number) {
        return *company.registry.N<Table>(number);
    }

    test::AccountingCompany company{5};
};

// Every place that keeps an account away from the bulk deletion also stops
// the deletion of that one account, each with its reason.
TEST_F(AccountMaintenance, DeletionChecksEveryPlaceThatUsesAnAccount) {
    // Each case plants the account in one place through its function and gives the words that must
    // then appear as the reason, both from accountUseReason and inside the message of the refused
    // deletion.
    struct Case {
        const char* place;
        std::function<void(const std::string& code)> use;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"journal",
         [&](const std::string& c) {
             company.addRow('X', 1, c, 5, runtime::Date::fromYmd(2024, 1, 2));
         },
         "en el diario"},
        {"customer",
         [&](const std::string& c) {
             auto& t = table<data::FCLIENTES>(2);
             ASSERT_TRUE(t.APPEND());
             // The blanks after the name must not reach the message, which expects "ACME" followed
             // directly by the comma.
             t.NOMBRE("ACME  ");
             t.CUENTA(c);
         },
         "por el cliente ACME"},
        {"customer adjustment",
         [&](const std::string& c) {
             auto& t = table<data::FCLIENTES>(2);
             ASSERT_TRUE(t.APPEND());
             t.NOMBRE("BETA");
             t.CUENTA("43000");
             t.CONTACTOS("Xnada\r\nI" + c +
                         "\xB7"
                         "10\xB7"
                         "C");
         },
         "por el cliente BETA"},
        {"supplier",
         [&](const std::string& c) {
             auto& t = table<data::FPROVEEDORES>(13);
             ASSERT_TRUE(t.APPEND());
             t.NOMBRE("GAMMA");
             t.CUENTA(c);
         },
         "por el proveedor GAMMA"},
        {"bank",
         [&](const std::string& c) {
             auto& t = table<data::FBANCOS>(1);
             ASSERT_TRUE(t.APPEND());
             t.NOMBRE("CAJA");
             t.CUENTA(c);
         },
         "por el banco CAJA"},
        {"VAT type",
         [&](const std::string& c) {
             EXPECT_TRUE(table<data::FIVA>(8).APPEND());
             table<data::FIVA>(8).CTA_IVA_RE(c);
         },
         "por un tipo de IVA"},
        {"operation type",
         [&](const std::string& c) {
             EXPECT_TRUE(table<data::FOPERACIONES>(10).APPEND());
             table<data::FOPERACIONES>(10).CUENTA(c);
         },
         "por un tipo de operaci\xF3n"},
        {"company settings", [](const std::string& c) { settings::companySettings().PYG = c; },
         "en los par\xE1metros de la empresa"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Gives 61001 to 61008, five digits each and one code per case, so that a use planted by
        // an earlier case cannot explain the refusal of a later one.
        const std::string code = "6" + std::to_string(1000 + ++n);
        company.addAccount(code, "CUENTA " + code);
        c.use(code);
        EXPECT_EQ(accountUseReason(code), c.reason) << c.place;
        // The account just added is the last record, and BORRACUENTA deletes the current one. The
        // earlier messages are cleared so that exactly one is left to compare.
        company.accounts().GOTO(company.accounts().RECCOUNT());
        company.ui.clear();
        EXPECT_FALSE(BORRACUENTA()) << c.place;
        ASSERT_EQ(company.ui.texts(What::Message).size(), 1u) << c.place;
        EXPECT_EQ(company.ui.texts(What::Message)[0],
                  "Esta cuenta est\xE1 siendo utilizada " + c.reason + ", y no se puede borrar");
    }
    // The settings outlive this company; a code left here would count as used in later tests.
    settings::companySettings().PYG.clear();
}

TEST_F(AccountMaintenance, UnusedAndBlankAccountsAreDeleted) {
    company.addAccount("57000", "CAJA");
    company.addAccount("", "");
    company.addAccount("57001", "BANCO");
    data::FCUENTAS& t = company.accounts();
    // Record 2 is the blank one and record 3 is 57001. Only the latter asks, once for the no and
    // once for the yes, which makes the two questions counted at the end.
    t.GOTO(2);
    EXPECT_TRUE(BORRACUENTA());  // a blank record: no question
    t.GOTO(3);
    company.ui.answerNo();
    EXPECT_FALSE(BORRACUENTA());
    company.ui.answerYes();
    EXPECT_TRUE(BORRACUENTA());
    EXPECT_EQ(codes(), std::vector<std::string>{"57000"});
    EXPECT_EQ(company.ui.texts(What::Ask).size(), 2u);
}

// The bulk deletion keeps every account something uses (a short code keeps
// the first account it begins), removes the rest with the blank records and
// packs the chart, which the list keeps open shared.
TEST_F(AccountMaintenance, BulkDeletionKeepsWhatIsUsedAndRemovesBlankRecords) {
    for (const char* code : {"43000", "43001", "57000", "62900", "70000", ""})
        company.addAccount(code, "T");
    data::FCUENTAS& chart = company.accounts();
    ASSERT_TRUE(chart.SHARED());
    company.addRow('E', 1, "70000", -5, runtime::Date::fromYmd(2024, 1, 2));
    auto& banks = table<data::FBANCOS>(1);
    ASSERT_TRUE(banks.APPEND());
    banks.CUENTA("57000");
    // The short code 43 protects 43000, the first account it begins, but not 43001. With the
    // bank's 57000 and the journal's 70000 that makes three accounts to keep; 62900 and the blank
    // record go.
    settings::companySettings().CLVARIOS = "43";
    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    network.LEXCLUSIVOTOTAL = true;
    network.USUARIO.LADMINISTRADOR = true;
    company.ui.answerYes();  // delete the unused accounts
    EXPECT_TRUE(BORRANOUSADAS());
    // Ends the network set up above, so that its administrator and exclusive settings do not reach
    // later tests.
    core::endNetwork();
    settings::companySettings().CLVARIOS.clear();
    EXPECT_EQ(codes(), (std::vector<std::string>{"43000", "57000", "70000"}));
    // The same table object goes on, shared again, over the packed file.
    EXPECT_EQ(&company.accounts(), &chart);
    EXPECT_TRUE(chart.SHARED());
    // Three records and not six: deleted records would still be counted if the file had only been
    // marked and not packed.
    EXPECT_EQ(chart.RECCOUNT(), 3u);
    // Packing gives the records new numbers, so a search through the index shows that the index
    // follows the new file.
    chart.SETORDER(1);
    EXPECT_TRUE(chart.SEEK(runtime::Value("57000")));
    EXPECT_EQ(test::dbfreadFields(chart.FILESPEC(), "CUENTA", test::DbfRecords::All),
              (std::vector<std::string>{"43000", "57000", "70000"}));
}

TEST_F(AccountMaintenance, SearchGoesRoundFromTheNextRecord) {
    company.addAccount("43000", "CLIENTES VARIOS");
    company.addAccount("57000", "CAJA");
    company.addAccount("57200", "BANCO");
    data::FCUENTAS& t = company.accounts();
    t.SETORDER(1);
    struct Case {
        std::uint32_t from;
        const char* text;
        bool found;
        std::uint32_t at;
    };
    // From record 3, 57 passes the end and record 1 and stops at 2. The starting record is no hit
    // for itself: 572 from record 3 fails although 57200 stands there. An empty text just moves
    // one record on, small letters find capitals, and a failed search stays where it began.
    const std::vector<Case> cases{
        {1, "57", true, 2}, {2, "57", true, 3},      {3, "57", true, 2},   {1, "caja", true, 2},
        {1, "", true, 2},   {1, "varios", false, 1}, {2, "zzz", false, 2}, {3, "572", false, 3},
    };
    for (const Case& c : cases) {
        t.GOTO(c.from);
        EXPECT_EQ(BUSCACUENTA(t, c.text), c.found) << c.from << " " << c.text;
        EXPECT_EQ(t.RECNO(), c.at) << c.from << " " << c.text;
    }
}

class CsvImport : public AccountMaintenance {
protected:
    std::string file(const std::string& text) {
        const std::string path = (company.root.path() / "cuentas.csv").string();
        // Binary mode keeps the line ends exactly as the test gives them. The stream is a
        // temporary, closed at the end of this statement, so the text is on disk before the import
        // opens the file. A later call replaces the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(CsvImport, AddsNewAccountsAndRenamesExistingOnesInUpperCase) {
    company.addAccount("43000", "VIEJO");
    company.ui.answerYes();
    // The row with both fields empty is passed over, while a row with only one of them missing is
    // an error, as a later test shows.
    ASSERT_TRUE(CSVIMPORTAR(file("Concepto,Cuenta\r\nnuevo nombre,43000\r\n,\r\ncaja,57000\r\n")));
    EXPECT_EQ(codes(), (std::vector<std::string>{"43000", "57000"}));
    data::FCUENTAS& t = company.accounts();
    t.GOTO(1);
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "NUEVO NOMBRE");
    t.GOTO(2);
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "CAJA");
    EXPECT_FALSE(company.ui.waitIsOpen());
}

// A company of several users opens the chart shared: the import writes it
// in a batch, ended when the import is over; a code seen twice in the file
// names the account the first row created.
TEST_F(CsvImport, ASharedChartIsWrittenInABatch) {
    company.addAccount("43000", "VIEJO");
    data::FCUENTAS& t = company.accounts();
    int batched = 0;  // rows written while the chart was in its batch
    // The callback runs during the import and counts the progress reports made inside the batch.
    // Their number depends on how often progress is shown, so the test only asks for more than
    // zero.
    company.ui.onWaitProgress([&](int, long long) { batched += t.inBatch(); });
    company.ui.answerYes();
    ASSERT_TRUE(
        CSVIMPORTAR(file("Nombre,Cuenta\r\ncaja,57000\r\nbanco,57200\r\n"
                         "caja central,57000\r\nclientes,43000\r\n")));
    EXPECT_GT(batched, 0);
    EXPECT_FALSE(t.inBatch());
    EXPECT_EQ(codes(), (std::vector<std::string>{"43000", "57000", "57200"}));
    // Record 2 was created as CAJA by the first row and renamed by the third, so 57000 appears
    // once and carries the later name.
    t.GOTO(2);
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "CAJA CENTRAL");
    t.GOTO(1);
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "CLIENTES");
}

TEST_F(CsvImport, FirstFaultyRowStopsBeforeAnythingIsWritten) {
    struct Case {
        const char* rows;
        const char* error;
    };
    const std::vector<Case> cases{
        {"a,57000\r\n,43000\r\n", "Error en l\xEDnea 3 : Falta el nombre"},
        {"a,57000\r\nb,\r\n", "Error en l\xEDnea 3 : Falta la cuenta"},
        {"a,570000\r\n",
         "Error en l\xEDnea 2 : error en la cuenta 570000 tiene que tener 5 d\xEDgitos"},
        {"a,5700A\r\n",
         "Error en l\xEDnea 2 : error en la cuenta 5700A tiene que tener 5 d\xEDgitos"},
    };
    for (const Case& c : cases) {
        company.ui.clear();
        company.ui.answerYes();
        EXPECT_FALSE(CSVIMPORTAR(file(std::string("Nombre,Cuenta\r\n") + c.rows))) << c.rows;
        const auto errors = company.ui.texts(What::Message);
        ASSERT_FALSE(errors.empty()) << c.rows;
        EXPECT_EQ(errors.back(), c.error);
        EXPECT_TRUE(codes().empty()) << c.rows;
        EXPECT_FALSE(company.ui.waitIsOpen());
    }
}

TEST_F(AccountMaintenance, EditorChecksAndSave) {
    company.addAccount("43000", "CLIENTES");
    company.addAccount("430", "GRUPO");
    company.addRow('X', 1, "43000", 5, runtime::Date::fromYmd(2024, 1, 2));
    struct Case {
        const char* loaded;
        const char* code;
        const char* title;
        const char* field;  // "" when it may be saved
        const char* message;
    };
    // The first field is the code the editor was opened with, empty for a new account. Opened on
    // 43000, that code is no duplicate of itself, while 430 fails on its length even unchanged.
    // The code 43.1 passes because the point is filled with zeros up to five digits, giving 43001.
    // With code and title both blank, the missing name is reported.
    const std::vector<Case> cases{
        {"", "43.1", "NUEVA", "", ""},
        {"", "4300", "NUEVA", "CUENTA", "La cuenta ha de tener 5 d\xEDgitos"},
        {"", "43000", "NUEVA", "CUENTA", "La cuenta ya existe"},
        {"43000", "43000", "CLIENTES", "", ""},
        {"", "", "  ", "TEXTO", "Es necesario que la cuenta tenga un nombre"},
        {"430", "430", "GRUPO", "CUENTA", "La cuenta ha de tener 5 d\xEDgitos"},
    };
    for (const Case& c : cases) {
        const auto failure = CONTROLERRORESCUENTA(c.loaded, c.code, c.title);
        EXPECT_EQ(failure ? failure->field : "", c.field) << c.code;
        EXPECT_EQ(failure ? failure->message : "", c.message) << c.code;
    }
    EXPECT_TRUE(CUENTACONAPUNTES("43000"));
    EXPECT_FALSE(CUENTACONAPUNTES("43001"));

    // Record 0 asks for a new account, and the result is the number of its record. The code is
    // stored in its full form, 43001.
    const std::uint32_t record = GRABACUENTA(0, {"43.1", "NUEVA", 2, true, 3});
    data::FCUENTAS& t = company.accounts();
    t.GOTO(record);
    EXPECT_EQ(t.CUENTA(), "43001");
    EXPECT_EQ(t.PENTIDAD(), 2);
    EXPECT_TRUE(t.PDIRECTO());
    ASSERT_TRUE(t.COMMIT());
    t.LW = false;
    // This save passes the values the record already holds, the code now in its full form, and
    // what was set to false just before must still be false.
    GRABACUENTA(record, {"43001", "NUEVA", 2, true, 3});
    EXPECT_FALSE(t.LW);
}

// A chart switched read-only writes neither a new account nor a change, and
// says so: the editor no longer closes as if it had saved.
TEST_F(AccountMaintenance, AReadOnlyChartRefusesTheSaveAndSaysSo) {
    const std::uint32_t existing = company.addAccount("43000", "CLIENTES");
    data::FCUENTAS& t = company.accounts();
    ASSERT_TRUE(t.COMMIT());
    // Taken from the file after a commit, so that it is a settled state to compare with.
    const std::vector<std::string> before =
        test::dbfreadFields(company.folder() / "Cuentas.dbf", "CUENTA,TEXTO");
    const struct {
        const char* name;
        std::uint32_t record;
    } cases[] = {{"a new account", 0}, {"a change", existing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        company.ui.clear();
        t.SOLOLECTURA(true);
        // Zero is the sign of a refused save, both for a new account and for a change of an
        // existing record.
        EXPECT_EQ(GRABACUENTA(c.record, {"43001", "NUEVA", 2, true, 3}), 0u);
        t.SOLOLECTURA(false);
        // Committing once writing is allowed again would bring out a change left pending in
        // memory, which the comparison with the file would then show.
        ASSERT_TRUE(t.COMMIT());
        EXPECT_EQ(test::dbfreadFields(company.folder() / "Cuentas.dbf", "CUENTA,TEXTO"), before);
        const auto shown = company.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(shown.size(), 1u);
        // The folder between the two parts differs from run to run, so only the beginning and the
        // end are compared. The ending is converted because messages are in code page 1252 and
        // this literal is not.
        EXPECT_TRUE(shown[0].starts_with("No se ha podido escribir ")) << shown[0];
        EXPECT_TRUE(shown[0].ends_with(runtime::w1252("Cuentas.dbf (la tabla es de sólo lectura)")))
            << shown[0];
    }
}

// A read-only user may not run the bulk writers: the CSV import writes
// nothing and says why.
TEST_F(CsvImport, ReadOnlyUserIsRefused) {
    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    network.USUARIO.LSOLOLECTURA = true;
    // The yes is ready in case the import asks, so the refusal cannot come from a missing answer.
    company.ui.answerYes();
    EXPECT_FALSE(CSVIMPORTAR(file("Nombre,Cuenta\r\ncaja,57000\r\n")));
    core::endNetwork();
    EXPECT_TRUE(codes().empty());
    ASSERT_FALSE(company.ui.texts(What::Message).empty());
    EXPECT_EQ(company.ui.texts(What::Message).back(), "No tiene permiso para modificar los datos.");
}

}  // namespace
}  // namespace vyr::accounting
