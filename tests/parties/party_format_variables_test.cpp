/*
 * Checks the texts that named variables produce for a customer or supplier in document formats.
 * The constructor fills a small company, LEECLIENTE and LEEPROVEEDOR read a party by number into
 * an array, and customerVariable or supplierVariable picks the value for a name from it. Some
 * values are not in the party record itself but come from its contact lines or its account's
 * default due date type. The last test goes through the installed services instead of calling the
 * functions directly.
 */
#include "parties/party_format_variables.h"

#include <gtest/gtest.h>

#include <string>

#include "accounting_company.h"
#include "data/ftipovtos.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "parties/party_tables.h"
#include "printing/document_formats.h"
#include "runtime/codepage.h"

namespace vyr::parties {
namespace {

using runtime::Value;

class PartyFormatVariables : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, since they return from the function on failure,
    // so the append is checked with EXPECT_TRUE.
    PartyFormatVariables() : company(7) {
        auto& types = *company.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
        EXPECT_TRUE(types.APPEND());
        types.NUMERO(3);
        types.TEXTO("A 30 DIAS");
        company.addAccount("4300001", "UNO");
        // Written to the account just added, which addAccount leaves current. Type 3 has a row
        // above; the supplier's type 9 has none.
        company.accounts().FIELDPUT("PTIPO", Value(3));
        company.addAccount("4300002", "DOS");
        company.addAccount("4000001", "PROV");
        company.accounts().FIELDPUT("PTIPO", Value(9));

        data::FCLIENTES& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
        appendParty(customers, "4300001");
        customers.NOMBRE("CLIENTE UNO");
        customers.NIF("12345678Z");
        customers.BANCO_DIG("ES9121000418450200051332");
        // The source text is converted to Windows-1252, the encoding the tables hold. The first
        // character of each line is its kind, and a kind may occur more than once.
        customers.CONTACTOS(runtime::w1252("PJuan\r\nT91 555\r\nT91 666\r\n3Matrícula 1\r\n"));
        appendParty(customers, "4300002");
        data::FPROVEEDORES& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
        appendParty(suppliers, "4000001");
        suppliers.NOMBRE("PROVEEDOR");
        suppliers.CONTACTOS("F91 777\r\n");
    }

    test::AccountingCompany company;
};

// The bank account is cut by position into 4, 4, 2 and the remaining 14 characters: ES91, 2100,
// 04, 18450200051332. Lines of the same kind are joined with a comma, a digit as name picks the
// contact line that starts with it, and an unknown name gives an empty text.
TEST_F(PartyFormatVariables, CustomerValuesByName) {
    const runtime::Array customer = data::LEECLIENTE(1);
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"CUENTA", "4300001"},
        {"BANCO_DIG_SEP", "ES91 2100 0418 4502 0005 1332"},
        {"BANCO_DIG_BCO", "ES91"},
        {"BANCO_DIG_SUC", "2100"},
        {"BANCO_DIG_DC", "04"},
        {"BANCO_DIG_CTA", "18450200051332"},
        {"PCONTACTO", "Juan"},
        {"TELEFONOS", "91 555, 91 666"},
        {"FAX", ""},
        {"3", runtime::w1252("Matrícula 1")},
        {"4", ""},
        {"TIPOVTO", "A 30 DIAS"},
        {"OPERACION", ""},
        {"NOSUCHNAME", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(customerVariable(c.name, customer), c.value) << c.name;
    // Stored fields keep their blanks.
    EXPECT_EQ(customerVariable("NOMBRE", customer).rfind("CLIENTE UNO ", 0), 0u);
    // rfind with position 0 tests only the beginning of the text, so the padding behind the value
    // does not matter.
    EXPECT_EQ(customerVariable("NIF", customer).rfind("12345678Z", 0), 0u);
    EXPECT_EQ(customerVariable("BANCO_DIG", customer).rfind("ES91210004", 0), 0u);
    EXPECT_EQ(customerVariable("NOMBRE", {}), "");
    // An account without a default type gives nothing.
    EXPECT_EQ(customerVariable("TIPOVTO", data::LEECLIENTE(2)), "");
    // A blank account's parts are its blanks.
    EXPECT_EQ(customerVariable("BANCO_DIG_CTA", data::LEECLIENTE(2)).find_first_not_of(' '),
              std::string::npos);
}

// BANCO_DIG is empty for a supplier. A type number without a row gives a fixed text, whereas a
// customer's account with no type gives an empty one.
TEST_F(PartyFormatVariables, SupplierValuesHaveNoBankAndShowAMissingType) {
    const runtime::Array supplier = data::LEEPROVEEDOR(1);
    EXPECT_EQ(supplierVariable("NOMBRE", supplier).rfind("PROVEEDOR", 0), 0u);
    EXPECT_EQ(supplierVariable("CUENTA", supplier), "4000001");
    EXPECT_EQ(supplierVariable("FAX", supplier), "91 777");
    EXPECT_EQ(supplierVariable("BANCO_DIG", supplier), "");
    EXPECT_EQ(supplierVariable("TIPOVTO", supplier), "Sin determinar") << "type 9 does not exist";
    EXPECT_EQ(supplierVariable("NOMBRE", {}), "");
}

TEST_F(PartyFormatVariables, InstalledAsTheDocumentFormatsPartyVariables) {
    // Installing an empty set returns the services in force and makes sure the values below come
    // from installPartyFormatVariables. The saved set is put back before the checks, so later
    // tests find it unchanged.
    const printing::DocumentVariableServices saved = printing::installDocumentVariableServices({});
    installPartyFormatVariables();
    const std::string customer = printing::FMVARCLIENTE("CUENTA", data::LEECLIENTE(1));
    const std::string supplier = printing::FMVARPROVEEDOR("CUENTA", data::LEEPROVEEDOR(1));
    printing::installDocumentVariableServices(saved);
    EXPECT_EQ(customer, "4300001");
    EXPECT_EQ(supplier, "4000001");
}

}  // namespace
}  // namespace vyr::parties
