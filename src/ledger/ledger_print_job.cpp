/*
 * Prepares a general ledger print and then hands out its rows and cells on request. DATOS comes
 * first: it picks the accounts, writes their previous balances and either prints through a sheet
 * format or leaves the print ready for IMPRIMEINFORME. In the report window IMPNUEVOREGISTRO moves
 * to the next row and IMPFUNCION gives that row's cells. A sheet format gets its rows from a list
 * that FMLEECUENTA fills by the same walk. Both ways share the positions of the journal and chart
 * tables, the row kind NCLASELINEA and the running sums, so a cell is right only while these stand
 * on its row.
 */
#include "ledger/ledger_print_job.h"

#include <algorithm>
#include <cmath>

#include "accounting/journal_codes.h"
#include "accounting/journal_print_services.h"
#include "accounting/journal_renumbering.h"
#include "accounting/journal_row.h"
#include "accounting/journal_texts.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "ledger/account_keys.h"
#include "ledger/print_columns.h"
#include "printing/jformreport.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::ledger {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

namespace {

// The kinds of row, as the saved report formats and the sheet formats read
// them back.
constexpr int kLine = 0;
constexpr int kTotal = 1;
constexpr int kHeading = 3;
constexpr int kBalance = 6;

std::string rtrimmed(const std::string& text) { return std::string(runtime::rtrim(text)); }

// An index past the end gives a shared nil value, which is static so that the returned reference
// stays valid. The type tests in fromArray then turn it into a default.
const Value& element(const Array& items, std::size_t n) {
    static const Value nil;
    return n < items.size() ? items[n] : nil;
}

}  // namespace

// The positions written here are the indices 0 to 9 that fromArray reads, so a new choice has to
// be added to both at the same place.
Value LedgerPrintChoice::toArray() const {
    return Value::array({Value(from), Value(to), Value(journalFilter),
                         Value(accounting::filterText(accounts)), Value(oneSheetEach),
                         Value(skipZero), Value(static_cast<int>(previous)), Value(renumber),
                         Value(joint), Value(format)});
}

// Each element is checked for its type before it is read: one that is missing or of another type
// becomes an empty date, an empty text, false or 0 instead of an error.
LedgerPrintChoice LedgerPrintChoice::fromArray(const Value& array) {
    LedgerPrintChoice c;
    if (!array.isArray()) return c;
    const Array& items = *array.asArray();
    const auto date = [&](std::size_t n) {
        const Value& v = element(items, n);
        return v.isDate() ? v.asDate() : runtime::Date{};
    };
    const auto text = [&](std::size_t n) {
        const Value& v = element(items, n);
        return v.isString() ? v.asString() : std::string();
    };
    const auto flag = [&](std::size_t n) {
        const Value& v = element(items, n);
        return v.isLogical() && v.asLogical();
    };
    const auto number = [&](std::size_t n) {
        const Value& v = element(items, n);
        return v.isNumber() ? static_cast<int>(v.asNumber()) : 0;
    };
    c.from = date(0);
    c.to = date(1);
    c.journalFilter = text(2);
    c.accounts = accounting::TEXTO2FILTROCUENTAS(text(3));
    c.oneSheetEach = flag(4);
    c.skipZero = flag(5);
    const int previous = number(6);
    // Only 1 to 3 are values of the enumeration. A missing element reads as 0, fails this test and
    // leaves the default None.
    if (previous >= 1 && previous <= 3) c.previous = static_cast<PreviousBalance>(previous);
    c.renumber = flag(7);
    c.joint = flag(8);
    c.format = number(9);
    return c;
}

IMPRIMIRMAYOR::IMPRIMIRMAYOR(platform::WindowHandle owner)
    : owner_(owner),
      journal_(data::companyTable<data::FDIARIO>(data::kDiario)),
      texts_(data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt,
                                                  data::orders::diario_txt::kNumero)) {
    journal_.GOTOP();
    formats_ = std::make_unique<printing::DocumentFormats>("MY", "MAYOR", owner, *this);
    OZICLIENTE = makePartyVariables(true);
    OZIPROVEEDOR = makePartyVariables(false);
}

IMPRIMIRMAYOR::~IMPRIMIRMAYOR() = default;

// The set holds padded account codes, so the code asked for is padded too before the lookup.
bool IMPRIMIRMAYOR::chosen(const std::string& account) const {
    return chosen_.count(paddedAccount(account)) != 0;
}

// An empty filter clears whatever filter the shared journal still carries, so a walk never
// inherits one from earlier work.
void IMPRIMIRMAYOR::setJournalFilter() {
    if (choice_.journalFilter.empty())
        journal_.CLEARFILTER();
    else if (!journal_.SETFILTER(choice_.journalFilter))
        // Else the ledger would sum the whole journal.
        throw runtime::Error::of(runtime::GenCode::Syntax, "LEDGER", "IMPRIMIRMAYOR",
                                 "the filter " + choice_.journalFilter + " does not compile",
                                 journal_.FILESPEC().string());
}

// The order of the steps matters. Zero accounts are dropped first, so no previous balance is
// computed for them, and the check for an empty list comes before the renumbering, so a print with
// nothing to show does not touch the entry numbers.
bool IMPRIMIRMAYOR::DATOS(const LedgerPrintChoice& choice) {
    choice_ = choice;
    accounts_ = &data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    data::FCUENTAS& accounts = *accounts_;
    ACUENTAS_ = chosenAccounts(accounts, choice_.accounts);

    // "Final balance zero" means zero over the lines printed: the filtered
    // lines of the range, not what the account held before it.
    if (choice_.skipZero && !ACUENTAS_.empty()) {
        // The seek key below is account plus date, so the journal must be in account order for it
        // to find the place.
        journal_.SETORDER(data::orders::diario::kCuenta);
        setJournalFilter();
        std::erase_if(ACUENTAS_, [&](const std::string& account) {
            double sum = 0;
            // The soft seek stops at the first line on or after the start date, even when that day
            // has no line. The loop then ends at the next account or after the last date.
            journal_.SEEK(Value(storedAccount(account) + choice_.from.dtos()), true);
            for (; !journal_.EOF_() && paddedAccount(journal_.CUENTA()) == account &&
                   journal_.FECHA() <= choice_.to;
                 journal_.SKIP(1))
                sum += journal_.IMPORTE();
            // Lines of 100 and -100 add up to 0 and drop the account. An account without lines in
            // the range keeps the sum 0 and is dropped as well.
            return common::ESCERO3(sum);
        });
        // The journal is shared, so the filter goes as soon as the sums are done; later steps that
        // need it set it again.
        journal_.CLEARFILTER();
    }

    if (choice_.previous != PreviousBalance::None && !ACUENTAS_.empty()) {
        // The previous balances are written into the shared chart, whose
        // DEBE and HABER fields serve the print as scratch: under the
        // company write lock, and they stay there after the print. They
        // count every filtered line before the range, whatever its period.
        common::CompanyWriteLock lock;
        // Without the lock nothing has been written yet, and false keeps the report window from
        // opening.
        if (!lock.held()) return false;
        journal_.SETORDER(data::orders::diario::kCuenta);
        setJournalFilter();
        for (const std::string& account : ACUENTAS_) {
            // An account that the chart does not hold is passed over, since the two writes below
            // go to the row the seek has found.
            if (!accounts.SEEK(Value(storedAccount(account)))) continue;
            double debit = 0;
            double credit = 0;
            // Here the key is the account alone, so the sum begins at its oldest line. It stops
            // strictly before the start date, because the lines of that day are printed and
            // counted in the range.
            journal_.SEEK(Value(storedAccount(account)), true);
            for (; !journal_.EOF_() && paddedAccount(journal_.CUENTA()) == account &&
                   journal_.FECHA() < choice_.from;
                 journal_.SKIP(1)) {
                // Credits stay negative, so the balance is DEBE + HABER.
                const double amount = journal_.IMPORTE();
                // Lines of 100 and -30 leave 100 in DEBE and -30 in HABER, which previousBalance
                // adds up to 70.
                if (amount > 0.001)
                    debit += amount;
                else
                    credit += amount;
            }
            // Both fields are written even when the sums are 0, which replaces what an earlier
            // print left in them.
            accounts.DEBE(debit);
            accounts.HABER(credit);
        }
        journal_.CLEARFILTER();
    }

    // This covers both a choice that matches no account and one whose accounts were all dropped
    // for a zero sum.
    if (ACUENTAS_.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay ninguna cuenta imprimible"));
        return false;
    }
    // The joint walk meets lines of all accounts in date order and needs a quick membership test;
    // the per-account walk goes by the ordered list instead.
    chosen_ = {ACUENTAS_.begin(), ACUENTAS_.end()};
    // The dialog's box was the question: the renumbering asks nothing more.
    if (choice_.renumber) accounting::RENUMERARASIENTOS(choice_.from, choice_.to, "");
    // A sheet format prints right here, so false tells the caller that no report window is to
    // follow.
    if (choice_.format != 0) {
        formats_->OWNERW(owner_);
        FMIMPRIMIR(choice_.format);
        return false;
    }
    return true;
}

// Call it only after DATOS has returned true: the chart pointer, the dates in the title and the
// account list that the rows come from are all set there.
void IMPRIMIRMAYOR::IMPRIMEINFORME() {
    printing::JFORMREPORT(owner_, accounts_, *this, settings::companySettings().IDNOMBRE,
                          core::_2(core::TRADUCE_("MAYOR DE %1 A %2"), ui::dateText(choice_.from),
                                   ui::dateText(choice_.to)),
                          228, FR_XMAYOR(), true, true, 1);
}

// Besides returning the columns, this sets OZI, which IMPFUNCION asks about keys it does not
// answer itself. The first name in each table row is the key IMPFUNCION compares with, so a key
// renamed here must be renamed there.
std::vector<printing::CLCOLREPORT> IMPRIMIRMAYOR::FR_XMAYOR() {
    // The account column follows the length of the account codes but is at least 7 wide: 5 digits
    // give 7, 10 digits give 10.
    const int digits = core::NDIGITOSCUENTA;
    const PrintColumn table[] = {
        {"ASIENTO", "ASIENTO", "Asiento", "N", 8, 14.0, 1},
        {"FECHA", "FECHA", "Fecha", "F", 10, 15.5, 3},
        {"CONCEPTO", "CONCEPTO", "Concepto", "C", 64, 70.0, 2},
        {"DEBE", "DEBE", "Debe", "N", 14, 24.5, 1},
        {"HABER", "HABER", "Haber", "N", 14, 24.5, 1},
        {"SALDO", "SALDO", "Saldo", "N", 14, 24.5, 1},
        {"TIPO", "TIPO", "T", "C", 4, 7.0, 3, false},
        {"DOCU", "DOCUMENTO", "Documento", "C", 15, 26.3, 2, false},
        {"CUENTA", "CUENTA", "Cuenta", "C", std::max(7, digits), printing::digitColumnWidth(digits),
         3, false},
        {"TCUENTA", "DESCRIPCION CUENTA", "Título cuenta", "C", 64, 70.0, 2, false},
        {"NOTAS", "OBSERVACIONES", "Observaciones", "C", 64, 52.5, 2, false},
        {"NOTASORI", "OBSERVACIONES ORIGEN", "Observaciones origen", "C", 64, 52.5, 2, false},
        {"NUMERO", "NUMERO CORRELATIVO", "Número", "N", 8, 14.0, 1, false},
        {"CNUMERO", "NUMERO", "Número", "C", 20, 14.0, 1, false},
    };
    std::vector<printing::CLCOLREPORT> out = printColumns(table);
    for (printing::CLCOLREPORT& r : out) {
        const std::string& key = r.SCLAVE.name();
        if (key == "ASIENTO") r.SISUMABLE = 2;
        if (key == "ASIENTO" || key == "NUMERO") r.NDECIMALES = 0;
        if (key == "DEBE" || key == "HABER" || key == "SALDO") r.NDECIMALES = -1;
    }
    accounting::ANALITICA_MASCOL(out, true, false);
    // This comes after the other columns are in place, and the result is kept in the object
    // because the cells are asked for long after this call.
    OZI = accounting::ZI_(out);
    return out;
}

// The amount is that of the line the journal stands on, so the journal has to be positioned first.
double IMPRIMIRMAYOR::DAMEIMPORTE(bool debit) {
    return accounting::DAMEIMPORTE(journal_, texts_, debit);
}

// HABER holds the credits as a negative sum, hence the addition. The fields belong to the chart's
// current row and are filled by DATOS only when a previous balance was asked for, so callers test
// that choice before they use the result.
double IMPRIMIRMAYOR::previousBalance() { return accounts_->DEBE() + accounts_->HABER(); }

// The answer is 1 when a row is ready, 0 when the print is over, and an array starting with 2 when
// there is only a separator between accounts and no row to read.
Value IMPRIMIRMAYOR::IMPNUEVOREGISTRO(bool first) {
    return choice_.joint ? IMPNUEVOACUMULAR(first) : walkAccounts(first);
}

// Each call yields one step of a small state machine. NFASE says what the next call will do: 3
// looks for an account and gives its heading, 6 gives the balance row, 4 the first line, 0 the
// further lines and then the total, 5 or 2 the separator. NCLASELINEA says what the row just given
// is. An account with a balance row and two lines thus runs through 3, 6, 4, 0, 0 and then 5 or 2.
Value IMPRIMIRMAYOR::walkAccounts(bool first) {
    data::FCUENTAS& accounts = *accounts_;
    if (first) {
        NFASE = 3;
        NCUENTA = 1;
        NCUENTAS = ACUENTAS_.size();
        journal_.SETORDER(data::orders::diario::kCuenta);
        setJournalFilter();
        journal_.GOTOP();
    }
    switch (NFASE) {
        case 3:
            // NCUENTA counts from 1. The very first call must try account 1 without advancing,
            // while a return to this phase, or an account passed over, moves on to the next one
            // first.
            for (bool next = !first;; next = true) {
                if (next) ++NCUENTA;
                if (NCUENTA > NCUENTAS) return Value(0);
                // The journal's order by account, date and entry keeps an
                // account's lines of the range together from the first one
                // on or after the start. An account without a line in the
                // range gets no heading nor total, whatever its balance.
                const std::string& account = ACUENTAS_[NCUENTA - 1];
                // The chart has to stand on the account before the heading is given, because the
                // heading text and previousBalance both read its current row.
                accounts.SEEK(Value(storedAccount(account)));
                journal_.SEEK(Value(storedAccount(account) + choice_.from.dtos()), true);
                if (journal_.EOF_() || paddedAccount(journal_.CUENTA()) != account ||
                    journal_.FECHA() > choice_.to)
                    continue;
                NCLASELINEA = kHeading;
                if (choice_.previous == PreviousBalance::Always ||
                    (choice_.previous == PreviousBalance::NonZero &&
                     std::fabs(previousBalance()) >= 0.001)) {
                    NFASE = 6;
                } else {
                    // Without a balance row the sums start at the first line.
                    NFASE = 4;
                    // Plain assignment, not addition: it discards the sums of the account before.
                    // The journal already stands on the first line, which is therefore counted
                    // before it is shown.
                    NSUMADEBE = DAMEIMPORTE(true);
                    NSUMAHABER = DAMEIMPORTE(false);
                }
                return Value(1);
            }
        case 6: {
            NFASE = 4;
            NCLASELINEA = kBalance;
            // The balance goes on the side it falls on, so the running sums
            // start from it and the balance column reads on from there.
            const double s = previousBalance();
            // A balance of 70 starts the debit sum at 70; a balance of -70 starts the credit sum
            // at 70 with the debit at 0, and the SALDO column reads -70. Assigning both sums also
            // clears those of the previous account.
            if (s <= 0.001) {
                NSUMAHABER = -s;
                NSUMADEBE = 0;
            } else {
                NSUMADEBE = s;
                NSUMAHABER = 0;
            }
            return Value(1);
        }
        // The journal has stood on this first line since phase 3, so there is no skip here;
        // skipping would lose the line.
        case 4:
            // After a balance row the first line is yet to be added.
            if (NCLASELINEA == kBalance) {
                // NCLASELINEA still holds the kind of the previous row here, so it must be tested
                // before it is set to kLine. After a heading the line was already added in phase
                // 3, and adding it again would double it.
                NSUMADEBE += DAMEIMPORTE(true);
                NSUMAHABER += DAMEIMPORTE(false);
            }
            NFASE = 0;
            NCLASELINEA = kLine;
            return Value(1);
        case 0:
            // The line shown by the previous call is left behind only now, since its cells were
            // read between the two calls.
            journal_.SKIP(1);
            if (!journal_.EOF_() &&
                paddedAccount(journal_.CUENTA()) == paddedAccount(accounts.CUENTA()) &&
                journal_.FECHA() <= choice_.to) {
                NSUMADEBE += DAMEIMPORTE(true);
                NSUMAHABER += DAMEIMPORTE(false);
                return Value(1);
            }
            // The journal has moved past the account, but the chart still stands on it, and the
            // total row takes its account code from there. The sums are left untouched and become
            // the total.
            NFASE = choice_.oneSheetEach ? 5 : 2;
            NCLASELINEA = kTotal;
            return Value(1);
        // Nothing follows the last account's total: no page break, no empty
        // line.
        case 5:
            NFASE = 3;
            if (NCUENTA >= NCUENTAS) return Value(0);
            return Value::array({Value(2), Value("SP")});
        // This is phase 2, the separator for accounts that share a sheet. Phase 3 then advances to
        // the next account.
        default:
            NFASE = 3;
            if (NCUENTA >= NCUENTAS) return Value(0);
            return Value::array({Value(2), Value("LI999")});
    }
}

// Walks the journal once in date order and gives the lines of the chosen accounts with one running
// balance for them all. The only other row it can give is an opening balance; there are no
// headings and no total row.
Value IMPRIMIRMAYOR::IMPNUEVOACUMULAR(bool first) {
    data::FCUENTAS& accounts = *accounts_;
    if (first) {
        // The opening balance is the sum over the chosen accounts: 70 and -20 give 50. The whole
        // chart is read, but rows outside the choice may hold values from earlier prints and are
        // left out.
        double c = 0;
        if (choice_.previous != PreviousBalance::None) {
            for (accounts.GOTOP(); !accounts.EOF_(); accounts.SKIP(1))
                if (chosen(accounts.CUENTA())) c += previousBalance();
        }
        // As in the per-account walk, the balance opens the sum of the side it falls on, and the
        // other side starts at 0.
        if (c <= 0.001) {
            NSUMADEBE = 0;
            NSUMAHABER = -c;
        } else {
            NSUMADEBE = c;
            NSUMAHABER = 0;
        }
        // The joint ledger reads the journal in date order; after a soft seek
        // under a filter the position is refreshed, so that it stands on a
        // line the filter lets through.
        accounts.SETORDER(data::orders::cuentas::kCuenta);
        journal_.SETORDER(data::orders::diario::kFecha);
        setJournalFilter();
        journal_.SEEK(Value(choice_.from.dtos()), true);
        journal_.SKIP(0);
        if (choice_.previous == PreviousBalance::Always ||
            (choice_.previous == PreviousBalance::NonZero && std::fabs(c) > 0.001)) {
            NFASE = 6;
            NCLASELINEA = kBalance;
            return Value(1);
        }
        NFASE = 0;
        // The journal already stands on the first candidate line, so control goes straight to the
        // search below without a skip. The same holds for the call after a balance row.
        NCLASELINEA = kLine;
    } else if (NCLASELINEA == kBalance) {
        NFASE = 0;
        NCLASELINEA = kLine;
    } else {
        // After an ordinary line the journal moves on first; otherwise the search below would find
        // the same line again.
        journal_.SKIP(1);
    }
    // Lines of other accounts are passed over until a chosen one turns up. Because of the date
    // order, the first line after the end date finishes the print.
    for (;; journal_.SKIP(1)) {
        if (journal_.EOF_() || journal_.FECHA() > choice_.to) return Value(0);
        // An entry's heading row has no account; the seek also sets the
        // chart on the line's account for its name.
        const std::string account(runtime::alltrim(journal_.CUENTA()));
        if (!account.empty() && chosen(account) && accounts.SEEK(Value(storedAccount(account))))
            break;
    }
    // The sums are raised before the row is handed out, so its SALDO cell already includes the
    // line itself.
    NSUMADEBE += DAMEIMPORTE(true);
    NSUMAHABER += DAMEIMPORTE(false);
    return Value(1);
}

// A line without a text of its own shows its source document's, and finding
// that document may move the shared chart: the chart goes back to the account
// being printed, whose row the other columns read.
std::string IMPRIMIRMAYOR::lineText(bool keepAccounts) {
    if (!keepAccounts) return accounting::TEXTOMAYOR(journal_, texts_);
    data::MARCAPOSICION mark(accounts_);
    std::string text = accounting::TEXTOMAYOR(journal_, texts_);
    mark.RECUPERA();
    return text;
}

// Gives one cell of the current row. Most columns have a value only on journal lines and are blank
// or 0 on the other kinds. Nothing is stored per row: the values come from the records on which
// the walk or FMNUEVOREGISTRO has left the tables.
Value IMPRIMIRMAYOR::IMPFUNCION(Symbol key) {
    const std::string& name = key.name();
    const bool line = NCLASELINEA == kLine;
    data::FCUENTAS& accounts = *accounts_;
    if (name == "CUENTA") return line ? Value(journal_.CUENTA()) : Value(std::string());
    if (name == "TCUENTA") return line ? Value(accounts.TEXTO()) : Value(std::string());
    if (name == "ASIENTO") return line ? Value(journal_.ASIENTO()) : Value(0);
    if (name == "FECHA") return line ? Value(journal_.FECHA()) : Value(runtime::Date{});
    if (name == "CONCEPTO") {
        switch (NCLASELINEA) {
            case kLine:
                return Value("    " + lineText(true));
            case kHeading:
                return Value(accounts.CUENTA() + " - " + rtrimmed(accounts.TEXTO()));
            case kBalance:
                return Value("    " + core::TRADUCE_("SALDO ANTERIOR"));
            default:
                return Value(core::TRADUCE_("TOTAL") + "     " + accounts.CUENTA());
        }
    }
    if (name == "DOCU") return line ? Value(accounting::DOCUMAYOR(journal_, texts_)) : Value();
    if (name == "TIPO") return Value(line ? accounting::BTIPO(journal_) : std::string(" "));
    if (name == "NOTAS")
        return Value(line ? accounting::NOTAS(journal_, texts_) : std::string(" "));
    if (name == "NOTASORI") return Value(line ? accounting::NOTASORI(journal_) : std::string(" "));
    if (name == "CNUMERO") return Value(line ? accounting::CNUMERO(journal_) : std::string(" "));
    if (name == "DEBE" || name == "HABER") {
        const bool debit = name == "DEBE";
        if (line) return Value(DAMEIMPORTE(debit));
        // A line shows its own amount, while a balance or total row shows the sums. After a
        // balance of 70 and a debit line of 30, the line's DEBE cell reads 30 and the total row's
        // reads 100.
        if (NCLASELINEA == kHeading) return Value(0);
        return Value(debit ? NSUMADEBE : NSUMAHABER);
    }
    if (name == "SALDO") return Value(NCLASELINEA == kHeading ? 0.0 : NSUMADEBE - NSUMAHABER);
    if (name == "NUMERO") {
        if (!line) return Value(std::string());
        return Value(static_cast<double>(++NCONTADOR));
    }
    // The analytic columns are known by the start of their key; the full key goes on to the
    // lookup, which tells one from another.
    if (name.rfind("ACT_", 0) == 0) {
        if (!line) return Value(0.0);
        return Value(activities_.LEEDLVEXT(journal_.TIPO(), journal_.NUMERO(), journal_.CUENTA(),
                                           name, journal_.IMPORTE()));
    }
    if (OZI) {
        // The related-entity columns find their party through the chart,
        // whose record names the account being printed.
        data::MARCAPOSICION mark(accounts_);
        const bool owned = OZI->SICLAVE(key, journal_.TIPO(), journal_.NUMERO());
        mark.RECUPERA();
        if (owned) return OZI->VALOR();
    }
    // Only headings and totals answer this key with text; a line or a balance row falls through to
    // the nil value at the end.
    if (name == "DCON") {
        if (NCLASELINEA == kHeading) return Value(std::string("LE000\r\nLD001\r\nNE"));
        if (NCLASELINEA == kTotal) return Value(std::string("AD003CONCEPTO\r\nNE"));
    }
    return {};
}

void IMPRIMIRMAYOR::FMIMPRIMIR(int format) {
    NCUENTAS = ACUENTAS_.size();
    if (NCUENTAS == 0) return;
    core::MENSESPERA(core::TRADUCE_("Leyendo datos ..."), true,
                     static_cast<std::int64_t>(NCUENTAS));
    // Each account is printed as a job of its own on the format's sheets;
    // the first opens the print and the last closes it. The walk is given
    // one account at a time, so the chosen list is kept and put back.
    const std::vector<std::string> accounts = ACUENTAS_;
    const std::string title = core::TRADUCE_("Impresión del mayor");
    // The loop leaves out the last account, which is printed after it because that call must also
    // close the print. With a single account the loop does not run, and the one call below both
    // opens and closes.
    for (std::size_t i = 0; i + 1 < accounts.size(); ++i) {
        core::MENSESPERAPOSICION(static_cast<std::int64_t>(i + 1));
        if (core::MENSESPERACANCELADO()) {
            core::FINMENSESPERA();
            ACUENTAS_ = accounts;
            return;
        }
        FMLEECUENTA(accounts[i]);
        formats_->IMPRIMEV(format, false, nullptr, i == 0, false, title);
    }
    core::FINMENSESPERA();
    FMLEECUENTA(accounts.back());
    formats_->IMPRIMEV(format, false, nullptr, accounts.size() == 1, true, title);
    ACUENTAS_ = accounts;
}

// A sheet format asks for rows at its own pace, and a column may move to the
// next row: the account's rows are walked once, keeping for each its journal
// and chart records and its running sums, and handed out from that list.
void IMPRIMIRMAYOR::FMLEECUENTA(const std::string& account) {
    ACUENTAS_ = {paddedAccount(account)};
    ALINEASMAYOR.clear();
    for (Value code = walkAccounts(true); !(code.isNumber() && code.asNumber() == 0);
         code = walkAccounts(false)) {
        // An array is a separator between accounts and has no row to keep.
        if (!code.isNumber()) continue;
        // Headings are left out; a sheet can show the account through the CUENTA and TEXTO
        // variables instead.
        if (NCLASELINEA == kLine || NCLASELINEA == kTotal || NCLASELINEA == kBalance)
            ALINEASMAYOR.push_back(
                {journal_.RECNO(), accounts_->RECNO(), NCLASELINEA, NSUMADEBE, NSUMAHABER});
    }
    // The totals need fields of their own, because FMNUEVOREGISTRO overwrites the running sums
    // with those of the row being printed.
    NTOTALDEBE = NSUMADEBE;
    NTOTALHABER = NSUMAHABER;
    // Whether a party was found for the account is remembered here, so that FMVARIABLE can leave
    // the party's variables blank when there is none.
    SICLIENTE = OZICLIENTE && OZICLIENTE->PONTECUENTA(account);
    SIPROVEEDOR = OZIPROVEEDOR && OZIPROVEEDOR->PONTECUENTA(account);
    // Zero means that no row has been handed out yet; FMNUEVOREGISTRO counts up before it reads,
    // so the first row is number 1.
    NLINEAMAYOR = 0;
}

// The fields offered to a sheet are the report's own columns, so FMVALOR can answer them through
// IMPFUNCION. Calling FR_XMAYOR also sets OZI, which a sheet print gets in no other place.
std::vector<printing::CLAPUFORM> IMPRIMIRMAYOR::FMINITRABAJO(int job) {
    (void)job;
    std::vector<printing::CLAPUFORM> fields;
    for (const printing::CLCOLREPORT& column : FR_XMAYOR())
        printing::CLAPUFORMADD(fields, column.SCLAVE.name(),
                               common::PRIMERAMAYUSCULA(column.CDESCRIPCION));
    return fields;
}

// The second name of each pair is the one FMVARIABLE compares with, in capitals, so the two lists
// must change together.
std::vector<printing::FormatVariable> IMPRIMIRMAYOR::FMLISTAVARIABLES() {
    const std::pair<const char*, const char*> own[] = {
        {"Cuenta", "CUENTA"},
        {"Descripción cuenta", "TEXTO"},
        {"Suma y sigue debe", "SUMAYSIGUEDEBE"},
        {"Suma y sigue haber", "SUMAYSIGUEHABER"},
        {"Total debe", "TOTALDEBE"},
        {"Total haber", "TOTALHABER"},
        {"Saldo", "SALDO"},
        {"Desde", "DESDE"},
        {"Hasta", "HASTA"},
    };
    std::vector<printing::FormatVariable> list;
    for (const auto& [description, name] : own) list.push_back({core::TRADUCE_(description), name});
    if (OZICLIENTE) OZICLIENTE->FM_VARS(list);
    if (OZIPROVEEDOR) OZIPROVEEDOR->FM_VARS(list);
    return list;
}

// Puts the tables, the sums and the row kind back as they were when the row was read, after which
// IMPFUNCION works as it does in the report window. Past the last row only the counter moves, and
// FMAPUNTE takes that as the sign to give blanks.
void IMPRIMIRMAYOR::FMNUEVOREGISTRO() {
    ++NLINEAMAYOR;
    if (NLINEAMAYOR > ALINEASMAYOR.size()) return;
    const SheetRow& row = ALINEASMAYOR[NLINEAMAYOR - 1];
    journal_.GOTO(row.journalRecord);
    accounts_->GOTO(row.accountRecord);
    NSUMADEBE = row.debit;
    NSUMAHABER = row.credit;
    NCLASELINEA = row.kind;
}

// Fills one printed row, starting on the next stored one. A column marked "S" moves on once more
// before its value is read. With three stored rows and the second of three columns marked, the
// first call takes column 1 from row 1 and columns 2 and 3 from row 2; the second call takes
// column 1 from row 3 and leaves the others blank.
std::vector<std::string> IMPRIMIRMAYOR::FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                                 int) {
    FMNUEVOREGISTRO();
    std::vector<std::string> values;
    for (const printing::SheetColumn& column : columns) {
        if (column.changeRecord == "S") FMNUEVOREGISTRO();
        values.push_back(NLINEAMAYOR > ALINEASMAYOR.size() ? std::string() : FMVALOR(column.name));
    }
    return values;
}

std::string IMPRIMIRMAYOR::FMVALOR(Symbol key) {
    const Value v = IMPFUNCION(key);
    std::string text;
    if (v.isNumber()) {
        const std::string name = key.name();
        // Entry and line numbers print as whole numbers, so 12 gives "12", while other numbers go
        // through the amount format. A nil value matches none of the branches and gives an empty
        // text.
        if (name == "ASIENTO" || name == "NUMERO")
            text = std::to_string(static_cast<long long>(std::llround(v.asNumber())));
        else
            text = common::PNUMERO(v.asNumber());
    } else if (v.isDate()) {
        text = ui::dateText(v.asDate());
    } else if (v.isString()) {
        text = v.asString();
    }
    return rtrimmed(text);
}

// The name is put in capitals first, so a format may write it in any case. The ledger's own
// variables are tried before those of the parties, and an unknown name gives an empty text.
std::string IMPRIMIRMAYOR::FMVARIABLE(const std::string& asked) {
    const std::string name = runtime::upper(asked);
    // A name with an underscore skips the ledger's own variables and goes to the parties. The
    // pointer test is needed because the chart is not set until DATOS has run.
    if (name.find('_') == std::string::npos && accounts_) {
        if (name == "CUENTA") return accounts_->CUENTA();
        if (name == "TEXTO") return rtrimmed(accounts_->TEXTO());
        // These two follow the last row handed out and so serve for sums carried over between
        // sheets, while the total variables and SALDO are fixed for the whole account.
        if (name == "SUMAYSIGUEDEBE") return common::PNUMERO(NSUMADEBE);
        if (name == "SUMAYSIGUEHABER") return common::PNUMERO(NSUMAHABER);
        if (name == "TOTALDEBE") return common::PNUMERO(NTOTALDEBE);
        if (name == "TOTALHABER") return common::PNUMERO(NTOTALHABER);
        if (name == "SALDO") return common::PNUMERO(NTOTALDEBE - NTOTALHABER);
        if (name == "DESDE") return ui::dateText(choice_.from);
        if (name == "HASTA") return ui::dateText(choice_.to);
    }
    const Symbol symbol(name);
    const auto partyValue = [&](PartyVariables& party, bool found) {
        // A variable that belongs to a party but has no record behind it prints blank, so that no
        // values of another account's party appear.
        if (!found) return std::string();
        const Value v = party.IMPFUNCION(symbol);
        if (v.isString()) return rtrimmed(v.asString());
        if (v.isNumber()) return common::PNUMERO(v.asNumber());
        if (v.isDate()) return ui::dateText(v.asDate());
        return std::string();
    };
    // OZICLIENTE is asked first, and a name it recognises ends the search even when its value is
    // blank.
    if (OZICLIENTE && OZICLIENTE->SICLAVE(symbol)) return partyValue(*OZICLIENTE, SICLIENTE);
    if (OZIPROVEEDOR && OZIPROVEEDOR->SICLAVE(symbol))
        return partyValue(*OZIPROVEEDOR, SIPROVEEDOR);
    return {};
}

}  // namespace vyr::ledger
