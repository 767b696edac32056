/*
 * Generates the receipts of March 2024 from saved schedules and reads back what was written:
 * invoices, VAT lines, withholding adjustments, due dates, delivery notes and journal rows.
 * addParty stores a customer or supplier with its schedule, generate runs CLGENRECIBOS over that
 * kind of party, and rows and journal fetch the results as text and as a balance. In between, the
 * variables in braces are filled through a scripted dialog, whose answers are kept in the
 * company's rcbclav.dat and offered again on the next run. The default VAT and operation types and
 * the invoice services must be in place before a run.
 */
#include "parties/clgenrecibos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "accounting/posting_services.h"
#include "accounting_company.h"
#include "data/fajustes.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_posting.h"
#include "parties/clrecibos.h"
#include "parties/party_tables.h"
#include "parties/vat_type_services.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dates.h"
#include "table_rows.h"

namespace vyr::parties {
namespace {

using Strings = std::vector<std::string>;
using What = test::ScriptedUserInterface::What;

// dbfread reads a number the new record was never given (0) as None.

using vyr::test::ymd;

// Month and year are left as ReceiptLine sets them; such a line takes part in the March 2024 run.
ReceiptLine line(std::string amount, std::string description, bool separate = false) {
    ReceiptLine l;
    l.IMPORTE = std::move(amount);
    l.CONCEPTO = std::move(description);
    l.RSEPARADO = separate;
    return l;
}

// A company with one default VAT type (21 %) and one default operation type
// of each kind, the invoices' services installed and a values dialog that
// types the values of `typed` (by name) and records what it was asked.
class ReceiptGenerationTest : public ::testing::Test {
protected:
    // The settings are global, so a copy is taken once the company is open; the destructor puts
    // back from it the values that tests change.
    ReceiptGenerationTest() : company_(7), saved_(settings::companySettings()) {
        invoicing::installInvoicePosting();
        // The letters do not mean the same in both tables. VAT type R, account 4770000, goes with
        // issued invoices, whose operation type is E; operation type R is the one for received
        // invoices.
        addVat("R", "4770000");
        addVat("S", "4720000");
        addOperation("E", "7000000");
        addOperation("R", "6000000");
        receiptGenerationWindows().variablesDialog = [this](platform::WindowHandle,
                                                            std::vector<ReceiptVariableRow>& rows) {
            for (ReceiptVariableRow& row : rows) {
                // The row is recorded before it is answered, so `asked` shows what the run
                // offered, not what was typed. A variable missing from `typed` keeps the offered
                // value, like a user who just accepts.
                asked.push_back(row.TIPO + ":" + row.CLAVE + "=" + row.DATO);
                if (typed.count(row.CLAVE)) row.DATO = typed[row.CLAVE];
            }
            return accept;
        };
    }
    ~ReceiptGenerationTest() override {
        // The dialog's lambda holds `this` and the service tables are global, so they are emptied
        // here to keep them from outliving the fixture.
        receiptGenerationWindows() = {};
        receiptInvoiceServices() = {};
        vatTypeServices() = {};
        accounting::postingServices() = {};
        settings::RPARAMETROS& s = settings::companySettings();
        // Just these three settings are put back; a test that changes another one has to restore
        // it itself.
        s.IRPFCUENTA = saved_.IRPFCUENTA;
        s.IRPFPORC = saved_.IRPFPORC;
        s.VTOAUTOMATICO = saved_.VTOAUTOMATICO;
    }

    void addVat(const std::string& kind, const std::string& account) {
        data::FIVA& t = *company_.registry.N<data::FIVA>(data::kTiposIva);
        // A failed ASSERT leaves this helper and not the test, which would go on without the VAT
        // type.
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(1);
        t.TEXTO("GENERAL");
        t.IVA(21);
        t.CTA_IVA(account);
        t.PORDEFECTO(true);
    }
    void addOperation(const std::string& kind, const std::string& account) {
        data::FOPERACIONES& t = *company_.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(1);
        t.TEXTO("GENERAL");
        t.CUENTA(account);
        t.PORDEFECTO(true);
    }
    // A party with its account and schedule, from 1 January 2024.
    template <class Party>
    void addParty(int table, const std::string& kind, const std::string& account,
                  std::vector<ReceiptLine> lines) {
        Party& parties = *company_.registry.N<Party>(table);
        // The number given to the new party is what ties the schedule to it; the schedule is saved
        // under that number and the same kind letter.
        const int number = appendParty(parties, account);
        parties.NOMBRE("PARTY " + account);
        // This mark is copied on: the issued invoice and its withholding adjustment both show S in
        // DECLTERC.
        parties.DECLTERC("S");
        CLRECIBOS schedule(kind, number);
        schedule.ANUEVOS = std::move(lines);
        // Starting on 1 January with no end date, the schedule covers the whole of March, so the
        // dates never hold a receipt back.
        EXPECT_TRUE(schedule.GRABAR(number, ymd(2024, 1, 1), {}));
    }
    void withholding() {
        // Withholding applies to a test only after this call, made before generate. The percentage
        // is held as text.
        settings::companySettings().IRPFCUENTA = "4730000";
        settings::companySettings().IRPFPORC = "15";
    }
    // Returns false when the values dialog is cancelled. A run whose receipts are passed over or
    // refused still returns true, so tests have to look at the tables and messages as well.
    bool generate(const std::string& kind, bool notes, bool invoices,
                  const std::string& description = "CUOTA DE {CMES}") {
        // The fields are filled by position: month, year, issue date and registration date come
        // first. The two dates differ on purpose, so that an exchange of FECHA and FREGISTRO would
        // show. The description serves the lines that have none of their own.
        ReceiptRunParameters p{3,           2024,  ymd(2024, 3, 31), ymd(2024, 4, 2), 0,
                               description, notes, invoices};
        return run.run(nullptr, kind, p);
    }
    template <class Table>
    Strings rows(int number, const std::string& fields) {
        return test::tableRows(*company_.registry.N<Table>(number), fields);
    }
    // The sum of the journal's rows of one document kind, and their count.
    std::pair<double, int> journal(const std::string& kind) {
        // Debit and credit amounts carry opposite signs, so a balanced set of entries adds up to
        // 0. The sum is rounded to cents because the tests compare it exactly, and adding doubles
        // can leave a tiny remainder. Rows with a blank account are not counted.
        double sum = 0;
        int count = 0;
        data::FDIARIO& j = company_.journal();
        for (j.GOTOP(); !j.EOF_(); j.SKIP(1))
            if (j.TIPO() == kind && !runtime::alltrim(j.CUENTA()).empty()) {
                sum += j.IMPORTE();
                ++count;
            }
        return {std::round(sum * 100) / 100, count};
    }

    test::AccountingCompany company_;
    CLGENRECIBOS run;
    std::map<std::string, std::string> typed;
    Strings asked;
    bool accept = true;

private:
    settings::RPARAMETROS saved_;
};

TEST_F(ReceiptGenerationTest, InvoiceAndNoteOfAReceiptWithVatAndWithholding) {
    withholding();
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300001", {line("{CUOTA1}", "")});
    typed["CUOTA1"] = "100";
    ASSERT_TRUE(generate("C", true, true));
    // CUOTA1 is asked with nothing to offer, since no value has been remembered yet. CMES in the
    // description is not asked: the issue date supplies it, as MARZO.
    EXPECT_EQ(asked, (Strings{"Importe:CUOTA1="}));

    // The base of 100 plus 21 % VAT makes the 121 in TOTALDECL. The 15 % withheld is taken from
    // the base, so 121 - 15 = 106 is left in TOTAL, and the same 106 appears in the due date and
    // the delivery note.
    EXPECT_EQ(rows<data::FEMITIDAS>(4,
                                    "NUMERO,CNUMERO,FECHA,FREGISTRO,CLIENTE,CLCUENTA,TIPOOP,"
                                    "TOCUENTA,TOTAL,TOTALDECL,DECLTERC"),
              (Strings{"1|1|2024-03-31|2024-04-02|1|4300001|1|7000000|106|121|S"}));
    EXPECT_EQ(rows<data::FERIVA>(22, "TIPO,FACTURA,NUMERO,IVA,IVA_CTA,IVA_TOTAL,BASE"),
              (Strings{"R|1|1|21|4770000|21|100"}));
    EXPECT_EQ(rows<data::FAJUSTES>(27, "TIPO,NUMERO,CUENTA,IMPORTE,CONTRA,AFECTAIVA,DECLTERC"),
              (Strings{"E|1|4730000|15|I|S|S"}));
    EXPECT_EQ(rows<data::FVENCIMIENTOS>(21, "TIPO,TPNUMERO,FECHA,IMPORTE"),
              (Strings{"E|1|2024-03-31|106"}));
    EXPECT_EQ(rows<data::FALBEMI>(30, "NUMERO,FECHA,CLIENTE,FACTURA,IMPORTE,APUNTES"),
              (Strings{"1|2024-03-31|1|1|106|2"}));
    // The withholding is a line of the note itself, of type 6 with amount -15 and its percentage
    // in DCTO1, which is why the note counts 2 lines for one schedule line.
    EXPECT_EQ(rows<data::FAPUNTES>(35, "ALBARAN,TALBARAN,TIPO,TEXTO,PRECIO,CANTIDAD,IMPORTE,DCTO1"),
              (Strings{"1|E|1|CUOTA DE MARZO|100|1|100|None", "1|E|6|I.R.P.F.|None|None|-15|15"}));
    // Customer 106 and withholding 15 on the debit side, income 100 and VAT
    // 21 on the credit side.
    EXPECT_EQ(journal("E"), (std::pair<double, int>{0, 4}));
    EXPECT_TRUE(company_.ui.texts(What::Message).empty());
}

// A receipt whose delivery note cannot be written keeps no invoice either:
// each receipt is one save, and a refused record stops the run, told.
TEST_F(ReceiptGenerationTest, ARefusedNoteLineKeepsNeitherTheNoteNorItsInvoice) {
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300001", {line("100", "")});
    // The second customer shows that the run stops: if it went on, this receipt would be refused
    // as well and there would be two messages.
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300002", {line("50", "")});
    data::FAPUNTES& lines = *company_.registry.N<data::FAPUNTES>(data::kApuntesAlbaranes);
    // Only the note lines refuse to be written, so the invoice, its VAT line and the note's
    // heading can all get through before the failure and have to be taken back.
    lines.SOLOLECTURA(true);
    ASSERT_TRUE(generate("C", true, true));
    lines.SOLOLECTURA(false);
    const auto told = company_.ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("F_apu"), std::string::npos) << told[0];
    // A record taken back may still be read from the table, either with nothing but zeros or
    // beginning with "*". Neither counts as a document that was kept.
    const auto live = [](Strings all) {
        std::erase_if(all, [](const std::string& r) {
            return r.find_first_not_of("|0") == std::string::npos || r.starts_with("*");
        });
        return all;
    };
    EXPECT_TRUE(live(rows<data::FEMITIDAS>(4, "NUMERO,TOTAL")).empty());
    EXPECT_TRUE(live(rows<data::FALBEMI>(30, "NUMERO,IMPORTE")).empty());
    EXPECT_TRUE(live(rows<data::FERIVA>(22, "FACTURA,BASE")).empty());
    EXPECT_EQ(journal("E"), (std::pair<double, int>{0, 0}));
}

TEST_F(ReceiptGenerationTest, TheNotesTotalsComeFromTheDocumentsWhenTheyAreInstalled) {
    withholding();
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300001", {line("{CUOTA1}", "")});
    typed["CUOTA1"] = "100";
    ReceiptInvoiceServices& services = receiptInvoiceServices();
    const auto saved = services.ALBARANTOTALES;
    // Hides the fixture's `asked` within this test: here it collects the note numbers passed to
    // the service, not the dialog's questions.
    std::vector<double> asked;
    services.ALBARANTOTALES = [&](double number) {
        asked.push_back(number);
        // One cent away from the 106 that the lines add up to, so the stored amount shows that the
        // service's answer was used. The CPI value comes from the same answer.
        return ReceiptInvoiceServices::NoteTotals{105.99, 2, "I"};
    };
    const bool ran = generate("C", true, false);
    // Put back before the first ASSERT, which may leave the test at once: the lambda refers to the
    // local `asked`, which ends with this body.
    services.ALBARANTOTALES = saved;
    ASSERT_TRUE(ran);
    EXPECT_EQ(asked, (std::vector<double>{1}));
    EXPECT_EQ(rows<data::FALBEMI>(30, "NUMERO,IMPORTE,APUNTES,CPI"), (Strings{"1|105.99|2|I"}));
}

// The first line gives 100*1,21 = 121, and with 21 % VAT 146.41. The flagged second line opens a
// new receipt which the third joins: 10 + 5 = 15, with VAT 18.15. A variable used in an amount and
// in a description is asked once for each kind.
TEST_F(ReceiptGenerationTest, FlaggedLinesMakeReceiptsAndValuesAreRemembered) {
    addParty<data::FCLIENTES>(
        data::kClientes, "C", "4300001",
        {line("{CUOTA1}*1,21", "CUOTA {CUOTA1}"), line("10", "", true), line("5", "")});
    typed["CUOTA1"] = "100";
    ASSERT_TRUE(generate("C", false, true, "EXTRA"));
    EXPECT_EQ(asked, (Strings{"Importe:CUOTA1=", "Concepto:CUOTA1="}));
    EXPECT_EQ(rows<data::FEMITIDAS>(4, "NUMERO,TOTAL"), (Strings{"1|146.41", "2|18.15"}));
    EXPECT_TRUE(rows<data::FALBEMI>(30, "NUMERO").empty()) << "invoices only";

    // The next run proposes what was typed.
    asked.clear();
    // With nothing typed the dialog returns the offered values, so the amounts below rest on what
    // the first run remembered.
    typed.clear();
    ASSERT_TRUE(generate("C", true, false, "EXTRA"));
    EXPECT_EQ(asked, (Strings{"Importe:CUOTA1=100", "Concepto:CUOTA1=100"}));
    // A note without an invoice has FACTURA 0, yet its amount includes VAT as before. Without
    // withholding there is no extra line, so APUNTES equals the number of schedule lines.
    EXPECT_EQ(rows<data::FALBEMI>(30, "NUMERO,FACTURA,IMPORTE,APUNTES"),
              (Strings{"1|0|146.41|1", "2|0|18.15|2"}));
    // A line with its own description keeps it, with the variable filled in; the two lines without
    // one take the run's "EXTRA".
    EXPECT_EQ(rows<data::FAPUNTES>(35, "ALBARAN,TEXTO,IMPORTE"),
              (Strings{"1|CUOTA 100|121", "2|EXTRA|10", "2|EXTRA|5"}));
}

// An amount that gives no number counts 0, and its receipt is written all
// the same, without a word.
TEST_F(ReceiptGenerationTest, AnAmountThatGivesNoNumberCountsZero) {
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300001", {line("{CUOTA}", "")});
    // The comma is the decimal sign, as in "*1,21" elsewhere, but a point for thousands is not
    // understood: the whole amount counts 0, not 1250.50.
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300002", {line("1.250,50", "")});
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300003", {line("{CUOTA}*2", "")});
    typed["CUOTA"] = "abc";
    ASSERT_TRUE(generate("C", false, true));
    EXPECT_TRUE(company_.ui.texts(What::Message).empty());
    EXPECT_EQ(rows<data::FEMITIDAS>(4, "CLCUENTA,TOTAL"),
              (Strings{"4300001|0", "4300002|0", "4300003|0"}));
}

std::string remembered(const test::AccountingCompany& company) {
    std::ifstream in(company.folder() / "rcbclav.dat", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A remembered value serves only the variable of its own kind and name:
// CUOTA10's value is neither offered for CUOTA1 nor lost from the file.
TEST_F(ReceiptGenerationTest, ARememberedValueServesOnlyItsOwnName) {
    // The literals are cut after \xB7 because a hex escape takes in every hex digit that follows:
    // the C of CUOTA or the 5 of 50 would become part of it. The unnamed stream is closed at the
    // end of the statement, so the file is complete before the run reads it.
    std::ofstream(company_.folder() / "rcbclav.dat", std::ios::binary) << "I\xB7"
                                                                          "CUOTA10\xB7"
                                                                          "50\r\nI\xB7"
                                                                          "CUOTA1\xB7"
                                                                          "30\r\n";
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300001", {line("{CUOTA1}", "")});
    ASSERT_TRUE(generate("C", false, true));
    EXPECT_EQ(asked, (Strings{"Importe:CUOTA1=30"}));
    // Nothing is typed, so the remembered 30 is accepted: 30 plus 21 % is 36.3.
    EXPECT_EQ(rows<data::FEMITIDAS>(4, "TOTAL"), (Strings{"36.3"}));
    // The variables just asked are written first and the lines they did not use follow in their
    // old order, so CUOTA1 moves ahead of CUOTA10.
    EXPECT_EQ(remembered(company_),
              "I\xB7"
              "CUOTA1\xB7"
              "30\r\nI\xB7"
              "CUOTA10\xB7"
              "50\r\n");
}

// Which variables are asked, what each is offered from the values file and
// what the file holds afterwards. Description variables that begin with one
// of the six date words take the issue date (31 March 2024) unasked.
TEST_F(ReceiptGenerationTest, VariablesAskedOfferedAndRemembered) {
    // A name must match whole, so CUOTA1 and CUOTA10 never share a value. An asked variable
    // replaces the first line of its kind and name; a second such line stays behind the rewritten
    // ones. For date words the rest of the name is kept: DIAS is 31 followed by S, and "+1" after
    // the year is added, giving 2025. CDIA does not begin with a date word and is asked, as is MES
    // when it stands in an amount. When nothing is asked, the file is not reordered.
    const struct {
        const char* what;
        const char* file;
        Strings amounts, concepts;
        std::map<std::string, std::string> typed;
        Strings asked;
        Strings values;  // NAME=value, the amounts first
        const char* written;
    } cases[] = {
        {"a longer remembered name stays for its own variable",
         "I\xB7"
         "CUOTA10\xB7"
         "50\r\n",
         {"CUOTA1"},
         {},
         {{"CUOTA1", "35"}},
         {"Importe:CUOTA1="},
         {"CUOTA1=35"},
         "I\xB7"
         "CUOTA1\xB7"
         "35\r\nI\xB7"
         "CUOTA10\xB7"
         "50\r\n"},
        {"a shorter remembered name serves no longer one",
         "I\xB7"
         "CUOTA1\xB7"
         "30\r\nI\xB7"
         "CUOTA10\xB7"
         "50\r\n",
         {"CUOTA10"},
         {},
         {},
         {"Importe:CUOTA10=50"},
         {"CUOTA10=50"},
         "I\xB7"
         "CUOTA10\xB7"
         "50\r\nI\xB7"
         "CUOTA1\xB7"
         "30\r\n"},
        {"the first line of the name is taken, a second one stays",
         "I\xB7"
         "CUOTA1\xB7"
         "30\r\nI\xB7"
         "CUOTA1\xB7"
         "40\r\n",
         {"CUOTA1"},
         {},
         {{"CUOTA1", "45"}},
         {"Importe:CUOTA1=30"},
         {"CUOTA1=45"},
         "I\xB7"
         "CUOTA1\xB7"
         "45\r\nI\xB7"
         "CUOTA1\xB7"
         "40\r\n"},
        {"each kind from its own lines",
         "C\xB7"
         "CUOTA\xB7"
         "MENSUAL\r\nI\xB7"
         "CUOTA\xB7"
         "12\r\n",
         {"CUOTA"},
         {"CUOTA"},
         {},
         {"Importe:CUOTA=12", "Concepto:CUOTA=MENSUAL"},
         {"CUOTA=12", "CUOTA=MENSUAL"},
         "I\xB7"
         "CUOTA\xB7"
         "12\r\nC\xB7"
         "CUOTA\xB7"
         "MENSUAL\r\n"},
        {"names that begin with a date word take the issue date; amounts and CDIA are asked",
         "C\xB7"
         "DIAS\xB7"
         "30\r\nC\xB7"
         "A\xD1O\xB7"
         "1999\r\n",
         {"MES"},
         {"CMES", "A\xD1O", "A\xD1O+1", "DIAS", "CDIA"},
         {{"MES", "2"}, {"CDIA", "LUNES"}},
         {"Importe:MES=", "Concepto:CDIA="},
         {"MES=2", "CMES=MARZO", "A\xD1O=2024", "A\xD1O+1=2025", "DIAS=31S", "CDIA=LUNES"},
         "I\xB7"
         "MES\xB7"
         "2\r\nC\xB7"
         "CDIA\xB7"
         "LUNES\r\nC\xB7"
         "DIAS\xB7"
         "30\r\nC\xB7"
         "A\xD1O\xB7"
         "1999\r\n"},
        {"only date words: nothing asked, the file left alone",
         "C\xB7"
         "X\xB7"
         "Y\r\n",
         {},
         {"TRIMESTRE", "CUATRIMESTRE"},
         {},
         {},
         {"TRIMESTRE=1", "CUATRIMESTRE=1"},
         "C\xB7"
         "X\xB7"
         "Y\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the stream this way empties the file first, so no case sees the values
        // remembered by the one before.
        std::ofstream(company_.folder() / "rcbclav.dat", std::ios::binary) << c.file;
        std::vector<ReceiptVariable> amounts, concepts;
        // The variables go in without a value; EDITACLAVESDLV fills them in place, whether they
        // come from the dialog or from the issue date.
        for (const std::string& name : c.amounts) amounts.push_back({name, {}});
        for (const std::string& name : c.concepts) concepts.push_back({name, {}});
        typed = c.typed;
        asked.clear();
        // Called directly, without a party or a schedule, so the outcome depends on nothing but
        // the lists, the file and the date.
        ASSERT_TRUE(run.EDITACLAVESDLV(nullptr, amounts, concepts, ymd(2024, 3, 31)));
        EXPECT_EQ(asked, c.asked);
        Strings values;
        for (const auto* list : {&amounts, &concepts})
            for (const ReceiptVariable& v : *list) values.push_back(v.name + "=" + v.value);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(remembered(company_), c.written);
    }
}

// Without the kind's default operation type the variables are asked and
// remembered all the same, and every receipt is passed over without a word.
TEST_F(ReceiptGenerationTest, MissingDefaultsPassEveryReceiptOverSilently) {
    addParty<data::FPROVEEDORES>(data::kProveedores, "P", "4000001", {line("{X}", "")});
    addParty<data::FPROVEEDORES>(data::kProveedores, "P", "4000002", {line("20", "")});
    // The fixture's default for received invoices is deleted again, leaving suppliers without an
    // operation type while their schedules stay valid.
    data::FOPERACIONES& types = *company_.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
    for (types.GOTOP(); !types.EOF_(); types.SKIP(1))
        if (types.TIPO() == "R") {
            EXPECT_TRUE(types.BORRAREGISTRO());
        }
    typed["X"] = "10";
    EXPECT_TRUE(generate("P", false, true));
    EXPECT_EQ(asked, (Strings{"Importe:X="}));
    EXPECT_TRUE(company_.ui.texts(What::Message).empty());
    EXPECT_TRUE(rows<data::FRECIBIDAS>(14, "NUMERO").empty());
    EXPECT_EQ(remembered(company_),
              "I\xB7X\xB7"
              "10\r\n");

    // The default is back before the dialog is refused, so the empty invoice table at the end is
    // the effect of the cancelled dialog and not of the missing type.
    addOperation("R", "6000000");
    accept = false;
    EXPECT_FALSE(generate("P", false, true));
    EXPECT_TRUE(rows<data::FRECIBIDAS>(14, "NUMERO").empty());
}

TEST_F(ReceiptGenerationTest, ReceivedInvoicesFallDueForMinusTheirTotal) {
    withholding();  // received invoices carry none
    addParty<data::FPROVEEDORES>(data::kProveedores, "P", "4000001", {line("200", "ALQUILER")});
    ASSERT_TRUE(generate("P", true, true));
    EXPECT_TRUE(asked.empty()) << "no variable, no dialog";
    // 200 plus 21 % VAT is 242, and TOTAL equals TOTALDECL because nothing is withheld although
    // the settings ask for it. The due date holds -242, the sign for money to be paid out. No
    // issued delivery note appears, even though the run was asked for notes.
    EXPECT_EQ(rows<data::FRECIBIDAS>(14,
                                     "NUMERO,FECHA,REGFECHA,PRFECHA,PROVEEDOR,PRCUENTA,"
                                     "TOCUENTA,TOTAL,TOTALDECL"),
              (Strings{"1|2024-03-31|2024-04-02|2024-04-02|1|4000001|6000000|242|242"}));
    EXPECT_EQ(rows<data::FVENCIMIENTOS>(21, "TIPO,TPNUMERO,IMPORTE"), (Strings{"R|1|-242"}));
    EXPECT_TRUE(rows<data::FALBEMI>(30, "NUMERO").empty());
    // Three rows, one fewer than for the issued invoice above, as there is no withholding entry;
    // they still balance.
    EXPECT_EQ(journal("R"), (std::pair<double, int>{0, 3}));
}

// A company of several users opens its tables shared: the documents of the
// run are written in batches, published when the run is over, every batch
// ended; the numbering and the posting read what the run holds back.
TEST_F(ReceiptGenerationTest, ASharedRunWritesItsDocumentsInBatches) {
    withholding();
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300001", {line("100", "")});
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300002", {line("200", "")});
    addParty<data::FCLIENTES>(data::kClientes, "C", "4300003", {line("300", "")});
    auto& r = company_.registry;
    // A table that the run writes has to be in this list to be watched: one left out could miss
    // its batch, or stay in it, without this test noticing.
    const std::vector<data::JSERVER*> written{r.N<data::FEMITIDAS>(data::kEmitidas),
                                              r.N<data::FERIVA>(data::kLineasIva),
                                              r.N<data::FVENCIMIENTOS>(data::kVencimientos),
                                              r.N<data::FAJUSTES>(data::kAjustes),
                                              &company_.journal(),
                                              r.N<data::FALBEMI>(data::kAlbaranesEmitidos),
                                              r.N<data::FAPUNTES>(data::kApuntesAlbaranes)};
    int batched = 0;  // receipts written while every table was in its batch
    // Called as the run reports progress. The bool adds 1 when every table is inside its batch at
    // that moment, so the 3 expected below stands for three receipts.
    company_.ui.onWaitProgress([&](int, long long) {
        bool all = true;
        for (const data::JSERVER* table : written) all = all && table->inBatch();
        batched += all;
    });
    ASSERT_TRUE(generate("C", true, true));
    EXPECT_EQ(batched, 3);
    // A batch left open would keep its records unpublished after the run.
    for (const data::JSERVER* table : written) EXPECT_FALSE(table->inBatch());
    // The numbers 1, 2, 3 show that numbering sees invoices still held in the batch; reading
    // published records alone, it would give 1 again. The totals are base + 21 % - 15 %, so 200 +
    // 42 - 30 = 212 and 300 + 63 - 45 = 318.
    EXPECT_EQ(rows<data::FEMITIDAS>(4, "NUMERO,CNUMERO,CLCUENTA,TOTAL"),
              (Strings{"1|1|4300001|106", "2|2|4300002|212", "3|3|4300003|318"}));
    EXPECT_EQ(rows<data::FVENCIMIENTOS>(21, "TPNUMERO,IMPORTE"),
              (Strings{"1|106", "2|212", "3|318"}));
    EXPECT_EQ(rows<data::FALBEMI>(30, "NUMERO,FACTURA"), (Strings{"1|1", "2|2", "3|3"}));
    // Four rows for each of the three invoices, as in the single case with withholding, and the
    // whole still balances.
    EXPECT_EQ(journal("E"), (std::pair<double, int>{0, 12}));
}

}  // namespace
}  // namespace vyr::parties
