/*
 * Checks the text, reference and sign shown beside a journal line. DIARIOTEXTO builds a text from
 * the stored document, while DIARIOTXTDOC looks first at the text rows of the line and its entry
 * and falls back to the document. SIDIARIOTXTNEGATIVO reads the reversed-sign flag, and the key
 * functions build the keys of text rows. Tests append records to the company tables, add journal
 * and text rows, and then read the result for the current journal row. Templates and posting
 * services are program-wide state that a test sets before the call.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "accounting/journal_texts.h"
#include "accounting/posting_services.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using runtime::Value;
using Fields = std::initializer_list<std::pair<const char*, Value>>;

// Appends a record of company table `number` with the fields given.
void addRecord(test::AccountingCompany& company, int number, Fields fields) {
    data::JSERVER* table = company.registry.N(number);
    // ASSERT leaves only this helper when it fails, so the calling test carries on without the
    // record.
    ASSERT_TRUE(table->APPEND());
    for (const auto& [name, value] : fields) table->FIELDPUT(name, value);
}

// The printed number of an issued invoice of series "1", counter 7.
std::string printedIssued(Date date) {
    settings::DocumentoNumerado d;
    d.TIPONUM = "1";
    d.CNUMERO = 7;
    d.FECHA = date;
    // Uses the numbering template in force at the time of the call, so a test has to set PLNUMEMI
    // first.
    return settings::PLANTEMI(settings::companySettings(), d);
}

class JournalTexts : public ::testing::Test {
protected:
    // Accounts have five digits in this company, which is why "4300012" is read as "43000" in the
    // key test.
    test::AccountingCompany company{5};
    const Date day = Date::fromYmd(2026, 5, 4);

    // The journal on the row appended with these values.
    data::FDIARIO& row(char kind, double number, const std::string& account,
                       const std::string& multi = " ") {
        // Each call moves the one shared journal, so a reference returned earlier then reads the
        // new row as well.
        company.addRow(kind, number, account, 10, day, 1, multi);
        return company.journal();
    }
};

TEST_F(JournalTexts, IssuedInvoiceDefaultTextNamesTheParty) {
    addRecord(company, 2, {{"NUMERO", 1}, {"NOMBRE", "JUAN PEREZ"}});
    addRecord(company, 2, {{"NUMERO", 2}, {"NOMBRE", "LA TIENDA SL"}, {"COMERCIAL", "TIENDA"}});
    addRecord(company, 13, {{"NUMERO", 5}, {"NOMBRE", "PROVEEDOR UNO"}});
    // Invoice 10 is for a client with only a name and 11 for one with a commercial name, which is
    // preferred. Invoice 12 has client -5: a negative number points to supplier 5 in table 13.
    for (double n : {10.0, 11.0, 12.0})
        addRecord(company, 4,
                  {{"NUMERO", n},
                   {"CNUMERO", 7},
                   {"TIPONUM", "1"},
                   {"FECHA", day},
                   {"CLIENTE", n == 10   ? 1
                               : n == 11 ? 2
                                         : -5}});
    // With counter 7 the template "F-{FACTURA}" gives "F-7". It must be in place before both the
    // expected number and the texts are built.
    settings::companySettings().PLNUMEMI = {{"1", "SERIE", "F-{FACTURA}", "S"}};
    const std::string number = printedIssued(day);
    ASSERT_EQ(number, "F-7");
    EXPECT_EQ(DIARIOTEXTO("E", 10), "Emi. " + number + " JUAN PEREZ");
    EXPECT_EQ(DIARIOTEXTO("E", 11), "Emi. " + number + " TIENDA");
    // A self-billing invoice of a supplier without a commercial name.
    EXPECT_EQ(DIARIOTEXTO("E", 12), "Emi. " + number + " Autofactura : PROVEEDOR UNO");
    // An invoice that does not exist and an unknown document kind both give an empty text, not an
    // error.
    EXPECT_EQ(DIARIOTEXTO("E", 99), "");
    EXPECT_EQ(DIARIOTEXTO("Q", 10), "");
}

TEST_F(JournalTexts, ReceivedInvoiceTemplateTakesTheSuppliersNumber) {
    settings::companySettings().PLRECCON = "Rec. {FPROV} {NOMBRE}";
    // An issued invoice has no supplier's number, so {FPROV} becomes nothing; the brackets in the
    // template make that visible as "[]".
    settings::companySettings().PLEMICON = "Emi. [{FPROV}] {NOMBRE}";
    addRecord(company, 13, {{"NUMERO", 5}, {"NOMBRE", "PROVEEDOR UNO"}});
    addRecord(company, 2, {{"NUMERO", 1}, {"NOMBRE", "CLIENTE"}});
    // Both invoices are number 3, so only the kind letter, R or E, decides which table is read.
    addRecord(company, 14,
              {{"NUMERO", 3}, {"FECHA", day}, {"PROVEEDOR", 5}, {"PRFACTURA", "F-2026/81"}});
    addRecord(company, 4, {{"NUMERO", 3}, {"FECHA", day}, {"CLIENTE", 1}});
    EXPECT_EQ(DIARIOTEXTO("R", 3), "Rec. F-2026/81 PROVEEDOR UNO");
    EXPECT_EQ(DIARIOTEXTO("E", 3), "Emi. [] CLIENTE");
}

TEST_F(JournalTexts, ExtraAndBankMovementsGiveTheirOwnText) {
    addRecord(company, 7, {{"NUMERO", 4}, {"TEXTO", "PAGO ALQUILER"}});
    addRecord(company, 9, {{"NUMERO", 6}, {"BANCO", 1}, {"TEXTO", "TRANSFERENCIA"}});
    EXPECT_EQ(std::string(runtime::rtrim(DIARIOTEXTO("X", 4))), "PAGO ALQUILER");
    EXPECT_EQ(std::string(runtime::rtrim(DIARIOTEXTO("B", 6))), "TRANSFERENCIA");
    // A line without any text row shows its document's text.
    auto& journal = row('X', 4, "62100");
    // The result is compared without trimming, so DIARIOTXTDOC must return the text without
    // trailing blanks, which the tests do not demand of DIARIOTEXTO.
    const LineText line = DIARIOTXTDOC(journal, company.texts());
    EXPECT_EQ(line.text, "PAGO ALQUILER");
    EXPECT_EQ(line.reference, "");
}

// A bank movement with an automatic description shows it once the treasury
// builds it; without one (or with an empty one) its own text.
TEST_F(JournalTexts, BankMovementsAutomaticDescription) {
    // Only movement 6 carries an automatic text; 7 leaves AUTOTEXT unset and shows the case where
    // the service gives nothing.
    addRecord(company, 9,
              {{"NUMERO", 6}, {"BANCO", 2}, {"TEXTO", "TRANSFERENCIA"}, {"AUTOTEXT", 1}});
    addRecord(company, 9, {{"NUMERO", 7}, {"BANCO", 2}, {"TEXTO", "SIN PLANTILLA"}});
    auto& services = postingServices();
    // The services are shared by the whole program, so the function found here is put back at the
    // end. The checks in between are EXPECTs, which do not leave the test early.
    const auto previous = services.automaticDescription;
    EXPECT_EQ(std::string(runtime::rtrim(DIARIOTEXTO("B", 6))), "TRANSFERENCIA");
    // Answers only for bank 2, movement 6 and automatic text 1, so the expected text also proves
    // that all three arguments arrive in the right order.
    services.automaticDescription = [](double bank, double number, int autoText) {
        return number == 6 && bank == 2 && autoText == 1 ? std::string("COBRO FRA. 12")
                                                         : std::string();
    };
    EXPECT_EQ(DIARIOTEXTO("B", 6), "COBRO FRA. 12");
    EXPECT_EQ(std::string(runtime::rtrim(DIARIOTEXTO("B", 7))), "SIN PLANTILLA");
    // A description of blanks alone counts as empty, and the movement's own text is used.
    services.automaticDescription = [](double, double, int) { return std::string("  "); };
    EXPECT_EQ(std::string(runtime::rtrim(DIARIOTEXTO("B", 6))), "TRANSFERENCIA");
    services.automaticDescription = previous;
}

TEST_F(JournalTexts, LineTextFallsBackFieldByFieldToItsEntry) {
    // A text row with an empty account belongs to the whole entry. Text and reference fall back
    // separately: 43001 has only a reference and takes the text "COBRO VARIOS", while 57200 has
    // only a text and takes the reference "DOC-ENTRY".
    company.addText('X', 4, " ", "", "COBRO VARIOS", "DOC-ENTRY");
    company.addText('X', 4, " ", "43001", "", "DOC-LINE");
    company.addText('X', 4, " ", "57200", "BANCO", "");
    auto& journal = row('X', 4, "43001");
    LineText line = DIARIOTXTDOC(journal, company.texts());
    EXPECT_EQ(line.text, "COBRO VARIOS");
    EXPECT_EQ(line.reference, "DOC-LINE");
    // Moves the journal behind the reference held above, so the next call reads account 57200.
    company.addRow('X', 4, "57200", -10, day);
    line = DIARIOTXTDOC(journal, company.texts());
    EXPECT_EQ(line.text, "BANCO");
    EXPECT_EQ(line.reference, "DOC-ENTRY");
}

// A further entry of a document (MULTI "1") reads its own entry text row,
// not the one of the document's main entry.
TEST_F(JournalTexts, EntryTextOfTheRowsOwnMulti) {
    addRecord(company, 7, {{"NUMERO", 8}, {"TEXTO", "MOVIMIENTO"}});
    company.addText('X', 8, " ", "", "ASIENTO PRINCIPAL", "P");
    company.addText('X', 8, "1", "", "AJUSTE", "A");
    // Both entry texts share kind X and number 8; only MULTI "1" in the key selects "AJUSTE".
    auto& journal = row('X', 8, "43001", "1");
    LineText line = DIARIOTXTDOC(journal, company.texts());
    EXPECT_EQ(line.text, "AJUSTE");
    EXPECT_EQ(line.reference, "A");
    // An entry of MULTI "2" without a text row of its own falls to the document.
    row('X', 8, "43001", "2");
    line = DIARIOTXTDOC(journal, company.texts());
    EXPECT_EQ(line.text, "MOVIMIENTO");
    EXPECT_EQ(line.reference, "");
}

TEST_F(JournalTexts, ReversedSignOnlyFromTheLinesOwnRow) {
    // The flag on the entry's own row is there to be ignored: account 70000 has no text row and
    // must not inherit the "S".
    company.addText('X', 4, " ", "", "", "", "", "S");
    company.addText('X', 4, " ", "43001", "", "", "", "S");
    company.addText('X', 4, " ", "57200", "", "", "", "N");
    EXPECT_TRUE(SIDIARIOTXTNEGATIVO(row('X', 4, "43001"), company.texts()));
    EXPECT_FALSE(SIDIARIOTXTNEGATIVO(row('X', 4, "57200"), company.texts()));
    EXPECT_FALSE(SIDIARIOTXTNEGATIVO(row('X', 4, "70000"), company.texts()));
}

// The account part of a line's key is the account as the row reads it.
TEST_F(JournalTexts, KeysUseTheAccountCutToTheDigitCount) {
    auto& journal = row('E', 12, "4300012");
    // A key is the kind, the number right-aligned in ten places, one MULTI character and the
    // account. The entry key fills the account part with five blanks, while textKey adds nothing
    // for an empty account.
    EXPECT_EQ(lineTextKey(journal), "E        12 43000");
    EXPECT_EQ(entryTextKey(journal), "E        12      ");
    EXPECT_EQ(textKey("R", 3, "1", ""), "R         31");
}

}  // namespace
}  // namespace vyr::accounting
