/*
 * Works out debit and credit totals per account for a date range, with an optional opening
 * balance, into a temporary table. EnquiryChoices carries the user's options to and from a result
 * array, SumsTable is the table with one row per account, and AccountEnquiry::compute fills it.
 * That runs one pass over the journal by date, then hides balanced accounts if asked, then adds
 * opening balances through a second, account-ordered reading. The passes change the order, scope
 * and filter of the journal and chart they are given, so callers cannot count on finding those as
 * they were.
 */
#include "ledger/account_enquiry.h"

#include <unordered_map>
#include <vector>

#include "core/globals.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::ledger {

namespace {

using runtime::Array;
using runtime::Date;
using runtime::Value;

// Used both for the width of the TEXTO field and for cutting names to fit it.
constexpr int kNameWidth = 40;

// Field positions counted from 1; they must follow the order of the fields in SumsTable::create.
enum SumsField { kCuenta = 1, kTexto, kDebe, kHaber, kSaldoIni, kRehacer };

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

// Brings a sum of doubles back to cents, so that 0.1 + 0.2 becomes the same number as 0.3. The
// exact comparisons in compute and openingBalancesByAccount depend on it.
double amount(double value) { return runtime::roundHalfAway(value, 2); }

// The kind must be exactly one character, so an entry with an empty kind never passes, and an
// empty set of letters lets nothing through.
bool kindAmong(const std::string& kind, const std::string& letters) {
    return kind.size() == 1 && letters.find(kind[0]) != std::string::npos;
}

}  // namespace

// Positions 0 to 6 are read back by fromArray in this same order; a change here needs the same
// change there.
Value EnquiryChoices::toArray() const {
    return Value::array({Value::array({from, to}), entryKinds, documentKinds, hideZero, realBalance,
                         listAll, treeLevel});
}

// Gives nothing when the array has fewer than seven elements or does not begin with a pair of
// dates. Further elements are ignored.
std::optional<EnquiryChoices> EnquiryChoices::fromArray(const Array& result) {
    if (result.size() < 7 || !result[0].isArray() || result[0].asArray()->size() < 2)
        return std::nullopt;
    EnquiryChoices c;
    c.from = (*result[0].asArray())[0].asDate();
    c.to = (*result[0].asArray())[1].asDate();
    c.entryKinds = result[1].asString();
    c.documentKinds = result[2].asString();
    c.hideZero = result[3].asLogical();
    c.realBalance = result[4].asLogical();
    c.listAll = result[5].asLogical();
    c.treeLevel = static_cast<int>(result[6].asNumber());
    return c;
}

// Opening plus rest gives "AMPQ". With no choice made the text is empty, and passesKinds then
// rejects all entries.
std::string entryKindLetters(bool opening, bool regularisation, bool closing, bool rest) {
    return std::string(opening ? "A" : "") + (regularisation ? "R" : "") + (closing ? "Z" : "") +
           (rest ? "MPQ" : "");
}

// Issued plus bank gives "EB". "R" means received here but regularisation in entryKindLetters, so
// the two texts must not be swapped.
std::string documentKindLetters(bool issued, bool received, bool bank, bool extra) {
    return std::string(issued ? "E" : "") + (received ? "R" : "") + (bank ? "B" : "") +
           (extra ? "X" : "");
}

// The filter written as an expression, where $ means "is contained in": "AMPQ" and "EB" give
// tpasiento$'AMPQ'.and.tipo$'EB'. It has to state the same condition as passesKinds, which does
// the actual testing.
std::string kindFilterText(const std::string& entryKinds, const std::string& documentKinds) {
    return "tpasiento$'" + entryKinds + "'.and.tipo$'" + documentKinds + "'";
}

bool passesKinds(data::FDIARIO& journal, const std::string& entryKinds,
                 const std::string& documentKinds) {
    return kindAmong(journal.TPASIENTO(), entryKinds) && kindAmong(journal.TIPO(), documentKinds);
}

// Any earlier file of that name is removed first, so the sums start empty. The error code is
// ignored because having no file to remove is normal.
std::filesystem::path SumsTable::create(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return dbf::DBSERVER::DBCREATE(file,
                                   {{"CUENTA", 'C', static_cast<int>(core::NDIGITOSCUENTA), 0},
                                    {"TEXTO", 'C', kNameWidth, 0},
                                    {"DEBE", 'N', 14, 2},
                                    {"HABER", 'N', 14, 2},
                                    {"SALDOINI", 'N', 14, 2},
                                    {"REHACER", 'L', 1, 0}});
}

// The file is created while the base class is being initialised, so it exists by the time it is
// opened. The index on cuenta is what seekAccount searches.
SumsTable::SumsTable(const std::filesystem::path& file) : data::JSERVER(create(file), false) {
    CREAINDICECDX("cuenta", "cuenta");
}

std::string SumsTable::CUENTA() { return accountField(kCuenta); }
void SumsTable::CUENTA(std::string_view value) { assignText(kCuenta, value); }
std::string SumsTable::TEXTO() { return textField(kTexto); }
void SumsTable::TEXTO(std::string_view value) { assignText(kTexto, value.substr(0, kNameWidth)); }
double SumsTable::DEBE() { return numberField(kDebe); }
void SumsTable::DEBE(double value) { assignNumber(kDebe, value); }
double SumsTable::HABER() { return numberField(kHaber); }
void SumsTable::HABER(double value) { assignNumber(kHaber, value); }
double SumsTable::SALDOINI() { return numberField(kSaldoIni); }
void SumsTable::SALDOINI(double value) { assignNumber(kSaldoIni, value); }
bool SumsTable::REHACER() { return logicalField(kRehacer); }
void SumsTable::REHACER(bool value) { assignLogical(kRehacer, value); }

bool SumsTable::seekAccount(const std::string& account) {
    const std::string code = core::XCUENTA(trimmed(account));
    if (!code.empty()) return SEEK(Value(code));
    // No account: past the last row, as a seek that finds nothing.
    GOBOTTOM();
    if (!EOF_()) SKIP(1);
    return false;
}

// The period text is built from choices_ and not from the parameter, which has already been moved
// from.
AccountEnquiry::AccountEnquiry(EnquiryChoices choices, const std::filesystem::path& sumsFile)
    : choices_(std::move(choices)),
      periodText_(core::_2(core::TRADUCE_("%1 a %2"), ui::dateText(choices_.from),
                           ui::dateText(choices_.to))),
      sums_(std::make_unique<SumsTable>(sumsFile)) {}

// The test takes copies of the letters, so the filter does not depend on this object while it
// stays set on the journal.
void AccountEnquiry::setKindFilter(data::FDIARIO& journal) const {
    journal.SETFILTER(
        [entry = choices_.entryKinds, document = choices_.documentKinds](dbf::DBSERVER& table) {
            return passesKinds(static_cast<data::FDIARIO&>(table), entry, document);
        },
        kindFilterText(choices_.entryKinds, choices_.documentKinds));
}

bool AccountEnquiry::passes(data::FDIARIO& journal) const {
    return passesKinds(journal, choices_.entryKinds, choices_.documentKinds);
}

// The zeros matter: openingBalancesByAccount writes SALDOINI only when it differs from 0, and
// listAllAccounts writes no amounts at all.
void AccountEnquiry::appendAccount(const std::string& account, const std::string& name) {
    if (!core::appendOrTell(*sums_)) return;
    sums_->CUENTA(account);
    sums_->TEXTO(name);
    sums_->DEBE(0);
    sums_->HABER(0);
    sums_->SALDOINI(0);
    sums_->REHACER(true);
}

void AccountEnquiry::listAllAccounts(data::FCUENTAS& accounts) {
    accounts.CLEARFILTER();
    accounts.SETORDER(data::orders::cuentas::kCuenta);
    for (accounts.GOTOP(); !accounts.EOF_(); accounts.SKIP(1))
        appendAccount(accounts.CUENTA(), accounts.TEXTO());
}

// Adds up the journal between the two dates. Filter and scopes are cleared first, as leftovers
// would hide entries; the kinds are tested by passes() instead. Returns false when the user
// cancels, although the sums gathered so far are still written.
bool AccountEnquiry::computeSums(data::FDIARIO& journal, data::FCUENTAS& accounts,
                                 std::int64_t& rows) {
    const Date from = choices_.from;
    const Date to = choices_.to;
    // Progress is counted in days, both ends included: 1 to 31 January gives 31 steps, and an
    // entry of 1 January stands at step 1.
    core::CAMBIOMENSESPERA(core::TRADUCE_("Calculando saldo de cuentas"), true, to - from + 1);
    accounts.CLEARFILTER();
    accounts.SETORDER(data::orders::cuentas::kCuenta);
    journal.CLEARFILTER();
    journal.SETORDER(data::orders::diario::kFecha);
    journal.ORDERSCOPE(0, {});
    journal.ORDERSCOPE(1, {});

    // Each account is looked up in the chart once; its amounts gather here
    // and reach the sums table once at the end.
    struct Sums {
        std::uint32_t record = 0;  // 0: not in the chart
        double debe = 0;
        double haber = 0;
    };
    std::unordered_map<std::string, Sums> byAccount;
    std::vector<Sums*> appended;
    bool cancelled = false;
    // The soft seek lands on the first entry on or after the starting date, even if that day has
    // none. As the order is by date, the first entry past the end closes the loop.
    for (journal.SEEK(Value(from.dtos()), true); !journal.EOF_(); journal.SKIP(1)) {
        const Date date = journal.FECHA();
        if (date > to) break;
        core::MENSESPERAPOSICION(date - from + 1);
        const std::string account = journal.CUENTA();
        if (!trimmed(account).empty() && passes(journal)) {
            // An account missing from the chart stays in the map with record 0, so it is not
            // looked up again and its amounts are left out. The pointers kept in appended stay
            // valid because an unordered_map does not move its elements when it grows.
            auto [at, fresh] = byAccount.try_emplace(account);
            Sums& sums = at->second;
            if (fresh && accounts.SEEK(Value(core::XCUENTA12(account)))) {
                appendAccount(account, accounts.TEXTO());
                sums.record = sums_->RECNO();
                appended.push_back(&sums);
            }
            if (sums.record) {
                // The sign tells the side: amounts of 100 and -40 give a debit of 100 and a credit
                // of 40.
                const double value = journal.IMPORTE();
                if (value > 0)
                    sums.debe += value;
                else
                    sums.haber -= value;
            }
        }
        if (core::MENSESPERACANCELADO()) {
            cancelled = true;
            break;
        }
    }
    for (Sums* sums : appended) {
        sums_->GOTO(sums->record);
        sums_->DEBE(amount(sums->debe));
        sums_->HABER(amount(sums->haber));
    }
    rows = static_cast<std::int64_t>(appended.size());
    return !cancelled;
}

// Balances stay at 0 when no accounting periods are defined, when no start is found, or when the
// enquiry begins on the period's first day. For a period starting 1 January and an enquiry from 1
// April, entries from 1 January to 31 March are added.
bool AccountEnquiry::computeOpeningBalances(data::FDIARIO& journal, std::int64_t rows) {
    settings::RPARAMETROS& company = settings::companySettings();
    if (company.LEEPERIODOSCONTABLES_TODOS().empty()) return true;
    const Date start = company.LEEPERIODOSCONTABLES(choices_.from).inicio;
    if (start.empty() || start == choices_.from) return true;
    return openingBalancesByAccount(journal, start, rows);
}

// Walks the sums table and reads each account's entries from the period's start up to the day
// before the enquiry. rows only sets the length of the progress bar. Returns false as soon as the
// user cancels, leaving later accounts without a balance.
bool AccountEnquiry::openingBalancesByAccount(data::FDIARIO& journal, Date start,
                                              std::int64_t rows) {
    core::CAMBIOMENSESPERA(core::TRADUCE_("Calculando saldos reales"), true, rows);
    journal.SETORDER(data::orders::diario::kCuenta);
    journal.ORDERSCOPE(0, {});
    journal.ORDERSCOPE(1, {});
    // The same kinds count for the opening balance as for the totals, here through a filter.
    setKindFilter(journal);
    std::int64_t position = 0;
    for (sums_->GOTOP(); !sums_->EOF_(); sums_->SKIP(1)) {
        core::MENSESPERAPOSICION(++position);
        const std::string account = sums_->CUENTA();
        double total = 0;
        // The key is the account followed by the date, matching the journal's account order, so
        // the loop can stop at the first other account or at the enquiry's first day. Amounts keep
        // their sign, which makes the total debit minus credit.
        for (journal.SEEK(Value(core::XCUENTA12(account) + start.dtos()), true);
             !journal.EOF_() && journal.CUENTA() == account && journal.FECHA() < choices_.from;
             journal.SKIP(1))
            total += journal.IMPORTE();
        total = amount(total);
        // Writing SALDOINI touches neither the index on cuenta nor the debit and credit compared
        // by the filter, so the walk keeps its place.
        if (total != 0) sums_->SALDOINI(total);
        if (core::MENSESPERACANCELADO()) return false;
    }
    return true;
}

// Returns false if the user cancelled. With listAll the journal is not read, and the dates, kinds
// and other options have no effect.
bool AccountEnquiry::compute(data::FDIARIO& journal, data::FCUENTAS& accounts) {
    if (choices_.listAll) {
        listAllAccounts(accounts);
        sums_->GOTOP();
        return true;
    }
    std::int64_t rows = 0;
    if (!computeSums(journal, accounts, rows)) return false;
    // Balanced accounts are hidden by a filter and not deleted. As it is set before the opening
    // balances, an account with debit equal to credit gets none, whatever it carried over. The
    // rows are counted again because the progress bar needs the visible number.
    if (choices_.hideZero) {
        sums_->SETFILTER(
            [](dbf::DBSERVER& table) {
                auto& sums = static_cast<SumsTable&>(table);
                return sums.DEBE() != sums.HABER();
            },
            "debe#haber");
        sums_->GOTOP();
        rows = 0;
        for (; !sums_->EOF_(); sums_->SKIP(1)) ++rows;
    }
    if (choices_.realBalance && !computeOpeningBalances(journal, rows)) return false;
    sums_->GOTOP();
    return true;
}

}  // namespace vyr::ledger
