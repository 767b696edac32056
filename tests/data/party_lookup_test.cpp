#include "data/party_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/models.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "registry_fixture.h"

namespace vyr::data {
namespace {

// Customers and suppliers by number, through the company's registry.
TEST(PartyLookup, ByNumberOrTheEmptyRecord) {
    test::CompanyFixture company;
    makeModel(FCLIENTES::layout(), company.company());
    makeModel(FPROVEEDORES::layout(), company.company());
    SERVIDORES registry;
    JSERVER* customers = registry.N(data::kClientes);
    for (double n : {3.0, 1.0}) {
        ASSERT_TRUE(customers->APPEND());
        customers->FIELDPUT("NUMERO", runtime::Value(n));
        customers->FIELDPUT("NOMBRE", runtime::Value(n == 1 ? "UNO" : "TRES"));
    }
    customers->SETORDER(2);
    const runtime::Array one = LEECLIENTE(1);
    EXPECT_EQ(one[0].asNumber(), 2);
    EXPECT_EQ(one[2].asString().substr(0, 3), "UNO");
    EXPECT_EQ(customers->RECNO(), 2u) << "left on the customer found";
    EXPECT_EQ(customers->INDEXORD(), 2) << "its order put back";
    EXPECT_EQ(LEECLIENTE(3)[2].asString().substr(0, 4), "TRES");

    EXPECT_EQ(LEECLIENTE(3, 2).asNumber(), 3);
    EXPECT_EQ(LEECLIENTE(3, 0).asArray()->size(), 29u);

    // No such party: the blank record of the table's end.
    const runtime::Array none = LEEPROVEEDOR(7);
    ASSERT_EQ(none.size(), registry.N(data::kProveedores)->LISTACAMPOS().size() + 1);
    EXPECT_EQ(none[0].asNumber(), registry.N(data::kProveedores)->LASTREC() + 1);
    EXPECT_EQ(none[1].asNumber(), 0);
    EXPECT_EQ(none[2].asString(), std::string(128, ' '));
    EXPECT_EQ(LEECLIENTE(9, 2).asNumber(), 0);
    EXPECT_TRUE(customers->EOF_());
    registry.CERRAR();
}

TEST(PartyLookup, AdjustmentLinesOfTheContactsMemo) {
    const std::string memo = "TJuan\r\nI4300001\xB7Texto\xB7\x31\x30\r\nEcorreo\r\nI\r\nX\xB7I";
    const std::vector<std::vector<std::string>> lines = LEECONTACTOSCNF(memo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"I4300001", "Texto", "10"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"I"}));
    EXPECT_TRUE(LEECONTACTOSCNF("").empty());
}

}  // namespace
}  // namespace vyr::data
