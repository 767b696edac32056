/*
 * Runs the choice of invoices for the registry book against a scratch company and a scripted user
 * interface. Each test adds invoices, adapts the March choice to one situation and passes it to
 * selectRegistryInvoices, which answers the record numbers in book order, or nothing after a
 * refusal. Where registry numbers could change, the test commits and reads the table back, so the
 * returned order and the stored numbers are checked apart. The proposed period is a plain date
 * calculation and is tested without invoices.
 */
#include "taxbooks/registry_book_selection.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"
#include "support/scratch_tmp.h"
#include "taxbooks/invoice_fixture.h"

namespace vyr::taxbooks {
namespace {

using Event = test::ScriptedUserInterface::What;
using test::ymd;

class RegistryBookSelection : public ::testing::Test {
protected:
    RegistryBookSelection() { test::useScratchTmp(); }

    std::vector<std::string> errors() const { return f.ui.texts(Event::Message); }
    // Sets only the period and leaves the other options at their defaults, so a test changes just
    // the field it is about.
    RegistryBookChoice march() const {
        RegistryBookChoice choice;
        choice.from = ymd(2026, 3, 1);
        choice.to = ymd(2026, 3, 31);
        return choice;
    }

    test::InvoiceCompany f;
};

// The cases are the ones where month arithmetic can slip: the 31st of January has to go back to
// December of the year before, and March 2024 has to end its period on 29 February of a leap year.
TEST_F(RegistryBookSelection, ProposesThePreviousMonth) {
    const struct {
        runtime::Date today, from, to;
    } cases[] = {{ymd(2026, 12, 11), ymd(2026, 11, 1), ymd(2026, 11, 30)},
                 {ymd(2026, 1, 31), ymd(2025, 12, 1), ymd(2025, 12, 31)},
                 {ymd(2024, 3, 1), ymd(2024, 2, 1), ymd(2024, 2, 29)}};
    for (const auto& c : cases) {
        const runtime::DateRange period = registryBookPeriod(c.today);
        EXPECT_EQ(period.from, c.from) << c.today.dtos();
        EXPECT_EQ(period.to, c.to) << c.today.dtos();
    }
}

// Every refusal shows its message, writes nothing and hands back nothing.
TEST_F(RegistryBookSelection, RefusalsShowTheirMessage) {
    // March holds invoice 1 with number 4 and invoice 2 with none (0); April holds invoices 3 and
    // 4, both with 7. One set of rows thus serves both number checks, depending on the period
    // chosen. The duplicate is reported on A4, the second invoice to carry the number.
    f.addIssued(1, ymd(2026, 3, 2), ymd(2026, 3, 2), 0, 10, 4);
    f.addIssued(2, ymd(2026, 3, 3), ymd(2026, 3, 3), 0, 10, 0);
    f.addIssued(3, ymd(2026, 4, 3), ymd(2026, 4, 3), 0, 10, 7);
    f.addIssued(4, ymd(2026, 4, 4), ymd(2026, 4, 4), 0, 10, 7);
    RegistryBookChoice empty = march();
    empty.to = {};
    RegistryBookChoice reversed = march();
    reversed.from = ymd(2026, 4, 1);
    RegistryBookChoice noStart = march();
    noStart.renumber = true;
    RegistryBookChoice noInvoices = march();
    noInvoices.from = ymd(2026, 5, 1);
    noInvoices.to = ymd(2026, 5, 31);
    RegistryBookChoice april = march();
    april.from = ymd(2026, 4, 1);
    april.to = ymd(2026, 4, 30);
    const struct {
        const char* what;
        RegistryBookChoice choice;
        std::string message;
    } cases[] = {
        {"an empty date", empty, "El periodo de trabajo no es incorrecto"},
        {"first after last", reversed, "El periodo de trabajo no es incorrecto"},
        {"no starting number", noStart, "Falta el número inicial para renumerar"},
        {"no invoice", noInvoices, "No hay registros entre las fechas de registro indicadas"},
        {"an invoice without number", march(), "A2 : No tiene asignado número de registro"},
        {"a number met twice", april, "A4 : El número de regitro 7 está repetido."},
    };
    for (const auto& c : cases) {
        // Drops the messages of the case before, since the comparison below expects exactly one.
        f.ui.clear();
        EXPECT_FALSE(selectRegistryInvoices(data::kEmitidas, c.choice)) << c.what;
        EXPECT_EQ(errors(), std::vector<std::string>{runtime::w1252(c.message)}) << c.what;
    }
    f.commitAll();
    EXPECT_EQ(test::readTableRows(f.issued(), "NUMERO,REGISTRO"),
              (std::vector<std::string>{"1|4", "2|0", "3|7", "4|7"}));
}

// Renumbering gives consecutive numbers in date order; invoices of one day
// keep the order they were entered in, and both ends of the period count.
TEST_F(RegistryBookSelection, RenumbersInDateOrder) {
    // Entered out of date order on purpose: records 2, 3, 4 and 1 get 100, 101, 102 and 103. The
    // old numbers 9 and 1 are overwritten, and a 0 is no reason to refuse here. Invoice 5, one day
    // past the period, keeps its 0.
    const std::uint32_t third = f.addIssued(1, ymd(2026, 3, 31), ymd(2026, 3, 31), 0, 10, 9);
    const std::uint32_t first = f.addIssued(2, ymd(2026, 3, 1), ymd(2026, 3, 1), 0, 10, 0);
    const std::uint32_t second = f.addIssued(3, ymd(2026, 3, 2), ymd(2026, 3, 2), 0, 10, 0);
    const std::uint32_t sameDay = f.addIssued(4, ymd(2026, 3, 2), ymd(2026, 3, 2), 0, 10, 1);
    f.addIssued(5, ymd(2026, 4, 1), ymd(2026, 4, 1), 0, 10, 0);
    RegistryBookChoice choice = march();
    choice.renumber = true;
    choice.firstNumber = 100;
    const auto records = selectRegistryInvoices(data::kEmitidas, choice);
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, (std::vector<std::uint32_t>{first, second, sameDay, third}));
    EXPECT_TRUE(errors().empty());
    f.commitAll();
    EXPECT_EQ(test::readTableRows(f.issued(), "NUMERO,REGISTRO"),
              (std::vector<std::string>{"1|103", "2|100", "3|101", "4|102", "5|0"}));
}

// Without renumbering the invoices of one day follow their registry numbers.
TEST_F(RegistryBookSelection, OrdersByDateThenRegistryNumber) {
    // The date outranks the number: c comes first with 20 because it is a day earlier, then b with
    // 3 goes before a with 12 although a was entered first.
    const std::uint32_t a = f.addReceived(1, ymd(2026, 3, 5), ymd(2026, 3, 5), 0, 10, 12);
    const std::uint32_t b = f.addReceived(2, ymd(2026, 3, 5), ymd(2026, 3, 5), 0, 10, 3);
    const std::uint32_t c = f.addReceived(3, ymd(2026, 3, 4), ymd(2026, 3, 4), 0, 10, 20);
    const auto records = selectRegistryInvoices(data::kRecibidas, march());
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, (std::vector<std::uint32_t>{c, b, a}));
    RegistryBookChoice oneDay = march();
    // A period whose two ends are the same day is valid and covers that day.
    oneDay.from = oneDay.to = ymd(2026, 3, 5);
    EXPECT_EQ(selectRegistryInvoices(data::kRecibidas, oneDay), (std::vector<std::uint32_t>{b, a}));
}

// "Fecha contable" selects and orders by the invoice date, whatever the
// registration date says.
TEST_F(RegistryBookSelection, TheAccountingDateSelectsByInvoiceDate) {
    // Each invoice has one date inside March and the other outside or empty, so the two ways of
    // selecting give disjoint results: records 1 and 2 by invoice date, record 3 alone by
    // registration date. An empty registration date falls in no period.
    const std::uint32_t march1 = f.addIssued(1, ymd(2026, 3, 20), ymd(2026, 5, 1), 0, 10, 1);
    const std::uint32_t march2 = f.addIssued(2, ymd(2026, 3, 10), {}, 0, 10, 2);
    f.addIssued(3, ymd(2026, 2, 28), ymd(2026, 3, 15), 0, 10, 3);
    RegistryBookChoice choice = march();
    choice.accountingDate = true;
    const auto records = selectRegistryInvoices(data::kEmitidas, choice);
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, (std::vector<std::uint32_t>{march2, march1}));
    const auto byRegistration = selectRegistryInvoices(data::kEmitidas, march());
    ASSERT_TRUE(byRegistration);
    EXPECT_EQ(byRegistration->size(), 1u);
}

}  // namespace
}  // namespace vyr::taxbooks
