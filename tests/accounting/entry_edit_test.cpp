/*
 * Drives EDICIONASIENTOS, the object behind a document's accounting page, against a scripted
 * company and a page that only records. The constructor reads stored rows by kind, number and
 * suffix; MUESTRA then lays out the lines the test hands over, and the button methods act on
 * whatever page rows are selected. Outcomes are checked on both sides, in the recorded cells and
 * in the entry's own lines and text rows. Rows must therefore be selected, and answers queued in
 * company.ui, before the method that needs them is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "accounting/entry_edit.h"
#include "accounting_company.h"
#include "common/amount_texts.h"
#include "entry_page_recorder.h"
#include "runtime/date.h"
#include "runtime/text.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using Lines = std::vector<EntryLine>;

// A company with the three accounts of a small sales invoice.
class EntryEdit : public ::testing::Test {
protected:
    EntryEdit() {
        company.addAccount("43001", "CLIENTE UNO");
        company.addAccount("70000", "VENTAS");
        company.addAccount("47700", "IVA REPERCUTIDO");
    }

    // Debits are positive and credits negative, so the lines balance: 121 - 100 - 21 = 0. They
    // already stand in display order, which makes page row n the nth line in the tests that select
    // rows.
    static Lines invoice() { return {{"43001", 121}, {"70000", -100}, {"47700", -21}}; }

    test::AccountingCompany company;
    test::EntryPageRecorder page;
};

TEST_F(EntryEdit, ReadsOnlyTheRowsOfItsKeyAndLinksItself) {
    const Date day = Date::fromYmd(2024, 3, 15);
    // The row with no account and no amount counts too: it is one of the two JOURNALROWS expected
    // below, beside the 43001 row.
    company.addRow('E', 7, "", 0, day);
    company.addRow('E', 7, "43001", 121, day);
    company.addRow('E', 7, "430", -5, day, 2, "1");  // another entry suffix
    company.addRow('E', 8, "70000", -100, day);
    // A text row with an empty account belongs to the whole entry; one with an account belongs to
    // that account's line. The blank suffix is the one an entry built without a suffix matches.
    company.addText('E', 7, " ", "", "FACTURA SIETE", "F-7", "primera\r\nsegunda");
    company.addText('E', 7, " ", "43001", "COBRO", "", "", "S");
    company.addText('E', 7, "1", "430", "OTRO");

    EDICIONASIENTOS entry(page, "E", 7);
    EXPECT_EQ(page.linked, &entry);
    EXPECT_TRUE(entry.adjustmentsLink());
    ASSERT_EQ(entry.JOURNALROWS().size(), 2u);
    ASSERT_EQ(entry.TEXTROWS().size(), 2u);
    // Positions count from 1 and 0 means not found, so subtract 1 before indexing TEXTROWS().
    // "430" gives 0 here because its only text row is stored under suffix "1".
    EXPECT_EQ(entry.NBUSCATEXTO(""), 1u);
    EXPECT_EQ(entry.NBUSCATEXTO("43001"), 2u);
    EXPECT_EQ(entry.NBUSCATEXTO("430"), 0u);
    // With 6 as second argument the document reference comes back instead of the text. An account
    // without a text row yields an empty string, as 70000 does.
    EXPECT_EQ(entry.CBUSCATEXTO("", 6), "F-7");
    EXPECT_EQ(entry.CBUSCATEXTO("70000"), "");
    EXPECT_TRUE(entry.SIBUSCATEXTONEGATIVO("43001"));

    // The other suffix reads its own rows; a new document reads nothing.
    EDICIONASIENTOS second(page, "E", 7, "1");
    EXPECT_EQ(second.JOURNALROWS().size(), 1u);
    EXPECT_EQ(second.NBUSCATEXTO("43000"), 1u);  // "430" normalised
    EDICIONASIENTOS fresh(page, "X", 0);
    EXPECT_TRUE(fresh.JOURNALROWS().empty());
    EXPECT_FALSE(fresh.adjustmentsLink());
}

// Texts are read only when the journal holds the entry.
TEST_F(EntryEdit, TextsOfADocumentWithoutJournalRowsAreNotRead) {
    // This row matches the key exactly, so the empty result can only come from the missing journal
    // row.
    company.addText('X', 3, " ", "", "HUERFANO");
    EDICIONASIENTOS entry(page, "X", 3);
    EXPECT_TRUE(entry.TEXTROWS().empty());
}

TEST_F(EntryEdit, ShowsDebitsThenCreditsWithNamesAndTheStoredHeading) {
    const Date day = Date::fromYmd(2024, 3, 15);
    // One journal row is enough for the texts to be read, even one without account or amount.
    company.addRow('E', 7, "", 0, day);
    company.addText('E', 7, " ", "", "FACTURA SIETE", "F-7", "primera\r\nsegunda");
    company.addText('E', 7, " ", "70000", "VENTA DE MARZO", "ALB-1");

    EDICIONASIENTOS entry(page, "E", 7);
    // The sales line is handed over first to show the reordering: 43001 moves up as the only
    // debit, while 70000 stays ahead of 47700, so the credits are not sorted by code. The caption
    // loses its outer blanks.
    entry.MUESTRA({{"70000", -100}, {"43001", 121}, {"47700", -21}}, "  Factura 7  ");
    EXPECT_EQ(page.captionText, "Factura 7");
    EXPECT_EQ(page.textValue, "FACTURA SIETE");
    EXPECT_EQ(page.documentValue, "F-7");
    EXPECT_EQ(page.notesValue, "primera\r\nsegunda");
    ASSERT_EQ(page.columns.size(), 6u);
    EXPECT_EQ(page.columns[0].width, 5);  // the account-digit count
    ASSERT_EQ(page.rows.size(), 3u);
    EXPECT_EQ(page.cells(1),
              (std::vector<std::string>{"43001", "CLIENTE UNO", common::PNUMERO(121), "", "", ""}));
    EXPECT_EQ(page.cells(2), (std::vector<std::string>{"70000", "VENTAS", "", common::PNUMERO(100),
                                                       "VENTA DE MARZO", "ALB-1"}));
    EXPECT_EQ(page.cells(3)[1], "IVA REPERCUTIDO");
    // Line 1 (the sales line) is selected: it shows in the second row.
    EXPECT_FALSE(page.rows[0].selected);
    EXPECT_TRUE(page.rows[1].selected);
    // LINES() keeps the order handed to MUESTRA, so the sales line is index 0 here although the
    // page shows it in row 2. Its text and reference were filled in from the stored text row of
    // 70000.
    EXPECT_EQ(entry.LINES()[0].text, "VENTA DE MARZO");
    EXPECT_EQ(entry.LINES()[0].document, "ALB-1");

    // What the user typed survives the next display.
    page.textValue = "OTRO TITULO";
    entry.MUESTRA(invoice(), "Factura 7");
    EXPECT_EQ(page.textValue, "OTRO TITULO");
    EXPECT_EQ(page.cells(1)[0], "43001");
}

TEST_F(EntryEdit, LinesThatCancelShowTheEmptyEntryRow) {
    EDICIONASIENTOS entry(page, "X", 0);
    entry.MUESTRA({{"43001", 100}, {"43001", -100}}, "Nuevo");
    // The two lines share an account and net to 100 - 100 = 0, which leaves no line to show.
    EXPECT_EQ(entry.NUMAPUNTES(), 0u);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.cells(1), (std::vector<std::string>{"", "ASIENTO SIN APUNTES", "", ""}));
    // The placeholder occupies page row 1 but stands for no line, so it must not turn up as a
    // selection.
    EXPECT_TRUE(entry.SELECCIONADOS().empty());
    entry.CAMBIATEXTO();  // nothing selected: nothing asked
}

// A credit marked negative shows as a negative debit and back again.
TEST_F(EntryEdit, NegativeMarkMovesALineToTheOtherSide) {
    EDICIONASIENTOS entry(page, "E", 0);
    entry.MUESTRA(invoice(), "Factura");
    page.select({2});  // the sales line, first of the credit side
    ASSERT_EQ(entry.SELECCIONADOS(), (std::vector<std::size_t>{2}));
    entry.NEGATIVO();
    // The mark is kept in a text row, so NEGATIVO creates one for an account that had none. Record
    // 0 goes with a row that was made in memory and not read from the table.
    ASSERT_EQ(entry.TEXTROWS().size(), 1u);
    EXPECT_EQ(entry.TEXTROWS()[0].negativo, "S");
    EXPECT_EQ(entry.TEXTROWS()[0].record, 0u);
    // Debit side now: the customer, then the sales line with a minus sign.
    EXPECT_EQ(page.cells(2),
              (std::vector<std::string>{"70000", "VENTAS", common::PNUMERO(-100), "", "", ""}));
    EXPECT_TRUE(page.rows[1].selected);
    // The mark changes the side, not the sign: the amount stays -100 and appears as a debit of
    // -100 instead of a credit of 100.
    const std::vector<EntryPrintRow> rows = entry.ALISTALV(4);
    EXPECT_EQ(rows[1].debit, -100);
    EXPECT_EQ(rows[1].credit, 0);
    EXPECT_EQ(rows[1].amount, -100);

    page.select({2});
    // A second call takes the mark off again, but the text row stays, now with an empty negativo.
    entry.NEGATIVO();
    EXPECT_EQ(entry.TEXTROWS()[0].negativo, "");
    EXPECT_EQ(page.cells(2)[3], common::PNUMERO(100));
}

TEST_F(EntryEdit, TextChangesMakeOneRowPerAccountAndReuseIt) {
    EDICIONASIENTOS entry(page, "E", 0);
    entry.MUESTRA(invoice(), "Factura");
    page.select({2, 3});
    // One queued answer serves both selected lines: the question is asked once and the reply is
    // stored under each account.
    company.ui.answerText("COBRO PARCIAL");
    entry.CAMBIATEXTO();
    ASSERT_EQ(company.ui.texts(test::ScriptedUserInterface::What::AskText).size(), 1u);
    ASSERT_EQ(entry.TEXTROWS().size(), 2u);
    EXPECT_EQ(entry.CBUSCATEXTO("70000"), "COBRO PARCIAL");
    EXPECT_EQ(entry.CBUSCATEXTO("47700"), "COBRO PARCIAL");
    EXPECT_EQ(page.cells(2)[4], "COBRO PARCIAL");

    page.select({2, 3});
    company.ui.answerText("ALB-9");
    entry.CAMBIADOCU();
    page.select({2, 3});
    company.ui.answerText("SEGUNDO");
    entry.CAMBIATEXTO();
    // Text and reference of an account share one row, so three changes over two accounts still
    // leave two rows, and ALB-9 survives the later text change.
    ASSERT_EQ(entry.TEXTROWS().size(), 2u);
    EXPECT_EQ(entry.CBUSCATEXTO("70000", 6), "ALB-9");
    EXPECT_EQ(entry.LINES()[1].text, "SEGUNDO");

    // Cancelling changes nothing; clearing empties text and reference.
    page.select({3});
    // std::nullopt means the prompt was cancelled, which differs from answering with an empty
    // text.
    company.ui.answerText(std::nullopt);
    entry.CAMBIATEXTO();
    EXPECT_EQ(entry.CBUSCATEXTO("47700"), "SEGUNDO");
    page.select({2});
    entry.BORRATEXTODOCU();
    EXPECT_EQ(entry.CBUSCATEXTO("70000"), "");
    EXPECT_EQ(entry.CBUSCATEXTO("70000", 6), "");
    EXPECT_EQ(entry.TEXTROWS().size(), 2u);
}

TEST_F(EntryEdit, AccountSumsAndPrintRows) {
    EDICIONASIENTOS entry(page, "E", 0);
    entry.MUESTRA(invoice(), "Factura");
    // The argument is a code prefix: "43" takes in 43001. An empty prefix gives 0, which is also
    // what these balanced lines add up to, and "430010" is longer than every code and matches
    // none.
    EXPECT_DOUBLE_EQ(entry.SALDOCUENTA("43"), 121);
    EXPECT_DOUBLE_EQ(entry.SALDOCUENTA(""), 0);
    EXPECT_DOUBLE_EQ(entry.SALDOCUENTA("7"), -100);
    EXPECT_DOUBLE_EQ(entry.SALDOCUENTA("430010"), 0);

    // The argument is a minimum row count: three lines and a request for 5 give two blank rows at
    // the end.
    const std::vector<EntryPrintRow> rows = entry.ALISTALV(5);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].account, "43001");
    EXPECT_EQ(rows[0].debitText, common::PNUMERO(121));
    EXPECT_EQ(rows[0].creditText, "");
    EXPECT_EQ(rows[2].name, "IVA REPERCUTIDO");
    EXPECT_DOUBLE_EQ(rows[2].credit, 21);
    EXPECT_DOUBLE_EQ(rows[2].amount, -21);
    EXPECT_EQ(rows[4].account, "");
    EXPECT_DOUBLE_EQ(rows[4].amount, 0);
    // Never fewer rows than lines shown.
    EXPECT_EQ(entry.ALISTALV(1).size(), 3u);
}

TEST_F(EntryEdit, SelectedLineButtonsReachThePlanLookupAndTheLedger) {
    EDICIONASIENTOS entry(page, "E", 0);
    entry.MUESTRA(invoice(), "Factura");
    page.select({3});
    entry.PGC();
    EXPECT_EQ(page.planAccounts, (std::vector<std::string>{"47700"}));

    // Stands in for the ledger window and records each call, so that the account and dates passed
    // on can be compared.
    struct Ledger : EntryLedger {
        void MAYORUNACUENTA(EDICIONASIENTOS&, const std::string& account, Date from,
                            Date to) override {
            calls.push_back({account, from, to});
        }
        struct Call {
            std::string account;
            Date from, to;
        };
        std::vector<Call> calls;
    } ledger;
    // The installed ledger is a shared pointer to a local object here, so the previous one must be
    // put back before this test ends.
    EntryLedger* previous = installEntryLedger(&ledger);
    // The date given here becomes the start of the range MAYOR asks for; the end stays empty,
    // meaning no upper limit.
    entry.DATOSMAYOR(Date::fromYmd(2024, 3, 15), "M", "  12");
    entry.MAYOR();
    page.range = ui::DateRange{Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 6, 30)};
    entry.EXTRACTO();
    page.range.reset();
    entry.EXTRACTO();  // cancelled range: nothing
    installEntryLedger(previous);
    // One call comes from MAYOR and one from the EXTRACTO that had a range; the cancelled one adds
    // none.
    ASSERT_EQ(ledger.calls.size(), 2u);
    EXPECT_EQ(ledger.calls[0].account, "47700");
    EXPECT_EQ(ledger.calls[0].from, Date::fromYmd(2024, 3, 15));
    EXPECT_TRUE(ledger.calls[0].to.empty());
    EXPECT_EQ(ledger.calls[1].to, Date::fromYmd(2024, 6, 30));

    // Without a ledger the user is told.
    company.ui.clear();
    // This relies on no ledger having been installed before the test, since the previous pointer
    // is back in place.
    entry.MAYOR();
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
}

}  // namespace
}  // namespace vyr::accounting
