/*
 * Builds the ledger of one account as a temporary table that deletes its own file when destroyed.
 * GENERAMAYOR settles the date range, optionally adds a row with the balance brought forward,
 * copies the account's journal rows with a running balance and can merge in the lines of a
 * document. When lines are merged, an index on CLORDEN sorts them among the journal rows and the
 * balances are computed again in that order. LedgerRun surrounds the whole run, so the positions
 * of tables already open are restored on every way out. AMENUMAYOR builds the menu of periods
 * separately.
 */
#include "accounting/ledger.h"

#include <cmath>
#include <filesystem>

#include "accounting/journal_codes.h"
#include "accounting/journal_row.h"
#include "accounting/journal_texts.h"
#include "accounting/running_balance.h"
#include "common/amount_tests.h"
#include "common/fichtemporal.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/marcaposicion.h"
#include "data/table_files.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

// Field numbers of the ledger table, in the order of LedgerTable::fields().
enum LedgerField : int {
    // FIELDPUT numbers fields from 1, so a field inserted or moved in fields() must change here
    // too, or values land in the wrong column.
    LCuenta = 1,
    LAsiento,
    LFecha,
    LConcepto,
    LDebe,
    LHaber,
    LSaldo,
    LTexto,
    LDocu,
    LTpAsiento,
    LClave,
    LClaveOri,
    LTipo,
    LNumero,
    LClOrden,
    LDiario,
    LNotasOri,
    LNotas,
};

// Bank movements take the letter "Y" in the sort key in place of their own kind; journal rows and
// document lines both go through here, so they sort alike.
std::string sortKind(char kind) { return std::string(1, kind == kMovBanco ? 'Y' : kind); }

// Right alignment makes text order follow numeric order: 9 is padded with nine blanks and so sorts
// before 10, padded with eight.
std::string str10(double number) { return runtime::padl(std::to_string(std::llround(number)), 10); }

// The amount on the side it shows: DEBE for a debit or zero, HABER (sign
// reversed) for a credit; a line shown reversed swaps the sides, keeping
// DEBE - HABER equal to the amount.
void putAmount(LedgerTable& ledger, double amount, bool reversed) {
    double debe = 0, haber = 0;
    if (common::ESNEGATIVO3(amount)) {
        haber = -amount;
    } else {
        debe = amount;
    }
    if (reversed) {
        const double d = debe;
        // An amount of 100 shown reversed gives DEBE 0 and HABER -100, whose difference is still
        // 100; -40 gives DEBE -40 and HABER 0. The tests for 0 avoid storing a negative zero.
        debe = haber == 0 ? 0 : -haber;
        haber = d == 0 ? 0 : -d;
    }
    ledger.FIELDPUT(LDebe, runtime::Value(debe));
    ledger.FIELDPUT(LHaber, runtime::Value(haber));
}

// Saves every open registry table's position, closes the wait box and puts
// the positions back however the generation ends.
class LedgerRun {
public:
    explicit LedgerRun(const std::string& account) {
        // There may be no registry yet, in which case there are no positions to save.
        if (data::SERVIDORES* registry = data::OSERVIDORES()) {
            for (int n = 1; n <= registry->NUMDBFS(); ++n) {
                if (registry->SIABIERTO(n)) positions_.MARCA(registry->N(n));
            }
        }
        core::MENSESPERA(core::TRADUCE_("Generando el mayor de") + " " + account);
    }
    ~LedgerRun() {
        core::FINMENSESPERA();
        positions_.RECUPERA();
    }
    // A copy would close the wait box and restore the positions a second time.
    LedgerRun(const LedgerRun&) = delete;
    LedgerRun& operator=(const LedgerRun&) = delete;

private:
    data::MARCAPOSICION positions_;
};

// The balance brought forward: the account's rows from its first one up to
// (not including) the record the walk starts on.
RunningBalance balanceBefore(data::FDIARIO& journal, const std::string& key, std::uint32_t start,
                             bool startAtEnd) {
    // Expects the journal in its account order, where the rows of one account stand together; it
    // moves the record pointer, so the caller must go back to its start afterwards.
    RunningBalance sum;
    journal.SEEK(runtime::Value(key));
    // When the range begins past the last key of the order there is no starting record to stop at,
    // so the sum runs to the end of the account.
    while (!journal.EOF_() && journal.FIELDGET(9).asString() == key &&
           (startAtEnd || journal.RECNO() != start)) {
        sum.add(journal.IMPORTE());
        journal.SKIP(1);
    }
    return sum;
}

// What a ledger row shows of its source document, read once for a run of
// rows of the same document.
struct DocumentTexts {
    std::string kind;
    double number = -1;
    std::string shownKind, text, notes;

    void read(data::FDIARIO& journal, const std::string& rowKind, double rowNumber) {
        // Rows of one document often follow each other, so its texts are looked up again only when
        // kind or number changes; the notes and shown kind are those of the run's first row.
        if (rowKind == kind && rowNumber == number) return;
        kind = rowKind;
        number = rowNumber;
        shownKind = BTIPO(journal);
        text = DIARIOTEXTO(kind, number);
        notes = NOTASORI(journal);
    }
};

void appendJournalRow(LedgerTable& ledger, data::FDIARIO& journal, data::FDIARIOTXT& texts,
                      DocumentTexts& document, const std::string& account,
                      RunningBalance& balance) {
    const std::string kind = journal.FIELDGET(6).asString();
    const double number = journal.NUMERO();
    const double amount = journal.IMPORTE();
    const runtime::Date date = journal.FECHA();
    const std::string entryType = journal.FIELDGET(3).asString();
    const std::string dayKey = journal.FIELDGET(4).asString();
    const std::string originKey = journal.FIELDGET(5).asString();
    const std::string multi = journal.FIELDGET(11).asString();
    document.read(journal, kind, number);
    const LineText line = DIARIOTXTDOC(journal, texts);
    const bool reversed = SIDIARIOTXTNEGATIVO(journal, texts);
    // A refused append leaves before the balance is touched, so SALDO adds up only the rows really
    // in the ledger.
    if (!core::appendOrTell(ledger)) return;
    ledger.FIELDPUT(LCuenta, runtime::Value(account));
    ledger.FIELDPUT(LAsiento, runtime::Value(journal.ASIENTO()));
    ledger.FIELDPUT(LFecha, runtime::Value(date));
    ledger.FIELDPUT(LConcepto, runtime::Value(line.text));
    ledger.FIELDPUT(LDocu, runtime::Value(line.reference));
    ledger.FIELDPUT(LTpAsiento, runtime::Value(entryType));
    ledger.FIELDPUT(LClave, runtime::Value(dayKey));
    ledger.FIELDPUT(LClaveOri, runtime::Value(originKey));
    ledger.FIELDPUT(LTipo, runtime::Value(document.shownKind));
    ledger.FIELDPUT(LTexto, runtime::Value(document.text));
    putAmount(ledger, amount, reversed);
    // The journal record number ties the ledger row to its source; the brought-forward row carries
    // -1 here instead.
    ledger.FIELDPUT(LDiario, runtime::Value(double(journal.RECNO())));
    ledger.FIELDPUT(LNumero, runtime::Value(number));
    ledger.FIELDPUT(LNotasOri, runtime::Value(document.notes));
    ledger.FIELDPUT(LNotas, runtime::Value(NOTAS(journal, texts)));
    // Date, entry type, day key, kind, origin key, number and multi follow each other at fixed
    // widths. With the ledger's own widths that is 8+1+3+1+4+10+1 = 28 characters, inside the 40
    // of CLORDEN.
    ledger.FIELDPUT(LClOrden, runtime::Value(date.dtos() + entryType + dayKey +
                                             sortKind(kind.empty() ? ' ' : kind[0]) + originKey +
                                             str10(number) + multi));
    // Adds the signed amount, not the columns, so a line shown reversed changes the balance just
    // as a normal one does.
    ledger.FIELDPUT(LSaldo, runtime::Value(balance.add(amount)));
}

// SALDO is left unset here because the line's place among the others is known only after sorting;
// writeLedgerBalances fills it in. ASIENTO, NUMERO and DIARIO are not set either.
void appendDocumentLine(LedgerTable& ledger, const DocumentLedgerLine& line,
                        const std::string& account) {
    if (!core::appendOrTell(ledger)) return;
    ledger.FIELDPUT(LCuenta, runtime::Value(account));
    ledger.FIELDPUT(LFecha, runtime::Value(line.date));
    ledger.FIELDPUT(LTpAsiento, runtime::Value(line.entryType));
    ledger.FIELDPUT(LClave, runtime::Value(std::string(3, ' ')));
    ledger.FIELDPUT(LClaveOri, runtime::Value(line.originKey));
    ledger.FIELDPUT(LConcepto, runtime::Value(line.concepto));
    ledger.FIELDPUT(LTexto, runtime::Value(line.text));
    putAmount(ledger, line.amount, line.negative);
    ledger.FIELDPUT(LDocu, runtime::Value(line.reference));
    ledger.FIELDPUT(LTipo, runtime::Value(std::string(1, line.kind)));
    // The three blanks stand where a journal row has its day key, so on the same date and entry
    // type a document line sorts before rows whose day key is filled. The parts before them must
    // keep the widths used in appendJournalRow.
    ledger.FIELDPUT(LClOrden,
                    runtime::Value(line.date.dtos() + runtime::padr(line.entryType, 1) + "   " +
                                   sortKind(line.kind) + runtime::padr(line.originKey, 4)));
}

}  // namespace

LedgerTable::LedgerTable(const std::filesystem::path& file) : JSERVER(file, false) {}

LedgerTable::~LedgerTable() {
    // The path is taken while the table is still open, and the table is closed before removal
    // because Windows does not normally delete a file that is in use.
    const std::filesystem::path file = FILESPEC();
    if (USED()) CLOSE();
    // The overload with an error code does not throw when the removal fails, which matters inside
    // a destructor.
    std::error_code ec;
    std::filesystem::remove(file, ec);
    data::BORRACDX(file.string());
}

// The order here fixes the numbers in LedgerField. The width of CUENTA follows the account digits
// set when the table is created.
std::vector<data::FieldDecl> LedgerTable::fields() {
    return {{"CUENTA", 'C', core::NDIGITOSCUENTA, 0},
            {"ASIENTO", 'N', 10, 0},
            {"FECHA", 'D', 8, 0},
            {"CONCEPTO", 'C', 64, 0},
            {"DEBE", 'N', 14, 2},
            {"HABER", 'N', 14, 2},
            {"SALDO", 'N', 14, 2},
            {"TEXTO", 'C', 30, 0},
            {"DOCU", 'C', 10, 0},
            {"TPASIENTO", 'C', 1, 0},
            {"CLAVE", 'C', 3, 0},
            {"CLAVE_ORI", 'C', 4, 0},
            {"TIPO", 'C', 4, 0},
            {"NUMERO", 'N', 10, 0},
            {"CLORDEN", 'C', 40, 0},
            {"DIARIO", 'N', 8, 0},
            {"NOTASORI", 'C', 80, 0},
            {"NOTAS", 'C', 80, 0}};
}

std::vector<data::FieldDecl> LedgerTable::LISTACAMPOS() const { return fields(); }

std::unique_ptr<LedgerTable> LedgerTable::create() {
    const std::string name = common::DBFTEMPORAL();
    data::BORRACDX(name);
    std::vector<dbf::DbfField> layout;
    for (const data::FieldDecl& f : fields()) layout.push_back({f.name, f.type, f.len, f.dec, 0});
    const std::filesystem::path file = dbf::DBSERVER::DBCREATE(name, std::move(layout));
    std::unique_ptr<LedgerTable> table(new LedgerTable(file));
    // A table just created is never read-only: ZAP cannot be refused here.
    if (!table->ZAP())
        throw runtime::Error::of(runtime::GenCode::ReadOnly, "LedgerTable", "ZAP",
                                 "the work table is read-only", file.string());
    return table;
}

// Follows the table's current order and starts from zero, so it must run once the sort index is in
// place. A brought-forward row needs no special case: its amount is in DEBE or HABER and enters
// the sum first. DEBE minus HABER also holds for reversed lines, as putAmount keeps that
// difference equal to the amount.
void writeLedgerBalances(LedgerTable& ledger) {
    RunningBalance balance;
    for (ledger.GOTOP(); !ledger.EOF_(); ledger.SKIP(1))
        ledger.FIELDPUT(LSaldo, runtime::Value(balance.add(ledger.FIELDGET(LDebe).asNumber() -
                                                           ledger.FIELDGET(LHaber).asNumber())));
}

std::unique_ptr<LedgerTable> GENERAMAYOR(const std::string& accountCode, runtime::Date from,
                                         runtime::Date to,
                                         const std::vector<DocumentLedgerLine>& lines,
                                         bool noMerge) {
    const std::string account = core::XCUENTA(accountCode);
    // Created before the tables below are moved, so the positions saved are those the user's
    // windows had.
    LedgerRun run(account);
    settings::RPARAMETROS& company = settings::companySettings();
    // Without an end date the whole period is taken, and the start moves as well: with
    // calendar-year periods, 15 March becomes 1 January to 31 December. With neither date, the
    // last period of the list is used.
    if (to.empty()) {
        const std::vector<settings::PeriodoContable> periods = company.LEEPERIODOSCONTABLES_TODOS();
        if (!periods.empty()) {
            const settings::PeriodoContable period =
                from.empty() ? periods.back() : company.LEEPERIODOSCONTABLES(from);
            from = period.inicio;
            to = period.fin;
        }
    }
    if (from.empty()) from = runtime::Date::fromYmd(1980, 1, 1);

    std::unique_ptr<LedgerTable> ledger = LedgerTable::create();
    data::FDIARIO& journal =
        data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kCuenta);
    data::FDIARIOTXT& texts =
        data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt, data::orders::diario_txt::kNumero);
    // The account is padded to 12 because it is compared whole with the journal's field and the
    // date follows it in the order's key.
    const std::string key = runtime::padr(account, 12);
    auto ofAccount = [&] { return !journal.EOF_() && journal.FIELDGET(9).asString() == key; };

    // A day without entries lands on the next key, which may belong to a later date or another
    // account; ofAccount tells the two apart.
    journal.SEEK(runtime::Value(key + from.dtos()), true);
    const bool startAtEnd = journal.EOF_();
    const std::uint32_t start = journal.RECNO();
    const bool found = ofAccount();
    // An account whose rows all lie before the range still shows what they
    // bring forward: its earlier rows sit right before the seek's landing.
    if (startAtEnd) {
        journal.GOBOTTOM();
    } else {
        journal.SKIP(-1);
    }
    const bool earlier = !journal.BOF() && !journal.EOF_() && journal.FIELDGET(9).asString() == key;

    RunningBalance balance;
    // The question is asked only when the range begins inside a period and the account has rows; a
    // range starting on the period's first day has no such row.
    if ((found || earlier) && company.LEEPERIODOSCONTABLES(from).inicio < from &&
        core::PREGUNTA(core::TRADUCE_("¿ Calculamos el saldo anterior ?"))) {
        balance = balanceBefore(journal, key, start, startAtEnd);
        // Returning here destroys the unfinished table with its file, and then LedgerRun restores
        // the positions.
        if (!core::appendOrTell(*ledger)) return nullptr;
        ledger->FIELDPUT(LConcepto, runtime::Value(core::TRADUCE_("Saldo anterior")));
        if (balance.value() > 0) {
            ledger->FIELDPUT(LDebe, runtime::Value(balance.value()));
        } else {
            // A balance of zero or below goes to the credit side with its sign turned: -250 shows
            // as HABER 250 with SALDO -250.
            ledger->FIELDPUT(LHaber, runtime::Value(-balance.value()));
        }
        ledger->FIELDPUT(LSaldo, runtime::Value(balance.value()));
        ledger->FIELDPUT(LDiario, runtime::Value(-1));
    }

    // The look at the previous row and the balance sum have moved the journal. Where the seek had
    // found nothing, stepping past the last row restores the end-of-file state, so the loop below
    // copies no rows.
    if (startAtEnd) {
        journal.GOBOTTOM();
        journal.SKIP(1);
    } else {
        journal.GOTO(start);
    }
    const bool withLines = !lines.empty();
    // Only the first line's kind and number are compared below, so the lines passed in are treated
    // as one document.
    const char lineKind = withLines ? lines.front().kind : ' ';
    const double lineNumber = withLines ? lines.front().number : 0;
    DocumentTexts document;
    // Within an account the order runs by date, so the first row after the end date finishes the
    // walk.
    while (ofAccount() && journal.FECHA() <= to) {
        const std::string kind = journal.FIELDGET(6).asString();
        // The document's own journal rows are left out so that the lines given replace them
        // instead of counting twice. This also happens with noMerge, where the ledger then shows
        // the account without that document.
        if (!(withLines && !kind.empty() && kind[0] == lineKind &&
              journal.NUMERO() == lineNumber)) {
            appendJournalRow(*ledger, journal, texts, document, account, balance);
        }
        journal.SKIP(1);
    }

    if (withLines && !noMerge) {
        // The brought-forward row has a blank CLORDEN and therefore stays first in this order.
        ledger->CREAINDICECDX("clave", "CLORDEN");
        for (const DocumentLedgerLine& line : lines) appendDocumentLine(*ledger, line, account);
        // The balances written during the walk no longer fit once lines stand between the rows, so
        // they are all computed again.
        writeLedgerBalances(*ledger);
    }
    ledger->GOTOP();
    return ledger;
}

// Periods are listed from last to first between two entries marked with "%". With three periods
// the array has five entries, counted from 0: entry 1 is the third period, entry 3 the first and
// entry 4 the choice of a specific range. Code that turns a choice into a period must count
// backwards in the same way.
runtime::Array AMENUMAYOR() {
    const std::vector<settings::PeriodoContable> periods =
        settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
    runtime::Array menu;
    // Without periods the menu is empty and lacks even the two marked entries.
    if (periods.empty()) return menu;
    const bool century = runtime::Expression::settings().century;
    menu.emplace_back("%" + core::TRADUCE_("Mayor"));
    for (auto p = periods.rbegin(); p != periods.rend(); ++p) {
        menu.emplace_back(
            core::_2(core::TRADUCE_("De %1 a %2"), p->inicio.text(century), p->fin.text(century)));
    }
    menu.emplace_back("%" + core::TRADUCE_("De un periodo concreto"));
    return menu;
}

}  // namespace vyr::accounting
