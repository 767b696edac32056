/*
 * Runs statement text through the import and checks what reaches the movement table: parsing,
 * balances, refusals and where the list is left. Each test starts from one entity with one
 * movement, scripts any answer to the import's question before calling it, and reads the movements
 * back. The table a test gets from the company's registry is the one the import works on, so an
 * order, scope or read-only state set by the test takes effect inside the import, and the import's
 * final position shows in the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "bank_rows.h"
#include "core/clred.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/codepage.h"
#include "treasury/bank_movements.h"
#include "treasury/bank_statement_import.h"

namespace vyr::treasury {
namespace {

using What = test::ScriptedUserInterface::What;

runtime::Date statementDay(int d, int m = 2) { return runtime::Date::fromYmd(2025, m, d); }

// Entity 1 with its bank account number and one movement of 31 January.
class StatementImportTest : public ::testing::Test {
protected:
    StatementImportTest() {
        auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
        test::addBank(banks, 1, "BANCO NORTE", "5720001", 1000);
        // The row helper leaves the table on the entity it appended, so the number lands there. It
        // is set after that helper's commit and needs one of its own; without the number the
        // import is refused.
        banks.NUMCTA("ES9121000418450200051332");
        EXPECT_TRUE(banks.COMMIT());
        auto& t = movements();
        EXPECT_TRUE(t.APPEND());
        t.BANCO(1);
        t.NUMERO(1);
        t.CLAVE("ZZZ");
        t.FECHA(statementDay(31, 1));
        t.TOTAL(50);
        t.TEXTO("APERTURA");
        EXPECT_TRUE(t.COMMIT());
    }
    data::FMOVBANCOS& movements() {
        return *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    }
    std::string file(const std::string& text) {
        const auto path = company.root.path() / "extracto.txt";
        // Binary mode keeps each CR LF as given, where text mode on Windows would add another CR.
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    int count() {
        int n = 0;
        auto& t = movements();
        t.CLEARFILTER();
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) ++n;
        return n;
    }
    std::vector<std::string> messages() { return company.ui.texts(What::Message); }

    test::AccountingCompany company{7};
};

// Fields are separated by the middle dot, as the converter writes them.
std::string entry(const std::string& date, const std::string& amount, const std::string& text,
                  const std::string& extra = "") {
    // The literals are split before the 7 because a hex escape takes in every hex digit that
    // follows it. A non-empty extra brings its own separator and becomes a sixth field.
    return date + "\xB7" + amount + "\xB7X\xB7" + "7\xB7" + text + extra + "\r\n";
}

TEST_F(StatementImportTest, LinesAreCheckedFirstAndABadOneWritesNothing) {
    const std::string text = "EXTRACTO BANCO NORTE\r\n" +
                             entry("01/02/2025", "-12.50", "COMISION") +
                             entry("31/02/2025", "10", "MAL") + entry("03/02/2025", "1,5", "MAL");
    const StatementRead read = readStatement(text);
    EXPECT_EQ(read.entries.size(), 1u);
    ASSERT_EQ(read.errors.size(), 2u);
    // Messages are in Windows-1252, where the accented letter is one byte, so the prefix is 8
    // bytes long; in UTF-8 it would be 9.
    EXPECT_EQ(read.errors[0].substr(0, 8), runtime::w1252("Línea 3:"));
    EXPECT_EQ(read.errors[1].substr(0, 8), runtime::w1252("Línea 4:"));

    EXPECT_FALSE(importStatementFile(treasuryEntity(1), file(text)));
    EXPECT_EQ(count(), 1);
}

TEST_F(StatementImportTest, EntriesBecomeMarkedMovementsWithBalances) {
    const std::string text = entry("01/02/2025", "-12.50", "COMISION", "\xB7SOBRANTE") +
                             entry("01/02/2025", "-12.50", "COMISION") +
                             entry("31/01/2025", "200", "TRANSFERENCIA RECIBIDA");
    company.ui.answerYes();
    ASSERT_TRUE(importStatementFile(treasuryEntity(1), file(text)));
    EXPECT_EQ(count(), 4);  // the two equal charges both go in
    auto& t = movements();
    t.SETORDER(data::orders::mov_bancos::kFecha);
    std::vector<double> balances;
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
        balances.push_back(t.SALDONUE());
        if (t.NUMERO() > 1) {
            EXPECT_EQ(t.MARCA(), "X");
        }
    }
    // Date order puts the transfer second though it came last in the text: 50, then 50 + 200 =
    // 250, less 12.5 = 237.5, less 12.5 = 225. The entity's initial 1000 is not part of these
    // balances.
    EXPECT_EQ(balances, (std::vector<double>{50, 250, 237.5, 225}));
}

// An entry equal to a movement already in the entity (one typed by hand, or
// the same statement imported again) is still a movement of its own.
TEST_F(StatementImportTest, EveryEntryIsWrittenEvenWhenAlikeOnesAreThere) {
    const std::string text =
        entry("31/01/2025", "50", "APERTURA") + entry("01/02/2025", "-12.50", "COMISION");
    company.ui.answerYes();
    ASSERT_TRUE(importStatementFile(treasuryEntity(1), file(text)));
    EXPECT_EQ(count(), 3);
    company.ui.answerYes();
    ASSERT_TRUE(importStatementFile(treasuryEntity(1), file(text)));
    EXPECT_EQ(count(), 5);
    EXPECT_TRUE(messages().empty());
    auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    banks.SETORDER(1);
    ASSERT_TRUE(banks.SEEK(runtime::Value(1.0)));
    // The fixture's movement never went into the stored total, so getting 125 and not 75 shows
    // that the total is worked out from the movements.
    EXPECT_DOUBLE_EQ(banks.SALDOACT(), 50 + 2 * (50 - 12.5));
}

// The list the import runs from is left in its own order and scope on the
// last movement imported, though an earlier date puts it before others.
TEST_F(StatementImportTest, TheListEndsOnTheLastImportedMovement) {
    auto& t = movements();
    t.SETORDER(data::orders::mov_bancos::kFecha);
    t.ORDERSCOPE(0, runtime::Value(std::string("101")));
    t.ORDERSCOPE(1, runtime::Value(std::string("101")));
    EXPECT_EQ(statementStartDate(t), statementDay(1));
    company.ui.answerYes();
    const bool refreshed = importStatementText(
        treasuryEntity(1), entry("02/02/2025", "-12.50", "COMISION") +
                               entry("30/01/2025", "200", "TRANSFERENCIA RECIBIDA"));
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(t.INDEXORD(), data::orders::mov_bancos::kFecha);
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "TRANSFERENCIA RECIBIDA");
    t.SKIP(1);
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "APERTURA") << "still in date order";
    t.ORDERSCOPE(0, runtime::Value());
    t.ORDERSCOPE(1, runtime::Value());
}

// However the writing ends (every entry written, none to write, or a write
// refused part way) the entity's balances are worked out again and the wait
// window closes.
TEST_F(StatementImportTest, TheWritingAlwaysEndsWithBalancesAndTheWindowClosed) {
    struct Case {
        const char* name;
        std::string text;
        bool readOnly;
        int movements;
        double balance;  // of the 31 January movement
    };
    // The second row expects the stale -1 to stay: with the table read-only from the question on,
    // the new balance cannot be written either.
    const Case cases[] = {
        {"no entry in the statement", "EXTRACTO BANCO NORTE\r\n", false, 1, 50},
        {"the table refusing the first entry", entry("01/02/2025", "-12.50", "COMISION"), true, 1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& t = movements();
        t.GOTOP();
        t.SALDONUE(-1);  // stale
        ASSERT_TRUE(t.COMMIT());
        company.ui.clear();
        // The table turns read-only while the question is being answered, before the first entry
        // is written. The hook refers to locals of this loop, so it is removed before they go.
        company.ui.onAsk([&](const std::string&) { t.SOLOLECTURA(c.readOnly); });
        company.ui.answerYes();
        EXPECT_TRUE(importStatementFile(treasuryEntity(1), file(c.text)))
            << "past the question the list refreshes";
        company.ui.onAsk(nullptr);
        t.SOLOLECTURA(false);
        EXPECT_EQ(company.ui.texts(What::WaitOpen).size(),
                  company.ui.texts(What::WaitClose).size());
        EXPECT_EQ(count(), c.movements);
        t.GOTOP();
        EXPECT_EQ(t.SALDONUE(), c.balance);
    }
}

// A user without the right to edit is refused after the question (told):
// nothing is written, and the list still refreshes.
TEST_F(StatementImportTest, ARefusedWriteAfterTheQuestionStillRefreshesTheList) {
    core::INIRED(core::NetworkSettings{}).USUARIO.LEDITAR = false;
    company.ui.answerYes();
    const bool refreshed =
        importStatementFile(treasuryEntity(1), file(entry("01/02/2025", "-12.50", "COMISION")));
    core::endNetwork();
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(messages().size(), 1u) << "the refusal told";
}

TEST_F(StatementImportTest, AnEntityWithoutAccountNumberCannotImport) {
    auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    // The 570 is the ledger account; the helper leaves the bank account number, which the import
    // requires, unset.
    test::addBank(banks, 2, "CAJA", "570");
    EXPECT_FALSE(importStatementFile(treasuryEntity(2), file(entry("01/02/2025", "1", "X"))));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].substr(0, 20), "Para poder importar ");
}

TEST_F(StatementImportTest, TheStartDateFollowsTheLastMovement) {
    auto& t = movements();
    t.SETORDER(data::orders::mov_bancos::kFecha);
    EXPECT_EQ(statementStartDate(t), statementDay(1));
    // Entity 2 has no movements, so there is no last date to count one day on from, and the result
    // is an empty date.
    t.ORDERSCOPE(0, runtime::Value(std::string("102")));
    t.ORDERSCOPE(1, runtime::Value(std::string("102")));
    EXPECT_TRUE(statementStartDate(t).empty());
    t.ORDERSCOPE(0, runtime::Value());
    t.ORDERSCOPE(1, runtime::Value());
}

}  // namespace
}  // namespace vyr::treasury
