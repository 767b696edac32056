/*
 * Checks PONASIENTO, which gives an entry number to the journal rows of one movement and records
 * that number once in a second table. Each test fills a company's journal, calls it with a
 * movement and an entry number, and reads both tables back.
 */
#include "exchange/entry_numbers.h"

#include <gtest/gtest.h>

#include <vector>

#include "accounting_company.h"

namespace vyr::exchange {
namespace {

// The entry numbers of the journal rows, in record order.
std::vector<double> entryNumbers(data::FDIARIO& journal) {
    std::vector<double> numbers;
    // Order 0 walks the records as they were added, so the list can be compared position by
    // position with the addRow calls.
    journal.SETORDER(0);
    for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1)) numbers.push_back(journal.ASIENTO());
    return numbers;
}

TEST(EntryNumbers, EveryRowOfTheMovementTakesTheEntryAndTheOtherTableOneRecord) {
    test::AccountingCompany company;
    const runtime::Date day = runtime::Date::fromYmd(2025, 5, 2);
    company.addRow('X', 4, "", 0, day, 1);
    company.addRow('X', 5, "5720001", 10, day, 2);
    company.addRow('X', 4, "5720001", 10, day, 1, "1");
    company.addRow('F', 4, "4300001", -10, day, 3);
    company.addRow('X', 40, "4300001", -10, day, 4);
    company.addRow('X', 4, "4300001", -10, day, 1, "2");

    data::FDIARIO& journal = company.journal();
    data::FDIARIOTXT& texts = company.texts();
    ASSERT_TRUE(PONASIENTO(journal, texts, 4, 17));
    // Rows 1, 3 and 6 are of type X and number 4 and take 17. The others differ in one thing each
    // and keep theirs: number 5, type F, and number 40, which merely begins with a 4.
    EXPECT_EQ(entryNumbers(journal), (std::vector<double>{17, 2, 17, 3, 4, 17}));
    ASSERT_EQ(texts.RECCOUNT(), 1u);
    texts.GOTOP();
    EXPECT_EQ(texts.TIPO(), "X");
    EXPECT_EQ(texts.NUMERO(), 4);
    EXPECT_EQ(texts.ASIENTO(), 17);

    // A movement without journal rows still gets its record.
    ASSERT_TRUE(PONASIENTO(journal, texts, 9, 18));
    EXPECT_EQ(entryNumbers(journal), (std::vector<double>{17, 2, 17, 3, 4, 17}));
    ASSERT_EQ(texts.RECCOUNT(), 2u);
    texts.GOTO(2);
    EXPECT_EQ(texts.NUMERO(), 9);
    EXPECT_EQ(texts.ASIENTO(), 18);
    EXPECT_TRUE(company.ui.texts(test::ScriptedUserInterface::What::Message).empty());
}

TEST(EntryNumbers, AReadOnlyTableIsToldAndNothingIsWritten) {
    test::AccountingCompany company;
    company.addRow('X', 4, "5720001", 10, runtime::Date::fromYmd(2025, 5, 2), 1);
    data::FDIARIO& journal = company.journal();
    data::FDIARIOTXT& texts = company.texts();
    // The journal alone is locked. The other table could still be written, yet it must stay
    // without a record, so the two never disagree.
    journal.SOLOLECTURA(true);
    EXPECT_FALSE(PONASIENTO(journal, texts, 4, 17));
    journal.SOLOLECTURA(false);
    EXPECT_EQ(entryNumbers(journal), std::vector<double>{1});
    EXPECT_EQ(texts.RECCOUNT(), 0u);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
}

}  // namespace
}  // namespace vyr::exchange
