/*
 * Drives the three pages of an account enquiry over one sums table and one journal table that the
 * pages share. Changing page reorders and rescopes the journal, so the row or account to carry
 * over is read first and the page being left decides where it comes from. Cells, searches and
 * printed lists then read whatever row the tables stand on, and the balance figures also need the
 * sums table on the account shown. The report classes are thin adapters that walk the same tables
 * and answer calculated columns by name.
 */
#include "ledger/enquiry_pages.h"

#include <algorithm>

#include "accounting/journal_row.h"
#include "accounting/journal_texts.h"
#include "accounting/running_balance.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/number_format.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_orders.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::ledger {

namespace {

using runtime::Date;
using runtime::Symbol;
using runtime::Value;

// Width of the account part in the journal's account order key. The date follows it directly, so
// shorter accounts have to be filled up to this width before a date is appended.
constexpr int kAccountKeyWidth = 12;

std::string trimmedRight(std::string_view text) { return std::string(runtime::rtrim(text)); }

// A row without an account is the head of an entry: the journal page takes the entry's number and
// date from it, while rows with an account are its lines.
bool isHeadRow(data::FDIARIO& journal) { return runtime::alltrim(journal.CUENTA()).empty(); }

// The xBase comparison without exactness: `left` begins with `right`.
bool beginsWith(const std::string& left, const std::string& right) {
    return left.compare(0, right.size(), right) == 0;
}

// Cuts or fills with blanks to exactly 12 characters: "4300001" gets five blanks after it.
std::string padded(const std::string& account) {
    std::string key = account.substr(0, kAccountKeyWidth);
    key.resize(kAccountKeyWidth, ' ');
    return key;
}

// Leaves the table at end of file, which the rest of this code reads as "no row". In an empty
// table GOBOTTOM is already there, hence the test before the skip.
void goPastEnd(dbf::DBSERVER& table) {
    table.GOBOTTOM();
    if (!table.EOF_()) table.SKIP(1);
}

bool onRecord(dbf::DBSERVER& table) { return !table.EOF_() && !table.BOF(); }

// A date search text: exactly two "/" and a day it names.
Date searchDate(const std::string& text) {
    // Anything without exactly two slashes gives an empty date, which tells the caller to search
    // by text: "1/2" is looked for as written, not as a day.
    if (std::count(text.begin(), text.end(), '/') != 2) return {};
    return ui::textDate(text);
}

// Column kinds of the enquiry's lists: a text, an entry number (never
// totalled), a date, and amounts with the company's decimals, totalled or
// not.
enum class Printed { Text, Entry, Date, Total, Amount };

// Builds one report column from its kind. With `fromField` true, `key` is a field of the table;
// with false it is a name the page's IMPFUNCION must answer, so the two have to be changed
// together.
printing::CLCOLREPORT column(Printed kind, const char* name, const char* heading, const char* key,
                             bool fromField, double printedWidth, int exportWidth, int alignment,
                             bool byDefault = true) {
    const char* type = kind == Printed::Text ? "C" : kind == Printed::Date ? "F" : "N";
    // The one-letter heading "T" is passed through as it is; the others are translated.
    const std::string shownHeading = std::string(heading) == "T" ? "T" : core::TRADUCE_(heading);
    // Mind the order of the widths: reportColumn takes the export width before the printed one,
    // the reverse of this function's own parameters.
    printing::CLCOLREPORT c =
        printing::reportColumn(key, core::TRADUCE_(name), shownHeading, type, fromField,
                               exportWidth, printedWidth, alignment);
    c.SIPORDEFECTO = byDefault;
    if (kind == Printed::Entry) {
        c.SIPUNTOS = true;
        c.SISUMABLE = 2;
    } else if (kind == Printed::Total || kind == Printed::Amount) {
        c.NDECIMALES = -1;
        c.SIPUNTOS = true;
        c.SISUMAR = kind == Printed::Total;
    }
    return c;
}

// At least 7 characters: accounts of 5 digits export in 7, accounts of 9 digits in 9.
int accountExportWidth() { return std::max(7, static_cast<int>(core::NDIGITOSCUENTA)); }

const std::string& companyName() { return settings::companySettings().IDNOMBRE; }

}  // namespace

// `matches` and `cancelled` must leave `table` on the row they were called for, since the walk
// steps on from wherever it stands and compares record numbers to know when to stop.
bool searchForward(dbf::DBSERVER& table, const std::function<bool()>& matches,
                   const std::function<bool()>& cancelled) {
    const bool wasOnRecord = onRecord(table);
    const std::uint32_t remembered = wasOnRecord ? table.RECNO() : 0;
    // One step of a circular walk: after the last row comes the first. If it is still at end of
    // file after GOTOP, no row is visible.
    const auto step = [&table] {
        table.SKIP(1);
        if (table.EOF_()) table.GOTOP();
    };
    // Puts the table back as it was found, on its record or past the end; a failed and a cancelled
    // search both go through here.
    const auto restore = [&] {
        if (wasOnRecord)
            table.GOTO(remembered);
        else
            goPastEnd(table);
    };
    step();
    if (table.EOF_()) {
        restore();
        return false;
    }
    // Away from any row, the walk ends when it comes round to its first row.
    const std::uint32_t stop = wasOnRecord ? remembered : table.RECNO();
    // `started` lets the first row be tested when the walk began off any row, where `stop` is that
    // same row. Beginning on record 5 of rows 4, 5, 6, it tests 6 and 4 and stops at 5; beginning
    // past the end, it tests 4, 5, 6 and stops on coming back to 4.
    for (bool started = wasOnRecord;; started = true) {
        if (started && table.RECNO() == stop) break;
        if (matches()) return true;
        if (cancelled && cancelled()) break;
        step();
    }
    restore();
    return false;
}

// Needs the table in account order, so that accounts sharing a prefix are adjacent. With level 3,
// accounts 4300001, 4300002 and 4770000 give 4, then 430 with its two accounts, then 477 with its
// one.
std::vector<AccountTreeItem> accountTree(SumsTable& sums, int treeLevel) {
    std::vector<AccountTreeItem> items;
    sums.GOTOP();
    while (!sums.EOF_()) {
        const std::string group = trimmedRight(sums.CUENTA()).substr(0, 1);
        items.push_back({1, group, {}});
        while (!sums.EOF_() && beginsWith(sums.CUENTA(), group)) {
            const std::string prefix =
                trimmedRight(sums.CUENTA()).substr(0, static_cast<std::size_t>(treeLevel));
            items.push_back({2, prefix, "I" + group});
            while (!sums.EOF_() && beginsWith(sums.CUENTA(), prefix)) {
                items.push_back({3, trimmedRight(sums.CUENTA()), "I" + prefix});
                // The only step forward in the three nested loops. The outer ones just test the
                // row reached here, so each account is listed once and a change of prefix or group
                // closes its level.
                sums.SKIP(1);
            }
        }
    }
    sums.GOTOP();
    return items;
}

// Feeds the printed list of accounts. The first call goes to the top and later ones advance; a
// false answer ends the list. SALDO is the one column of that list not read from a field.
class EnquiryBrowser::SumsReport : public printing::ReportProvider {
public:
    explicit SumsReport(EnquiryBrowser& browser) : b_(browser) {}
    Value IMPNUEVOREGISTRO(bool first) override {
        SumsTable& sums = b_.sums();
        if (first)
            sums.GOTOP();
        else
            sums.SKIP(1);
        return Value(!sums.EOF_());
    }
    Value IMPFUNCION(Symbol key) override {
        if (key.name() == "SALDO") return Value(b_.sums().realBalance());
        return {};
    }

private:
    EnquiryBrowser& b_;
};

// Feeds the printed movements of one account, inside the scope and filter already set on the
// journal. It is also the base for the journal list, which shares the row walk and the amount
// columns.
class EnquiryBrowser::MovementsReport : public printing::ReportProvider {
public:
    explicit MovementsReport(EnquiryBrowser& browser) : b_(browser) {}
    Value IMPNUEVOREGISTRO(bool first) override {
        data::FDIARIO& j = b_.journal();
        if (first)
            j.GOTOP();
        else
            j.SKIP(1);
        return Value(!j.EOF_());
    }
    Value IMPFUNCION(Symbol key) override {
        data::FDIARIO& j = b_.journal();
        const std::string& name = key.name();
        const double amount = j.IMPORTE();
        // The sign chooses the column: an amount of -30 gives DEBE 0 and HABER 30.
        if (name == "DEBE") return Value(amount > 0 ? amount : 0.0);
        if (name == "HABER") return Value(amount < 0 ? -amount : 0.0);
        if (name == "TEXTO") return Value(accounting::TEXTOMAYOR(j, b_.texts_));
        if (name == "DOCU") return Value(accounting::DOCUMAYOR(j, b_.texts_));
        // The kept balance starts from zero at the beginning of the period, so the opening balance
        // is added here. That is right only while the sums table stands on the account being
        // listed.
        if (name == "SALDO") return Value(b_.runningBalance() + b_.sums().SALDOINI());
        if (name == "TIPO") return Value(accounting::BTIPO(j));
        return {};
    }

protected:
    EnquiryBrowser& b_;
};

// Replaces the values that differ between a head row and a line, and leaves DEBE, HABER and TIPO
// to the base class.
class EnquiryBrowser::JournalReport : public MovementsReport {
public:
    using MovementsReport::MovementsReport;
    Value IMPFUNCION(Symbol key) override {
        data::FDIARIO& j = b_.journal();
        const std::string& name = key.name();
        const bool head = isHeadRow(j);
        // Number and date appear on the head row only; the lines below it get 0 and an empty date,
        // so that an entry shows them once.
        if (name == "ASIENTO") return Value(head ? j.ASIENTO() : 0.0);
        if (name == "FECHA") return Value(head ? j.FECHA() : Date());
        if (name == "TEXTO") return Value(b_.journalText());
        if (name == "DOCU") return Value(b_.journalDocument());
        if (name == "CUENTA") return Value(j.CUENTA());
        if (name == "DCON") return Value(head ? "LE000" : "");
        // Answered empty here so that it doesn't reach the base class, whose running balance has a
        // meaning only within a single account.
        if (name == "SALDO") return {};
        return MovementsReport::IMPFUNCION(key);
    }
};

// The report objects only store a reference to this browser, so they can be built before the
// constructor's body runs; that reference is also why a browser must not be copied or moved.
EnquiryBrowser::EnquiryBrowser(AccountEnquiry& enquiry, data::FDIARIO& journal,
                               data::FDIARIOTXT& texts)
    : enquiry_(enquiry),
      journal_(journal),
      texts_(texts),
      sumsReport_(std::make_unique<SumsReport>(*this)),
      movementsReport_(std::make_unique<MovementsReport>(*this)),
      journalReport_(std::make_unique<JournalReport>(*this)) {
    if (!sums().EOF_()) activeAccount_ = sums().CUENTA();
}

// Defined here because the unique_ptr members need the complete report classes to delete them, and
// those are complete only in this file.
EnquiryBrowser::~EnquiryBrowser() = default;

void EnquiryBrowser::selectPage(EnquiryPage page) {
    switch (page) {
        case EnquiryPage::Subcuentas:
            // The movements heading can leave the sums table past its end when there is no account
            // to show; this brings the list back to the last account taken from it.
            if (sums().EOF_()) sums().seekAccount(activeAccount_);
            break;
        case EnquiryPage::Movimientos:
            showMovements();
            break;
        case EnquiryPage::Diario:
            showJournal();
            break;
    }
    // Set last on purpose: showMovements and showJournal read it as the page being left, to decide
    // which account and row to carry over.
    lastPage_ = page;
}

void EnquiryBrowser::showMovements() {
    std::string account;
    std::uint32_t row = 0;
    if (lastPage_ == EnquiryPage::Diario) {
        // Coming from the journal page, the line under the cursor decides the account, and its
        // record is kept so the same line stays selected. A head row has no account, so the last
        // one taken from the sums table is used.
        if (onRecord(journal_) && !isHeadRow(journal_)) {
            account = journal_.CUENTA();
            row = journal_.RECNO();
        } else {
            account = activeAccount_;
        }
    } else {
        account = sums().EOF_() ? std::string() : sums().CUENTA();
        activeAccount_ = account;
    }
    // Without an account (an empty enquiry) the blank key would scope the
    // head rows of every entry: a key no row has shows nothing instead.
    const std::string key =
        runtime::alltrim(account).empty() ? std::string(kAccountKeyWidth, '\xFF') : padded(account);
    // The account and record have been read by now, because changing order and scope can move the
    // journal. Both bounds carry the same account key followed by a date, which leaves that
    // account's rows from the first to the last day chosen.
    journal_.SETORDER(data::orders::diario::kCuenta);
    journal_.ORDERSCOPE(0, Value(key + enquiry_.choices().from.dtos()));
    journal_.ORDERSCOPE(1, Value(key + enquiry_.choices().to.dtos()));
    enquiry_.setKindFilter(journal_);
    // The seek matters beyond the test: it puts the sums table on the account whose opening
    // balance the cells add. It comes after the filter so that the balances cover just the rows
    // shown, and before the final positioning because the calculation leaves the journal at its
    // end.
    if (sums().seekAccount(account) && sums().REHACER()) computeRunningBalances();
    if (row)
        journal_.GOTO(row);
    else
        journal_.GOTOP();
}

// Walks the rows of the current scope and adds up their amounts: 100 and then -30 keep 100 and 70.
// The opening balance is not included; readers add it.
void EnquiryBrowser::computeRunningBalances() {
    // SALDO is a scratch field of the shared journal, written under the
    // company write lock; a journal that cannot be written (a read-only
    // company, a lock refused) keeps the balances here, and the account is
    // tried again the next time it is shown.
    common::CompanyWriteLock lock;
    const bool writable = lock.held() && !journal_.SOLOLECTURA();
    accounting::RunningBalance balance;
    for (journal_.GOTOP(); !journal_.EOF_(); journal_.SKIP(1)) {
        const double total = balance.add(journal_.IMPORTE());
        balances_[journal_.RECNO()] = total;
        if (writable) journal_.SALDO(total);
    }
    // The mark is cleared only when the totals reached the journal, so an account that could not
    // be written is calculated again on its next showing.
    if (writable) sums().REHACER(false);
}

double EnquiryBrowser::runningBalance() {
    // Looked up with find, since indexing the map would insert a 0 for an unknown record and hide
    // the balance stored in the row.
    const auto kept = balances_.find(journal_.RECNO());
    return kept != balances_.end() ? kept->second : journal_.SALDO();
}

void EnquiryBrowser::showJournal() {
    std::uint32_t remembered = 0;
    // Read before the order changes, so that the movement selected on the other page stays
    // selected among its entry's rows.
    if (lastPage_ == EnquiryPage::Movimientos && onRecord(journal_)) remembered = journal_.RECNO();
    journal_.SETORDER(data::orders::diario::kFecha);
    journal_.ORDERSCOPE(0, Value(enquiry_.choices().from.dtos()));
    journal_.ORDERSCOPE(1, Value(enquiry_.choices().to.dtos()));
    enquiry_.setKindFilter(journal_);
    if (remembered) journal_.GOTO(remembered);
    // Falls back to the first row of the period when the journal ended up off either end, for
    // instance with nothing to carry over.
    if (journal_.EOF_() || journal_.BOF()) journal_.GOTOP();
}

// Both journal pages share this branch: the scope set by the page change already limits the top
// row to the page's own.
void EnquiryBrowser::first() {
    if (lastPage_ == EnquiryPage::Subcuentas)
        sums().GOTOP();
    else
        journal_.GOTOP();
}

void EnquiryBrowser::last() {
    if (lastPage_ == EnquiryPage::Subcuentas)
        sums().GOBOTTOM();
    else
        journal_.GOBOTTOM();
}

void EnquiryBrowser::selectTreeText(const std::string& text) {
    // The item's text read as a number: a group or prefix finds the first
    // account that begins with it.
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // Takes the item's text, not its name: "430" seeks 430, whereas "I430" doesn't start with a
    // digit and would read as 0.
    sums().SEEK(Value(std::to_string(number)));
}

bool EnquiryBrowser::search(const std::string& text) {
    switch (lastPage_) {
        case EnquiryPage::Subcuentas:
            return searchSums(text);
        case EnquiryPage::Movimientos:
            return searchJournal(text, false);
        case EnquiryPage::Diario:
            break;
    }
    return searchJournal(text, true);
}

bool EnquiryBrowser::searchSums(const std::string& text) {
    // The text goes in capitals and is looked for in the name as stored, so
    // a name kept in small letters is not found by its letters.
    const std::string wanted = runtime::upper(text);
    SumsTable& s = sums();
    // An account has to begin with the text, while a name may contain it anywhere.
    return searchForward(s, [&] {
        return beginsWith(s.CUENTA(), wanted) || s.TEXTO().find(wanted) != std::string::npos;
    });
}

bool EnquiryBrowser::searchJournal(const std::string& text, bool journalPage) {
    const Date date = searchDate(text);
    const std::string wanted = runtime::upper(text);
    core::MENSESPERA(core::TRADUCE_("Buscando..."), journalPage);
    const auto matches = [&] {
        // A text that reads as a date is compared with the row's date alone; description and
        // account are then not looked at.
        if (!date.empty()) return journal_.FECHA() == date;
        const std::string shown =
            journalPage ? journalText() : accounting::TEXTOMAYOR(journal_, texts_);
        // Capitalised text against the row's text as stored.
        if (shown.find(wanted) != std::string::npos) return true;
        // Accounts are tested on the journal page only. On the movements page every row belongs to
        // the same account, so typing its first digits would match each of them.
        return journalPage && !isHeadRow(journal_) && beginsWith(journal_.CUENTA(), wanted);
    };
    std::function<bool()> cancelled;
    // Only the journal page's search can be interrupted; on the movements page the empty function
    // makes searchForward run to its end.
    if (journalPage) cancelled = [] { return core::MENSESPERACANCELADO(); };
    const bool found = searchForward(journal_, matches, cancelled);
    core::FINMENSESPERA();
    return found;
}

// More than a caption: it moves the sums table onto the account of the journal's current row, and
// print relies on that for its title and opening balance.
std::string EnquiryBrowser::movementsHeading() {
    const std::string account = onRecord(journal_) ? journal_.CUENTA() : std::string();
    SumsTable& s = sums();
    if (s.EOF_() || s.CUENTA() != account) {
        if (runtime::alltrim(account).empty())
            goPastEnd(s);
        else
            s.seekAccount(account);
    }
    if (s.EOF_()) return core::TRADUCE_("Esta cuenta no tiene movimientos");
    return "[" + account + "] " + trimmedRight(s.TEXTO());
}

std::string EnquiryBrowser::balanceCaption() const {
    const EnquiryChoices& c = enquiry_.choices();
    // The word "real" is added only when the real balance was chosen and the enquiry doesn't list
    // everything.
    if (c.realBalance && !c.listAll) return core::TRADUCE_("Saldo") + " " + core::TRADUCE_("real");
    return core::TRADUCE_("Saldo");
}

std::string EnquiryBrowser::sumsCell(Symbol column) {
    const std::string& name = column.name();
    SumsTable& s = sums();
    if (name == "SUMADEBE") return common::PNUMERO(s.DEBE());
    if (name == "SUMAHABER") return common::PNUMERO(s.HABER());
    if (name == "SALDO") return common::PNUMERO(s.balance());
    if (name == "SALDOREAL") return common::PNUMERO(s.realBalance());
    return {};
}

// Treats any column other than DEBE as HABER, so callers must check the name first. A zero amount
// leaves both cells blank, unlike the printed lists, which receive 0.
std::string EnquiryBrowser::amountCell(Symbol column) {
    const double amount = journal_.IMPORTE();
    if (column.name() == "DEBE") return amount > 0 ? common::PNUMERO(amount) : std::string();
    return amount < 0 ? common::PNUMERO(-amount) : std::string();
}

std::string EnquiryBrowser::movementsCell(Symbol column) {
    const std::string& name = column.name();
    if (name == "CASIENTO") return common::CPNUMERO(Value(journal_.ASIENTO()), 0, 0);
    if (name == "FECHA") return ui::dateText(journal_.FECHA());
    if (name == "CBTIPO") return isHeadRow(journal_) ? std::string() : accounting::BTIPO(journal_);
    if (name == "DTEXTO") return accounting::TEXTOMAYOR(journal_, texts_);
    if (name == "DEBE" || name == "HABER") return amountCell(column);
    // Like the printed SALDO, this needs the sums table on the shown account: a running 70 over an
    // opening balance of 200 shows 270.
    if (name == "CSALDO") return common::PNUMERO(runningBalance() + sums().SALDOINI());
    if (name == "DDOCU") return accounting::DOCUMAYOR(journal_, texts_);
    return {};
}

std::string EnquiryBrowser::journalCell(Symbol column) {
    const std::string& name = column.name();
    const bool head = isHeadRow(journal_);
    if (name == "SIASIENTO")
        return head ? common::CPNUMERO(Value(journal_.ASIENTO()), 0, 0) : std::string();
    if (name == "FECHA") return head ? ui::dateText(journal_.FECHA()) : std::string();
    if (name == "DTEXTO") return journalText();
    if (name == "CBTIPO") return head ? std::string() : accounting::BTIPO(journal_);
    if (name == "CUENTA") return trimmedRight(journal_.CUENTA());
    if (name == "DEBE" || name == "HABER") return amountCell(column);
    if (name == "DDOCU") return journalDocument();
    return {};
}

// The row's own text comes first. When it is missing or blank, a head row falls back to the ledger
// text but a line stays empty.
std::string EnquiryBrowser::journalText() {
    if (accounting::seekTextRow(texts_, accounting::lineTextKey(journal_))) {
        std::string text = trimmedRight(texts_.TEXTO());
        if (!text.empty()) return text;
    }
    return isHeadRow(journal_) ? accounting::TEXTOMAYOR(journal_, texts_) : std::string();
}

// Has no fallback, even for a head row: without a text row of its own the document is blank.
std::string EnquiryBrowser::journalDocument() {
    if (accounting::seekTextRow(texts_, accounting::lineTextKey(journal_)))
        return trimmedRight(texts_.DOCU());
    return {};
}

std::vector<printing::CLCOLREPORT> EnquiryBrowser::FR_CCCUENTAS() {
    const double accountWidth = printing::digitColumnWidth(core::NDIGITOSCUENTA);
    return {
        column(Printed::Text, "CUENTA", "Cuenta", "CUENTA", true, accountWidth,
               accountExportWidth(), 1),
        column(Printed::Text, "DESCRIPCION", "Descripción", "TEXTO", true, 52.5, 64, 2),
        column(Printed::Total, "DEBE", "Debe", "DEBE", true, 24.5, 14, 1),
        column(Printed::Total, "HABER", "Haber", "HABER", true, 24.5, 14, 1),
        column(Printed::Total, "SALDO", "Saldo", "SALDO", false, 24.5, 14, 1),
    };
}

// SALDO is an amount without a total, because adding up running balances would give a meaningless
// figure. TIPO and DOCUMENTO start switched off.
std::vector<printing::CLCOLREPORT> EnquiryBrowser::FR_CCMOVIM() {
    return {
        column(Printed::Entry, "ASIENTO", "Asiento", "ASIENTO", true, 14, 8, 1),
        column(Printed::Date, "FECHA", "Fecha", "FECHA", true, 15.5, 10, 3),
        column(Printed::Text, "DESCRIPCION", "Descripción", "TEXTO", false, 52.5, 64, 2),
        column(Printed::Total, "DEBE", "Debe", "DEBE", false, 24.5, 14, 1),
        column(Printed::Total, "HABER", "Haber", "HABER", false, 24.5, 14, 1),
        column(Printed::Amount, "SALDO", "Saldo", "SALDO", false, 24.5, 14, 1),
        column(Printed::Text, "TIPO", "T", "TIPO", false, 7, 15, 3, false),
        column(Printed::Text, "DOCUMENTO", "Documento", "DOCU", false, 26.3, 15, 2, false),
    };
}

// No column is read straight from a field, number and date included, because JournalReport has to
// blank them on the lines. A key added here needs an answer there or in its base class, or it
// prints empty.
std::vector<printing::CLCOLREPORT> EnquiryBrowser::FR_CCDIARIO() {
    const double accountWidth = printing::digitColumnWidth(core::NDIGITOSCUENTA);
    return {
        column(Printed::Entry, "ASIENTO", "Asiento", "ASIENTO", false, 14, 8, 1),
        column(Printed::Date, "FECHA", "Fecha", "FECHA", false, 15.5, 10, 3),
        column(Printed::Text, "DESCRIPCION", "Descripción", "TEXTO", false, 52.5, 64, 2),
        column(Printed::Text, "CUENTA", "Cuenta", "CUENTA", false, accountWidth,
               accountExportWidth(), 3),
        column(Printed::Total, "DEBE", "Debe", "DEBE", false, 24.5, 14, 1),
        column(Printed::Total, "HABER", "Haber", "HABER", false, 24.5, 14, 1),
        column(Printed::Text, "TIPO", "T", "TIPO", false, 7, 4, 3, false),
        column(Printed::Text, "DOCUMENTO", "Documento", "DOCU", false, 26.3, 15, 2, false),
    };
}

printing::ReportProvider& EnquiryBrowser::reportOf(EnquiryPage page) {
    switch (page) {
        case EnquiryPage::Subcuentas:
            return *sumsReport_;
        case EnquiryPage::Movimientos:
            return *movementsReport_;
        case EnquiryPage::Diario:
            break;
    }
    return *journalReport_;
}

void EnquiryBrowser::print(platform::WindowHandle owner) {
    const std::string& period = enquiry_.periodText();
    switch (lastPage_) {
        case EnquiryPage::Subcuentas:
            printing::JFORMREPORT(owner, &sums(), *sumsReport_, companyName(),
                                  core::TRADUCE_("Mov. Subcuentas en el periodo") + " : " + period,
                                  224, FR_CCCUENTAS());
            // The report walks the same table the page shows, so it is put back on its first row
            // afterwards.
            sums().GOTOP();
            return;
        case EnquiryPage::Movimientos: {
            // Called for its effect, not its text: it places the sums table on the account, which
            // the title below and the SALDO column then read.
            movementsHeading();
            const std::string title = trimmedRight(sums().EOF_() ? "" : sums().TEXTO()) + " [" +
                                      journal_.CUENTA() + "] " + period;
            printing::JFORMREPORT(owner, &journal_, *movementsReport_, companyName(), title, 223,
                                  FR_CCMOVIM());
            return;
        }
        case EnquiryPage::Diario:
            break;
    }
    printing::JFORMREPORT(owner, &journal_, *journalReport_, companyName(),
                          core::TRADUCE_("Diario del periodo") + " : " + period, 222, FR_CCDIARIO(),
                          true, true);
}

}  // namespace vyr::ledger
