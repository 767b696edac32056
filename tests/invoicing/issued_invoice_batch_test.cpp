/*
 * Runs the operations that work through a whole list of issued invoices: totals per customer, the
 * listing grouped by customer, date changes and the copy of invoice dates to registration dates.
 * The fixture builds three invoices and posts their entries, so a date change can be followed from
 * the invoice table into the journal. Results are read back from the tables, while questions and
 * messages come from a scripted user interface whose answers are set before the run. Settings
 * replaced for a single run are put back before the results are checked.
 */
#include "invoicing/issued_invoice_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "accounting/document_posting.h"
#include "accounting/posting_services.h"
#include "common/company_settings.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_posting.h"
#include "journal_fixture.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {
namespace {

using runtime::Value;
using test::ymd;
using What = test::ScriptedUserInterface::What;

// Customers 1 (a long name) and 2 (999.00 left from an earlier
// accumulation); invoices 10 (customer 1, 121.00 with 21.00 of VAT, 50.00
// pending), 2 (occasional), 9 (customer 1, dated December), each with its
// entry in the journal.
class IssuedInvoiceBatch : public ::testing::Test {
protected:
    IssuedInvoiceBatch() {
        settings::companySettings().DECIMALES = 2;
        settings::companySettings().PLNUMEMI = {{"0", "B\xE1sica", "{FACTURA}", "S"}};
        // Has to come before the poster runs below, since UNAEMITIDA posts through these services.
        installInvoicePosting();
        // The name is 56 characters long, more than the 40 that the listing shows.
        customer(1, std::string(50, 'A') + " LARGO", "4300001");
        customer(2, "BETA", "4300002");
        // The table still stands on customer 2, the last one appended.
        customers().FIELDPUT("BRUTO", Value(999.0));
        add(10, ymd(2024, 3, 1), ymd(2024, 3, 2), 1, "4300001", 121);
        vat(10, 100, 21);
        // Customer 0 and an empty registration date: this invoice counts for no customer and has
        // no date to shift in FREGISTRO.
        add(2, ymd(2024, 4, 1), {}, 0, "4300009", 50);
        add(9, ymd(2024, 12, 20), ymd(2024, 12, 20), 1, "4300001", 10);
        auto& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
        EXPECT_TRUE(dueDates.APPEND());
        dueDates.NUMERO(1);
        dueDates.TIPO("E");
        // Ties the 50.00 pending to invoice 10 by its number, not by its record.
        dueDates.TPNUMERO(10);
        dueDates.PENDIENTE(50);
        accounting::REGENERAASIENTOS poster;
        // These are record numbers: 1, 2 and 3 hold invoices 10, 2 and 9.
        for (std::uint32_t record = 1; record <= 3; ++record) {
            invoices().GOTO(record);
            poster.UNAEMITIDA();
        }
    }
    // The posting services are shared, so the installed ones must not reach the next test.
    ~IssuedInvoiceBatch() override { accounting::postingServices() = {}; }

    data::FEMITIDAS& invoices() { return *f.registry.N<data::FEMITIDAS>(data::kEmitidas); }
    data::FCLIENTES& customers() { return *f.registry.N<data::FCLIENTES>(data::kClientes); }
    void customer(double number, const std::string& name, const std::string& account) {
        EXPECT_TRUE(customers().APPEND());
        customers().NUMERO(number);
        customers().NOMBRE(name);
        customers().CUENTA(account);
    }
    void add(double number, runtime::Date date, runtime::Date registered, double customer,
             const std::string& account, double total) {
        data::FEMITIDAS& t = invoices();
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(number);
        t.TIPONUM("0");
        t.FECHA(date);
        t.FREGISTRO(registered);
        t.CLIENTE(customer);
        t.CLCUENTA(account);
        t.TOCUENTA("7000000");
        t.TOTAL(total);
    }
    // Stores a single VAT line for an issued invoice ("R"). The amount posts to 4770000 and is
    // what separates an invoice's gross total from its net.
    void vat(double invoice, double base, double amount) {
        data::FERIVA& t = *f.registry.N<data::FERIVA>(data::kLineasIva);
        EXPECT_TRUE(t.APPEND());
        t.TIPO("R");
        t.FACTURA(invoice);
        t.NUMERO(1);
        t.IVA_CTA("4770000");
        t.BASE(base);
        t.IVA_TOTAL(amount);
    }
    // The dates of the invoices' entries, "number date" sorted.
    std::vector<std::string> entryDates() {
        std::vector<std::string> heads;
        for (const test::JournalRow& row : f.readJournal())
            if (!row.deleted && row.tipo == "E" && row.cuenta == "4300001")
                heads.push_back(std::to_string(int(row.numero)) + " " + row.fecha);
        std::sort(heads.begin(), heads.end());
        return heads;
    }

    test::JournalFixture f;
};

// Totals per customer are written as a bulk writer: a read-only company
// refuses and keeps its totals.
TEST_F(IssuedInvoiceBatch, CustomerTotalsNeedTheRightToWrite) {
    struct ReadOnly : common::CompanySettings {
        bool SOLOLECTURA() const override { return true; }
    } readOnly;
    // The installed settings are a local object, so the previous ones must be back before it goes
    // out of scope.
    const common::CompanySettings* previous = common::installCompanySettings(&readOnly);
    const bool written = ACUMULAIMPORTESCLIENTES(invoices(), std::nullopt);
    common::installCompanySettings(previous);
    EXPECT_FALSE(written);
    // Customer 1 never had a BRUTO and still reads None; customer 2 keeps its 999.
    EXPECT_EQ(test::readTableRows(customers(), "NUMERO,BRUTO"),
              (std::vector<std::string>{"1|None", "2|999"}));
}

TEST_F(IssuedInvoiceBatch, CustomerTotalsStartFromZero) {
    invoices().GOTO(1);
    ASSERT_TRUE(ACUMULAIMPORTESCLIENTES(invoices(), std::nullopt));
    EXPECT_TRUE(invoices().EOF_()) << "the invoices are left at their end";
    // Customer 1 adds invoices 10 and 9: gross 121 + 10 = 131, net 100 + 10 = 110, pending 50.
    // Customer 2 has no invoices, so its old 999 is cleared to 0.
    EXPECT_EQ(test::readTableRows(customers(), "NUMERO,BRUTO,NETO,PENDIENTE"),
              (std::vector<std::string>{"1|131|110|50", "2|0|0|0"}));
    // December holds invoice 9 alone. The 131 of the run before is replaced by 10, not added to,
    // and the pending amount of invoice 10 drops out with it.
    ASSERT_TRUE(ACUMULAIMPORTESCLIENTES(invoices(),
                                        runtime::DateRange{ymd(2024, 12, 1), ymd(2024, 12, 31)}));
    EXPECT_EQ(test::readTableRows(customers(), "NUMERO,BRUTO,NETO,PENDIENTE"),
              (std::vector<std::string>{"1|10|10|0", "2|0|0|0"}));
}

// Sorted by name, a customer's invoices follow their whole numbers even when
// the name fills the key; the occasional invoice at the start heads no group.
TEST_F(IssuedInvoiceBatch, ListingByCustomer) {
    // Starts from a record in the middle, to see that the listing brings the table back to it.
    invoices().GOTO(2);
    const std::vector<printing::FormLine> lines = LINEASLISTADOPORCLIENTES(invoices(), true);
    EXPECT_EQ(invoices().RECNO(), 2u);
    std::vector<std::string> texts;
    for (const printing::FormLine& line : lines)
        texts.push_back(std::to_string(line.NUMFORM) + std::to_string(line.LINEA) + "|" +
                        std::string(runtime::rtrim(line.TEXTO)));
    // The checks below index up to 5, so the test stops here if the count differs.
    ASSERT_EQ(texts.size(), 6u);
    // Invoice 2 comes first and no form 1 line stands before it: an occasional invoice gets no
    // group header.
    EXPECT_EQ(texts[0].substr(0, 20), "20|                2");
    EXPECT_EQ(texts[1].substr(0, 35), "11|    4300001    AAAAAAAAAAAAAAAAA");
    // Position 58 is column 55 of the line plus the three characters of the "11|" prefix. The
    // total is 121 + 10.
    EXPECT_EQ(runtime::alltrim(texts[1].substr(58)), "131,00")
        << "the group's total after column 55";
    EXPECT_NE(texts[2].find("REGISTRO"), std::string::npos);
    // Invoice 9 precedes invoice 10; compared as text, "10" would come first.
    EXPECT_EQ(texts[3].substr(0, 21), "20|                9 ");
    EXPECT_EQ(texts[4].substr(0, 21), "20|                10");
    EXPECT_EQ(texts[5], "11|");

    // A filter that refuses all records leaves nothing to list, and the result is empty, without
    // headers or blank lines.
    invoices().SETFILTER([](dbf::DBSERVER&) { return false; }, ".f.");
    EXPECT_TRUE(LINEASLISTADOPORCLIENTES(invoices(), true).empty());
}

// Two customers of one name sort as one name: their invoices follow their
// number texts, and every change of customer opens a group of its own, so
// customer 2 heads two groups around customer 3's.
TEST_F(IssuedInvoiceBatch, CustomersOfOneNameInterleaveByNumber) {
    customer(3, "BETA", "4300003");
    // By number, customer 2 has invoices 3 and 5 with customer 3's invoice 4 between them.
    add(3, ymd(2024, 5, 1), ymd(2024, 5, 1), 2, "4300002", 100);
    add(4, ymd(2024, 5, 2), ymd(2024, 5, 2), 3, "4300003", 200);
    add(5, ymd(2024, 5, 3), ymd(2024, 5, 3), 2, "4300002", 50);
    // Headers as "account name total", detail lines as their numbers.
    std::vector<std::string> shown;
    for (const printing::FormLine& line : LINEASLISTADOPORCLIENTES(invoices(), true)) {
        const std::string text = line.TEXTO;
        // Form 1 lines are group headers or blank spacers. A header has the account in columns 0
        // to 14, the name in 15 to 54 and the total from 55; in form 2, the line with REGISTRO
        // holds column titles and is skipped.
        if (line.NUMFORM == 1 && !runtime::isBlankText(text))
            shown.push_back(std::string(runtime::alltrim(text.substr(0, 15))) + " " +
                            std::string(runtime::alltrim(text.substr(15, 40))) + " " +
                            std::string(runtime::alltrim(text.substr(55))));
        else if (line.NUMFORM == 2 && text.find("REGISTRO") == std::string::npos)
            shown.push_back(std::string(runtime::alltrim(text.substr(16, 15))));
    }
    // Customer 2's 150 is split into 100 and 50, as a total covers its own group and not the
    // customer.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"2", "4300001 " + std::string(40, 'A') + " 131,00", "9",
                                        "10", "4300002 BETA 100,00", "3", "4300003 BETA 200,00",
                                        "4", "4300002 BETA 50,00", "5"}));
}

// Ten days on both dates: every entry follows its invoice once; an invoice
// that would move into another year keeps its dates and is named; an empty
// registration date stays empty.
TEST_F(IssuedInvoiceBatch, DateChangesKeepInvoicesInTheirYear) {
    InvoiceDateChange change;
    change.fields = {"FECHA", "FREGISTRO"};
    // Takes 20 December to 4 January 2025, so invoice 9 must stay, while the other two remain
    // within 2024.
    change.days = 15;
    ASSERT_TRUE(CAMBIAFECHASEMITIDAS(invoices(), change));
    EXPECT_EQ(test::readTableRows(invoices(), "NUMERO,FECHA,FREGISTRO"),
              (std::vector<std::string>{"10|2024-03-16|2024-03-17", "2|2024-04-16|None",
                                        "9|2024-12-20|2024-12-20"}));
    // The entry of invoice 10 appears once and under its new date, so no living row is left on the
    // old one.
    EXPECT_EQ(entryDates(), (std::vector<std::string>{"10 2024-03-16", "9 2024-12-20"}));
    const auto shown = f.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    // The message names the invoice that stayed, with its number and date.
    EXPECT_NE(shown[0].find("9  20/12/"), std::string::npos) << shown[0];

    struct StartsInApril : common::CompanySettings {
        runtime::Date FECHAINICIO() const override { return ymd(2024, 4, 1); }
    } limits;
    const common::CompanySettings* previous = common::installCompanySettings(&limits);
    change.fields = {"FECHA"};
    // With days at 0 the fixed date applies: 31 March, one day before the accounting start set
    // above.
    change.days = 0;
    change.date = ymd(2024, 3, 31);
    const bool changed = CAMBIAFECHASEMITIDAS(invoices(), change);
    // Comes before the ASSERT, which could otherwise leave the test with a pointer to the local
    // limits still installed.
    common::installCompanySettings(previous);
    ASSERT_TRUE(changed);
    EXPECT_EQ(test::readTableRows(invoices(), "FECHA"),
              (std::vector<std::string>{"2024-03-16", "2024-04-16", "2024-12-20"}))
        << "outside the accounting dates: nothing moved";
}

// Moving invoices whose entries are in a closed year (the first half of
// 2024 is a period closed on 30/06) is asked once, No the default, before
// any date changes: No keeps those invoices' dates and entries and names
// them, and the others move; Yes moves them too.
TEST_F(IssuedInvoiceBatch, DateChangesIntoAClosedYearAreAskedOnce) {
    // Invoices 10 and 2, of March and April, fall in the closed half; invoice 9, of December, does
    // not. Hence the question's count of two.
    f.closeYear({{ymd(2024, 1, 1), ymd(2024, 6, 30)}, {ymd(2024, 7, 1), ymd(2024, 12, 31)}},
                ymd(2024, 6, 30));
    InvoiceDateChange change;
    change.fields = {"FECHA"};
    change.days = 5;
    // The source text is converted to Windows-1252 so that its accented letters compare byte for
    // byte with the text shown.
    const std::string question = runtime::w1252(
        "De lo que se va a contabilizar, 2 facturas caen en ejercicios ya cerrados:\r\n"
        "   ejercicio del 01/01/2024 al 30/06/2024, cerrado el 30/06/2024: 2 facturas\r\n\r\n"
        "Lo que se contabilice en ellos no estará en el cierre ni en la apertura del ejercicio "
        "siguiente: el ejercicio dejará de quedar saldado y habrá que repetir el cierre "
        "(Contabilidad, Cierre del ejercicio).\r\nCon No, esas facturas conservan sus fechas "
        "y las demás las cambian.\r\n\r\n¿ Contabilizamos también en los ejercicios "
        "cerrados ?");

    f.ui.answerNo();
    ASSERT_TRUE(CAMBIAFECHASEMITIDAS(invoices(), change));
    EXPECT_EQ(f.ui.texts(What::Ask), std::vector<std::string>{question});
    // The No holds back just the two invoices of the closed period; invoice 9 still moves from 20
    // to 25 December.
    EXPECT_EQ(test::readTableRows(invoices(), "NUMERO,FECHA"),
              (std::vector<std::string>{"10|2024-03-01", "2|2024-04-01", "9|2024-12-25"}));
    EXPECT_EQ(entryDates(), (std::vector<std::string>{"10 2024-03-01", "9 2024-12-25"}));
    const auto shown = f.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    // Invoices held back are listed with the date they keep and the one they would have had: 1
    // March and 6 March for invoice 10.
    EXPECT_NE(shown[0].find("ejercicio ya cerrado :\r\n10  01/03/24  -> 06/03/24\r\n2  01/04/24"),
              std::string::npos)
        << shown[0];

    // Forgets the first run's question and message, so the counts below belong to the second run.
    f.ui.clear();
    f.ui.answerYes();
    ASSERT_TRUE(CAMBIAFECHASEMITIDAS(invoices(), change));
    EXPECT_EQ(f.ui.texts(What::Ask).size(), 1u);
    // Invoice 9 moves a second time, from 25 to 30 December; the other two make their first move.
    EXPECT_EQ(test::readTableRows(invoices(), "FECHA"),
              (std::vector<std::string>{"2024-03-06", "2024-04-06", "2024-12-30"}));
    EXPECT_TRUE(f.ui.texts(What::Message).empty());
}

TEST_F(IssuedInvoiceBatch, RegistrationDatesFromInvoiceDates) {
    // The count includes deleted rows, which readJournal returns with a flag, so an entry replaced
    // by newly added rows would show too.
    const std::size_t rows = f.readJournal().size();
    ASSERT_TRUE(COPIAFECHAREGISTRO(invoices()));
    // Invoice 10 goes back from 2 to 1 March and invoice 2 gets the date it lacked: the copy
    // overwrites as well as fills.
    EXPECT_EQ(test::readTableRows(invoices(), "FREGISTRO"),
              (std::vector<std::string>{"2024-03-01", "2024-04-01", "2024-12-20"}));
    EXPECT_EQ(f.readJournal().size(), rows) << "no entry posted again";
}

// A company of several users opens its tables shared: each run writes its
// tables in batches at every step, all ended when the run is over.
TEST_F(IssuedInvoiceBatch, SharedRunsWriteInBatches) {
    auto& journal = *f.registry.N<data::FDIARIO>(data::kDiario);
    auto& texts = *f.registry.N<data::FDIARIOTXT>(data::kDiarioTxt);
    InvoiceDateChange change;
    change.fields = {"FECHA"};
    change.days = 1;
    // One run together with the tables it must hold in a batch at its steps; a date change also
    // writes the journal and its texts.
    struct Case {
        const char* run;
        std::function<bool()> write;
        std::vector<data::JSERVER*> tables;
    };
    // The sequence matters for the final dates: registration dates are copied after the change has
    // moved the invoices by a day.
    const Case cases[] = {
        {"totals",
         [&] { return ACUMULAIMPORTESCLIENTES(invoices(), std::nullopt); },
         {&customers()}},
        {"dates",
         [&] { return CAMBIAFECHASEMITIDAS(invoices(), change); },
         {&invoices(), &journal, &texts}},
        {"registration", [&] { return COPIAFECHAREGISTRO(invoices()); }, {&invoices()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        int batched = 0;
        // Set up before the run, as batched is counted while the steps take place.
        test::countBatchedSteps(f.ui, c.tables, batched);
        ASSERT_TRUE(c.write());
        EXPECT_EQ(batched, 3) << "one step for each listed invoice";
        // A batch or wait window left open would outlast the run, so both are checked after each
        // case.
        for (const data::JSERVER* table : c.tables) EXPECT_FALSE(table->inBatch());
        EXPECT_FALSE(f.ui.waitIsOpen());
    }
    EXPECT_EQ(test::readTableRows(customers(), "NUMERO,BRUTO"),
              (std::vector<std::string>{"1|131", "2|0"}));
    // Both columns agree because the copy came last: 1 March plus one day is 2 March, and invoice
    // 2 no longer has an empty registration date.
    EXPECT_EQ(test::readTableRows(invoices(), "FECHA,FREGISTRO"),
              (std::vector<std::string>{"2024-03-02|2024-03-02", "2024-04-02|2024-04-02",
                                        "2024-12-21|2024-12-21"}));
    // Writing in batches must still leave one entry for each invoice, on its new date.
    EXPECT_EQ(entryDates(), (std::vector<std::string>{"10 2024-03-02", "9 2024-12-21"}));
}

}  // namespace
}  // namespace vyr::invoicing
