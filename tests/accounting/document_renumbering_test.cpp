/*
 * Changes the number of a document and, if the user agrees, of those that follow it in its series.
 * Each test fills a company's tables, stands on a record, queues the answers to the questions and
 * calls CAMBIARNUMERACION, with 7 for extra movements and 4 for issued invoices. The answers are
 * given in the order of the questions: the new number, whether the following documents change too,
 * and whether a new year starts again from 1. The result is read back from the tables, and for
 * invoices also from the origin keys of their journal rows.
 */
#include "accounting/document_renumbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/entry_services.h"
#include "accounting_company.h"
#include "common/text_routines.h"
#include "core/clred.h"
#include "data/fdiario.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// A key in the list is returned as it is. Any other, the empty one included, falls to the first
// row whose last column is "S": "1" in the marked list, although "A" is marked too. With no such
// row, or no list at all, the answer is "0".
TEST(SeriesNormalisation, KeysOutsideTheListFallToTheMarkedRowOrZero) {
    const settings::NumberingSeriesList marked{
        {"0", "B", "{EXTRA}", "N"}, {"1", "Abonos", "", "S"}, {"A", "Aa", "A{EXTRA}", "S"}};
    const settings::NumberingSeriesList unmarked{{"0", "B", "{EXTRA}", "N"},
                                                 {"A", "Aa", "A{EXTRA}", "N"}};
    struct Case {
        const settings::NumberingSeriesList* list;
        std::string key;
        std::string expected;
    };
    for (const Case& c :
         std::vector<Case>{{&marked, "A", "A"},
                           {&marked, "B", "1"},  // reserved rows count in list order
                           {&marked, "", "1"},
                           {&unmarked, "B", "0"},
                           {&unmarked, "A", "A"},
                           {nullptr, "A", "0"}}) {
        EXPECT_EQ(STBIENNUMERACION(c.list, c.key), c.expected) << c.key;
    }
}

// The company is a member, so it is open before the constructor's body runs and still open while
// the destructor ends the network.
class RenumberingTest : public ::testing::Test {
protected:
    RenumberingTest() {
        settings::companySettings().PLNUMEXT = {
            {"0", "Normal", runtime::w1252("{EXTRA}/{AÑO}"), "S"},
            {"A", "Apertura", "A{EXTRA}", "N"}};
        // Sets up the network state that core::clred() gives access to, among it the user's
        // read-only flag.
        core::INIRED(core::NetworkSettings{});
    }
    ~RenumberingTest() override { core::endNetwork(); }

    data::FEXTRAS& extras() { return *company.registry.N<data::FEXTRAS>(data::kExtras); }
    std::uint32_t store(runtime::Date fecha, const std::string& serie, double cnumero) {
        EXPECT_TRUE(extras().APPEND());
        // The internal number is simply the record number, which keeps it unique. CNUMERO is the
        // one that gets renumbered.
        extras().NUMERO(extras().RECNO());
        extras().FECHA(fecha);
        extras().TIPONUM(serie);
        extras().CNUMERO(cnumero);
        // Each call leaves the table on its new record, so a test keeps this value to go back to
        // the document it wants current.
        return extras().RECNO();
    }
    std::vector<std::string> acrossYears(bool restart);
    // {series, number} of every extra in record order.
    std::vector<std::string> numbers() {
        std::vector<std::string> out;
        for (std::uint32_t r = 1; r <= extras().RECCOUNT(); ++r) {
            extras().GOTO(r);
            // Series and number are joined without a separator: "040" is number 40 of series "0",
            // and "A3" is number 3 of series "A". The walk leaves the table on its last record, so
            // a test must go to its document again before another run.
            out.push_back(std::string(runtime::rtrim(extras().TIPONUM())) +
                          std::to_string(int(extras().CNUMERO())));
        }
        return out;
    }

    test::AccountingCompany company;
};

TEST_F(RenumberingTest, OnlyTheCurrentDocumentWithNo) {
    store(ymd(2024, 1, 1), "0", 1);
    const std::uint32_t current = store(ymd(2024, 1, 2), "B", 2);  // "B" is not a series
    store(ymd(2024, 1, 3), "0", 3);
    extras().GOTO(current);
    // The No limits the change to the current document. It is written with series "0", because "B"
    // is not in the list, and the record stays current.
    company.ui.answerNumber(40).answerNo();
    EXPECT_TRUE(CAMBIARNUMERACION(nullptr, 7));
    EXPECT_EQ(extras().RECNO(), current);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"01", "040", "03"}));
}

TEST_F(RenumberingTest, NothingChangesWhenTheNumberIsNotAccepted) {
    store(ymd(2024, 1, 1), "0", 1);
    extras().GOTO(1);
    company.ui.answerNumber(std::nullopt);
    EXPECT_FALSE(CAMBIARNUMERACION(nullptr, 7));
    // Record 0 is no record. The call returns before its first question, so no answer is queued.
    extras().GOTO(0);
    EXPECT_FALSE(CAMBIARNUMERACION(nullptr, 7));  // no current record: nothing asked
    EXPECT_EQ(numbers(), (std::vector<std::string>{"01"}));
}

// With Yes: the later records of the view and of the series follow; the
// earlier ones, the filtered-out ones and other series keep their numbers.
TEST_F(RenumberingTest, FollowingDocumentsOfTheSeriesInViewOrder) {
    store(ymd(2024, 1, 1), "0", 1);
    const std::uint32_t current = store(ymd(2024, 1, 2), "0", 2);
    store(ymd(2024, 1, 3), "A", 3);
    store(ymd(2024, 1, 4), "0", 4);
    store(ymd(2024, 1, 5), "0", 5);  // filtered out below
    store(ymd(2024, 1, 6), "0", 6);
    // The filter reads CNUMERO, the field the run rewrites. The new numbers start at 20, so no
    // record changes sides while the run goes on.
    extras().SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("CNUMERO").asNumber() != 5; });
    extras().GOTO(current);
    company.ui.answerNumber(20).answerYes();
    EXPECT_TRUE(CAMBIARNUMERACION(nullptr, 7));
    // Removed so that all six records can be read back.
    extras().CLEARFILTER();
    // Records 2, 4 and 6 take 20, 21 and 22. The skipped ones use up no number, so the run has no
    // gaps.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"01", "020", "A3", "021", "05", "022"}));
}

// Extras of 2003 and 2004 renumbered from the first one at 100.
std::vector<std::string> RenumberingTest::acrossYears(bool restart) {
    store(ymd(2003, 11, 1), "0", 7);
    store(ymd(2003, 12, 1), "0", 8);
    store(ymd(2004, 1, 1), "0", 1);
    store(ymd(2004, 2, 1), "0", 2);
    store(ymd(2004, 3, 1), "0", 3);
    // The first record of 2003 is the starting point, so the run meets the change of year at the
    // third.
    extras().GOTO(1);
    company.ui.answerNumber(100).answerYes();
    // The third answer is for the question about the new year, which comes up after the Yes to the
    // following documents.
    restart ? company.ui.answerYes() : company.ui.answerNo();
    EXPECT_TRUE(CAMBIARNUMERACION(nullptr, 7));
    EXPECT_EQ(company.ui.texts(What::Ask).back(),
              runtime::w1252("¿ Con el cambio de año, empezamos desde el número 1 ?"));
    return numbers();
}

TEST_F(RenumberingTest, ChangeOfYearRestartsWhenAsked) {
    // 2003 takes 100 and 101, then 2004 starts again with 1, 2 and 3.
    EXPECT_EQ(acrossYears(true), (std::vector<std::string>{"0100", "0101", "01", "02", "03"}));
}

TEST_F(RenumberingTest, ChangeOfYearGoesOnWhenNotAsked) {
    EXPECT_EQ(acrossYears(false),
              (std::vector<std::string>{"0100", "0101", "0102", "0103", "0104"}));
}

// The number is typed in nine digits; 0 is written as typed, and numbers
// other documents of the series and year already hold are written without a
// question.
TEST_F(RenumberingTest, NumbersAreWrittenAsTypedWithoutLookingForDuplicates) {
    store(ymd(2024, 1, 1), "0", 11);  // before the current one: left out
    const std::uint32_t current = store(ymd(2024, 1, 2), "0", 1);
    store(ymd(2024, 1, 3), "0", 2);
    extras().GOTO(current);
    company.ui.answerNumber(10).answerYes();
    // The current document takes 10 and the next 11, the number the first one already has.
    EXPECT_TRUE(CAMBIARNUMERACION(nullptr, 7));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"011", "010", "011"}));
    EXPECT_EQ(company.ui.numberWidths(), std::vector<unsigned>{9});

    // numbers() has moved the table, so the current document has to be chosen again.
    extras().GOTO(current);
    company.ui.answerNumber(0).answerNo();
    EXPECT_TRUE(CAMBIARNUMERACION(nullptr, 7));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"011", "00", "011"}));
    // Neither the repeated 11 nor the 0 brings up a message.
    EXPECT_TRUE(company.ui.texts(What::Message).empty());
}

// A run that would go past the widest number the field holds writes nothing
// and says so.
TEST_F(RenumberingTest, ARunPastTheWidestNumberWritesNothing) {
    const std::uint32_t current = store(ymd(2024, 1, 1), "0", 1);
    store(ymd(2024, 1, 2), "0", 2);
    extras().GOTO(current);
    // The current document could take 999999999, but the next would need 1000000000, ten digits.
    // The first is not written either, so the run is checked before it starts to write.
    company.ui.answerNumber(999999999).answerYes();
    EXPECT_FALSE(CAMBIARNUMERACION(nullptr, 7));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"01", "02"}));
    EXPECT_EQ(company.ui.texts(What::Message).size(), 1u);
}

TEST_F(RenumberingTest, ReadOnlyUserWritesNothing) {
    store(ymd(2024, 1, 1), "0", 1);
    // The flag belongs to the network state, which the fixture ends, so it doesn't reach the next
    // test.
    core::clred()->USUARIO.LSOLOLECTURA = true;
    extras().GOTO(1);
    company.ui.answerNumber(5).answerNo();
    EXPECT_FALSE(CAMBIARNUMERACION(nullptr, 7));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"01"}));
}

// An issued invoice's journal rows take the new number as origin key; an
// extra movement's journal is left alone.
TEST_F(RenumberingTest, InvoiceJournalRowsFollowTheNumber) {
    // Issued invoices have their own list of series, apart from the one the fixture sets for
    // extras.
    settings::companySettings().PLNUMEMI = {{"0", "Normal", "{FACTURA}", "S"}};
    auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    EXPECT_TRUE(invoices.APPEND());
    invoices.NUMERO(77);
    invoices.FECHA(ymd(2024, 5, 1));
    invoices.TIPONUM("0");
    invoices.CNUMERO(3);
    // Rows are tied to the invoice by type and internal number, 77, not by CNUMERO. The X row
    // shares the 77 and differs in type alone, which must be enough to leave it out.
    company.addRow('E', 77, "", 0, ymd(2024, 5, 1));
    company.addRow('E', 77, "43000", 10, ymd(2024, 5, 1));
    company.addRow('X', 77, "57000", 10, ymd(2024, 5, 1));
    company.ui.answerNumber(12).answerNo();
    EXPECT_TRUE(CAMBIARNUMERACION(nullptr, 4));
    EXPECT_EQ(invoices.CNUMERO(), 12);
    auto& journal = company.journal();
    std::vector<std::string> keys;
    for (std::uint32_t r = 1; r <= journal.RECCOUNT(); ++r) {
        journal.GOTO(r);
        keys.push_back(journal.CLAVE_ORI());
    }
    // The expected key is built from the new number, 12. Both rows of the invoice must have it,
    // the one without an account too.
    const std::string key = originKey("E", common::NUMEROC4(12));
    EXPECT_EQ(keys[0], key);
    EXPECT_EQ(keys[1], key);
    EXPECT_NE(keys[2], key);
}

// A company of several users opens its tables shared: the invoices and
// their journal rows are written in batches, ended when the run is over.
TEST_F(RenumberingTest, ASharedRunWritesInBatches) {
    settings::companySettings().PLNUMEMI = {{"0", "Normal", "{FACTURA}", "S"}};
    auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(invoices.APPEND());
        invoices.NUMERO(n);
        invoices.FECHA(ymd(2024, 5, n));
        invoices.TIPONUM("0");
        invoices.CNUMERO(n);
        // One journal row for each invoice, in the same order, so record r of the journal belongs
        // to invoice r.
        company.addRow('E', n, "43000", 10 * n, ymd(2024, 5, n));
    }
    int batched = 0;
    // Both tables are watched, since a run writes the invoices and their journal rows alike.
    test::countBatchedSteps(company.ui, {&invoices, &company.journal()}, batched);
    // The appends left the table on the third invoice; the run has to start from the first to
    // change all three.
    invoices.GOTO(1);
    company.ui.answerNumber(40).answerYes();
    EXPECT_TRUE(CAMBIARNUMERACION(nullptr, 4));
    EXPECT_EQ(batched, 2);
    // The batches of both tables must be closed when the call returns, and the wait window with
    // them.
    EXPECT_FALSE(invoices.inBatch());
    EXPECT_FALSE(company.journal().inBatch());
    EXPECT_FALSE(company.ui.waitIsOpen());
    std::vector<std::string> got;
    for (std::uint32_t r = 1; r <= invoices.RECCOUNT(); ++r) {
        invoices.GOTO(r);
        got.push_back(std::to_string(int(invoices.CNUMERO())));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"40", "41", "42"}));
    auto& journal = company.journal();
    got.clear();
    for (std::uint32_t r = 1; r <= journal.RECCOUNT(); ++r) {
        journal.GOTO(r);
        got.push_back(journal.CLAVE_ORI());
    }
    // Invoices 1, 2 and 3 become 40, 41 and 42, and each journal row must follow its own invoice
    // and not take the first or last number of the run.
    EXPECT_EQ(got, (std::vector<std::string>{originKey("E", common::NUMEROC4(40)),
                                             originKey("E", common::NUMEROC4(41)),
                                             originKey("E", common::NUMEROC4(42))}));
}

}  // namespace
}  // namespace vyr::accounting
