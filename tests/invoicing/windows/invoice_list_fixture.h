/*
 * Supplies what the tests of both invoice lists share: a company with four invoices in one book,
 * and list classes whose dialogs are answered from variables. A Book describes what differs
 * between issued and received invoices, partly by pointers to settings members, so
 * InvoiceListFixture can fill either without a branch for most fields. A test builds the fixture
 * from a book, gets a list from list(), sets the answers through script() and then reads what was
 * caught there or the rows from shown(). The fixture changes global settings and resets them when
 * destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/related_entity_services.h"
#include "core/clred.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "invoicing/received_invoice_entry.h"
#include "invoicing/windows/invoice_list.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/issued_invoice_list.h"
#include "invoicing/windows/received_invoice_list.h"
#include "journal_fixture.h"
#include "parties/windows/party_window_services.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/qt_application.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"

namespace vyr::invoicing::lists {

using vyr::test::ymd;

// The answers a scripted list gives and the outputs it caught.
struct ListScript {
    virtual ~ListScript() = default;
    // An optional left empty reaches the list as no answer.
    std::optional<double> party;
    std::optional<runtime::DateRange> range;
    // Lets a test tell whether the list asked for a range at all, and how often.
    int rangesAsked = 0;
    std::optional<std::pair<std::string, double>> condition;
    std::vector<double> accumulatedShown;
    int shownOrder = 0;
    std::vector<std::string> dateFields;
    std::vector<printing::FormLine> printed;
    std::string printedTitle;
    int printedJob = 0;
};

// The list with its dialogs answered by the test and its outputs caught.
template <class List>
class ScriptedList : public List, public ListScript {
public:
    using List::List;

protected:
    // Counts the request even when there is no range to give.
    std::optional<runtime::DateRange> askRange() override {
        ++rangesAsked;
        return range;
    }
    std::optional<double> askParty() override { return party; }
    std::optional<std::pair<std::string, double>> askAmountCondition() override {
        return condition;
    }
    // In place of a window, walks the party table as the list left it and notes the order and the
    // numbers in it. The numbers are added to those of earlier calls, and the table ends up past
    // its last record.
    void showAccumulated() override {
        auto& parties = *data::OSERVIDORES()->N<data::JSERVER>(partyTable());
        shownOrder = parties.INDEXORD();
        for (parties.GOTOP(); !parties.EOF_(); parties.SKIP(1))
            accumulatedShown.push_back(parties.FIELDGET("NUMERO").asNumber());
    }
    std::vector<std::string> askDateFields() override { return dateFields; }
    // Keeps the lines, the title and the job; the vector of values has no name because it is
    // ignored.
    void printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                    std::vector<runtime::Value>, int job) override {
        printed = lines;
        printedTitle = title;
        printedJob = job;
    }

private:
    // The base class depends on the template parameter, so side() is found only through this->.
    int partyTable() const { return this->side().partyTable; }
};

using ScriptedIssuedList = ScriptedList<VEMITIDAS>;
using ScriptedReceivedList = ScriptedList<VRECIBIDAS>;

// One party record the fixture writes: its table, number, name and account.
struct PartyRecord {
    int table;
    double number;
    const char* name;
    // An empty string leaves the record's account field unwritten.
    const char* account;
};

// One invoice the fixture writes: the party (0 none) and its account.
struct InvoiceParty {
    // A negative number refers to a party of the other table: -7 on an issued invoice is supplier
    // 7.
    double party;
    const char* account;
};

// One book as its list's tests see it.
struct Book {
    const char* name;
    int table;
    const char* kind;
    const char* partyField;
    const char* accountField;
    // The accounts the fixture opens ({code, title}) and the parties it writes.
    std::vector<std::pair<const char*, const char*>> accounts;
    std::vector<PartyRecord> parties;
    // The parties of invoices 1 to 4 (dated 10 January, 10 February, 5
    // January and 1 March 2025; the second ticked with 50.00 pending).
    std::vector<InvoiceParty> invoices;
    // The list's global preset party, which the fixture sets to 0 when it ends.
    double* preset;
    // Pointers to members name a setting without an object; they are applied to the program or
    // company settings with .* below.
    std::uint32_t settings::RPARGEN::*pendingColour;
    int settings::RPARAMETROS::*listOrder;
    settings::NumberingSeriesList settings::RPARAMETROS::*numbering;
};

inline const Book& issuedBook() {
    // A static local lasts to the end of the program, which matters because the fixture keeps a
    // reference to the book and not a copy.
    static const Book book{"Issued",
                           data::kEmitidas,
                           "E",
                           "CLIENTE",
                           "CLCUENTA",
                           {{"4300001", "CLIENTE UNO"}, {"4300009", "CLIENTES CONTADO   "}},
                           {{data::kClientes, 1, "CLIENTE UNO", "4300001"},
                            {data::kProveedores, 7, "PROVEEDOR SIETE", ""}},
                           // The third a self-invoice of supplier 7.
                           {{1, "4300001"}, {0, "4300009"}, {-7, "4000007"}, {1, "4300001"}},
                           &NCLIENTEEMITIDAS,
                           &settings::RPARGEN::FONDOPTECOBRAR,
                           &settings::RPARAMETROS::NORDENEMITIDAS,
                           &settings::RPARAMETROS::PLNUMEMI};
    return book;
}

inline const Book& receivedBook() {
    // The suppliers have no account of their own here; the accounts stand on the invoices.
    // 4000008, on the fourth, is not among the accounts opened, and the second has an account but
    // no party.
    static const Book book{"Received",
                           data::kRecibidas,
                           "R",
                           "PROVEEDOR",
                           "PRCUENTA",
                           {{"4000007", "PROVEEDOR SIETE"}, {"4100009", "ACREEDORES VARIOS   "}},
                           {{data::kProveedores, 7, "PROVEEDOR SIETE", ""},
                            {data::kProveedores, 8, "PROVEEDOR OCHO", ""}},
                           {{7, "4000007"}, {0, "4100009"}, {7, "4000007"}, {8, "4000008"}},
                           &NPROVEEDORRECIBIDAS,
                           &settings::RPARGEN::FONDOPTEPAGAR,
                           &settings::RPARAMETROS::NORDENRECIBIDAS,
                           &settings::RPARAMETROS::PLNUMREC};
    return book;
}

// The four invoices of `book`, its parties and the pending due date of the
// second invoice (what is still owed kept negative on a received one), in
// a journal company; the list's colours, order and preset are put back
// afterwards. A received invoice 1 carries the supplier's number
// "F-2025/118" dated 8 January.
class InvoiceListFixture {
public:
    // Fills the tables in the order accounts, parties, invoices, due date. The book is held by
    // reference and must outlive the fixture.
    explicit InvoiceListFixture(const Book& book) : book_(book) {
        vyr::test::ensureQtApplication();
        settings::companySettings().DECIMALES = 2;
        // Chooses the book's own list of series and gives it one series, "0", the one the invoices
        // carry in TIPONUM. The escapes in the texts are Windows-1252 bytes.
        settings::companySettings().*
            book.numbering = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}};
        for (const auto& [code, title] : book.accounts) f.addAccount(code, title);
        for (const PartyRecord& party : book.parties) {
            // The table differs from party to party, so it is reached through the common base type
            // and its fields by name.
            auto& table = *f.registry.N<data::JSERVER>(party.table);
            EXPECT_TRUE(table.APPEND());
            table.FIELDPUT("NUMERO", runtime::Value(party.number));
            table.FIELDPUT("NOMBRE", runtime::Value(std::string(party.name)));
            if (*party.account)
                table.FIELDPUT("CUENTA", runtime::Value(std::string(party.account)));
        }
        // Taken by the invoice's position, so a book may have at most four invoices. Date order
        // differs from number order: by date they run 3, 1, 2, 4.
        const runtime::Date dates[] = {ymd(2025, 1, 10), ymd(2025, 2, 10), ymd(2025, 1, 5),
                                       ymd(2025, 3, 1)};
        for (std::size_t n = 0; n < book.invoices.size(); ++n) {
            data::JSERVER& t = invoices();
            EXPECT_TRUE(t.APPEND());
            // Both numbers count from 1, so the invoice at position 0 is number 1.
            t.FIELDPUT("NUMERO", runtime::Value(double(n + 1)));
            t.FIELDPUT("CNUMERO", runtime::Value(double(n + 1)));
            t.FIELDPUT("TIPONUM", runtime::Value(std::string("0")));
            t.FIELDPUT("FECHA", runtime::Value(dates[n]));
            t.FIELDPUT(book.partyField, runtime::Value(book.invoices[n].party));
            t.FIELDPUT(book.accountField, runtime::Value(std::string(book.invoices[n].account)));
            t.FIELDPUT("TOTAL", runtime::Value(121.0));
            if (n == 1) t.FIELDPUT("ESTADO", runtime::Value(std::string("P")));
            if (n == 0 && received()) {
                t.FIELDPUT("PRFACTURA", runtime::Value(std::string("F-2025/118")));
                t.FIELDPUT("PRFECHA", runtime::Value(ymd(2025, 1, 8)));
            }
        }
        auto& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
        EXPECT_TRUE(dueDates.APPEND());
        dueDates.NUMERO(1);
        dueDates.TIPO(book.kind);
        // Kind and number together tie the due date to the second invoice, the one given state "P"
        // above.
        dueDates.TPNUMERO(2);
        dueDates.FECHA(ymd(2025, 3, 10));
        dueDates.PENDIENTE(received() ? -50 : 50);
        // Both colours are saved before being overwritten. The ticked one becomes a green that a
        // test can recognise and the pending one 0.
        savedTicked_ = general.FONDOPUNTEADOS;
        savedPending_ = general.*book.pendingColour;
        general.FONDOPUNTEADOS = ui::gridRgb(0, 200, 0);
        general.*book.pendingColour = 0;
    }
    // The colours return to their saved values, while the list order is set to 2 and the preset to
    // 0, whatever they were before. The two service hooks are emptied, so that nothing a test
    // installed there reaches the next one.
    ~InvoiceListFixture() {
        general.FONDOPUNTEADOS = savedTicked_;
        general.*book_.pendingColour = savedPending_;
        settings::companySettings().*book_.listOrder = 2;
        core::endNetwork();
        parties::partyWindowServices().openInvoices = nullptr;
        accounting::relatedEntityColumnsMaker() = nullptr;
        *book_.preset = 0;
    }
    // A copy would restore the global settings a second time.
    InvoiceListFixture(const InvoiceListFixture&) = delete;
    InvoiceListFixture& operator=(const InvoiceListFixture&) = delete;

    bool received() const { return std::string(book_.kind) == "R"; }
    data::JSERVER& invoices() { return *f.registry.N<data::JSERVER>(book_.table); }
    // The book's list over its invoices, scripted.
    std::unique_ptr<InvoiceList> list(ui::ListSource& source) {
        // The scripted class is chosen here and returned as an InvoiceList, which the caller owns.
        if (received())
            return std::make_unique<ScriptedReceivedList>(
                source, *f.registry.N<data::FRECIBIDAS>(data::kRecibidas));
        return std::make_unique<ScriptedIssuedList>(
            source, *f.registry.N<data::FEMITIDAS>(data::kEmitidas));
    }
    // InvoiceList and ListScript are separate bases of the scripted class, so this casts across
    // from one to the other. It throws std::bad_cast for a list that is not scripted.
    static ListScript& script(InvoiceList& list) { return dynamic_cast<ListScript&>(list); }
    const Book& book() const { return book_; }
    // The internal numbers of the invoices the list shows, in its order.
    std::vector<double> shown() {
        std::vector<double> numbers;
        data::JSERVER& t = invoices();
        // The list works on this same table, so the walk puts the record back where it was. It
        // follows the order and filter in force, which is how a test sees the list's selection.
        const std::uint32_t record = t.RECNO();
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) numbers.push_back(t.FIELDGET("NUMERO").asNumber());
        t.GOTO(record);
        return numbers;
    }

    vyr::test::JournalFixture f;
    settings::RPARGEN& general = settings::programSettings();

private:
    const Book& book_;
    ui::GridColour savedTicked_ = 0, savedPending_ = 0;
};

}  // namespace vyr::invoicing::lists
