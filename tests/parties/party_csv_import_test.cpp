/*
 * Imports small CSV files through CSVIMPORTARPARTES into a six-digit company and reads back the
 * party table, the chart of accounts and the messages shown. The text goes to a file in the
 * company's folder, a Yes is queued for the import's question, and the result is judged by the
 * accounts in party number order. Between them the tests cover how header names pick the columns,
 * how accounts are fitted or invented, and what is kept when a line, the table or the file is
 * refused.
 */
#include "parties/party_csv_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "accounting_company.h"
#include "data/fcuentas.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_tables.h"
#include "runtime/text.h"

namespace vyr::parties {
namespace {

using Events = test::ScriptedUserInterface::What;

class PartyCsvImport : public ::testing::Test {
protected:
    // Writes the CSV text (Windows-1252) and imports it into the side's table.
    bool import(const std::string& text, const PartySide& side = customerSide()) {
        const std::string path = (company.root.path() / "partes.csv").string();
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before the import opens it. A second call in the same test overwrites
        // the file.
        std::ofstream(path, std::ios::binary) << text;
        company.ui.answerYes();  // import?
        return CSVIMPORTARPARTES(side, *company.registry.N(side.table), path);
    }
    data::FCLIENTES& customers() { return *company.registry.N<data::FCLIENTES>(data::kClientes); }
    // Leaves the table in number order and past the last record. Tests that read fields afterwards
    // start with GOTOP, and their SKIP follows the order set here.
    std::vector<std::string> accountsOfCustomers() {
        std::vector<std::string> out;
        data::FCLIENTES& t = customers();
        t.SETORDER(data::orders::terceros::kNumero);
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) out.push_back(t.CUENTA());
        return out;
    }
    static std::string trim(const std::string& s) { return std::string(runtime::rtrim(s)); }

    test::AccountingCompany company{6};
};

// Accounts are fitted to six digits: "43" is padded to 430000, "430000123" is cut to 430000 and
// "430000" stays. The blank line yields no party, so four lines after the header give three
// records.
TEST_F(PartyCsvImport, ColumnsAnywhereAndContactLines) {
    ASSERT_TRUE(
        import("Cuenta;Telefonos;Nombre;Cod Postal;Cod_Postal;Fax;BancoNombre\r\n"
               "43;;ACME SL;28001;99999;915551234;BANCO UNO\r\n"
               "430000123;912223344;ACME SL;;;;\r\n"
               "\r\n"
               "430000;900000000;TERCERO\r\n"));
    EXPECT_EQ(accountsOfCustomers(), (std::vector<std::string>{"430000", "430000", "430000"}));
    data::FCLIENTES& t = customers();
    t.GOTOP();
    EXPECT_EQ(trim(t.COD_POSTAL()), "28001") << "a blank in the header is ignored";
    EXPECT_EQ(t.CONTACTOS(), "T\r\nF915551234\r\n") << "an empty phone cell keeps its line";
    EXPECT_EQ(trim(t.BANCO_NOM()), "BANCO UNO");
    t.SKIP(1);
    EXPECT_EQ(t.CONTACTOS(), "T912223344\r\nF\r\n");
    t.SKIP(1);
    EXPECT_EQ(t.CONTACTOS(), "T900000000\r\nF\r\n") << "missing cells read as empty";
    data::FCUENTAS& accounts = company.accounts();
    accounts.SETORDER(1);
    // The third line brings the name TERCERO for the same account, so finding ACME SL shows that a
    // later line does not retitle an account.
    ASSERT_TRUE(accounts.SEEK(runtime::Value("430000")));
    EXPECT_EQ(trim(accounts.TEXTO()), "ACME SL") << "created once, by the first line";
}

// The third line has a Cuenta column but no account: it is refused and
// named by its line, the others are imported.
TEST_F(PartyCsvImport, RefusedLinesAreReportedWithTheirNumbers) {
    ASSERT_TRUE(import("Nombre,Cuenta\r\nUNO,430001\r\nDOS,\r\nTRES,430003\r\n"));
    EXPECT_EQ(accountsOfCustomers(), (std::vector<std::string>{"430001", "430003"}));
    const auto shown = company.ui.texts(Events::Message);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("L\xEDnea 3 : no tiene cuenta"), std::string::npos) << shown.back();
}

// A party table that refuses the records: no account of the file stays in
// the chart either, the import answers false, and the user is told which
// table.
TEST_F(PartyCsvImport, ARefusedPartyTakesTheWholeFileBack) {
    // Only the party table is made read-only. The chart still takes records, so the accounts
    // missing below are the import's doing and not a refusal by the chart.
    customers().SOLOLECTURA(true);
    EXPECT_FALSE(import("Nombre,Cuenta\r\nUNO,430001\r\nDOS,430002\r\n"));
    customers().SOLOLECTURA(false);
    const auto shown = company.ui.texts(Events::Message);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Clientes"), std::string::npos) << shown.back();
    data::FCUENTAS& accounts = company.accounts();
    accounts.SETORDER(1);
    EXPECT_FALSE(accounts.SEEK(runtime::Value("430001")));
    EXPECT_FALSE(accounts.SEEK(runtime::Value("430002")));
    EXPECT_TRUE(accountsOfCustomers().empty());
}

// Without a Cuenta column each party gets the next free account. An empty customer table starts at
// 430001; suppliers continue from the highest account under the prefix of their default type.
TEST_F(PartyCsvImport, NextAccountsOfTheDefaultPrefix) {
    ASSERT_TRUE(import("Nombre\r\nA\r\nB\r\nC\r\n"));
    EXPECT_EQ(accountsOfCustomers(), (std::vector<std::string>{"430001", "430002", "430003"}));

    auto& types = *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
    ASSERT_TRUE(types.APPEND());
    types.TIPO("P");
    types.NUMERO(1);
    types.FIELDPUT("CUENTA", runtime::Value("410"));
    auto& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    // Starting at 410998 puts the two imported suppliers on both sides of the prefix's end: 410999
    // is the last six-digit account that begins with 410, so the second one becomes 411000.
    appendParty(suppliers, "410998");
    company.ui.answerYes();
    const std::string path = (company.root.path() / "proveedores.csv").string();
    std::ofstream(path, std::ios::binary) << "Nombre;BancoNombre\r\nX;B\r\nY;B\r\n";
    ASSERT_TRUE(CSVIMPORTARPARTES(supplierSide(), suppliers, path));
    suppliers.SETORDER(data::orders::terceros::kNumero);
    suppliers.GOTO(2);
    EXPECT_EQ(suppliers.CUENTA(), "410999");
    EXPECT_EQ(suppliers.FIELDGET("NUMERO").asNumber(), 2);
    suppliers.GOTO(3);
    EXPECT_EQ(suppliers.CUENTA(), "411000") << "past the prefix's last account, the next number";

    // A default type without an account gives no prefix: the number after
    // the highest supplier account.
    types.GOTO(1);
    types.FIELDPUT("CUENTA", runtime::Value(""));
    company.ui.answerYes();
    std::ofstream(path, std::ios::binary) << "Nombre\r\nZ\r\n";
    ASSERT_TRUE(CSVIMPORTARPARTES(supplierSide(), suppliers, path));
    suppliers.SETORDER(data::orders::terceros::kNumero);
    // Record 4 follows the supplier appended by hand and the two from the first file. Its account
    // is 411000 + 1.
    suppliers.GOTO(4);
    EXPECT_EQ(suppliers.CUENTA(), "411001") << "never the suppliers' 400";
}

TEST_F(PartyCsvImport, FilesThatImportNothing) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"Nombre;NIF\r\n", "No hay datos para importar"},
        {"Razon;NIF\r\nACME;B1\r\n", "Falta la columna Nombre que es obligatoria"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(import(c.text)) << c.text;
        // Messages accumulate over the loop, so the last one is compared; the second case cannot
        // pass on the text left by the first.
        EXPECT_EQ(company.ui.texts(Events::Message).back(), c.error);
    }
    EXPECT_TRUE(accountsOfCustomers().empty());
}

}  // namespace
}  // namespace vyr::parties
