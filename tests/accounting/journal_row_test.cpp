/*
 * Checks what is shown and opened for a journal row: its short kind, its document, the printed
 * number, text, reference, notes and hand-given entry number. Tests put documents into numbered
 * tables, add a journal row pointing to them by kind and number, and pass the journal to the
 * function, which reads the row it stands on. All rows live in one shared journal, so adding a row
 * also moves every reference obtained earlier.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "accounting/journal_row.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "data/table_numbers.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using runtime::Value;
using Fields = std::initializer_list<std::pair<const char*, Value>>;

class JournalRow : public ::testing::Test {
protected:
    // The 7 is the account width: an empty account reads back as seven spaces.
    test::AccountingCompany company{7};
    const Date day = Date::fromYmd(2026, 5, 4);

    // Fields are written to the current record, which is the one just appended. The record number
    // is returned so that tests can compare it with what a lookup finds.
    std::uint32_t add(int number, Fields fields) {
        data::JSERVER* table = company.registry.N(number);
        EXPECT_TRUE(table->APPEND());
        for (const auto& [name, value] : fields) table->FIELDPUT(name, value);
        return table->RECNO();
    }
    // Returns the company's journal standing on the new row, not a separate row object. Keep no
    // result of an earlier call in the hope that it still shows the earlier row.
    data::FDIARIO& row(char kind, double number, const std::string& account = "4300001",
                       const std::string& multi = " ") {
        company.addRow(kind, number, account, 10, day, 1, multi);
        return company.journal();
    }
};

TEST_F(JournalRow, AccountAndHeadRowReadAtTheDigitCount) {
    auto& journal = row('X', 1, "4300001");
    EXPECT_EQ(journal.CUENTA(), "4300001");
    row('X', 1, "");
    EXPECT_EQ(journal.CUENTA(), "       ");
    EXPECT_TRUE(runtime::isBlankText(journal.CUENTA()));
}

TEST_F(JournalRow, PropertiesWriteOnlyChanges) {
    auto& journal = row('X', 1);
    // Cleared once the row exists, so that only the setters below can raise it.
    journal.LW = false;
    // The padded type, the empty multi and the account with a trailing blank differ from the
    // stored values in blanks alone, and must not count as changes.
    journal.TPASIENTO("M  ");
    journal.IMPORTE(10);
    journal.FECHA(day);
    journal.MULTI("");
    journal.CUENTA("4300001 ");
    EXPECT_FALSE(journal.LW);
    journal.TPASIENTO("A");
    EXPECT_TRUE(journal.LW);
    EXPECT_EQ(journal.TPASIENTO(), "A");
}

TEST_F(JournalRow, ShortKindTexts) {
    // The movement's bank decides the text: -1 gives "Com", -3 gives "Rem" and a positive bank
    // gives "B" and its number. With no movement found, as for number 9, plain "B" remains.
    add(9, {{"NUMERO", 1}, {"BANCO", -1}});
    add(9, {{"NUMERO", 2}, {"BANCO", 2}});
    add(9, {{"NUMERO", 3}, {"BANCO", -3}});
    const struct {
        char kind;
        double number;
        const char* text;
    } cases[] = {{'E', 1, "Emi"}, {'R', 1, "Rec"}, {'X', 1, "Ext"}, {'B', 1, "Com"},
                 {'B', 2, "B2"},  {'B', 3, "Rem"}, {'B', 9, "B"},   {'Q', 1, "Q"}};
    // The bank-movement table keeps the order and record it stood on.
    auto* movements = company.registry.N(data::kMovBancos);
    // The table is parked on an order and record that the lookups below would disturb, the last of
    // them finding nothing, so a position not restored would show.
    movements->SETORDER(3);
    movements->GOTO(2);
    for (const auto& c : cases)
        EXPECT_EQ(BTIPO(row(c.kind, c.number)), c.text) << c.kind << c.number;
    EXPECT_EQ(movements->INDEXORD(), 3);
    EXPECT_EQ(movements->RECNO(), 2u);
}

// The document a row opens comes from the row's kind and number and the
// movement's bank, never from the text the row shows.
TEST_F(JournalRow, DocumentOfTheRow) {
    using Kind = RowDocument::Kind;
    // An extra first record makes the issued document number 6 land on record 2, so returning the
    // first record of the table would fail.
    add(4, {{"NUMERO", 5}});
    const std::uint32_t issued = add(4, {{"NUMERO", 6}});
    const std::uint32_t received = add(14, {{"NUMERO", 6}});
    const std::uint32_t extra = add(7, {{"NUMERO", 6}});
    const std::uint32_t compensation = add(9, {{"NUMERO", 1}, {"BANCO", -1}});
    const std::uint32_t bank12 = add(9, {{"NUMERO", 2}, {"BANCO", 12}});
    const std::uint32_t remittance = add(9, {{"NUMERO", 3}, {"BANCO", -3}});
    const struct {
        char kind;
        double number;
        Kind expected;
        std::uint32_t record;
        double bank;
    } cases[] = {{'E', 6, Kind::Emitida, issued, 0},
                 {'E', 9, Kind::Emitida, 0, 0},
                 {'R', 6, Kind::Recibida, received, 0},
                 {'X', 6, Kind::Extra, extra, 0},
                 {'B', 1, Kind::BankMovement, compensation, -1},
                 {'B', 2, Kind::BankMovement, bank12, 12},
                 {'B', 3, Kind::Remittance, remittance, 0},
                 {'B', 9, Kind::BankMovement, 0, 0},
                 {'Q', 2, Kind::BankMovement, bank12, 0}};
    // A missing document keeps its kind and gets record 0, as issued 9 does. Kind 'Q' is looked up
    // among the bank movements and finds number 2, but its bank is reported as 0, and a
    // remittance's bank is 0 as well.
    for (const auto& c : cases) {
        const RowDocument document = documentOfRow(row(c.kind, c.number));
        EXPECT_EQ(document.kind, c.expected) << c.kind << c.number;
        EXPECT_EQ(document.record, c.record) << c.kind << c.number;
        EXPECT_EQ(document.bank, c.bank) << c.kind << c.number;
    }
}

TEST_F(JournalRow, PrintedDocumentNumbers) {
    auto& company_ = settings::companySettings();
    // The first value is matched by the document's TIPONUM, and the braces in the pattern are
    // filled with its CNUMERO.
    company_.PLNUMEMI = {{"1", "A", "E{FACTURA}", "S"}};
    company_.PLNUMEXT = {{"1", "A", "X{EXTRA}", "S"}};
    company_.PLNUMMOVBAN = {{"1", "A", "M{NUMERO}", "S"}};
    add(4, {{"NUMERO", 5}, {"CNUMERO", 41}, {"TIPONUM", "1"}, {"FECHA", day}});
    add(7, {{"NUMERO", 6}, {"CNUMERO", 42}, {"TIPONUM", "1"}, {"FECHA", day}});
    add(9, {{"NUMERO", 7}, {"CNUMERO", 43}, {"TIPONUM", "1"}, {"FECHA", day}, {"BANCO", 2}});
    add(9, {{"NUMERO", 8}, {"CNUMERO", 44}, {"TIPONUM", "1"}, {"FECHA", day}, {"BANCO", -3}});
    // The row refers to number 5, but the printed number is built from CNUMERO: pattern
    // "E{FACTURA}" with 41 gives "E41".
    EXPECT_EQ(CNUMERO(row('E', 5)), "E41");
    EXPECT_EQ(CNUMERO(row('X', 6)), "X42");
    EXPECT_EQ(CNUMERO(row('E', 99)), "");
    EXPECT_EQ(CNUMERO(row('Q', 5)), "");

    auto& program = settings::programSettings();
    // The program settings outlive this test, so the switch is saved here and put back at the end.
    const bool previous = program.SINUMMOVBAN;
    program.SINUMMOVBAN = false;
    EXPECT_EQ(CNUMERO(row('B', 7)), "");
    program.SINUMMOVBAN = true;
    EXPECT_EQ(CNUMERO(row('B', 7)), "M43");
    EXPECT_EQ(CNUMERO(row('B', 8)), "") << "remittances carry no printed number";
    program.SINUMMOVBAN = previous;
}

TEST_F(JournalRow, LineTextReferenceAndNotes) {
    add(7, {{"NUMERO", 3}, {"TEXTO", "MOVIMIENTO"}, {"NOTAS", "ORIGEN\r\nSEGUNDA"}});
    auto& texts = company.texts();
    // No text row at all: the document's text, no reference, no notes.
    auto& journal = row('X', 3);
    EXPECT_EQ(TEXTOMAYOR(journal, texts), "MOVIMIENTO");
    EXPECT_EQ(DOCUMAYOR(journal, texts), "");
    EXPECT_EQ(NOTAS(journal, texts), "");
    EXPECT_EQ(NOTASORI(journal), "ORIGEN");

    // The text row with an empty account belongs to the entry as a whole, while those with an
    // account belong to the lines of that account.
    company.addText('X', 3, " ", "", "ENTRADA", "", "NOTA DEL ASIENTO");
    company.addText('X', 3, " ", "4000001", "", "DOC-4", "");
    company.addText('X', 3, " ", "5720001", "", "", "");
    // Without a row of its own: the entry's text, the first row's reference
    // and notes.
    EXPECT_EQ(TEXTOMAYOR(journal, texts), "ENTRADA");
    // The journal still stands on account 4300001, which has no text row. The reference "DOC-4" of
    // another account must not leak into it.
    EXPECT_EQ(DOCUMAYOR(journal, texts), "");
    EXPECT_EQ(NOTAS(journal, texts), "NOTA DEL ASIENTO");
    // Its own row with empty notes hides the entry's notes.
    row('X', 3, "4000001");
    EXPECT_EQ(DOCUMAYOR(journal, texts), "DOC-4");
    EXPECT_EQ(NOTAS(journal, texts), "");
    row('X', 3, "5720001");
    EXPECT_EQ(NOTAS(journal, texts), "");
    // Text and notes fall back differently: an empty text in the account's own row gives way to
    // the entry's text, while empty notes there stay empty.
    EXPECT_EQ(TEXTOMAYOR(journal, texts), "ENTRADA");
}

TEST_F(JournalRow, FirstLineOfNotesIsCutAt80) {
    const std::string longLine(100, 'N');
    // The first line has 100 characters, so both limits are tested: the line break ends the text,
    // and 80 characters cut it even before that.
    add(4, {{"NUMERO", 1}, {"NOTAS", longLine + "\r\nOTRA"}});
    company.addText('E', 1, " ", "4300001", "", "", longLine);
    auto& journal = row('E', 1);
    EXPECT_EQ(NOTASORI(journal), std::string(80, 'N'));
    EXPECT_EQ(NOTAS(journal, company.texts()), std::string(80, 'N'));
    // Kind 'Q' has no document to take notes from, so the result is empty.
    EXPECT_EQ(NOTASORI(row('Q', 1)), "");
}

TEST_F(JournalRow, EntryNumberGivenByHand) {
    auto& texts = company.texts();
    auto& journal = row('R', 4, "4000001", "1");
    // Zero means that no number was given, and asking does not require a text row to exist.
    EXPECT_EQ(LEEASIENTOFIJO(journal, texts), 0);
    // The first save creates the text row. It is keyed by kind, number and multi with a blank
    // account, although the journal row has account 4000001, so the number holds for the entire
    // entry.
    GUARDAASIENTOFIJO(journal, texts, 17);
    EXPECT_EQ(texts.RECCOUNT(), 1u);
    EXPECT_EQ(texts.TIPO(), "R");
    EXPECT_EQ(texts.NUMERO(), 4);
    EXPECT_EQ(texts.MULTI(), "1");
    EXPECT_TRUE(runtime::isBlankText(texts.CUENTA()));
    EXPECT_EQ(texts.FECHA().julian(), day.julian());
    EXPECT_EQ(LEEASIENTOFIJO(journal, texts), 17);
    // A second number goes into the same text row; another entry of the
    // document keeps none.
    GUARDAASIENTOFIJO(journal, texts, 18);
    EXPECT_EQ(texts.RECCOUNT(), 1u);
    EXPECT_EQ(LEEASIENTOFIJO(journal, texts), 18);
    // Same kind and number but a blank multi is another entry, so the 18 saved under multi "1" is
    // not found.
    EXPECT_EQ(LEEASIENTOFIJO(row('R', 4, "4000001", " "), texts), 0);
}

}  // namespace
}  // namespace vyr::accounting
