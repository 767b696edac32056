#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "data/recrearinternos.h"
#include "registry_fixture.h"
#include "sample_table.h"

namespace vyr {
namespace {

using runtime::Value;
using Row = std::map<std::string, Value>;

// Every number of the catalogue is a plain table "T<n>" with a kind field
// and the reference fields below; the renumbering reads only the fields it
// is told to.
class RenumberDependents : public ::testing::Test, protected test::CompanyFixture {
protected:
    void SetUp() override {
        std::vector<dbf::DbfField> fields = {{"TIPO", 'C', 1, 0}, {"TALBARAN", 'C', 1, 0}};
        for (const char* name :
             {"NUMERO",    "CLIENTE",  "PROVEEDOR",  "FACTURA",   "RECIBIDA", "IVA",
              "OPERACION", "TIPOOP",   "TIVA",       "PENTIDAD",  "PTIPO",    "BANCO",
              "BANCOT",    "NUMEROT",  "VTO",        "EXTRA",     "INFORME",  "TPNUMERO",
              "TIPOIVAV",  "TIPOIVAC", "OPERACIONV", "OPERACIONC"})
            fields.push_back({name, 'N', 8, 0});
        for (int n = 1; n <= 47; ++n) {
            registry.REGISTRAR(n, "F", "T" + std::to_string(n), "T" + std::to_string(n));
            dbf::DBSERVER::DBCREATE(company() / ("T" + std::to_string(n) + ".dbf"), fields);
        }
    }

    void put(int table, std::initializer_list<Row> rows) {
        dbf::DBSERVER t(company() / ("T" + std::to_string(table) + ".dbf"), false);
        for (const Row& row : rows) {
            t.APPEND();
            for (const auto& [field, value] : row) t.FIELDPUT(field, value);
        }
    }

    std::string column(int table, const std::string& field) {
        return test::readWithDbfread(company() / ("T" + std::to_string(table) + ".dbf"),
                                     "print([r['" + field + "'] for r in table])");
    }

    test::TestRegistry registry;
};

// Customer orders name their customer and due dates of bank movements name
// their movement: both follow the renumbered numbers, as the other documents
// of those parties and movements do. Due dates of other kinds keep theirs.
TEST_F(RenumberDependents, CustomerOrdersAndBankMovementDueDatesFollow) {
    put(2, {{{"NUMERO", 5}}, {{"NUMERO", 9}}});
    put(47, {{{"CLIENTE", 9}}, {{"CLIENTE", 5}}, {{"CLIENTE", 0}}});
    put(9, {{{"NUMERO", 4}}, {{"NUMERO", 8}}});
    put(21, {{{"NUMERO", 1}, {"TIPO", "B"}, {"TPNUMERO", 8}},
             {{"NUMERO", 2}, {"TIPO", "X"}, {"TPNUMERO", 8}},
             {{"NUMERO", 3}, {"TIPO", "B"}, {"TPNUMERO", 4}}});

    data::RECREODEINTERNOS(registry);

    EXPECT_EQ(column(47, "CLIENTE"), "[2, 1, 0]\n");
    EXPECT_EQ(column(21, "TPNUMERO"), "[2, 8, 1]\n");
}

}  // namespace
}  // namespace vyr
