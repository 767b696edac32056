/*
 * Checks how customers and suppliers are found by account, appended, updated and read through
 * their field properties, and how a supplier file is compared with its declared structure. The
 * fixture gives each test a fresh company with accounts of seven digits, and the lookups work on
 * the same registered tables that the tests fill. Several checks therefore look at what a call
 * leaves behind, such as the current record and the active order, as well as at its result.
 */
#include "parties/party_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "accounting_company.h"
#include "common/dochtm.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/driver_settings.h"
#include "parties/party_lookups.h"
#include "runtime/text.h"
#include "support/files.h"

namespace vyr::parties {
namespace {

class PartyTables : public ::testing::Test {
protected:
    PartyTables() : company(7) {}

    data::FCLIENTES& customers() { return *company.registry.N<data::FCLIENTES>(data::kClientes); }
    data::FPROVEEDORES& suppliers() {
        return *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    }

    // Writes the number and the account directly instead of through appendParty, so a test can
    // leave gaps in the numbers, repeat an account or store one longer than the company's digits.
    void addCustomer(double number, const std::string& storedAccount, const std::string& name) {
        data::FCLIENTES& t = customers();
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.FIELDPUT("CUENTA", runtime::Value(storedAccount));
        t.NOMBRE(name);
    }

    test::AccountingCompany company;
};

// Lookups by account take the whole account: never a party whose account
// merely begins with a short code.
TEST_F(PartyTables, ByAccountMatchesTheWholeAccount) {
    addCustomer(1, "4300100", "CIEN");
    addCustomer(2, "4300001", "UNO");
    addCustomer(3, "430000299999", "DOS LARGO");
    addCustomer(4, "4300001", "UNO BIS");
    // An order other than the account's is made active first, so that a lookup which failed to put
    // it back would show.
    customers().SETORDER(data::orders::terceros::kNombre);

    // The stored 430000299999 is compared by its first seven digits, so 4300002 finds DOS LARGO.
    // Of the two parties on 4300001 the first one added wins. The text asked for loses its outer
    // blanks but is not cut: 43000011 finds nobody, although its first seven characters are a
    // stored account.
    const struct {
        const char* account;
        const char* name;  // "" for nobody
    } cases[] = {
        {"4300001", "UNO"},  {" 4300001  ", "UNO"}, {"4300002", "DOS LARGO"},
        {"4300100", "CIEN"}, {"430", ""},           {"", ""},
        {"       ", ""},     {"430000", ""},        {"43000011", ""},
        {"4300003", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("account '") + c.account + "'");
        const runtime::Array found = CLIENTESEGUNCUENTA(c.account);
        if (*c.name == '\0') {
            EXPECT_TRUE(found.empty());
            EXPECT_TRUE(customers().EOF_()) << "left at the end";
        } else {
            ASSERT_EQ(found.size(), 29u);
            EXPECT_EQ(std::string(runtime::rtrim(found[2].asString())), c.name);
            EXPECT_EQ(customers().RECNO(), found[0].asNumber()) << "left on the party";
        }
        EXPECT_EQ(customers().INDEXORD(), data::orders::terceros::kNombre) << "order put back";
    }
    // The account exists among the customers only; the supplier lookup reads its own table.
    EXPECT_TRUE(PROVEEDORSEGUNCUENTA("4300001").empty());
}

TEST_F(PartyTables, AppendedPartiesTakeTheNextNumberAndTheStoredAccount) {
    addCustomer(1, "4300001", "UNO");
    addCustomer(5, "4300005", "CINCO");
    data::FCLIENTES& t = customers();
    // The new number is one above the 5 already in use, not one above the two records. The account
    // is stored padded with blanks to the field's twelve characters.
    EXPECT_EQ(appendParty(t, "4300009"), 6);
    EXPECT_EQ(t.FIELDGET("CUENTA").asString(), "4300009     ");
    EXPECT_EQ(t.NUMERO(), 6);
    EXPECT_EQ(std::string(runtime::rtrim(t.NOMBRE())), "");
    EXPECT_EQ(appendParty(t, "4300010"), 7);
    EXPECT_EQ(CLIENTESEGUNCUENTA("4300009")[1].asNumber(), 6);

    data::FPROVEEDORES& s = suppliers();
    EXPECT_EQ(appendParty(s, "4000001"), 1) << "the first supplier";
    s.SOLOLECTURA(true);
    const auto count = s.LASTREC();
    // A result of 0 tells the caller that no party was created, since the numbers given start at
    // 1.
    EXPECT_EQ(appendParty(s, "4000002"), 0);
    EXPECT_EQ(s.LASTREC(), count) << "nothing appended on a read-only table";
    s.SOLOLECTURA(false);
}

// A field the source does not give keeps its stored value; an unchanged one
// writes nothing.
TEST_F(PartyTables, PartyDataWritesOnlyWhatIsGiven) {
    data::FPROVEEDORES& s = suppliers();
    ASSERT_EQ(appendParty(s, "4000001"), 1);
    s.NOMBRE("ANTIGUO");
    s.NIF("B12345678");
    s.OPERACION(3);
    s.IVA(2);
    s.LW = false;

    // A member left unset means "not given", which differs from an empty text or a 0. That is why
    // the tax number, operation 3 and IVA 2 survive the call below.
    PartyData data;
    data.NOMBRE = "NUEVO";
    data.DOMICILIO = "CALLE MAYOR 1";
    writePartyData(s, data);
    EXPECT_TRUE(s.LW);
    EXPECT_EQ(std::string(runtime::rtrim(s.NOMBRE())), "NUEVO");
    EXPECT_EQ(std::string(runtime::rtrim(s.DOMICILIO())), "CALLE MAYOR 1");
    EXPECT_EQ(std::string(runtime::rtrim(s.NIF())), "B12345678");
    EXPECT_EQ(s.OPERACION(), 3);
    EXPECT_EQ(s.IVA(), 2);

    s.LW = false;
    writePartyData(s, data);
    EXPECT_FALSE(s.LW) << "the same values again write nothing";
}

// The field properties: texts compared without trailing blanks, memos never
// stored empty, accounts read cut to the company's digits.
TEST_F(PartyTables, FieldProperties) {
    data::FPROVEEDORES& s = suppliers();
    ASSERT_EQ(appendParty(s, "4000001"), 1);
    s.NOMBRE("ACME");
    s.LW = false;
    s.NOMBRE("ACME   ");
    EXPECT_FALSE(s.LW) << "only trailing blanks differ";
    // A leading blank or a change of case makes a different text, unlike trailing blanks.
    s.NOMBRE(" ACME");
    EXPECT_TRUE(s.LW);
    s.LW = false;
    s.NOMBRE("acme");
    EXPECT_TRUE(s.LW);

    // Clearing the memo stores a single blank, so code that tests for empty notes has to allow for
    // it.
    s.NOTAS("Nota");
    s.NOTAS("");
    EXPECT_EQ(s.NOTAS(), " ");

    // Both fields hold twelve characters and are read as seven, blanks included. The withholding
    // lookup goes further and fills the short account with zeros, 4751 becoming 4751000, but an
    // empty account stays empty and does not turn into seven zeros.
    s.FIELDPUT("CUENTA", runtime::Value("4000001     "));
    s.FIELDPUT("CTAIRPF", runtime::Value("4751        "));
    EXPECT_EQ(s.CUENTA(), "4000001");
    EXPECT_EQ(s.CTAIRPF(), "4751   ");
    EXPECT_EQ(IRPFPROVEEDOR(1), "4751000");
    s.FIELDPUT("CTAIRPF", runtime::Value(""));
    EXPECT_EQ(IRPFPROVEEDOR(1), "");
}

// The structure check compares the supplier file field by field: a post-box
// field as wide as the customers' one (5, not 4) is reported.
TEST_F(PartyTables, StructureCheckOfASupplierFileWithTheCustomersPostBox) {
    data::TableLayout wide = data::FPROVEEDORES::layout();
    // The fields are reached by position, counted from 0. This stops the test if the layout
    // changes and another field would be widened instead.
    ASSERT_EQ(wide.fields[7].name, "AP_CORREOS");
    wide.fields[7].len = 5;
    const std::filesystem::path folder = company.root.path() / "ancho";
    std::filesystem::create_directories(folder);
    data::makeModel(wide, folder);
    const std::filesystem::path previous = dbf::defaultFolder();
    // The table opened below is given no folder and takes the default one, so the default must
    // point at the widened file before the table is constructed. It is a setting shared by the
    // whole program and is put back afterwards.
    dbf::setDefaultFolder(folder);
    const std::filesystem::path report = company.root.path() / "informe.htm";
    {
        data::FPROVEEDORES suppliers;
        common::DOCHTM doc(report.string(), "Prueba");
        const auto fault = suppliers.COMPRUEBAFD(doc, "");
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->fields[7].len, 4) << "rebuilt with the declared width";
        suppliers.CLOSE();
    }
    dbf::setDefaultFolder(previous);
    const std::string html = test::readFile(report);
    EXPECT_NE(html.find("AP_CORREOS"), std::string::npos) << html;
    EXPECT_EQ(html.find("COD_POSTAL"), std::string::npos) << "only the different field";
}

}  // namespace
}  // namespace vyr::parties
