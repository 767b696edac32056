/*
 * Exercises the check that the journal's amounts add up to zero. DIARIODESCUADRADO follows a
 * running sum over the entries and, at the first one that leaves a difference, asks whether to go
 * on; true means the user chose to stop. The scripted user interface gives the answer and keeps
 * the question, whose text the tests compare. Head rows matter here, because they mark the entries
 * and lead to their date and text.
 */
#include "ledger/journal_balance_check.h"

#include <gtest/gtest.h>

#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "ui/desformatea.h"

namespace vyr::ledger {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

class JournalBalanceCheck : public ::testing::Test {
protected:
    // An extra-movement entry of two lines, `debit` and -`credit`, with its
    // head row between them as the entry writer puts it.
    void entry(double number, runtime::Date date, double debit, double credit,
               const std::string& text) {
        f.addRow('X', number, "5720000", debit, date, number);
        f.addRow('X', number, "", 0, date, number);
        f.addRow('X', number, "7000000", -credit, date, number);
        // The blank account makes this the text of the whole entry, the one the message quotes.
        f.addText('X', number, " ", "", text);
    }
    std::vector<std::string> questions() const { return f.ui.texts(What::Ask); }

    test::JournalFixture f;
};

TEST_F(JournalBalanceCheck, BalancedJournalsAskNothing) {
    EXPECT_FALSE(DIARIODESCUADRADO()) << "empty journal";
    entry(1, ymd(2025, 1, 2), 100, 100, "UNO");
    // The running sum is 0.0005 after this entry and back at zero after the next, so a small
    // difference is accepted in both directions within an entry.
    entry(2, ymd(2025, 1, 3), 10.0005, 10, "DOS");
    entry(3, ymd(2025, 1, 4), 10, 10.0005, "TRES");
    EXPECT_FALSE(DIARIODESCUADRADO()) << "0.0005 apart counts as balanced";
    EXPECT_TRUE(f.ui.events().empty());
}

// The second of three entries is off by a cent: the running sum shows it at
// the third entry's head, and the message names the second.
TEST_F(JournalBalanceCheck, FirstUnbalancedEntryIsReported) {
    entry(1, ymd(2025, 1, 2), 100, 100, "UNO");
    // 50.01 - 50 leaves 0.01. The third entry is off by 1 as well, but there is one question and
    // it names the first fault.
    entry(2, ymd(2025, 2, 3), 50.01, 50, "SEGUNDO ASIENTO");
    entry(3, ymd(2025, 3, 4), 7, 8, "TERCERO");
    for (const bool goOn : {true, false}) {
        // Forgets the events of the round before, so that one question is counted per round. "Yes"
        // means going on despite the difference, and the result is then false.
        f.ui.clear();
        goOn ? f.ui.answerYes() : f.ui.answerNo();
        EXPECT_EQ(DIARIODESCUADRADO(), !goOn);
        const std::vector<std::string> asked = questions();
        ASSERT_EQ(asked.size(), 1u);
        const std::string& text = asked[0];
        // rfind from position 0 tests that the message begins with this text. Accented letters are
        // single-byte codes, such as \xE1 for a with an acute accent, not UTF-8.
        EXPECT_EQ(text.rfind("El diario est\xE1 descuadrado, el descuadre se ha producido en :\r\n"
                             "\r\nFecha asiento : " +
                                 ui::dateText(ymd(2025, 2, 3)) +
                                 "\r\nTexto del asiento : SEGUNDO ASIENTO\r\n",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find("Movimiento extra\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\r\n\r\nUna soluci\xF3n es rehacer todos los asientos "
                            "(Contabilidad-Asientos-Regenerar)\r\n\xBF Seguimos a pesar del "
                            "descuadre ?"),
                  std::string::npos)
            << text;
        // The caller finds the journal on the reported entry, on the row whose account is blank.
        EXPECT_EQ(f.journal().ASIENTO(), 2) << "left on the reported entry's head row";
        EXPECT_TRUE(f.journal().CUENTA().find_first_not_of(' ') == std::string::npos);
    }
}

TEST_F(JournalBalanceCheck, LastEntryAndFilteredJournal) {
    entry(1, ymd(2025, 1, 2), 100, 100, "UNO");
    // No entry follows whose head could show the difference of 10, so the sum has to be looked at
    // once more at the end of the journal.
    entry(2, ymd(2025, 1, 3), 20, 10, "ULTIMO");
    // A filter showing only balanced rows does not hide the fault.
    ASSERT_TRUE(f.journal().SETFILTER("asiento=1"));
    f.ui.answerNo();
    EXPECT_TRUE(DIARIODESCUADRADO());
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_NE(questions()[0].find("Texto del asiento : ULTIMO"), std::string::npos);
    // The check sees the rows the filter hides, and yet the filter is in place again afterwards
    // with the same text.
    EXPECT_EQ(f.journal().FILTER(), "asiento=1");
}

// A "%" in the document's description would be read as a placeholder.
TEST_F(JournalBalanceCheck, PercentSignsLeaveTheDescription) {
    // The message describes an issued invoice by its customer, found through the number 12, so the
    // name with the sign ends up in the question.
    data::JSERVER& customers = *f.registry.N(data::kClientes);
    ASSERT_TRUE(customers.APPEND());
    customers.FIELDPUT("NUMERO", runtime::Value(12.0));
    customers.FIELDPUT("NOMBRE", runtime::Value("AL 100% SL"));
    data::FEMITIDAS& invoices = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
    ASSERT_TRUE(invoices.APPEND());
    invoices.NUMERO(4);
    invoices.CLIENTE(12);
    // 121 against 100 leaves 21, which is enough to have the question asked.
    f.addRow('E', 4, "4300012", 121, ymd(2025, 5, 1), 1);
    f.addRow('E', 4, "", 0, ymd(2025, 5, 1), 1);
    f.addRow('E', 4, "7000000", -100, ymd(2025, 5, 1), 1);
    f.ui.answerYes();
    EXPECT_FALSE(DIARIODESCUADRADO());
    ASSERT_EQ(questions().size(), 1u);
    // The sign alone is dropped; the rest of the name stays as it was.
    EXPECT_NE(questions()[0].find("AL 100 SL"), std::string::npos) << questions()[0];
}

}  // namespace
}  // namespace vyr::ledger
