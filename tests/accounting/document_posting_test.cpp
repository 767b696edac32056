#include "accounting/document_posting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "accounting/posting_services.h"
#include "common/company_settings.h"
#include "common/text_routines.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "dbf/file_lookup.h"
#include "journal_fixture.h"
#include "read_only_company.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/perl_xbase.h"

namespace vyr::accounting {
namespace {

using test::ymd;
using Rows = std::vector<std::pair<std::string, double>>;

class DocumentPostingTest : public ::testing::Test {
protected:
    // The services are global and their lambdas may refer to a test's locals, so they are emptied
    // before the next test.
    ~DocumentPostingTest() override { postingServices() = PostingServices{}; }

    data::FEXTRAS& extras() { return *f.registry.N<data::FEXTRAS>(data::kExtras); }
    data::FEXAPUNTES& extraLines() { return *f.registry.N<data::FEXAPUNTES>(data::kExapun); }

    // An extra movement with its lines {account, DH, amount}.
    void addExtra(double numero, runtime::Date fecha, const std::string& tipo,
                  const std::string& clave,
                  std::vector<std::tuple<std::string, std::string, double>> lines) {
        data::FEXTRAS& e = extras();
        EXPECT_TRUE(e.APPEND());
        e.NUMERO(numero);
        e.FECHA(fecha);
        e.TIPO(tipo);
        e.CLAVE(clave);
        // The lines belong to the movement through EXTRA, which repeats its NUMERO. Both tables
        // are left on the last record appended, so a test that wants a given movement seeks it
        // first.
        data::FEXAPUNTES& l = extraLines();
        for (const auto& [cuenta, dh, importe] : lines) {
            EXPECT_TRUE(l.APPEND());
            l.EXTRA(numero);
            l.CUENTA(cuenta);
            l.DH(dh);
            l.IMPORTE(importe);
        }
    }
    // Order 1 is keyed by the movement's number. UNEXTRA then works on the record found here.
    void goExtra(double numero) {
        extras().SETORDER(1);
        ASSERT_TRUE(extras().SEEK(runtime::Value(numero)));
    }
    // {account, amount} of one document's living rows in record order.
    Rows rowsOf(const std::string& tipo, double numero, const std::string& multi = " ") {
        Rows out;
        for (const test::JournalRow& r : f.readJournal()) {
            // A blank suffix can be read back as an empty string; it is taken as " " so that it
            // matches the default argument. The suffix tells apart the several entries one
            // document can have.
            if (!r.deleted && r.tipo == tipo && r.numero == numero &&
                (r.multi.empty() ? " " : r.multi) == multi)
                out.emplace_back(r.cuenta, r.importe);
        }
        return out;
    }
    // Invoices' VAT lines and adjustments as the test sets them.
    void installInvoices(std::vector<VatLine> vat, InvoiceAdjustments adjustments = {}) {
        // The VAT lines are captured by value, so the service outlives the argument, and it gives
        // the same lines whatever invoice is asked for.
        postingServices().LEEIVAFACTURA = [vat](char, double, bool) { return vat; };
        postingServices().BASEAPUNTESER = [adjustments](char, double) { return adjustments; };
    }
    // Leaves the table on the new invoice, which is the one UNAEMITIDA posts next.
    data::FEMITIDAS& addIssued(double numero, double cnumero, runtime::Date fecha, double total) {
        data::FEMITIDAS& t = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(numero);
        t.CNUMERO(cnumero);
        t.FECHA(fecha);
        t.TOTAL(total);
        t.CLCUENTA("4300001");
        t.TOCUENTA("7000000");
        return t;
    }

    test::JournalFixture f;
};

TEST_F(DocumentPostingTest, AnExtraMovementPostsItsLinesWithItsTypeAndKey) {
    addExtra(3, ymd(2024, 5, 2), "P", "A07",
             {{"4720000", "D", 10}, {"4770000", "", 5}, {"4750000", "H", 15}});
    goExtra(3);
    REGENERAASIENTOS poster;
    poster.UNEXTRA();
    // Debits are written as positive amounts, then a row with no account and amount 0, then
    // credits as negative ones. The line with a blank DH counts as a debit.
    EXPECT_EQ(rowsOf("X", 3), (Rows{{"4720000", 10}, {"4770000", 5}, {"", 0}, {"4750000", -15}}));
    data::FDIARIO& j = f.journal();
    EXPECT_EQ(j.TPASIENTO(), "P");
    // The origin key is the type followed by the key: "P" and "A07".
    EXPECT_EQ(j.CLAVE_ORI(), "PA07");
    EXPECT_EQ(j.FECHA(), ymd(2024, 5, 2));
}

TEST_F(DocumentPostingTest, InvoicesPostTheirPartyCounterpartAndVat) {
    struct Case {
        const char* name;
        char kind;
        double total;
        std::vector<VatLine> vat;
        Rows rows;
    };
    // The counterpart takes the total less the VAT posted apart. Issued: 121 - 21 = 100 for sales.
    // With "S" in the last field no VAT row is written and sales keep all 121. Received: 126.20 -
    // 21 - 5.20 = 100 for purchases, with the signs turned round because the supplier is the
    // credit.
    const std::vector<Case> cases = {
        {"issued",
         'E',
         121,
         {{"4770000", 21, "4771000", 0, "N"}},
         {{"4300001", 121}, {"", 0}, {"7000000", -100}, {"4770000", -21}}},
        {"issued, non-deductible VAT stays in sales",
         'E',
         121,
         {{"4770000", 21, "", 0, "S"}},
         {{"4300001", 121}, {"", 0}, {"7000000", -121}}},
        {"received with surcharge",
         'R',
         126.20,
         {{"4720000", 21, "4721000", 5.20, "N"}},
         {{"6000000", 100}, {"4720000", 21}, {"4721000", 5.20}, {"", 0}, {"4000001", -126.20}}},
    };
    // The cases share one journal, so each invoice needs its own number for rowsOf to tell its
    // rows apart.
    double numero = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installInvoices(c.vat);
        REGENERAASIENTOS poster;
        if (c.kind == 'E') {
            addIssued(numero, 40, ymd(2024, 6, 1), c.total);
            poster.UNAEMITIDA();
        } else {
            data::FRECIBIDAS& t = *f.registry.N<data::FRECIBIDAS>(data::kRecibidas);
            EXPECT_TRUE(t.APPEND());
            t.NUMERO(numero);
            t.CNUMERO(40);
            t.FECHA(ymd(2024, 6, 1));
            t.TOTAL(c.total);
            t.PRCUENTA("4000001");
            t.TOCUENTA("6000000");
            poster.UNARECIBIDA();
        }
        EXPECT_EQ(rowsOf(std::string(1, c.kind), numero), c.rows);
        // The origin key comes from CNUMERO, 40 in all cases, while the rows are tied to the
        // invoice by NUMERO.
        EXPECT_EQ(f.journal().CLAVE_ORI(), common::NUMEROC4(40));
        ++numero;
    }
}

TEST_F(DocumentPostingTest, AdjustmentsThatNeedSeparateEntriesPostThemWithSuffixes) {
    InvoiceAdjustments adjustments;
    // Three entries in all: the plain invoice entry, then entries 2 and 3, whose rows are told
    // apart by the suffixes "1" and "2".
    adjustments.NUMASIENTOS = 3;
    adjustments.NUMAPUNTES = 2;
    // Entry 2 books 10 from the customer to 6690000, entry 3 5 to the sales.
    adjustments.CONTABILIDAD = [](std::vector<EntryLine>& lines, int entry) {
        // lines[0] is the customer and lines[1] the sales. Each branch adds a line and takes the
        // same amount from one of these two, so the entry balances.
        if (entry == 2) {
            lines.push_back({"6690000", 10});
            lines[0].importe -= 10;
        } else if (entry == 3) {
            lines.push_back({"6690000", 5});
            lines[1].importe -= 5;
        }
    };
    installInvoices({}, adjustments);
    addIssued(9, 12, ymd(2024, 7, 1), 100);
    REGENERAASIENTOS poster;
    poster.UNAEMITIDA();
    EXPECT_EQ(rowsOf("E", 9, " "), (Rows{{"4300001", 100}, {"", 0}, {"7000000", -100}}));
    // What the callback moved is posted and no more: 10 on 6690000 against -10 on the customer.
    // The sales line, untouched in this entry, gets no row.
    EXPECT_EQ(rowsOf("E", 9, "1"), (Rows{{"6690000", 10}, {"", 0}, {"4300001", -10}}));
    EXPECT_EQ(rowsOf("E", 9, "2"), (Rows{{"6690000", 5}, {"", 0}, {"7000000", -5}}));
    for (const test::JournalRow& r : f.readJournal()) {
        EXPECT_EQ(r.fecha, "2024-07-01");
        EXPECT_EQ(r.tpasiento, "M");
    }

    // Reposted, the second entry keeps the number it was given and its
    // line's text.
    data::FDIARIO& j = f.journal();
    // Order 0 is the record order. The loop writes to the rows it walks, and in record order such
    // a write can't move a row ahead of or behind the walk.
    j.dbf::DBSERVER::SETORDER(0);
    for (j.GOTOP(); !j.EOF_(); j.SKIP(1)) {
        if (j.MULTI() == "1") j.ASIENTO(55);
    }
    // A text is tied to its row by type, number, suffix and account, so it can be found again
    // after the rows are rewritten.
    f.addText('E', 9, "1", "6690000", "REDONDEO");
    poster.UNAEMITIDA();
    for (const test::JournalRow& r : f.readJournal()) {
        if (r.multi == "1") {
            EXPECT_EQ(r.asiento, 55);
        }
    }
    f.texts().SETORDER(1);
    // The key is the type, the number right-aligned in ten columns and the suffix: "E", then 9,
    // then "1".
    ASSERT_TRUE(f.texts().SEEK(runtime::Value(std::string("E         91"))));
    EXPECT_EQ(runtime::rtrim(f.texts().TEXTO()), "REDONDEO");
    EXPECT_EQ(runtime::rtrim(f.texts().CUENTA()), "6690000");
}

TEST_F(DocumentPostingTest, ABankMovementTakesItsBankAccount) {
    std::vector<std::string> accountsAsked;
    // Answers for movements whose bank gives no account of its own.
    postingServices().firstPaymentAccount = [](double, double) { return std::string("5720009"); };
    postingServices().paymentEntryLines = [&](double, double, const std::string& account) {
        accountsAsked.push_back(account);
        return std::vector<EntryLine>{{account, 50}, {"4300001", -50}};
    };
    data::FBANCOS& banks = *f.registry.N<data::FBANCOS>(data::kBancos);
    EXPECT_TRUE(banks.APPEND());
    banks.NUMERO(2);
    banks.CUENTA("5720002");
    data::FMOVBANCOS& movements = *f.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    // Bank 2 has a row in the banks table and its account 5720002 is used. No row exists for -3,
    // so that movement gets 5720009 from firstPaymentAccount. The movement numbers become 12 and
    // 7.
    for (double bank : {2.0, -3.0}) {
        EXPECT_TRUE(movements.APPEND());
        movements.BANCO(bank);
        movements.NUMERO(bank + 10);
        movements.FECHA(ymd(2024, 8, 1));
        movements.CLAVE("001");
        REGENERAASIENTOS poster;
        poster.UNMOVBANCO();
    }
    EXPECT_EQ(accountsAsked, (std::vector<std::string>{"5720002", "5720009"}));
    EXPECT_EQ(rowsOf("B", 12), (Rows{{"5720002", 50}, {"", 0}, {"4300001", -50}}));
    EXPECT_EQ(runtime::rtrim(f.journal().CLAVE_ORI()), "001");
}

TEST_F(DocumentPostingTest, KindsWithoutTheirSubsystemAreNotAvailable) {
    // No service is installed here. Each call then answers with one message naming the kind of
    // document, and no row is written.
    addIssued(1, 1, ymd(2024, 6, 1), 121);
    REGENERAASIENTOS poster;
    poster.UNAEMITIDA();
    poster.TODOSBANCOS();
    const std::vector<std::string> messages =
        f.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Facturas emitidas"), std::string::npos);
    EXPECT_NE(messages[1].find("Movimientos de bancos"), std::string::npos);
    EXPECT_TRUE(f.readJournal().empty());
}

TEST_F(DocumentPostingTest, TheWholeRegenerationGivesEntriesBackTheirNumbersDayKeysAndMarks) {
    addExtra(1, ymd(2024, 1, 5), "M", "001", {{"6000000", "D", 10}, {"5720000", "H", 10}});
    addExtra(2, ymd(2024, 1, 3), "M", "001", {{"6000000", "D", 20}, {"5720000", "H", 20}});
    addExtra(3, ymd(2024, 1, 4), "M", "001", {{"6000000", "D", 30}, {"5720000", "H", 30}});
    {
        REGENERAASIENTOS poster;
        poster.TODOSEXTRAS();
    }
    // As a renumbering and the user left them: numbers by hand, a day
    // position, a mark on one line.
    data::FDIARIO& j = f.journal();
    // In record order, so changing ASIENTO and CLAVE can't disturb the walk.
    j.dbf::DBSERVER::SETORDER(0);
    for (j.GOTOP(); !j.EOF_(); j.SKIP(1)) {
        j.ASIENTO(100 + j.NUMERO());
        j.CLAVE("00" + std::to_string(static_cast<int>(j.NUMERO())));
        // Just the debit row of extra 2 is marked, which later shows that marks return to their
        // own row and not to the whole entry.
        if (j.NUMERO() == 2 && j.IMPORTE() > 0) j.MARCA("R");
    }
    // An invoice entry whose posting this build cannot redo.
    f.addRow('E', 7, "4300001", 121, ymd(2024, 1, 9), 77);
    f.addRow('E', 7, "", 0, ymd(2024, 1, 9), 77);
    f.addRow('E', 7, "7000000", -121, ymd(2024, 1, 9), 77);
    // Extra 3 moves to another day; a new extra 4 appears; extra 1 changes lines.
    extras().SETORDER(1);
    extras().SEEK(runtime::Value(3.0));
    extras().FECHA(ymd(2024, 1, 20));
    addExtra(4, ymd(2024, 1, 21), "M", "001", {{"6000000", "D", 40}, {"5720000", "H", 40}});
    // Order 2 is keyed by the movement's number. The seek lands on the first line of extra 1 and
    // the skip on its second; both get 11, so the entry still balances.
    extraLines().SETORDER(2);
    extraLines().SEEK(runtime::Value(1.0));
    extraLines().IMPORTE(11);
    extraLines().SKIP(1);
    extraLines().IMPORTE(11);

    // Taken before the run, because the rebuilt journal must end up under the same path.
    const std::filesystem::path journalFile = j.FILESPEC();
    REGENERAASIENTOS poster;
    ASSERT_TRUE(poster.TODOSSC());

    std::map<std::pair<std::string, double>, std::vector<test::JournalRow>> entries;
    for (const test::JournalRow& r : f.readJournal()) {
        EXPECT_FALSE(r.deleted);
        entries[{r.tipo, r.numero}].push_back(r);
    }
    // Extras 1 to 4 and invoice 7. The size is checked before the lookups below, since operator[]
    // would add an empty entry for a missing document.
    ASSERT_EQ(entries.size(), 5u);
    auto entry = [&](const char* tipo, double numero) -> std::vector<test::JournalRow>& {
        return entries[{tipo, numero}];
    };
    // Nothing changed in extra 2, so number, day key and mark all come back.
    for (const test::JournalRow& r : entry("X", 2)) {
        EXPECT_EQ(r.asiento, 102);
        EXPECT_EQ(r.clave, "002");
        EXPECT_EQ(r.marca, r.importe > 0 ? "R" : "");
    }
    // New amounts on the same day don't cost an entry its number: 101 stays while the rows carry
    // 11. The row without an account keeps 0.
    for (const test::JournalRow& r : entry("X", 1)) {
        EXPECT_EQ(r.asiento, 101);
        EXPECT_EQ(std::abs(r.importe), r.cuenta.empty() ? 0 : 11);
    }
    // The moved and the new entry keep what the writer gave them.
    EXPECT_NE(entry("X", 3)[0].asiento, 103);
    // A change of date breaks the link with the old entry: extra 3 gets neither its number 103 nor
    // its day key "003" back.
    EXPECT_EQ(entry("X", 3)[0].clave, "");
    EXPECT_EQ(entry("X", 4).size(), 3u);
    // The invoice entry is carried over as it stood, and the user is told.
    ASSERT_EQ(entry("E", 7).size(), 3u);
    EXPECT_EQ(entry("E", 7)[0].asiento, 77);
    const std::vector<std::string> messages =
        f.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Facturas emitidas"), std::string::npos);
    // The journal stands in its place with its index; nothing is left beside.
    EXPECT_EQ(f.journal().FILESPEC(), journalFile);
    // The key is laid out as for the texts: type, number in ten columns, then a blank suffix.
    f.journal().SETORDER(2);
    EXPECT_TRUE(f.journal().SEEK(runtime::Value(std::string("X         4 "))));
    for (const auto& entry : std::filesystem::directory_iterator(f.folder())) {
        EXPECT_EQ(entry.path().string().find(".regenera"), std::string::npos) << entry.path();
    }
    // The swapped-in index, read by an independent reader, holds the new
    // table's rows: one key per row in the document order.
    f.commitAll();
    // The index is read from disk by another program, so the pending writes had to be committed
    // first.
    std::filesystem::path index = journalFile;
    index.replace_extension(".cdx");
    const std::vector<std::string> keys = test::perlXBaseIndex(dbf::findNoCase(index), "NUMERO");
    std::size_t rows = 0;
    for (const auto& [key, entryRows] : entries) rows += entryRows.size();
    EXPECT_EQ(keys.size(), rows);
    ASSERT_FALSE(keys.empty());
    // "E" sorts before "X", so the invoice's rows lead the document order.
    EXPECT_EQ(keys.front().substr(0, 1), "E");
}

// A company whose settings mark it read-only.
// A company of several users opens its tables shared: the whole regeneration
// writes the journal texts in a batch, ended when the run is over.
TEST_F(DocumentPostingTest, TheWholeRegenerationWritesTheSharedTextsInABatch) {
    addExtra(1, ymd(2024, 1, 5), "M", "001", {{"6000000", "D", 10}, {"5720000", "H", 10}});
    addExtra(2, ymd(2024, 1, 6), "M", "002", {{"6000000", "D", 20}, {"5720000", "H", 20}});
    int batched = 0;
    // Counts in batched the steps seen while the texts table is in a batch. It must be set up
    // before the run, which is the only time a batch is expected.
    test::countBatchedSteps(f.ui, {&f.texts()}, batched);
    REGENERAASIENTOS poster;
    ASSERT_TRUE(poster.TODOSSC());
    EXPECT_GT(batched, 0);
    // A batch still open here would mean the run ended without closing it.
    EXPECT_FALSE(f.texts().inBatch());
    EXPECT_EQ(rowsOf("X", 1), (Rows{{"6000000", 10}, {"", 0}, {"5720000", -10}}));
    EXPECT_EQ(rowsOf("X", 2), (Rows{{"6000000", 20}, {"", 0}, {"5720000", -20}}));
}

TEST_F(DocumentPostingTest, TheWholeRegenerationLeavesTheJournalWholeWhenItCannotFinish) {
    addExtra(1, ymd(2024, 1, 5), "M", "001", {{"6000000", "D", 10}, {"5720000", "H", 10}});
    // The invoice is added but not posted, so the journal starts with the extra's rows alone. It
    // is there for the whole run to reach and fail on.
    addIssued(1, 1, ymd(2024, 1, 6), 121);
    {
        REGENERAASIENTOS poster;
        poster.TODOSEXTRAS();
    }
    f.journal().dbf::DBSERVER::SETORDER(0);
    f.journal().GOTOP();
    // A number set by hand makes the first row recognisable: a journal swapped or renumbered by a
    // run that failed would show it.
    f.journal().ASIENTO(31);
    const std::vector<test::JournalRow> before = f.readJournal();
    auto same = [&] {
        const std::vector<test::JournalRow> after = f.readJournal();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].asiento, before[i].asiento);
            EXPECT_EQ(after[i].cuenta, before[i].cuenta);
        }
    };

    // Refused: the company is read-only.
    {
        test::ReadOnlyCompany readOnly;
        // The settings are installed by pointer, so the previous ones go back before readOnly
        // leaves its scope.
        const common::CompanySettings* previous = common::installCompanySettings(&readOnly);
        REGENERAASIENTOS poster;
        EXPECT_FALSE(poster.TODOSSC());
        common::installCompanySettings(previous);
        EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    }
    same();

    // Stopped half-way: reading an invoice's VAT lines fails.
    installInvoices({});
    postingServices().LEEIVAFACTURA = [](char, double, bool) -> std::vector<VatLine> {
        throw std::runtime_error("VAT lines unreadable");
    };
    {
        REGENERAASIENTOS poster;
        // The exception reaches the caller, and the poster is gone at the end of this scope. The
        // checks after it see what is left: no wait window, the old journal and no working files.
        EXPECT_THROW(poster.TODOSSC(), std::runtime_error);
    }
    EXPECT_FALSE(f.ui.waitIsOpen());
    same();
    for (const auto& entry : std::filesystem::directory_iterator(f.folder())) {
        EXPECT_EQ(entry.path().string().find(".regenera"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace vyr::accounting
