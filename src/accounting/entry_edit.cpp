/*
 * Edits one accounting entry on a page, from reading its stored journal and text rows to writing
 * them back. LEE fills journalRows_ and textRows_, MUESTRA turns the caller's lines into lines_
 * and draws them, and the edit commands change texts and marks in memory until ESCRIBE saves.
 * ESCRIBE takes its amounts from its caller, not from lines_, while the texts and marks it saves
 * come from textRows_. Page rows are not positions in lines_: shownLines sets the page order, and
 * the commands get back through SELECCIONADOS.
 */
#include "accounting/entry_edit.h"

#include <utility>

#include "accounting/account_code.h"
#include "accounting/journal_codes.h"
#include "accounting/journal_texts.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/record_array.h"
#include "data/table_orders.h"

#include "common/amount_texts.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/user_interface.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

runtime::ServiceHook<EntryLedger*> installedLedger;

// The margins of the page's two sides: a line shows on the debit side when
// its amount is above the first, on the credit side when below the second.
bool positive(double amount) { return amount > 0.00001; }
bool negative(double amount) { return amount < -0.00001; }

// The longest line text and document reference the texts table holds.
constexpr std::size_t kTextWidth = 128;

}  // namespace

EntryLedger* installEntryLedger(EntryLedger* ledger) { return installedLedger.install(ledger); }

// A number of 0 or less means a new entry: nothing is read and both row lists start empty. Stored
// rows are loaded before CREAENLACE hands this object to the page.
EDICIONASIENTOS::EDICIONASIENTOS(EntryPage& page, std::string kind, double number,
                                 std::string multi)
    : ASIENTOS(), MULTI(std::move(multi)), page_(page), kind_(std::move(kind)), number_(number) {
    if (number_ > 0) LEE();
    page_.CREAENLACE(*this);
    adjustments_ = kind_ == "E" || kind_ == "R";
}

// The link is taken back through page_, so the page must outlive this object.
EDICIONASIENTOS::~EDICIONASIENTOS() { page_.QUITAENLACE(*this); }

// Drops what was read or edited before, then reads journal and texts by the same key of kind,
// number and MULTI. Both tables are left on their number order and at a new place. lines_ is not
// touched, so the page changes only at the next MUESTRA.
void EDICIONASIENTOS::LEE() {
    data::FDIARIO& journal = diario();
    data::FDIARIOTXT& texts = diarioTxt();
    journal.SETORDER(data::orders::diario::kNumero);
    texts.SETORDER(data::orders::diario_txt::kNumero);
    journalRows_.clear();
    textRows_.clear();
    const std::string key = textKey(kind_, number_, MULTI, "");
    // With no journal row the texts are not looked up either, and both lists stay empty.
    if (!journal.SEEK(runtime::Value(key))) return;
    const int cuenta = journal.FIELDPOS("CUENTA");
    // SEEK finds only the first row; the entry ends at the first one whose kind, number or MULTI
    // differs. MULTI is compared without trailing blanks, so padding in the table does not end the
    // loop early.
    while (!journal.EOF_() && journal.TIPO() == kind_ && journal.NUMERO() == number_ &&
           runtime::rtrim(journal.MULTI()) == runtime::rtrim(MULTI)) {
        runtime::Array row = data::ADBF2ARRAY(journal);
        // Element 0 of the row is the record number, as ESCRIBE uses it, so a field's position
        // indexes the array without an offset.
        row[static_cast<std::size_t>(cuenta)] =
            runtime::Value(core::XCUENTA(row[static_cast<std::size_t>(cuenta)].asString()));
        journalRows_.push_back(std::move(row));
        journal.SKIP(1);
    }
    if (!texts.SEEK(runtime::Value(key))) return;
    while (!texts.EOF_() && texts.TIPO() == kind_ && texts.NUMERO() == number_ &&
           runtime::rtrim(texts.MULTI()) == runtime::rtrim(MULTI)) {
        EntryText row = EntryText::fromTable(texts);
        row.cuenta = core::XCUENTA(row.cuenta);
        // An empty memo is stored as one blank.
        row.notas = std::string(runtime::rtrim(row.notas));
        textRows_.push_back(std::move(row));
        texts.SKIP(1);
    }
}

void EDICIONASIENTOS::LEE(double number) {
    number_ = number;
    LEE();
}

const std::vector<MergedLine>& EDICIONASIENTOS::reduceLines(const std::vector<EntryLine>& lines) {
    // REDUCEAPUNTES gets a copy, so the caller's lines stay as they are whatever it does with its
    // input.
    std::vector<EntryLine> input = lines;
    return REDUCEAPUNTES(input, kind_);
}

// Saves the entry under `number`, replacing the rows read by LEE; number_ itself is not changed.
// On false no table row has been written, though the page's text, notes and document are already
// in textRows_.
bool EDICIONASIENTOS::ESCRIBE(double number, const std::string& origin, runtime::Date date,
                              const std::vector<EntryLine>& lines) {
    // The entry's general text is the row with a blank account. An existing row is updated even
    // when all three fields are now empty, so that clearing them reaches the save; a missing one
    // is added only when there is something to keep, for instance just a document reference.
    const std::size_t found = NBUSCATEXTO("");
    const std::string text(runtime::alltrim(page_.text()));
    const std::string notes(runtime::alltrim(page_.notes()));
    const std::string document(runtime::alltrim(page_.document()));
    if (found != 0 || !text.empty() || !notes.empty() || !document.empty()) {
        if (found == 0) textRows_.emplace_back();
        // Bound after emplace_back, since growing the vector could move the rows.
        EntryText& row = found == 0 ? textRows_.back() : textRows_[found - 1];
        row.cuenta = runtime::space(core::NDIGITOSCUENTA);
        row.texto = text;
        row.notas = notes;
        row.docu = document;
    }
    // Kind "X" takes the first character of the origin as its type, so origin "AB" gives "A";
    // other kinds are written as "M".
    const std::string entryType = kind_ == "X" ? std::string(runtime::left(origin, 1)) : "M";

    std::vector<EntryLine> input = lines;
    std::vector<OldJournalRow> old;
    for (const runtime::Array& row : journalRows_)
        old.push_back({static_cast<std::uint32_t>(row[0].asNumber()), row[1].asNumber()});
    // Must come before GRABA, so that a refusal leaves the stored entry whole.
    if (!rowsFreeOrTell(old, textRows_)) return false;
    // `old` comes back with the record numbers now in use, and the loop below copies them by
    // position into journalRows_, so another save from the same page starts from them. It must
    // therefore keep the order of journalRows_ and not grow longer.
    GRABA(kind_, number, date, entryType, origin, input, textRows_, old, MULTI);
    // The rows the writer took over are its own now.
    for (std::size_t i = 0; i < old.size(); ++i)
        journalRows_[i][0] = runtime::Value(double(old[i].record));

    settings::RPARAMETROS& company = settings::companySettings();
    // Reached only once the entry is written, so a refused save leaves the posting periods alone.
    if (company.DAMENUMPERIODOCONTABLE(date, true) == 0) company.GRABARPERIODOSCONTABLES();
    return true;
}

// Rebuilds lines_ from the reduced lines each time. Texts and documents are looked up in textRows_
// by account, which is why edits not yet saved survive a redisplay with new amounts.
void EDICIONASIENTOS::MUESTRA(const std::vector<EntryLine>& lines, const std::string& caption) {
    lines_.clear();
    for (const MergedLine& merged : reduceLines(lines)) {
        EntryTabLine line;
        const std::string& account = merged.cuenta;
        line.account = account;
        line.amount = merged.importe;
        line.name = std::string(runtime::rtrim(NOMBRECUENTA(account)));
        line.text = CBUSCATEXTO(account, 5);
        line.document = CBUSCATEXTO(account, 6);
        lines_.push_back(std::move(line));
    }
    page_.setCaption(std::string(runtime::alltrim(caption)));
    // Only the first display fills the page's own fields; later ones would overwrite what the user
    // has typed there and ESCRIBE has yet to collect.
    if (firstDisplay_) {
        page_.setText(CBUSCATEXTO("", 5));
        page_.setNotes(CBUSCATEXTO("", 12));
        page_.setDocument(CBUSCATEXTO("", 6));
        firstDisplay_ = false;
    }
    MUESTRALV(1);
}

std::vector<EDICIONASIENTOS::ShownLine> EDICIONASIENTOS::shownLines() const {
    std::vector<ShownLine> shown;
    for (const bool debitPass : {true, false}) {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const EntryTabLine& line = lines_[i];
            const bool marked = SIBUSCATEXTONEGATIVO(line.account);
            const bool debit =
                (positive(line.amount) && !marked) || (negative(line.amount) && marked);
            const bool credit =
                (negative(line.amount) && !marked) || (positive(line.amount) && marked);
            if (debitPass ? debit : credit) shown.push_back({i + 1, debitPass});
        }
    }
    return shown;
}

// `select` is a position in lines_ from 1, not a page row, so the highlight follows a line that
// changes sides.
void EDICIONASIENTOS::MUESTRALV(std::size_t select) {
    page_.CABECERAS({{core::TRADUCE_("Cuenta"), core::NDIGITOSCUENTA, 0},
                     {core::TRADUCE_("Título cuenta"), 20, 0},
                     {core::TRADUCE_("Debe"), 10, 1},
                     {core::TRADUCE_("Haber"), 10, 1},
                     {core::TRADUCE_("Concepto"), 19, 0},
                     {core::TRADUCE_("Documento"), 10, 2}});
    // The placeholder row cannot be acted on, because SELECCIONADOS answers nothing while lines_
    // is empty.
    if (lines_.empty()) {
        page_.NUEVOREGISTRO({"", core::TRADUCE_("ASIENTO SIN APUNTES"), "", ""}, false);
        return;
    }
    const settings::RPARAMETROS& company = settings::companySettings();
    for (const ShownLine& shown : shownLines()) {
        const EntryTabLine& line = lines_[shown.line - 1];
        // Credits are shown with their sign turned, so -100 appears as 100. A marked line keeps a
        // negative figure on its new side: -21 shows as -21 on the debit side.
        const std::string amount = common::PNUMERO(shown.debit ? line.amount : -line.amount);
        page_.NUEVOREGISTRO(
            {settings::FCUENTA(company, line.account), line.name,
             shown.debit ? amount : std::string(), shown.debit ? std::string() : amount,
             CBUSCATEXTO(line.account, 5), CBUSCATEXTO(line.account, 6)},
            shown.line == select);
    }
}

// Turns the page's selected rows into positions in lines_, from 1, dropping rows out of range. The
// order is worked out afresh, so it matches the page only if called before marks or lines change;
// the commands collect their selection first for that reason.
std::vector<std::size_t> EDICIONASIENTOS::SELECCIONADOS() const {
    std::vector<std::size_t> selected;
    if (lines_.empty()) return selected;
    const std::vector<ShownLine> shown = shownLines();
    for (const int row : page_.ASELECCIONADOS())
        if (row >= 1 && static_cast<std::size_t>(row) <= shown.size())
            selected.push_back(shown[static_cast<std::size_t>(row) - 1].line);
    return selected;
}

// Answers a position from 1, or 0 for none. Both codes go through XCUENTA, so an empty code finds
// the row stored with a blank account. The first match wins.
std::size_t EDICIONASIENTOS::NBUSCATEXTO(const std::string& account) const {
    const std::string code = core::XCUENTA(account);
    for (std::size_t i = 0; i < textRows_.size(); ++i)
        if (core::XCUENTA(textRows_[i].cuenta) == code) return i + 1;
    return 0;
}

// `element` picks the field by number; this code asks for 5 (text), 6 (document) and 12 (notes). A
// missing row and an unknown number both give an empty string.
std::string EDICIONASIENTOS::CBUSCATEXTO(const std::string& account, int element) const {
    const std::size_t found = NBUSCATEXTO(account);
    if (found == 0) return {};
    const EntryText& row = textRows_[found - 1];
    switch (element) {
        case 2:
            return row.tipo;
        case 4:
            return row.cuenta;
        case 5:
            return row.texto;
        case 6:
            return row.docu;
        case 7:
            return row.multi;
        case 8:
            return row.negativo;
        case 9:
            return row.acumular;
        case 12:
            return row.notas;
        default:
            return {};
    }
}

bool EDICIONASIENTOS::SIBUSCATEXTONEGATIVO(const std::string& account) const {
    const std::size_t found = NBUSCATEXTO(account);
    return found != 0 && textRows_[found - 1].negativo == "S";
}

// Adds a row for the account when it has none. The reference holds only until textRows_ next
// grows, so use it before asking for another line's row.
EntryText& EDICIONASIENTOS::textRowOf(const EntryTabLine& line) {
    if (const std::size_t found = NBUSCATEXTO(line.account)) return textRows_[found - 1];
    EntryText row;
    row.cuenta = line.account;
    textRows_.push_back(std::move(row));
    return textRows_.back();
}

// No value means the question was not answered, while an empty string is a real answer that clears
// the field. Title and prompt are translated here, so callers pass the untranslated text.
std::optional<std::string> EDICIONASIENTOS::askLineValue(const std::string& title,
                                                         const std::string& prompt,
                                                         const std::string& initial) const {
    std::optional<std::string> value = platform::ui().askText(
        core::TRADUCE_(prompt) + " :", core::TRADUCE_(title), std::string(runtime::rtrim(initial)));
    if (!value) return std::nullopt;
    return std::string(runtime::rtrim(runtime::left(*value, kTextWidth)));
}

// Proposes the first selected line's value and gives the answer to all selected lines. The two
// member pointers must name the same datum, since it is kept twice: in lines_, the source of the
// next proposal, and in textRows_, which is drawn and saved.
void EDICIONASIENTOS::changeSelected(const char* title, const char* prompt,
                                     std::string EntryTabLine::*lineField,
                                     std::string EntryText::*rowField) {
    const std::vector<std::size_t> selected = SELECCIONADOS();
    if (selected.empty()) return;
    const std::optional<std::string> value =
        askLineValue(title, prompt, lines_[selected.front() - 1].*lineField);
    if (!value) return;
    for (const std::size_t i : selected) {
        lines_[i - 1].*lineField = *value;
        textRowOf(lines_[i - 1]).*rowField = *value;
    }
    MUESTRALV(selected.front());
}

void EDICIONASIENTOS::CAMBIATEXTO() {
    changeSelected("Cambio del texto del apunte", "Texto", &EntryTabLine::text, &EntryText::texto);
}

void EDICIONASIENTOS::CAMBIADOCU() {
    changeSelected("Cambio del documento asignado al apunte", "Documento", &EntryTabLine::document,
                   &EntryText::docu);
}

void EDICIONASIENTOS::BORRATEXTODOCU() {
    const std::vector<std::size_t> selected = SELECCIONADOS();
    if (selected.empty()) return;
    for (const std::size_t i : selected) {
        EntryTabLine& line = lines_[i - 1];
        line.text.clear();
        line.document.clear();
        // Looks the row up instead of calling textRowOf, so clearing does not create empty rows. A
        // negative mark on the row stays.
        if (const std::size_t found = NBUSCATEXTO(line.account)) {
            textRows_[found - 1].texto.clear();
            textRows_[found - 1].docu.clear();
        }
    }
    MUESTRALV(selected.front());
}

// Flips the mark line by line, so a mixed selection stays mixed. The amount is unchanged: 121 on
// the debit side moves to the credit side as -121.
void EDICIONASIENTOS::NEGATIVO() {
    const std::vector<std::size_t> selected = SELECCIONADOS();
    if (selected.empty()) return;
    for (const std::size_t i : selected) {
        EntryText& row = textRowOf(lines_[i - 1]);
        if (runtime::isBlankText(row.negativo))
            row.negativo.assign(1, 'S');
        else
            row.negativo.clear();
    }
    MUESTRALV(selected.front());
}

std::string EDICIONASIENTOS::firstSelectedAccount() const {
    const std::vector<std::size_t> selected = SELECCIONADOS();
    return selected.empty() ? std::string() : lines_[selected.front() - 1].account;
}

void EDICIONASIENTOS::PGC() {
    const std::string account = firstSelectedAccount();
    if (!account.empty()) page_.showPlanHelp(account);
}

void EDICIONASIENTOS::MAYOR() {
    const std::string account = firstSelectedAccount();
    if (!account.empty()) MAYORUNACUENTA(account);
}

// The ledger starts at the date left by DATOSMAYOR and gets an empty end date; EXTRACTO passes
// both ends as the user gives them.
void EDICIONASIENTOS::MAYORUNACUENTA(const std::string& account) {
    if (EntryLedger* ledger = installedLedger.get())
        ledger->MAYORUNACUENTA(*this, account, ledgerDate_, {});
    else
        core::NODISPONIBLE(core::TRADUCE_("Mayor de la cuenta"));
}

void EDICIONASIENTOS::EXTRACTO() {
    const std::string account = firstSelectedAccount();
    if (account.empty()) return;
    const std::optional<ui::DateRange> range = page_.askDateRange();
    if (!range) return;
    if (EntryLedger* ledger = installedLedger.get())
        ledger->MAYORUNACUENTA(*this, account, range->from, range->to);
    else
        core::NODISPONIBLE(core::TRADUCE_("Mayor de la cuenta"));
}

void EDICIONASIENTOS::DATOSMAYOR(runtime::Date date, std::string entryType, std::string origin) {
    ledgerDate_ = date;
    ledgerEntryType_ = std::move(entryType);
    ledgerOrigin_ = std::move(origin);
}

// Gives the rows in the order and with the signs of the page. `count` is a minimum: 3 rows with a
// count of 10 are filled up with 7 blank ones, while 12 rows stay 12. `amount` keeps the line's
// own sign even where `credit` has it turned.
std::vector<EntryPrintRow> EDICIONASIENTOS::ALISTALV(std::size_t count) const {
    std::vector<EntryPrintRow> rows;
    const settings::RPARAMETROS& company = settings::companySettings();
    for (const ShownLine& shown : shownLines()) {
        const EntryTabLine& line = lines_[shown.line - 1];
        EntryPrintRow row;
        row.account = settings::FCUENTA(company, line.account);
        row.name = line.name;
        row.text = CBUSCATEXTO(line.account, 5);
        row.document = CBUSCATEXTO(line.account, 6);
        if (shown.debit) {
            row.debitText = common::PNUMERO(line.amount);
            row.debit = line.amount;
        } else {
            row.creditText = common::PNUMERO(-line.amount);
            row.credit = -line.amount;
        }
        row.amount = line.amount;
        rows.push_back(std::move(row));
    }
    if (rows.size() < count) rows.resize(count);
    return rows;
}

// Adds the signed amounts of the accounts that begin with `code`: "43" takes in 430 and 431, and
// an empty code sums every line. Negative marks play no part, and the lines are those of the last
// MUESTRA.
double EDICIONASIENTOS::SALDOCUENTA(const std::string& code) const {
    double sum = 0;
    for (const EntryTabLine& line : lines_)
        if (line.account.compare(0, code.size(), code) == 0) sum += line.amount;
    return sum;
}

}  // namespace vyr::accounting
