#include "accounting/ledger_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "accounting/ledger.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/scratch_tmp.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using runtime::Value;

class LedgerSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useScratchTmp();
        ledger = LedgerTable::create();
        add(Date::fromYmd(2024, 1, 5), "COBRO FACTURA", "Emi. 1 CLIENTE", 125, 0);
        add(Date::fromYmd(2024, 2, 10), "pago", "", 0, 125);
        add(Date::fromYmd(2024, 3, 15), "TRASPASO", "EXT CAJA", 50, 0);
        add(Date::fromYmd(2024, 4, 20), "COBRO", "", 0, -125);  // a reversed debit
    }
    void add(Date date, const char* concepto, const char* texto, double debe, double haber) {
        ASSERT_TRUE(ledger->APPEND());
        ledger->FIELDPUT("FECHA", Value(date));
        ledger->FIELDPUT("CONCEPTO", Value(concepto));
        ledger->FIELDPUT("TEXTO", Value(texto));
        ledger->FIELDPUT("DEBE", Value(debe));
        ledger->FIELDPUT("HABER", Value(haber));
    }
    // The row a search from `start` ends on, 0 when it found nothing.
    std::uint32_t search(std::uint32_t start, const std::string& text) {
        ledger->GOTO(start);
        const bool found = searchLedger(*ledger, text);
        if (!found) {
            EXPECT_EQ(ledger->RECNO(), start) << text;
        }
        return found ? ledger->RECNO() : 0;
    }
    std::unique_ptr<LedgerTable> ledger;
};

TEST_F(LedgerSearchTest, AmountsDatesAndTexts) {
    struct Case {
        std::uint32_t start;
        std::string text;
        std::uint32_t found;
    };
    const Case cases[] = {
        {4, "*125", 2},      // either side, upward
        {2, "+125", 1},      // a debit only
        {1, "+125", 4},      // wraps to the last row; a reversed debit counts
        {1, "-125", 2},      // a credit only
        {1, "+0", 0},        // zero: searched as text, not found
        {1, "10/03/24", 3},  // a later date goes down to the first row on or after it
        {1, "01/12/24", 0},  // ... and stops at the last row
        {2, "01/02/24", 1},  // an earlier date goes up
        {2, "01/01/24", 0},  // ... wrapping round back to the start
        {1, "cobro", 4},     // upper-cased, then found as stored
        {3, "pago", 0},      // a concept stored in lower case never matches
        {2, "CAJA", 3},      // in TEXTO too
        {1, "FACTURA", 0},   // only the starting row has it: back to it, not found
    };
    for (const Case& c : cases) EXPECT_EQ(search(c.start, c.text), c.found) << c.text;
}

// An amount is read as the user types it, with the program's signs.
TEST_F(LedgerSearchTest, TypedAmountsWithDecimalsAndThousands) {
    const struct {
        double amount;
        const char* typed;
    } cases[] = {{0.05, "+0,05"},
                 {1543.36, "+1.543,36"},
                 {4065.6, "*4.065,6"},
                 {38115, "+38.115"},
                 {1234567.89, "*1.234.567,89"}};
    for (const auto& c : cases) add(Date::fromYmd(2024, 5, 1), "IMPORTE", "", c.amount, 0);
    std::uint32_t row = 5;
    for (const auto& c : cases) EXPECT_EQ(search(1, c.typed), row++) << c.typed;
}

TEST_F(LedgerSearchTest, ColoursByKindAndTheComputedColumn) {
    settings::RPARGEN& general = settings::programSettings();
    const auto saved = std::make_tuple(general.FONDODEXTRAS, general.FONDODTESORERIA);
    general.FONDODEXTRAS = 0x112233;
    general.FONDODTESORERIA = 0x445566;
    EXPECT_EQ(ledgerRowColours("Ext").background, 0x112233u);
    EXPECT_FALSE(ledgerRowColours("Ext").text);
    EXPECT_EQ(ledgerRowColours("B12 ").background, 0x445566u);
    for (const char* white : {"B", "X", "", "E"}) {
        EXPECT_EQ(ledgerRowColours(white).background, 0xFFFFFFu) << white;
        EXPECT_EQ(ledgerRowColours(white).text, 0u) << white;
    }
    std::tie(general.FONDODEXTRAS, general.FONDODTESORERIA) = saved;
    ledger->GOTO(1);
    ledger->FIELDPUT("DOCU", Value("F-1"));
    EXPECT_EQ(ledgerTextAndDocument(*ledger), "Emi. 1 CLIENTE F-1");
}

TEST_F(LedgerSearchTest, TheTableRemovesItsFilesWhenItGoes) {
    const std::filesystem::path file = ledger->FILESPEC();
    ASSERT_TRUE(std::filesystem::exists(file));
    ledger.reset();
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace vyr::accounting
