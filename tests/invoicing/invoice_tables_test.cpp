/*
 * Checks the index orders of the issued and received invoice tables and what their property
 * setters write. Tests append a few rows to a test company, choose an order with SETORDER, and
 * then SEEK a composed key or walk from GOTOP. The keys are built by hand, so a change in an
 * order's field widths or sequence shows up here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/globals.h"
#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::invoicing {
namespace {

using runtime::Date;
using runtime::Value;

class InvoiceTablesTest : public ::testing::Test {
protected:
    InvoiceTablesTest() : company(7) {}

    // Returns the same open table each time, so the current record carries over from one call to
    // the next; the tests rely on it after APPEND and SEEK.
    data::FEMITIDAS& issued() { return *company.registry.N<data::FEMITIDAS>(data::kEmitidas); }
    data::FRECIBIDAS& received() { return *company.registry.N<data::FRECIBIDAS>(data::kRecibidas); }

    void addReceived(double numero, double proveedor, const std::string& prFactura, Date prFecha) {
        data::FRECIBIDAS& t = received();
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(numero);
        t.PROVEEDOR(proveedor);
        t.PRFACTURA(prFactura);
        t.PRFECHA(prFecha);
        t.FECHA(prFecha);
    }

    test::AccountingCompany company;
};

TEST_F(InvoiceTablesTest, TheDuplicateOrderFindsASuppliersNumberAndDateOnly) {
    const Date day = Date::fromYmd(2024, 3, 9);
    // Rows 2 and 3 differ from row 1 in one part of the key each, the supplier or the date.
    addReceived(1, 12, "F-001", day);
    addReceived(2, 7, "F-001", day);
    addReceived(3, 12, "F-001", Date::fromYmd(2024, 3, 10));
    data::FRECIBIDAS& t = received();
    t.SETORDER(5);
    const auto key = [](const std::string& number, double supplier, Date date) {
        // The parts have fixed widths: 20 for the number, 5 for the right-aligned supplier, 8 for
        // the date. "F-001" and 12 give "F-001" with 15 blanks, "   12" and "20240309".
        return Value(runtime::padr(number, 20) + runtime::str(supplier, 5) + date.dtos());
    };
    ASSERT_TRUE(t.SEEK(key("F-001", 12, day)));
    EXPECT_EQ(t.NUMERO(), 1);
    ASSERT_TRUE(t.SEEK(key("F-001", 7, day)));
    EXPECT_EQ(t.NUMERO(), 2);
    EXPECT_FALSE(t.SEEK(key("F-001", 13, day)));
    EXPECT_FALSE(t.SEEK(key("F-001", 12, Date::fromYmd(2024, 3, 11))));
}

TEST_F(InvoiceTablesTest, ThePartyOrdersRunFromTheHighestNumberDown) {
    // Neither ascending nor descending, with a negative and a zero, so record order cannot pass
    // for the index order.
    for (double party : {3.0, -2.0, 17.0, 0.0}) {
        ASSERT_TRUE(issued().APPEND());
        issued().CLIENTE(party);
        addReceived(party + 10, party, "", Date());
    }
    for (auto* table :
         {static_cast<data::JSERVER*>(&issued()), static_cast<data::JSERVER*>(&received())}) {
        table->SETORDER(3);
        std::vector<double> seen;
        // Both tables are walked through their common base, so the party is read by position:
        // field 7 in either table.
        for (table->GOTOP(); !table->EOF_(); table->SKIP())
            seen.push_back(table->FIELDGET(7).asNumber());
        EXPECT_EQ(seen, (std::vector<double>{17, 3, 0, -2}));
    }
}

TEST_F(InvoiceTablesTest, TheSeriesOrderKeepsYearsApart) {
    // Series and number are equal and the years differ. The 2024 invoice is appended first, so
    // GOTOP reaching invoice 2 shows that the year leads the key.
    for (const auto& [numero, year] : {std::pair{1.0, 2024}, std::pair{2.0, 2023}}) {
        ASSERT_TRUE(issued().APPEND());
        issued().NUMERO(numero);
        issued().TIPONUM("1");
        issued().CNUMERO(5);
        issued().FECHA(Date::fromYmd(year, 2, 1));
    }
    issued().SETORDER(2);
    // Year, series, then the number in nine places: "2024", "1" and "        5".
    ASSERT_TRUE(issued().SEEK(Value("20241" + runtime::str(5, 9))));
    EXPECT_EQ(issued().NUMERO(), 1);
    issued().GOTOP();
    EXPECT_EQ(issued().NUMERO(), 2);
}

TEST_F(InvoiceTablesTest, ReceivedPropertiesWriteOnlyWhatChanges) {
    addReceived(1, 4, "A-1", Date::fromYmd(2024, 1, 2));
    data::FRECIBIDAS& t = received();
    t.PRCUENTA("4000004");
    t.TOCUENTA("6000000");
    t.TOTAL(121.5);
    t.NOTAS("revisar");
    struct Case {
        const char* what;
        std::function<void()> assign;
        bool writes;
    };
    // The order matters: the total starts at 121.5, the first TOTAL(121) changes it and the second
    // finds it already stored. The notes work the same way.
    const Case cases[] = {
        {"the same account with blanks", [&] { t.PRCUENTA("4000004   "); }, false},
        {"another total", [&] { t.TOTAL(121); }, true},
        {"the stored 121.00 as a whole number", [&] { t.TOTAL(121); }, false},
        {"the notes emptied", [&] { t.NOTAS(""); }, true},
        {"the notes emptied again", [&] { t.NOTAS(""); }, false},
        {"the supplier's number with blanks", [&] { t.PRFACTURA("A-1 "); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // LW shows that a setter wrote; it is cleared so that an earlier case's write is not
        // counted.
        t.LW = false;
        c.assign();
        EXPECT_EQ(t.LW, c.writes);
    }
    // Emptied notes read back as one blank, not as an empty string.
    EXPECT_EQ(t.NOTAS(), " ");

    // Accounts read cut to the digit count in force when they are read.
    t.TOCUENTA("6000000     ");
    EXPECT_EQ(t.TOCUENTA(), "6000000");
    // This is a global, put back to 7 below. The checks between are EXPECTs, so a failure still
    // reaches that line.
    core::NDIGITOSCUENTA = 5;
    EXPECT_EQ(t.TOCUENTA(), "60000");
    EXPECT_EQ(t.PRCUENTA(), "40000");
    core::NDIGITOSCUENTA = 7;
}

}  // namespace
}  // namespace vyr::invoicing
