#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/clred.h"
#include "data/recrearinternos.h"
#include "registry_fixture.h"
#include "sample_table.h"
#include "support/dbfread.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;

// A user who may only read works in a company that is not read-only: every
// table the registry opens for that user is read-only, and the maintenance
// that rewrites tables leaves the company alone.
class ReadOnlyUser : public ::testing::Test, protected test::CompanyFixture {
protected:
    void SetUp() override {
        registry.REGISTRAR(2, "F", "Clientes", "Clientes");
        test::makeSampleTable(company() / "Clientes.dbf", {5, 9});
        registry.sampleFiles = {"Clientes"};
        core::INIRED({}).USUARIO.LSOLOLECTURA = true;
    }
    void TearDown() override {
        registry.CERRAR();
        core::endNetwork();
    }

    test::TestRegistry registry;
};

TEST_F(ReadOnlyUser, TablesOpenReadOnlyAndMaintenanceWritesNothing) {
    auto* clients = static_cast<test::SampleTable*>(registry.N(2));
    ASSERT_TRUE(clients->SOLOLECTURA());
    clients->GOTO(1);
    clients->NOMBRE("Cambiado");
    EXPECT_FALSE(clients->APPEND());
    EXPECT_FALSE(clients->BORRAREGISTRO());
    EXPECT_FALSE(registry.SISEHAGRABADO());
    registry.CERRAR();

    // The renumbering shows its wait box and nothing more.
    data::RECREODEINTERNOS(registry);
    registry.REORDENATODOS(true);
    using What = test::ScriptedUserInterface::What;
    const auto& events = ui.events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().what, What::WaitOpen);
    EXPECT_EQ(events.back().what, What::WaitClose);
    for (const auto& e : events) {
        EXPECT_TRUE(e.what == What::WaitOpen || e.what == What::WaitClose ||
                    (e.what == What::WaitText && e.text == " ") || e.what == What::WaitProgress)
            << static_cast<int>(e.what) << " " << e.text;
    }
    EXPECT_EQ(test::readWithDbfread(company() / "Clientes.dbf",
                                    "print([(r['NUMERO'], r['NOMBRE']) for r in table], "
                                    "len(table.deleted))"),
              "[(5, 'N5'), (9, 'N9')] 0\n");

    // The same company for a user who may write.
    core::clred()->USUARIO.LSOLOLECTURA = false;
    EXPECT_FALSE(registry.N(2)->SOLOLECTURA());
}

}  // namespace
}  // namespace vyr
