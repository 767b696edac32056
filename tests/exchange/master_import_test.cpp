/*
 * Tests of copying master records, such as accounts, templates, VAT and operation types,
 * references and reports, from one company folder into the open company of the same data root. A
 * test writes source records straight into the other company's tables and target records through
 * the open registry, then drives MasterImport in two steps. LEEREGISTROS lists what the source
 * offers, and GRABADATOS copies the entries picked by their record numbers. The results are read
 * back from the open company's tables as text rows, so numbering, skipped records and accounts
 * brought along can be compared exactly. The fixture redirects the global data root for the length
 * of each test.
 */
#include "exchange/master_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/globals.h"
#include "data/jserver.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using runtime::Value;
using Fields = std::map<std::string, Value>;

// The open company VYR001 of the accounting tests and a second company
// VYR002 of the same data root to import from.
class MasterImportTest : public ::testing::Test {
protected:
    // The global root is replaced only after f exists, since its temporary folder supplies the
    // path. makeModels then lays out the tables of the source company, which addSource expects to
    // find there.
    explicit MasterImportTest(int digits = 7) : f(digits) {
        previousRoot_ = core::CARPETARAIZ;
        core::CARPETARAIZ = f.root.path().string() + "/";
        data::makeModels(source());
    }
    // The root is a process-wide global, so leaving it changed would point later tests at a
    // temporary folder that no longer belongs to them.
    ~MasterImportTest() override { core::CARPETARAIZ = previousRoot_; }

    // The folder of company 2; the tests pass that same number to LEEREGISTROS, so the two must
    // stay in step.
    fs::path source() const { return f.root.path() / "VYR002"; }

    // Appends records to a table of the source company.
    void addSource(const std::string& file, const std::vector<Fields>& records) {
        data::JSERVER table(source() / (file + ".dbf"), true);
        for (const Fields& record : records) {
            // A failed ASSERT leaves only this helper, not the calling test, which goes on with
            // whatever was written so far.
            ASSERT_TRUE(table.APPEND());
            // The map yields fields in alphabetical order of their names, not in the order a test
            // lists them. Fields a test leaves out are not written at all.
            for (const auto& [name, value] : record) table.FIELDPUT(name, value);
        }
        ASSERT_TRUE(table.COMMIT());
    }
    // Unlike addSource, this writes through the table the registry already holds open, the same
    // one rows() reads back.
    void addTarget(int number, const std::vector<Fields>& records) {
        data::JSERVER& table = *f.registry.N(number);
        for (const Fields& record : records) {
            ASSERT_TRUE(table.APPEND());
            for (const auto& [name, value] : record) table.FIELDPUT(name, value);
        }
        ASSERT_TRUE(table.COMMIT());
    }
    std::vector<std::string> rows(int table, const std::string& fields) {
        // Each record becomes one string with its fields joined by bars. An empty field leaves
        // nothing between the bars, a number has no needless decimals and a true logical reads 1,
        // as in R|4|General|21||1.
        return test::readTableRows(*f.registry.N<data::JSERVER>(table), fields);
    }
    // The texts of a listing.
    static std::vector<std::string> textsOf(const std::vector<MasterImportEntry>& entries) {
        std::vector<std::string> texts;
        for (const MasterImportEntry& e : entries) texts.push_back(e.text);
        return texts;
    }
    // The source's entries of `import`, all copied.
    MasterImportReport copyAll(MasterImport& import, int from = 2) {
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // failed listing the value_or below supplies an empty list, so the test reports the
        // failure instead of reading an empty optional.
        const auto entries = import.LEEREGISTROS(from);
        EXPECT_TRUE(entries);
        std::vector<std::uint32_t> records;
        for (const MasterImportEntry& e : entries.value_or(std::vector<MasterImportEntry>{}))
            records.push_back(e.record);
        // The records go in listing order, which decides the new numbers in the tables that are
        // renumbered.
        return import.GRABADATOS(records);
    }

    // Declared before previousRoot_, so it is built first, and it outlives the destructor body
    // that restores the root.
    test::AccountingCompany f;

private:
    std::string previousRoot_;
};

// Three cases in one listing: 4300001 matches in code and text and is left out, 5720001 exists
// with another text and is marked with #, and 6000001 is new and is marked with a dash.
TEST_F(MasterImportTest, AccountsOfferOnlyWhatDiffersAndRenameByCode) {
    f.addAccount("4300001", "Cliente");
    f.addAccount("5720001", "Banco");
    addSource("Cuentas", {{{"CUENTA", Value("4300001")}, {"TEXTO", Value("Cliente")}},
                          {{"CUENTA", Value("5720001")}, {"TEXTO", Value("Banco Central")}},
                          {{"CUENTA", Value("6000001")}, {"TEXTO", Value("Compras")}}});
    // The second argument is the TIPO to import. It is empty for tables whose test records have no
    // TIPO, and R, E or C in the tests further down.
    MasterImport import(data::kCuentas, "");
    const auto entries = import.LEEREGISTROS(2);
    ASSERT_TRUE(entries);
    EXPECT_EQ(textsOf(*entries),
              (std::vector<std::string>{"5720001 # Banco Central", "6000001 - Compras"}));
    import.GRABADATOS({(*entries)[0].record, (*entries)[1].record});
    // Three rows, not four: the entry marked # rewrites the text of the existing 5720001 instead
    // of appending a second record with that code.
    EXPECT_EQ(
        rows(data::kCuentas, "CUENTA,TEXTO"),
        (std::vector<std::string>{"4300001|Cliente", "5720001|Banco Central", "6000001|Compras"}));
}

// A chart of headings and accounts: the headings keep their codes, so none
// lands on an account or on another heading; the listing looks them up as
// they stand.
TEST_F(MasterImportTest, GroupHeadingsStayHeadings) {
    // The account that padded headings would hit: in a company of seven digits 1, 10 and 100 would
    // all become 1000000.
    f.addAccount("1000000", "Capital social");
    addSource("Cuentas", {{{"CUENTA", Value("1")}, {"TEXTO", Value("Financiacion basica")}},
                          {{"CUENTA", Value("10")}, {"TEXTO", Value("Capital")}},
                          {{"CUENTA", Value("100")}, {"TEXTO", Value("Capital social")}},
                          {{"CUENTA", Value("1000000")}, {"TEXTO", Value("Capital social")}},
                          {{"CUENTA", Value("43")}, {"TEXTO", Value("Clientes")}},
                          {{"CUENTA", Value("4300001")}, {"TEXTO", Value("Cliente uno")}}});
    MasterImport import(data::kCuentas, "");
    const auto entries = import.LEEREGISTROS(2);
    ASSERT_TRUE(entries);
    // 1000000 is missing because code and text already match. 100 has the same text as that
    // account but is still offered, since it is compared under its own code.
    EXPECT_EQ(
        textsOf(*entries),
        (std::vector<std::string>{"1 - Financiacion basica", "10 - Capital", "100 - Capital social",
                                  "43 - Clientes", "4300001 - Cliente uno"}));
    std::vector<std::uint32_t> records;
    for (const MasterImportEntry& e : *entries) records.push_back(e.record);
    EXPECT_EQ(import.GRABADATOS(records).copied, 5);
    // The existing account stays first and the five copies follow it in listing order, with their
    // codes unchanged.
    EXPECT_EQ(
        rows(data::kCuentas, "CUENTA,TEXTO"),
        (std::vector<std::string>{"1000000|Capital social", "1|Financiacion basica", "10|Capital",
                                  "100|Capital social", "43|Clientes", "4300001|Cliente uno"}));
}

// The code length is a constructor argument of the fixture, and TEST_F builds fixtures without
// arguments, so another length needs a class of its own.
class MasterImportEightDigits : public MasterImportTest {
protected:
    MasterImportEightDigits() : MasterImportTest(8) {}
};

// The zero goes on the right: the seven digits of 5720001 become 57200010 in a company of eight.
TEST_F(MasterImportEightDigits, ShorterCodesArePaddedWithZeros) {
    addSource("Cuentas", {{{"CUENTA", Value("5720001")}, {"TEXTO", Value("Banco")}}});
    MasterImport import(data::kCuentas, "");
    copyAll(import);
    EXPECT_EQ(rows(data::kCuentas, "CUENTA"), std::vector<std::string>{"57200010"});
}

TEST_F(MasterImportTest, TemplatesBringTheAccountsTheirLinesName) {
    addSource("Cuentas", {{{"CUENTA", Value("6280001")}, {"TEXTO", Value("Luz")}}});
    // CONTENIDO holds one line per movement, ended by CR LF, with the account before the first
    // bar. The second line has an empty account and the last is blank; neither may add a record to
    // the chart.
    addSource("ExPlant",
              {{{"TEXTO", Value("Factura de la luz")},
                {"CONTENIDO", Value(std::string("6280001|Luz|D\r\n|sin cuenta|H\r\n\r\n"))}}});
    MasterImport import(data::kPlantillasExtra, "");
    EXPECT_EQ(copyAll(import).copied, 1);
    EXPECT_EQ(rows(data::kPlantillasExtra, "TEXTO"), std::vector<std::string>{"Factura de la luz"});
    EXPECT_EQ(rows(data::kCuentas, "CUENTA,TEXTO"), std::vector<std::string>{"6280001|Luz"});
}

// The open company's highest R number is 4, so the two R types of the source become 5 and 6
// whatever their own numbers were. The S type is not of the imported kind and stays behind.
TEST_F(MasterImportTest, VatTypesAreNumberedAfterTheHighestAndBringTheirAccounts) {
    addTarget(data::kTiposIva, {{{"TIPO", Value("R")},
                                 {"NUMERO", Value(4.0)},
                                 {"TEXTO", Value("General")},
                                 {"IVA", Value(21.0)},
                                 {"PORDEFECTO", Value(true)}}});
    addSource("Cuentas", {{{"CUENTA", Value("4770010")}, {"TEXTO", Value("IVA reducido")}}});
    addSource("TipoIVA", {{{"TIPO", Value("R")},
                           {"NUMERO", Value(1.0)},
                           {"TEXTO", Value("General")},
                           {"IVA", Value(21.0)}},
                          {{"TIPO", Value("R")},
                           {"NUMERO", Value(2.0)},
                           {"TEXTO", Value("Reducido")},
                           {"IVA", Value(10.0)},
                           {"CTA_IVA", Value("4770010")},
                           {"PORDEFECTO", Value(true)}},
                          {{"TIPO", Value("S")},
                           {"NUMERO", Value(1.0)},
                           {"TEXTO", Value("Soportado")},
                           {"IVA", Value(21.0)}}});
    // The VAT list the import is opened from stands on the input types, in
    // its own order: the import sees every type and puts the list back.
    data::JSERVER& listed = *f.registry.N(data::kTiposIva);
    // With both bounds at S the open company's R type is out of sight. An import that kept this
    // scope would miss number 4 when looking for the highest.
    listed.SETORDER(2);
    listed.ORDERSCOPE(0, Value("S"));
    listed.ORDERSCOPE(1, Value("S"));
    MasterImport import(data::kTiposIva, "R");
    const MasterImportReport report = copyAll(import);
    EXPECT_EQ(listed.INDEXORD(), 2);
    listed.GOTOP();
    // The open company has no S type, so standing at the end after GOTOP shows that the scope is
    // in force again.
    EXPECT_TRUE(listed.EOF_());
    // Empty values lift the bounds, so that the rows read below do not depend on the S scope.
    listed.ORDERSCOPE(0, Value());
    listed.ORDERSCOPE(1, Value());
    // A type of a text the company has already is added all the same.
    EXPECT_EQ(report.copied, 2);
    // The source marks Reducido as default, yet its copy has PORDEFECTO off, so R 4 remains the
    // only default type.
    EXPECT_EQ(rows(data::kTiposIva, "TIPO,NUMERO,TEXTO,IVA,CTA_IVA,PORDEFECTO"),
              (std::vector<std::string>{"R|4|General|21||1", "R|5|General|21||0",
                                        "R|6|Reducido|10|4770010|0"}));
    EXPECT_EQ(rows(data::kCuentas, "CUENTA,TEXTO"),
              std::vector<std::string>{"4770010|IVA reducido"});
}

TEST_F(MasterImportTest, OperationTypesKeepTheirVatTypesMeaning) {
    // Source type 2 is 10 %; in the open company 10 % is type 7.
    addTarget(data::kTiposIva, {{{"TIPO", Value("R")},
                                 {"NUMERO", Value(7.0)},
                                 {"TEXTO", Value("Al diez")},
                                 {"IVA", Value(10.0)}}});
    // Neither number nor text agrees with the open company's type 7; only the 10 % rate links the
    // two. The 4 % type has no counterpart there.
    addSource("TipoIVA", {{{"TIPO", Value("R")},
                           {"NUMERO", Value(2.0)},
                           {"TEXTO", Value("Reducido")},
                           {"IVA", Value(10.0)}},
                          {{"TIPO", Value("R")},
                           {"NUMERO", Value(3.0)},
                           {"TEXTO", Value("Superreducido")},
                           {"IVA", Value(4.0)}}});
    addSource("Cuentas", {{{"CUENTA", Value("7000001")}, {"TEXTO", Value("Ventas")}}});
    addSource("TipoOp", {{{"TIPO", Value("E")},
                          {"NUMERO", Value(1.0)},
                          {"TEXTO", Value("Ventas reducidas")},
                          {"CUENTA", Value("7000001")},
                          {"IVA", Value(2.0)}},
                         {{"TIPO", Value("E")},
                          {"NUMERO", Value(2.0)},
                          {"TEXTO", Value("Libros")},
                          {"CUENTA", Value("7000001")},
                          {"IVA", Value(3.0)}}});
    MasterImport import(data::kTiposOperacion, "E");
    const MasterImportReport report = copyAll(import);
    // Libros used the 4 % type. It is still copied, but with IVA 0, and its text is reported so
    // that the user can be told.
    EXPECT_EQ(report.withoutVatType, std::vector<std::string>{"Libros"});
    // The list is in text order.
    EXPECT_EQ(rows(data::kTiposOperacion, "TIPO,NUMERO,TEXTO,CUENTA,IVA"),
              (std::vector<std::string>{"E|1|Libros|7000001|0", "E|2|Ventas reducidas|7000001|7"}));
    // Both operation types name 7000001, and the account arrives once.
    EXPECT_EQ(rows(data::kCuentas, "CUENTA"), std::vector<std::string>{"7000001"});
}

// Numbering goes on from the highest number of kind C, which is 9. The gap from 3 to 8 is not
// filled, the three existing records do not count as the base, and the 30 of kind P has no effect.
TEST_F(MasterImportTest, ReferencesFollowTheHighestNumberOfTheirKind) {
    addTarget(data::kTiposReferencia,
              {{{"TIPO", Value("C")}, {"NUMERO", Value(1.0)}, {"TEXTO", Value("A")}},
               {{"TIPO", Value("C")}, {"NUMERO", Value(2.0)}, {"TEXTO", Value("B")}},
               {{"TIPO", Value("C")}, {"NUMERO", Value(9.0)}, {"TEXTO", Value("C")}},
               {{"TIPO", Value("P")}, {"NUMERO", Value(30.0)}, {"TEXTO", Value("P")}}});
    addSource("TipoRef",
              {{{"TIPO", Value("C")}, {"NUMERO", Value(1.0)}, {"TEXTO", Value("Uno")}},
               {{"TIPO", Value("C")}, {"NUMERO", Value(2.0)}, {"TEXTO", Value("Dos")}},
               {{"TIPO", Value("C")}, {"NUMERO", Value(3.0)}, {"TEXTO", Value("Tres")}},
               {{"TIPO", Value("P")}, {"NUMERO", Value(4.0)}, {"TEXTO", Value("Otro")}}});
    MasterImport import(data::kTiposReferencia, "C");
    EXPECT_EQ(copyAll(import).copied, 3);
    // The copies take 10, 11 and 12 in text order, Dos, Tres, Uno, not in the order of their
    // source numbers.
    EXPECT_EQ(rows(data::kTiposReferencia, "TIPO,NUMERO,TEXTO"),
              (std::vector<std::string>{"C|1|A", "C|2|B", "C|9|C", "P|30|P", "C|10|Dos",
                                        "C|11|Tres", "C|12|Uno"}));
}

TEST_F(MasterImportTest, ReportsTakeTheirLinesAndLoseAnotherCompanysKey) {
    addTarget(data::kInformes, {{{"NUMERO", Value(3.0)}, {"NOMBRE", Value("Propio")}}});
    addSource("Informes", {{{"NUMERO", Value(8.0)},
                            {"NOMBRE", Value("Balance")},
                            {"PGC", Value("PGC2008")},
                            {"CLAVE", Value("BAL")}}});
    // The line of report 5 stands between those of report 8, so a copy that took neighbouring
    // records without checking INFORME would bring it too.
    addSource("infApun",
              {{{"INFORME", Value(8.0)}, {"NUMERO", Value(1.0)}, {"TEXTO", Value("Activo")}},
               {{"INFORME", Value(5.0)}, {"NUMERO", Value(1.0)}, {"TEXTO", Value("Otro")}},
               {{"INFORME", Value(8.0)}, {"NUMERO", Value(2.0)}, {"TEXTO", Value("Pasivo")}}});
    MasterImport import(data::kInformes, "");
    const auto entries = import.LEEREGISTROS(2);
    ASSERT_TRUE(entries);
    // Stops the test before the first entry is indexed if the listing has another size.
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].text, "[PGC2008] Balance");
    import.GRABADATOS({(*entries)[0].record});
    // Report 8 becomes 4, one after the highest existing number. PGC shows in the listing text,
    // but both it and CLAVE are empty in the copy.
    EXPECT_EQ(rows(data::kInformes, "NUMERO,NOMBRE,PGC,CLAVE"),
              (std::vector<std::string>{"3|Propio||", "4|Balance||"}));
    // The lines follow their report from 8 to 4 and keep their own numbers 1 and 2.
    EXPECT_EQ(rows(data::kApuntesInformes, "INFORME,NUMERO,TEXTO"),
              (std::vector<std::string>{"4|1|Activo", "4|2|Pasivo"}));
}

TEST_F(MasterImportTest, AMissingSourceTableIsNamed) {
    // Names are compared in upper case, so the table is found whatever case its file name has on
    // disk.
    for (const fs::directory_entry& file : fs::directory_iterator(source()))
        if (runtime::upper(file.path().filename().string()) == "TIPOREF.DBF") fs::remove(file);
    MasterImport import(data::kTiposReferencia, "C");
    // An empty optional means the source could not be read, which differs from a listing with no
    // entries.
    EXPECT_FALSE(import.LEEREGISTROS(2));
    const auto shown = f.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("TipoRef.dbf"), std::string::npos) << shown[0];
    // Copying after the failed listing must do nothing, even when it is given a record number.
    EXPECT_TRUE(import.GRABADATOS({1}).copied == 0);
}

}  // namespace
}  // namespace vyr::exchange
