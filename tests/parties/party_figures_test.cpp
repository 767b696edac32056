/*
 * Checks the amounts PartyFigures gives per account: pending due dates, balances, and gross and
 * net totals. Pending amounts and balances are gathered on first use and then answered from that
 * snapshot until drop(), so the order of calls decides what a test sees. The supplier side turns
 * the sign of pending amounts and balances. Gross and net are different: DETBRUTONETO writes them
 * into the records of the party table.
 */
#include "parties/party_figures.h"

#include <gtest/gtest.h>

#include "accounting/posting_services.h"
#include "accounting_company.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_tables.h"

namespace vyr::parties {
namespace {

class PartyFiguresTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs that; a failed append ends only this helper, not the
    // test. A pending amount of 0 stands for a paid due date.
    void dueDate(const std::string& account, const std::string& fallback, double pending,
                 int day = 1) {
        auto& t = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
        ASSERT_TRUE(t.APPEND());
        t.CUENTA(account);
        t.CUENTADEF(fallback);
        t.IMPORTE(pending);
        t.PENDIENTE(pending);
        t.FECHA(runtime::Date::fromYmd(2025, 1, day));
    }
    test::AccountingCompany company{7};
};

// A due date counts for CUENTA, or CUENTADEF when CUENTA is empty, with
// accounts brought to the digit count; paid ones do not count.
TEST_F(PartyFiguresTest, PendingAmountsPerAccount) {
    dueDate("4300001", "", 100, 3);
    // Found through CUENTADEF, and dated before the row above. Account 4300001 thus has 100 + 20.5
    // = 120.5, and its date order differs from its record order.
    dueDate("", "4300001", 20.5, 1);
    dueDate("43", "", 7, 2);  // stored without its trailing zeros: 4300000
    dueDate("4300001", "", 0);
    dueDate("4300002", "", 0.0004);
    PartyFigures customers(customerSide());
    // Asking for a pending amount is what turns the column on, so it is still off right after
    // construction.
    EXPECT_FALSE(customers.pendingShown());
    EXPECT_DOUBLE_EQ(customers.PENDIENTE("4300001"), 120.5);
    EXPECT_TRUE(customers.pendingShown());
    EXPECT_DOUBLE_EQ(customers.PENDIENTE("4300000"), 7);
    EXPECT_EQ(customers.CPENDIENTE("4300002"), "") << "0.0004 shows as nothing";
    EXPECT_EQ(customers.CPENDIENTE("4309999"), "");
    EXPECT_EQ(customers.CPENDIENTE("4300001"), "120,50");

    PartyFigures suppliers(supplierSide());
    // The element already in the array receives the total and the due dates are appended after it,
    // so one element becomes three.
    runtime::Array target{runtime::Value(0.0)};
    suppliers.PENDIENTEFILTRO(target, "4300001", true, true);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_DOUBLE_EQ(target[0].asNumber(), -120.5);
    EXPECT_DOUBLE_EQ(target[1].asNumber(), -20.5) << "date order";
    EXPECT_DOUBLE_EQ(target[2].asNumber(), -100);
    EXPECT_FALSE(suppliers.pendingShown()) << "a filter does not show the pending column";
    // The menu stays empty as long as the pending column is not shown, even though the filter has
    // already loaded the due dates.
    EXPECT_TRUE(suppliers.pendingMenu("4300001").empty());
    EXPECT_DOUBLE_EQ(suppliers.PENDIENTE("4300001"), -120.5);
    EXPECT_FALSE(suppliers.pendingShown()) << "the list was there already";

    // One heading and the two unpaid due dates of the account; the paid one is left out.
    const runtime::Array menu = customers.pendingMenu("4300001");
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].asString(), "%Pendiente");
    // The due dates of the submenu as stored, for suppliers too.
    PartyFigures shown(supplierSide());
    // This call is needed before the menu: it loads the list and shows the column, without which
    // the menu would be empty. The total is negated, but the menu texts match the customers' ones.
    EXPECT_DOUBLE_EQ(shown.PENDIENTE("4300001"), -120.5);
    const runtime::Array supplierMenu = shown.pendingMenu("4300001");
    ASSERT_EQ(supplierMenu.size(), 3u);
    for (std::size_t i = 0; i < menu.size(); ++i)
        EXPECT_EQ(supplierMenu[i].asString(), menu[i].asString()) << i;
}

// Snapshots: a due date added later is seen only after drop().
TEST_F(PartyFiguresTest, SnapshotsUntilDropped) {
    company.addAccount("4300001", "UNO");
    company.addRow('X', 1, "4300001", 50, runtime::Date::fromYmd(2025, 1, 2));
    PartyFigures customers(customerSide());
    PartyFigures suppliers(supplierSide());
    EXPECT_DOUBLE_EQ(customers.SALDO("4300001"), 50);
    EXPECT_DOUBLE_EQ(suppliers.SALDO("4300001"), -50);
    EXPECT_DOUBLE_EQ(suppliers.SALDOANTICIPOS("4300001"), 50) << "never negated";
    EXPECT_DOUBLE_EQ(customers.SALDOANTICIPOS(""), 0);
    // This read takes the snapshot of pending amounts while there are none. Without it the first
    // read would come after the new due date and already give 9.
    EXPECT_DOUBLE_EQ(customers.PENDIENTE("4300001"), 0);
    dueDate("4300001", "", 9);
    company.addRow('X', 2, "4300001", 5, runtime::Date::fromYmd(2025, 1, 3));
    EXPECT_DOUBLE_EQ(customers.PENDIENTE("4300001"), 0);
    EXPECT_DOUBLE_EQ(customers.SALDO("4300001"), 50);
    // One call discards both snapshots, so the next reads give 9 pending and a balance of 50 + 5 =
    // 55.
    customers.drop();
    EXPECT_DOUBLE_EQ(customers.PENDIENTE("4300001"), 9);
    EXPECT_DOUBLE_EQ(customers.SALDO("4300001"), 55);
}

// Gross and net totals of the parties the list shows: the others keep
// their figures.
TEST_F(PartyFiguresTest, GrossAndNetOfTheListedParties) {
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    for (const char* account : {"4300001", "4300002"}) {
        appendParty(customers, account);
        // 999 is a marker: a party that DETBRUTONETO does not touch still has it at the end.
        customers.BRUTO(999);
        customers.NETO(999);
    }
    auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    // Pairs of party number and invoice total. Party 1 has 121 + 242 = 363 gross.
    const double totals[][2] = {{1, 121}, {1, 242}, {2, 50}};
    double number = 0;
    for (const auto& [party, total] : totals) {
        ASSERT_TRUE(invoices.APPEND());
        invoices.NUMERO(++number);
        invoices.CLIENTE(party);
        invoices.TOTAL(total);
    }
    accounting::PostingServices& services = accounting::postingServices();
    const auto previous = services.LEEIVAFACTURA;
    // Stands in for the VAT lookup, which is shared by the process and put back after the call.
    // Net is gross less VAT and RE_TOTAL: 363 - 21 - (40 + 2) = 300.
    services.LEEIVAFACTURA = [](char kind, double invoice, bool all) {
        EXPECT_EQ(kind, 'E');
        EXPECT_TRUE(all);
        accounting::VatLine line;
        line.IVA_TOTAL = invoice == 1 ? 21 : invoice == 2 ? 40 : 0;
        line.RE_TOTAL = invoice == 2 ? 2 : 0;
        return std::vector<accounting::VatLine>{line};
    };
    customers.SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("NUMERO").asNumber() == 1; },
                        "NUMERO=1");
    customers.SETORDER(data::orders::terceros::kNombre);
    PartyFigures figures(customerSide());
    figures.DETBRUTONETO(customers);
    services.LEEIVAFACTURA = previous;
    EXPECT_TRUE(figures.SIDETBRUTONETO);
    EXPECT_EQ(customers.INDEXORD(), data::orders::terceros::kNombre) << "the list keeps its order";
    // The filter hides party 2, so it has to go before SKIP can reach that record.
    customers.CLEARFILTER();
    customers.SETORDER(data::orders::terceros::kNumero);
    customers.GOTOP();
    EXPECT_DOUBLE_EQ(customers.BRUTO(), 363);
    EXPECT_DOUBLE_EQ(customers.NETO(), 300);
    customers.SKIP(1);
    EXPECT_DOUBLE_EQ(customers.BRUTO(), 999) << "not shown by the list";
}

}  // namespace
}  // namespace vyr::parties
