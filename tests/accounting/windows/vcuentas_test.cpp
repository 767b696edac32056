#include "accounting/windows/vcuentas.h"

#include <gtest/gtest.h>

#include "accounting_company.h"
#include "data/fcuentas.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;

// The list of the chart with balances from the journal: computed cells,
// orders by header, the search, and a grab of the window.
TEST(AccountsListWindow, CellsOrdersAndSearch) {
    test::ensureQtApplication();
    test::AccountingCompany company{5};
    company.addAccount("57000", "CAJA");
    company.addAccount("43000", "CLIENTES");
    company.addRow('X', 1, "43000", 12.5, runtime::Date::fromYmd(2024, 1, 2));
    company.addRow('X', 1, "43000", 10, runtime::Date::fromYmd(2024, 1, 3));
    AccountsList list(nullptr);
    VCUENTAS& logic = list.logic();
    data::FCUENTAS& accounts = company.accounts();

    logic.GRIDCAMBIAORDEN(Symbol("CUENTA"));
    EXPECT_EQ(accounts.CUENTA(), "43000");
    EXPECT_EQ(logic.COLUMNA(Symbol("SALDO")).asString(), "22,50");
    EXPECT_EQ(logic.COLUMNA(Symbol("CUENTA")).asString(), "43000");
    EXPECT_TRUE(logic.BUSCA("CAJ"));
    EXPECT_EQ(accounts.CUENTA(), "57000");
    EXPECT_EQ(logic.COLUMNA(Symbol("SALDO")).asString(), "");
    logic.GRIDCAMBIAORDEN(Symbol("TEXTO"));
    EXPECT_EQ(runtime::rtrim(accounts.TEXTO()), "CAJA");
    EXPECT_FALSE(logic.BUSCA("ZZZ"));

    const auto columns = VCUENTAS::FR_();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].NANCHODBF, 7);
    EXPECT_DOUBLE_EQ(columns[0].DANCHO, 12.3);

    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vcuentas")));
    EXPECT_EQ(list.window().caption(), "Edici\xF3n de Cuentas");

    AccountsList chooser(nullptr, false);
    EXPECT_EQ(chooser.window().caption(), "Elija una cuenta");
    EXPECT_EQ(VCUENTAS::columns(false)->size() + 1, VCUENTAS::columns(true)->size());
}

// The mark column writes through MARCA_GRABA and paints the row in the
// mark's colour.
TEST(AccountsListWindow, MarksColourAndWrite) {
    test::ensureQtApplication();
    test::AccountingCompany company{5};
    const auto saved = settings::programSettings().MARCAS;
    settings::programSettings().MARCAS = {{"CUE", "A", "REVISAR", 0x3366CC}};
    company.addAccount("43000", "CLIENTES");
    AccountsList list(nullptr);
    VCUENTAS& logic = list.logic();
    ASSERT_NE(logic.grid(), nullptr);
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol(), 1, Symbol("MARCA"), runtime::Value("A")));
    data::FCUENTAS& accounts = company.accounts();
    accounts.GOTO(1);
    EXPECT_EQ(accounts.MARCA(), "A");
    logic.grid()->TMPCOLORFONDO(0);
    logic.GRIDPREGUNTACOLOR(*logic.grid(), false);
    EXPECT_EQ(logic.grid()->state().TMPCOLORFONDO, 0x3366CCu);
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol(), 1, Symbol("MARCA"), runtime::Value(" ")));
    accounts.GOTO(1);
    EXPECT_EQ(accounts.MARCA(), " ");
    settings::programSettings().MARCAS = saved;
}

}  // namespace
}  // namespace vyr::accounting
