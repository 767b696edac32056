/*
 * Keeps the delivery notes of one invoice as an editable list of links in memory and has an engine
 * total them. Two lists carry the state: links_ is what the user edits, read_ is what was last
 * read from storage, and saving hands both over so that the differences can be written. Reading,
 * totalling and refreshing also move shared things, namely the note table's current record and the
 * engine's contents, so a caller that needs either must set it again. Positions given by callers
 * count from 1.
 */
#include "commerce/invoice_notes.h"

#include <algorithm>

#include "commerce/document_amounts.h"
#include "commerce/document_links.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/record_array.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

using runtime::Value;

namespace {

// Positions count from 1, as in the note positions. Position 0 or one past the end of a short row
// gives the shared nil value instead of reading outside the array.
const Value& at(const runtime::Array& row, int position) {
    static const Value kNil;
    const auto i = static_cast<std::size_t>(position - 1);
    return position >= 1 && i < row.size() ? row[i] : kNil;
}

double number(const runtime::Array& row, int position) {
    const Value& v = at(row, position);
    return v.isNumber() ? v.asNumber() : 0;
}

// A link without a split key stands for the whole note and gets a single space as its key, the
// form the engine calls and the comparison in refresh use.
std::string key(const runtime::Array& row, const NotePositions& p) {
    const std::string k(runtime::alltrim(storedText(at(row, p.ESTADOREP))));
    return k.empty() ? " " : k;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contained the searched
    // text could not loop for ever.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string noteNumberText(CLALBARANES& notes) {
    return std::string(runtime::alltrim(settings::PLANTALB(
        settings::companySettings(), numbered(notes.SALB()), notes.positions().table)));
}

// A kind other than "E" is taken as "R". The note service and the engine are built from kind_, so
// kind_ must stay declared before them.
InvoiceNotes::InvoiceNotes(const std::string& kind)
    : kind_(kind == "E" ? "E" : "R"),
      notes_(kind_),
      engine_(std::make_unique<CALCULAFACT>(kind_, kind_ == "E" ? "R" : "S")) {}

void InvoiceNotes::LEEALBARANES(double invoice) {
    read_ = notes_.LEELISTA(invoice);
    links_ = read_;
}

// Nothing counts as stored yet, so read_ is emptied and a later save sees all these links as
// additions.
void InvoiceNotes::PONALBARANES(const std::vector<runtime::Array>& links) {
    links_ = links;
    read_.clear();
}

void InvoiceNotes::REINICIA() {
    links_.clear();
    read_.clear();
}

std::vector<std::vector<std::string>> InvoiceNotes::rows() {
    const NotePositions& p = notes_.positions();
    data::JSERVER& table = notes_.SALB();
    std::vector<std::vector<std::string>> out;
    for (const runtime::Array& link : links_) {
        // The first element of a link is its note's record number. The table must stand on that
        // record before noteNumberText is called below, because the number text is made from the
        // current record.
        table.GOTO(static_cast<std::uint32_t>(number(link, 1)));
        const Value date = at(link, p.FECHA);
        out.push_back({date.isDate() ? date.asDate().text(true) : std::string(),
                       noteNumberText(notes_), common::PNUMERO(number(link, p.IMPORTE)),
                       std::string(runtime::alltrim(runtime::str(number(link, p.APUNTES), 8))),
                       storedText(at(link, p.CPI)), storedText(at(link, p.ESTADOREP)),
                       replaceAll(storedText(at(link, p.NOTAS)), "\r\n", " |+| ")});
    }
    return out;
}

int InvoiceNotes::MAS(platform::WindowHandle owner, double invoice, double party) {
    const NotePositions& p = notes_.positions();
    std::vector<ListedNote> listed;
    // The chooser is told which notes are already linked as pairs of number and split key, since
    // one note can be linked in several parts.
    for (const runtime::Array& link : links_)
        listed.emplace_back(number(link, p.NUMERO), key(link, p));
    const std::vector<runtime::Array> chosen = notes_.ELIGELIBRES(owner, invoice, party, listed);
    for (const runtime::Array& link : chosen) links_.push_back(link);
    return static_cast<int>(chosen.size());
}

// Unlike the editing methods, a position outside the list is not ignored here: at() throws.
double InvoiceNotes::noteNumber(int n) const {
    return number(links_.at(static_cast<std::size_t>(n - 1)), notes_.positions().NUMERO);
}

void InvoiceNotes::addNote(std::uint32_t record) {
    data::JSERVER& table = notes_.SALB();
    if (record == 0 || !table.GOTO(record)) return;
    links_.push_back(data::ADBF2ARRAY(table));
}

// A position outside the list or record 0 changes nothing and answers true, because no link was
// dropped.
bool InvoiceNotes::refresh(int n, std::uint32_t record) {
    if (n < 1 || n > static_cast<int>(links_.size()) || record == 0) return true;
    const NotePositions& p = notes_.positions();
    data::JSERVER& table = notes_.SALB();
    table.GOTO(record);
    runtime::Array& link = links_[static_cast<std::size_t>(n - 1)];
    const std::string split = key(link, p);
    const double note = table.FIELDGET("NUMERO").asNumber();
    const std::vector<std::string> keys = notes_.MIRAAPUREPARTOS(note);
    // A whole-note link holds only while the note has no split keys, and a split link only while
    // its own key is still among them. With keys {"A", "B"}, a link " " or "C" is dropped and a
    // link "A" stays.
    const bool whole = split == " ";
    if ((whole && !keys.empty()) ||
        (!whole && std::find(keys.begin(), keys.end(), split) == keys.end())) {
        links_.erase(links_.begin() + (n - 1));
        return false;
    }
    // The engine is emptied, loaded with this one note and made to add it up, in that order,
    // before its results are read. Afterwards it holds this note alone, so the invoice's totals
    // must come from a new CALCULATOTALES.
    engine_->INIFACTURA();
    engine_->LEEALBARAN(kind_, note, true, true, split);
    engine_->MASALBARAN(0, split);
    link[std::size_t(p.IMPORTE - 1)] = Value(REDONDEA(engine_->TOTAL()));
    link[std::size_t(p.CPI - 1)] = Value(engine_->CPI());
    link[std::size_t(p.APUNTES - 1)] = Value(double(engine_->NUMAPUNTES()));
    link[std::size_t(p.NOTAS - 1)] = table.FIELDGET("NOTAS");
    return true;
}

bool InvoiceNotes::MENOS(int n) {
    if (n < 1 || n > static_cast<int>(links_.size())) return false;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Quitamos este albarán ?"))) return false;
    links_.erase(links_.begin() + (n - 1));
    return true;
}

// The first link stays where it is. ARRIBA(3) swaps the third and second links and returns 2, so
// the caller can keep the moved row selected.
int InvoiceNotes::ARRIBA(int n) {
    if (n <= 1 || n > static_cast<int>(links_.size())) return n;
    std::swap(links_[std::size_t(n - 1)], links_[std::size_t(n - 2)]);
    return n - 1;
}

int InvoiceNotes::ABAJO(int n) {
    if (n < 1 || n >= static_cast<int>(links_.size())) return n;
    std::swap(links_[std::size_t(n - 1)], links_[std::size_t(n)]);
    return n + 1;
}

void InvoiceNotes::sortByDate(bool oldestFirst) {
    const int date = notes_.positions().FECHA;
    // The sort is stable, so notes of the same date keep the order the user gave them. A link
    // without a date is compared as an empty date.
    std::stable_sort(
        links_.begin(), links_.end(), [&](const runtime::Array& a, const runtime::Array& b) {
            const runtime::Date da = at(a, date).isDate() ? at(a, date).asDate() : runtime::Date();
            const runtime::Date db = at(b, date).isDate() ? at(b, date).asDate() : runtime::Date();
            return oldestFirst ? da < db : db < da;
        });
}

void InvoiceNotes::reorder(const std::vector<long>& oldPositions) {
    if (oldPositions.size() != links_.size()) return;
    // A sorted copy must read 1, 2, 3 and so on, which rules out gaps and repeats: {3, 1, 2}
    // passes and puts the third link first, while {2, 2, 1} sorts to 1, 2, 2 and is refused.
    std::vector<long> sorted = oldPositions;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] != static_cast<long>(i + 1)) return;
    }
    std::vector<runtime::Array> moved;
    for (long old : oldPositions) moved.push_back(links_[std::size_t(old - 1)]);
    links_ = std::move(moved);
}

InvoiceNotesTotals InvoiceNotes::CALCULATOTALES() {
    InvoiceNotesTotals t;
    if (links_.empty()) {
        // The engine is emptied too, so that the totals of links since removed do not linger in
        // it.
        engine_->INIFACTURA();
        return t;
    }
    notes_.totalNotes(*engine_, links_);
    t.base = engine_->BASE();
    t.vatBase = engine_->BASEIVA();
    t.vat = engine_->IVA();
    t.irpf = engine_->IRPFIMPORTE();
    // Disbursements lower the figure: IRPF 15, withholdings 5, no increments and disbursements 10
    // give 10.
    t.deductions =
        t.irpf + engine_->RETENCIONTOTAL() + engine_->AUMENTOTOTAL() - engine_->SUPLIDOTOTAL();
    t.finalTotal = REDONDEA(engine_->TOTAL());
    return t;
}

std::optional<std::string> InvoiceNotes::mismatch(const InvoiceNotesTotals& totals,
                                                  const std::string& invoiceTotalText) const {
    if (links_.empty()) return std::nullopt;
    const double invoiceTotal = common::VALPUNTOS(invoiceTotalText);
    if (!common::ESDISTINTO3(invoiceTotal, totals.finalTotal)) return std::nullopt;
    return common::PNUMERO(totals.finalTotal) + " " +
           core::TRADUCE_("No coincide con el total de la factura") + " = " +
           std::string(runtime::alltrim(invoiceTotalText));
}

std::optional<double> InvoiceNotes::DAMECALCULAFACTTOTAL() {
    if (links_.empty()) return std::nullopt;
    return CALCULATOTALES().finalTotal;
}

InvoiceRedo InvoiceNotes::CAMBIARFACTURA(const std::function<void()>& redoVat,
                                         const std::function<void()>& redoDueDates) {
    InvoiceRedo redo;
    redo.redoVat = core::PREGUNTA(
        core::_1(core::TRADUCE_("¿ Rehacemos el %1 ?"), settings::companySettings().ETIIVA));
    // The VAT is redone before the second question is put, so due dates worked out afterwards can
    // build on it.
    if (redo.redoVat) redoVat();
    redo.redoDueDates = core::PREGUNTA(core::TRADUCE_("¿ Rehacemos los vencimientos ?"));
    if (redo.redoDueDates) redoDueDates();
    return redo;
}

bool InvoiceNotes::GRABAALBARANES(double invoice) {
    // The write works on copies, so a refusal leaves both member lists as they were. After a
    // success the links are read again, which makes read_ the new basis for the next save.
    std::vector<runtime::Array> read = read_;
    std::vector<runtime::Array> edited = links_;
    if (!notes_.GRABAFACTURA(invoice, read, edited)) return false;
    LEEALBARANES(invoice);
    return true;
}

}  // namespace vyr::commerce
