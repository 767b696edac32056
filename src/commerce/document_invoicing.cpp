/*
 * Ties delivery notes to invoices, both in the company tables and in the editor. A note invoiced
 * whole names its invoice in its own record, while a note split by keys has one row per invoiced
 * key in the split table. CLALBARANES reads and writes those links and sets the note's state from
 * its lines' keys and its split rows. DocumentInvoices holds one note's invoices in memory while
 * they are edited, and hands them over when saved. The tables are shared cursors: several methods
 * work on the record the notes table stands on, so the caller must place it first.
 */
#include "commerce/document_invoicing.h"

#include <algorithm>
#include <memory>

#include "commerce/document_amounts.h"
#include "commerce/document_totals.h"
#include "common/amount_texts.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/falbrep.h"
#include "data/fapuntes.h"
#include "data/ffacturas.h"
#include "data/marcaposicion.h"
#include "data/record_array.h"
#include "data/record_lock.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/jtabla.h"

namespace vyr::commerce {

using runtime::Value;

// One set of callbacks serves the whole program and is handed out by reference so that it can be
// filled in. A callback left unset counts as nothing chosen in ELIGELIBRES and ELIGEAGENTE.
NoteChoosers& noteChoosers() {
    static NoteChoosers choosers;
    return choosers;
}

namespace {

// Order 1 of the note tables is NUMERO, order 5 FACTURA.
constexpr int kByNumber = 1;
// Several notes can share a value in this order, so readers seek the first one and skip while
// FACTURA still matches. Seeking 0 reaches the notes that name no invoice.
constexpr int kByInvoice = 5;

// A value that is not a number reads as 0, which the code below takes as none: no invoice, no
// stored record, no place.
double number(const Value& v) { return v.isNumber() ? v.asNumber() : 0; }

// Positions count from 1. For position 0 the subtraction wraps to a huge index, but the range test
// fails first and the shared nil is answered, so the reference stays valid after the call.
const Value& at(const runtime::Array& row, int position) {
    static const Value kNil;
    const auto i = static_cast<std::size_t>(position - 1);
    return position >= 1 && i < row.size() ? row[i] : kNil;
}
// A position outside the row is dropped without a word: the row does not grow.
void set(runtime::Array& row, int position, Value v) {
    const auto i = static_cast<std::size_t>(position - 1);
    if (position >= 1 && i < row.size()) row[i] = std::move(v);
}

// An empty key and one made of blanks mean the same, no key, so callers test with this instead of
// comparing with " ".
bool blankKey(const std::string& key) { return runtime::alltrim(key).empty(); }

// A split key as stored: one character, blank for none.
std::string storedKey(const std::string& key) { return blankKey(key) ? " " : key.substr(0, 1); }

// Each call answers the same table object, with its order and current record. Code that walks it
// copies the rows out before calling something that moves it.
data::FALBREP& splits() { return data::companyTable<data::FALBREP>(data::kRepartoAlbaranes); }

// The seek key of the split table: the letter, then the number in 8 places. The number is a note
// under the kAlbaran order and an invoice under kFactura, so the order has to be selected first.
std::string splitKey(const std::string& letter, double number) {
    return letter + runtime::str(number, 8);
}

// Looks the positions up by field name, so that one piece of code reads the rows of both note
// tables although their fields differ. Position 0 for PRALBARAN on issued notes makes at() answer
// nil there.
NotePositions positionsOf(const std::string& kind) {
    const data::TableLayout& layout =
        kind == "E" ? data::FALBEMI::layout() : data::FALBREC::layout();
    const auto p = [&](const char* name) { return layout.fieldNumber(name) + 1; };
    // The values are given by place: their order must follow that of the members of NotePositions,
    // or fields would be swapped without an error.
    return {kind == "E" ? data::kAlbaranesEmitidos : data::kAlbaranesRecibidos,
            p("NUMERO"),
            p("CNUMERO"),
            p("TIPONUM"),
            p("CNUMALT"),
            p("FECHA"),
            p(kind == "E" ? "CLIENTE" : "PROVEEDOR"),
            p("FACTURA"),
            p("IMPORTE"),
            p("APUNTES"),
            p("CPI"),
            p("ORDEN"),
            p("ESTADOREP"),
            p("NOTAS"),
            kind == "E" ? 0 : p("PRALBARAN")};
}

}  // namespace

// Anything other than "E" is treated as received. The other members are worked out from the kind,
// and positions_ reads kind_ itself, so kind_ has to be declared before it in the class.
CLALBARANES::CLALBARANES(const std::string& kind)
    : kind_(kind == "E" ? "E" : "R"),
      issued_(kind == "E"),
      vatKind_(kind == "E" ? "R" : "S"),
      positions_(positionsOf(kind_)) {}

// The table comes as it stands, with the order and record left by its last user. Select an order
// before seeking in it.
data::JSERVER& CLALBARANES::SALB() {
    if (issued_) return data::companyTable<data::FALBEMI>(data::kAlbaranesEmitidos);
    return data::companyTable<data::FALBREC>(data::kAlbaranesRecibidos);
}

// Copies the current record, so the row stays good after the table moves on.
runtime::Array CLALBARANES::noteRow() { return data::ADBF2ARRAY(SALB()); }

// The split keys the note's lines use. A blank line goes into every invoice of
// the note and an "X" line into none, so neither is a key.
std::vector<std::string> CLALBARANES::MIRAAPUREPARTOS(double note) {
    auto& lines = data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes);
    lines.SETORDER(data::orders::apuntes_albaranes::kAlbaran);
    std::vector<std::string> keys;
    // The answer of SEEK is not needed: the loop condition checks the record it landed on, so a
    // note without lines gives no keys. The lines table is left in this order, where the walk
    // stopped.
    for (lines.SEEK(Value(kind_ + runtime::str(note, 8)));
         !lines.EOF_() && lines.TALBARAN() == kind_ && lines.ALBARAN() == note; lines.SKIP()) {
        const std::string key = lines.REPARTO();
        if (blankKey(key) || key == "X") continue;
        // Keys are kept in the order of their first use: lines with A, B, blank, X, A give A and
        // B.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

// The rows are copied out whole, with their record numbers, so that callers can later go back to
// each one to rewrite or delete it.
std::vector<runtime::Array> CLALBARANES::splitRows(double note) {
    data::FALBREP& rows = splits();
    rows.SETORDER(data::orders::reparto_albaranes::kAlbaran);
    std::vector<runtime::Array> found;
    for (rows.SEEK(Value(splitKey(kind_, note)));
         !rows.EOF_() && rows.TIPO() == kind_ && rows.ALBARAN() == note; rows.SKIP())
        found.push_back(data::ADBF2ARRAY(rows));
    return found;
}

// A note invoiced whole names its invoice itself; each split of a note keeps
// its invoice in a split row of its own.
std::vector<runtime::Array> CLALBARANES::LEEFACTURAS(double note) {
    // The invoice and state come from the record the notes table stands on, which must already be
    // that of `note`: nothing is sought here.
    data::JSERVER& notes = SALB();
    std::vector<runtime::Array> rows;
    const double invoice = number(notes.FIELDGET("FACTURA"));
    if (blankKey(storedText(notes.FIELDGET("ESTADOREP"))) && invoice > 0) {
        // The whole note's invoice is given the shape of a split row. Its record number 0 tells
        // GRABAFACTURAREP that there is no stored split row behind it to rewrite or delete.
        rows.push_back({Value(0.0), Value(kind_), Value(note), Value(invoice),
                        notes.FIELDGET("IMPORTE"), notes.FIELDGET("APUNTES"), notes.FIELDGET("CPI"),
                        notes.FIELDGET("ORDEN"), Value(" ")});
    }
    // Split rows are added even after a whole invoice: if some are left over, a save that starts
    // from this list finds them and deletes them. FACTURASLEE cuts them off for the editor.
    for (runtime::Array& row : splitRows(note)) rows.push_back(std::move(row));
    return rows;
}

// Brings the note's state and invoice into line with its lines and split rows, so it has to run
// after the split rows have been changed. It leaves the notes table in number order on that note.
bool CLALBARANES::PONFACTURAYREPARTO(double note) {
    const std::vector<std::string> keys = MIRAAPUREPARTOS(note);
    const std::vector<runtime::Array> rows = splitRows(note);
    data::JSERVER& notes = SALB();
    notes.SETORDER(kByNumber);
    // A note that no longer exists has nothing to mark, which counts as success.
    if (!notes.SEEK(Value(note))) return true;
    // A read-only note table takes no field: the note would keep its state;
    // one another user holds is told, not thrown.
    if (!core::writableOrTell(notes) || !data::lockCurrentOrTell(notes)) return false;
    // The state says how far a split note is invoiced: blank when it has no
    // keys (its split rows are left over from keys since removed), "C" when
    // every key has its invoice, "P" while some key waits for one. Only a
    // complete note names an invoice (its first one): the notes still to be
    // invoiced are those that name none.
    if (keys.empty()) {
        // FACTURA is left alone here: for a note without keys it holds the invoice of the whole
        // note, which the caller may have just written.
        notes.assignField("ESTADOREP", Value(" "));
        data::FALBREP& table = splits();
        for (const runtime::Array& row : rows) {
            table.GOTO(static_cast<std::uint32_t>(number(at(row, split_row::kRecord))));
            if (!core::deleteOrTell(table)) return false;
        }
        return true;
    }
    // With keys A and B and a split row for A alone, the note is "P" and names no invoice. Once B
    // has its row too, it becomes "C". Starting from false when there are no rows also keeps
    // rows.front() below from being reached on an empty list.
    bool complete = !rows.empty();
    for (const std::string& key : keys) {
        complete = complete && std::any_of(rows.begin(), rows.end(), [&](const runtime::Array& r) {
                       return storedText(at(r, split_row::kReparto)) == key;
                   });
    }
    notes.assignField("ESTADOREP", Value(complete ? "C" : "P"));
    notes.assignField("FACTURA",
                      Value(complete ? number(at(rows.front(), split_row::kFactura)) : 0.0));
    return true;
}

// A split row keeps the totals of its key's lines, so that an invoice's list of
// notes shows them without totalling each note again.
void CLALBARANES::writeSplitTotals(double note, const std::string& key) {
    // The totals go into the split row the table stands on, so the caller must have appended or
    // locked it just before. The engine is fresh for each key, so that nothing of another key is
    // counted.
    CALCULAFACT engine(kind_, vatKind_);
    engine.INIFACTURA();
    engine.LEEALBARAN(kind_, note, true, false, key);
    engine.MASALBARAN(0, key);
    data::FALBREP& table = splits();
    table.IMPORTE(REDONDEA(engine.TOTAL()));
    table.APUNTES(engine.NUMAPUNTES());
    table.CPI(engine.CPI());
}

// Makes `rows` the invoices of the current note: none, one for the whole note, or one per key.
// `previous` holds the rows stored so far and is taken by value because it is used up as its
// records are reused. False means it stopped midway, with earlier writes not undone here.
bool CLALBARANES::GRABAFACTURAREP(std::vector<runtime::Array> previous,
                                  const std::vector<runtime::Array>& rows) {
    data::JSERVER& notes = SALB();
    // Read-only tables take no field: the note would keep its old invoices.
    if (!core::writableOrTell(notes) || !core::writableOrTell(splits())) return false;
    const double note = number(notes.FIELDGET("NUMERO"));
    // The record is kept so that the note can be gone back to before its fields are written, and
    // again at the end, where callers go on reading it.
    const std::uint32_t noteRecord = notes.RECNO();
    if (rows.empty()) {
        // A note with split keys and no invoice is partly invoiced, as
        // PONFACTURAYREPARTO says of it.
        const bool split = !MIRAAPUREPARTOS(note).empty();
        notes.GOTO(noteRecord);
        notes.assignField("FACTURA", Value(0.0));
        notes.assignField("ESTADOREP", Value(split ? "P" : " "));
    } else if (rows.size() == 1 && blankKey(storedText(at(rows[0], split_row::kReparto)))) {
        // The invoice takes the whole note, so no split row is written. `previous` is untouched
        // and its stored rows are deleted at the end.
        notes.assignField("FACTURA", at(rows[0], split_row::kFactura));
        notes.assignField("ESTADOREP", Value(" "));
    } else {
        std::vector<std::string> keys = MIRAAPUREPARTOS(note);
        // What is left are the keys still waiting for an invoice. Lines with A and B and one
        // invoice for A leave B, so the note becomes "P" with FACTURA 0.
        for (const runtime::Array& row : rows)
            std::erase(keys, storedText(at(row, split_row::kReparto)));
        notes.GOTO(noteRecord);
        notes.assignField("ESTADOREP", Value(keys.empty() ? "C" : "P"));
        notes.assignField("FACTURA",
                          Value(keys.empty() ? number(at(rows[0], split_row::kFactura)) : 0.0));
        // The split rows read before are rewritten in order and new ones
        // appended only past them; what is left of them is deleted below.
        data::FALBREP& table = splits();
        // Stored rows are taken from the front of `previous`. With three stored and two wanted,
        // the first two are rewritten and the third is deleted after the loop; with one stored and
        // two wanted, the second is appended.
        for (const runtime::Array& row : rows) {
            double record = 0;
            if (!previous.empty()) {
                record = number(at(previous.front(), split_row::kRecord));
                previous.erase(previous.begin());
            }
            // A note that was invoiced whole brings a row with record 0. It is used up like the
            // others, but a new split row has to be appended for it.
            if (record > 0) {
                // Under its lock: a row another user holds is told, not thrown.
                table.GOTO(static_cast<std::uint32_t>(record));
                if (!data::lockCurrentOrTell(table)) return false;
            } else if (!core::appendOrTell(table)) {
                return false;
            }
            const std::string key = storedKey(storedText(at(row, split_row::kReparto)));
            table.TIPO(kind_);
            table.ALBARAN(note);
            table.FACTURA(number(at(row, split_row::kFactura)));
            // The place on the invoice is carried over from the row, because LEELISTA sorts the
            // invoice's notes by it.
            table.ORDEN(number(at(row, split_row::kOrden)));
            table.REPARTO(key);
            // This must come while the table still stands on the row just filled, since the totals
            // are written to the current record.
            writeSplitTotals(note, key);
        }
    }
    data::FALBREP& table = splits();
    // Rows without a record number stand for a whole invoice kept on the note itself, so there is
    // nothing to delete for them.
    for (const runtime::Array& row : previous) {
        const double record = number(at(row, split_row::kRecord));
        if (record <= 0) continue;
        table.GOTO(static_cast<std::uint32_t>(record));
        if (!core::deleteOrTell(table)) return false;
    }
    notes.GOTO(noteRecord);
    return true;
}

// Gathers the invoice's notes from two places: notes that name it themselves, and split rows that
// name it. Both come out as note rows, so that callers can treat them alike.
std::vector<runtime::Array> CLALBARANES::LEELISTA(double invoice) {
    const NotePositions& p = positions_;
    data::JSERVER& notes = SALB();
    std::vector<runtime::Array> rows;
    notes.SETORDER(kByInvoice);
    for (bool found = notes.SEEK(Value(invoice));
         found && !notes.EOF_() && number(notes.FIELDGET("FACTURA")) == invoice; notes.SKIP()) {
        // A completely invoiced split note also names its first invoice and so turns up in this
        // walk. It is passed over because its split row brings it in below; otherwise it would be
        // listed twice.
        if (blankKey(storedText(notes.FIELDGET("ESTADOREP")))) rows.push_back(noteRow());
    }
    data::FALBREP& table = splits();
    table.SETORDER(data::orders::reparto_albaranes::kFactura);
    notes.SETORDER(kByNumber);
    std::vector<runtime::Array> parts;
    for (table.SEEK(Value(splitKey(kind_, invoice)));
         !table.EOF_() && table.TIPO() == kind_ && table.FACTURA() == invoice; table.SKIP())
        parts.push_back(data::ADBF2ARRAY(table));
    for (const runtime::Array& part : parts) {
        // A split row whose note is gone is passed over.
        if (!notes.SEEK(at(part, split_row::kAlbaran))) continue;
        // The row is a copy of the note with the split's own place and totals. Its ESTADOREP now
        // holds the split key instead of the state "C" or "P", and GRABAFACTURA, totalNotes and
        // chooserRows rely on that.
        runtime::Array row = noteRow();
        set(row, p.ESTADOREP, at(part, split_row::kReparto));
        set(row, p.ORDEN, at(part, split_row::kOrden));
        set(row, p.IMPORTE, at(part, split_row::kImporte));
        set(row, p.APUNTES, at(part, split_row::kApuntes));
        set(row, p.CPI, at(part, split_row::kCpi));
        rows.push_back(std::move(row));
    }
    // The notes stand on the invoice in the place given to each, those
    // without a place last, then by date and number.
    const auto key = [&p](const runtime::Array& row) {
        // The key is compared as text, so numbers are filled with zeros: place 3 gives "03" and
        // comes before "12", while place 0 gives "99". A missing date becomes eight blanks, which
        // sort before the digits of a real one.
        const double orden = number(at(row, p.ORDEN));
        const std::string place =
            orden == 0 ? "99" : runtime::padl(std::to_string(static_cast<long>(orden)), 2, '0');
        const Value& date = at(row, p.FECHA);
        return place + (date.isDate() ? date.asDate().dtos() : std::string(8, ' ')) +
               runtime::padl(std::to_string(static_cast<long long>(number(at(row, p.CNUMERO)))), 8,
                             '0');
    };
    // Rows with equal keys stay in the order they were read, whole notes before splits.
    std::stable_sort(
        rows.begin(), rows.end(),
        [&](const runtime::Array& a, const runtime::Array& b) { return key(a) < key(b); });
    return rows;
}

// `read` holds the invoice's notes as LEELISTA gave them and `edited` as they are wanted now. Both
// lists are cut down here, so the caller cannot use them as full lists afterwards. False means it
// stopped midway.
bool CLALBARANES::GRABAFACTURA(double invoice, std::vector<runtime::Array>& read,
                               std::vector<runtime::Array>& edited) {
    const NotePositions& p = positions_;
    // Two rows are the same when note and split key agree. Keys go through storedKey, so that an
    // empty one equals a blank one.
    const auto same = [&p](const runtime::Array& a, const runtime::Array& b) {
        return number(at(a, p.NUMERO)) == number(at(b, p.NUMERO)) &&
               storedKey(storedText(at(a, p.ESTADOREP))) ==
                   storedKey(storedText(at(b, p.ESTADOREP)));
    };
    // A note that kept its place and its split is left as stored; the rest are
    // taken off the invoice and put on again at their new places. The walk
    // goes backwards so that erasing keeps the earlier places in step.
    for (std::size_t i = edited.size(); i >= 1; --i) {
        // When notes were added, i can lie past the end of `read`; such rows have no counterpart
        // and stay in `edited`.
        if (i <= read.size() && same(read[i - 1], edited[i - 1])) {
            read.erase(read.begin() + static_cast<long>(i - 1));
            edited.erase(edited.begin() + static_cast<long>(i - 1));
        }
    }
    data::JSERVER& notes = SALB();
    data::FALBREP& table = splits();
    // Read-only tables take no field: the notes would keep their invoices.
    if (!core::writableOrTell(notes) || !core::writableOrTell(table)) return false;
    // Besides answering, it leaves the split table on the row that joins this note and this
    // invoice. The deletion and the lock that follow a true answer act on that row.
    const auto splitOn = [&](double note) -> bool {
        table.SETORDER(data::orders::reparto_albaranes::kAlbaran);
        for (table.SEEK(Value(splitKey(kind_, note)));
             !table.EOF_() && table.TIPO() == kind_ && table.ALBARAN() == note; table.SKIP()) {
            if (table.FACTURA() == invoice) return true;
        }
        return false;
    };
    // Taking off comes before putting on. A note that only moved is in both lists, and in the
    // opposite order it would be cleared from the invoice just after being written.
    for (const runtime::Array& row : read) {
        const double note = number(at(row, p.NUMERO));
        if (blankKey(storedText(at(row, p.ESTADOREP)))) {
            notes.SETORDER(kByNumber);
            if (notes.SEEK(Value(note))) {
                if (!data::lockCurrentOrTell(notes)) return false;
                notes.assignField("FACTURA", Value(0.0));
            }
        } else if (splitOn(note) && !core::deleteOrTell(table)) {
            return false;
        }
        // With its split row gone, a note that was "C" has a key waiting again, so its state and
        // FACTURA must be worked out anew.
        if (!PONFACTURAYREPARTO(note)) return false;
    }
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const runtime::Array& row = edited[i];
        const double note = number(at(row, p.NUMERO));
        const double place = static_cast<double>(i + 1);
        if (blankKey(storedText(at(row, p.ESTADOREP)))) {
            notes.SETORDER(kByNumber);
            if (notes.SEEK(Value(note))) {
                if (!data::lockCurrentOrTell(notes)) return false;
                notes.assignField("FACTURA", Value(invoice));
                notes.assignField("ORDEN", Value(place));
            }
        } else {
            // Either way the table then stands on a row that can be written: the one this note
            // already has on the invoice, now locked, or a new one.
            if (splitOn(note) ? !data::lockCurrentOrTell(table) : !core::appendOrTell(table))
                return false;
            table.TIPO(kind_);
            table.ALBARAN(note);
            table.FACTURA(invoice);
            // The totals are those the row carries for its key; they are not worked out again
            // here.
            table.IMPORTE(number(at(row, p.IMPORTE)));
            table.APUNTES(number(at(row, p.APUNTES)));
            table.CPI(storedText(at(row, p.CPI)));
            table.ORDEN(place);
            table.REPARTO(storedKey(storedText(at(row, p.ESTADOREP))));
        }
        // The new split row may have been the last one missing, which turns the note from "P" to
        // "C" and gives it its first invoice.
        if (!PONFACTURAYREPARTO(note)) return false;
    }
    return true;
}

// Finds the n-th line with text, counted through all the notes of the invoice in their order
// there. If the first note has two such lines, n = 3 gives the first one of the second note. Past
// the last line, or for n below 1, the answer is empty.
std::string LINEAALBARANEMITIDO(double invoice, int n) {
    CLALBARANES issued("E");
    const int numberAt = issued.positions().NUMERO;
    auto& lines = data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes);
    data::MARCAPOSICION position(&lines);
    lines.SETORDER(data::orders::apuntes_albaranes::kAlbaran);
    int found = 0;
    for (const runtime::Array& row : issued.LEELISTA(invoice)) {
        const double note = number(at(row, numberAt));
        for (lines.SEEK(Value("E" + runtime::str(note, 8)));
             !lines.EOF_() && lines.TALBARAN() == "E" && lines.ALBARAN() == note; lines.SKIP()) {
            const std::string text(runtime::alltrim(lines.TEXTO()));
            if (!text.empty() && ++found == n) return text;
        }
    }
    return {};
}

// Lists what `party` can still have put on an invoice, as note rows of the form LEELISTA gives: a
// whole note once, a partly invoiced one once per free key.
std::vector<runtime::Array> CLALBARANES::pendingNotes(double invoice, double party,
                                                      const std::vector<ListedNote>& listed) {
    const NotePositions& p = positions_;
    data::JSERVER& notes = SALB();
    const std::string partyField = issued_ ? "CLIENTE" : "PROVEEDOR";
    std::vector<runtime::Array> candidates;
    // The notes still without an invoice and, while an invoice is edited,
    // those already on it. A partly invoiced note offers one candidate per
    // key still waiting, with the totals of that key's lines.
    std::vector<double> invoices{0};
    if (invoice > 0) invoices.push_back(invoice);
    for (double on : invoices) {
        notes.SETORDER(kByInvoice);
        // The matching notes are copied before they are examined, so the walk by invoice does not
        // depend on where the key and total look-ups leave the tables.
        std::vector<runtime::Array> found;
        for (bool ok = notes.SEEK(Value(on));
             ok && !notes.EOF_() && number(notes.FIELDGET("FACTURA")) == on; notes.SKIP()) {
            if (number(notes.FIELDGET(partyField)) == party) found.push_back(noteRow());
        }
        for (runtime::Array& row : found) {
            const std::string state = storedText(at(row, p.ESTADOREP));
            if (blankKey(state)) {
                candidates.push_back(std::move(row));
                continue;
            }
            // A note in state "C" has no key left to offer.
            if (state != "P") continue;
            const double note = number(at(row, p.NUMERO));
            // If the lines use A, B and C and A has its split row, B and C remain and give one
            // candidate each.
            std::vector<std::string> keys = MIRAAPUREPARTOS(note);
            for (const runtime::Array& part : splitRows(note))
                std::erase(keys, storedText(at(part, split_row::kReparto)));
            for (const std::string& key : keys) {
                CALCULAFACT engine(kind_, vatKind_);
                engine.LEEALBARAN(kind_, note, true, false, key);
                engine.INIFACTURA();
                engine.MASALBARAN(0, key);
                // A copy is taken because the same note row serves for each remaining key.
                runtime::Array split = row;
                set(split, p.APUNTES, Value(double(engine.NUMAPUNTES())));
                set(split, p.IMPORTE, Value(REDONDEA(engine.TOTAL())));
                set(split, p.CPI, Value(engine.CPI()));
                set(split, p.ESTADOREP, Value(key));
                candidates.push_back(std::move(split));
            }
        }
    }
    // An invoice holds one split of a note at most: a listed note drops all
    // its candidates.
    std::erase_if(candidates, [&](const runtime::Array& row) {
        // If note 7 is listed with key A, its candidate for key B goes too.
        const double note = number(at(row, p.NUMERO));
        return std::any_of(listed.begin(), listed.end(),
                           [note](const ListedNote& l) { return l.first == note; });
    });
    return candidates;
}

// Gives one display line per row in the same order, which ELIGELIBRES needs to turn a chosen line
// number back into its candidate. Received notes have a seventh column, the supplier's note
// number.
std::vector<std::vector<std::string>> CLALBARANES::chooserRows(
    const std::vector<runtime::Array>& rows) {
    const NotePositions& p = positions_;
    std::vector<std::vector<std::string>> display;
    for (const runtime::Array& row : rows) {
        settings::DocumentoNumerado d;
        d.TIPONUM = storedText(at(row, p.TIPONUM));
        d.CNUMERO = static_cast<long long>(number(at(row, p.CNUMERO)));
        d.FECHA = at(row, p.FECHA).isDate() ? at(row, p.FECHA).asDate() : runtime::Date();
        d.CNUMALT = storedText(at(row, p.CNUMALT));
        const double note = number(at(row, p.NUMERO));
        std::vector<std::string> line = {
            d.FECHA.text(true),
            std::string(
                runtime::alltrim(settings::PLANTALB(settings::companySettings(), d, p.table))),
            std::string(runtime::alltrim(runtime::str(number(at(row, p.APUNTES)), 8))),
            common::PNUMERO(number(at(row, p.IMPORTE))),
            storedKey(storedText(at(row, p.ESTADOREP))),
            TXTPEDIDOS(issued_, note)};
        if (!issued_) line.push_back(storedText(at(row, p.PRALBARAN)));
        display.push_back(std::move(line));
    }
    return display;
}

// Asks for the party first when none is given, and answers an empty list when there is no party,
// nothing pending or nothing chosen.
std::vector<runtime::Array> CLALBARANES::ELIGELIBRES(platform::WindowHandle owner, double invoice,
                                                     double party,
                                                     const std::vector<ListedNote>& listed) {
    if (party == 0) party = ELIGEAGENTE(owner);
    if (party == 0) return {};
    const std::vector<runtime::Array> candidates = pendingNotes(invoice, party, listed);
    if (candidates.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No tiene albaranes pendientes de facturar"));
        return {};
    }
    const auto rows = chooserRows(candidates);
    const NoteChoosers& choosers = noteChoosers();
    // The question is put again until the choice is acceptable. Choosing nothing also ends the
    // loop, as there is no repeated note in an empty choice; the same happens when no chooser is
    // set.
    for (;;) {
        const std::vector<long> chosen =
            choosers.chooseNotes ? choosers.chooseNotes(owner, rows, issued_) : std::vector<long>{};
        std::vector<runtime::Array> answer;
        std::vector<double> seen;
        bool twice = false;
        for (long i : chosen) {
            // Line numbers count from 1; those outside the list are ignored.
            if (i < 1 || i > static_cast<long>(candidates.size())) continue;
            const runtime::Array& row = candidates[static_cast<std::size_t>(i - 1)];
            const double note = number(at(row, positions_.NUMERO));
            // Picking both key A and key B of note 7 sets this: they are two candidates with one
            // note number.
            twice = twice || std::find(seen.begin(), seen.end(), note) != seen.end();
            seen.push_back(note);
            answer.push_back(row);
        }
        if (!twice) return answer;
        core::MUESTRAERROR(
            core::TRADUCE_("No se puede asignar a una factura mas de un reparto de un albarán"));
    }
}

double CLALBARANES::ELIGEAGENTE(platform::WindowHandle owner) {
    data::JSERVER& notes = SALB();
    const std::string partyField = issued_ ? "CLIENTE" : "PROVEEDOR";
    std::vector<double> parties;
    // The notes table is shared: its order and record are given back.
    const int order = notes.INDEXORD();
    const std::uint32_t record = notes.RECNO();
    notes.SETORDER(kByInvoice);
    // Partly invoiced notes are met here as well, since they keep FACTURA at 0 while a key waits.
    for (bool ok = notes.SEEK(Value(0.0));
         ok && !notes.EOF_() && number(notes.FIELDGET("FACTURA")) == 0; notes.SKIP()) {
        const double party = number(notes.FIELDGET(partyField));
        if (std::find(parties.begin(), parties.end(), party) == parties.end())
            parties.push_back(party);
    }
    // The table is given back before the message or the chooser opens, so both exits leave it as
    // it was found.
    notes.SETORDER(order);
    notes.GOTO(record);
    if (parties.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay albaranes pendientes de facturar"));
        return 0;
    }
    const NoteChoosers& choosers = noteChoosers();
    // 0 stands for no party, which ELIGELIBRES takes as giving up.
    return choosers.chooseParty ? choosers.chooseParty(owner, issued_, parties) : 0;
}

// Totals the lines of the invoice's notes together and rounds once at the end, so the result can
// differ from adding up the rounded amounts kept for each note.
double CLALBARANES::CALCULATOTALESFACTURA(double invoice) {
    const std::vector<runtime::Array> rows = LEELISTA(invoice);
    if (rows.empty()) return 0;
    CALCULAFACT engine(kind_, vatKind_, nullptr, kind_);
    totalNotes(engine, rows);
    return REDONDEA(engine.TOTAL());
}

// The notes' lines go one after the other into the engine's table, each
// accumulated from where the previous note's ended under its own split key,
// so that discounts on the invoice reach every note above them.
void CLALBARANES::totalNotes(CALCULAFACT& engine, const std::vector<runtime::Array>& links) {
    engine.INIFACTURA();
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string key = storedKey(storedText(at(links[i], positions_.ESTADOREP)));
        // The count must be taken before the note's lines are loaded: with 4 lines in the table,
        // the next note is accumulated from row 5. Starting at 1 again would count the earlier
        // notes twice.
        const long from = i == 0 ? 1 : engine.DB().RECCOUNT() + 1;
        engine.LEEALBARAN(kind_, number(at(links[i], positions_.NUMERO)), i == 0, false, key);
        engine.MASALBARAN(0, key, from);
    }
}

// The split table also holds the links between orders and notes, under the letters "F" and "C". In
// those rows FACTURA is the note and ALBARAN the order, so the search goes by the invoice order
// with the note's number.
std::string TXTPEDIDOS(bool issued, double note) {
    const std::string letter = issued ? "F" : "C";
    const int ordersTable = issued ? data::kPedidosClientes : data::kPedidosProveedores;
    // One branch is cast to the base class because the conditional operator needs a common type
    // for the two table classes.
    data::JSERVER& orders = issued ? static_cast<data::JSERVER&>(
                                         data::companyTable<data::FALBPEDE>(data::kPedidosClientes))
                                   : data::companyTable<data::FALBPED>(data::kPedidosProveedores);
    data::FALBREP& table = splits();
    table.SETORDER(data::orders::reparto_albaranes::kFactura);
    std::vector<double> linked;
    for (table.SEEK(Value(letter + runtime::str(note, 8)));
         !table.EOF_() && table.TIPO() == letter && table.FACTURA() == note; table.SKIP())
        linked.push_back(table.ALBARAN());
    orders.SETORDER(data::orders::documentos::kNumero);
    std::string out;
    for (double order : linked) {
        // A link to an order that is no longer there adds nothing to the text.
        if (!orders.SEEK(Value(order))) continue;
        const Value date = orders.FIELDGET("FECHA");
        // Each order's text ends in a blank that parts it from the next, so a result that is not
        // empty ends in one too.
        out += core::TRADUCE_("Pedido") + " " +
               settings::PLANTILLAALB(settings::companySettings(), ordersTable,
                                      storedText(orders.FIELDGET("TIPONUM")),
                                      static_cast<long long>(number(orders.FIELDGET("CNUMERO"))),
                                      date.isDate() ? date.asDate() : runtime::Date()) +
               " ";
    }
    return out;
}

// `order` says which index `invoice` is looked up in. Any table other than the issued invoices is
// read as the received ones, and an invoice that is not found gives an empty text.
std::string PLANTFACTURA(int table, int order, double invoice) {
    if (invoice <= 0) return {};
    data::JSERVER& invoices =
        table == data::kEmitidas
            ? static_cast<data::JSERVER&>(data::companyTable<data::FEMITIDAS>(table))
            : data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
    invoices.SETORDER(order);
    if (!invoices.SEEK(Value(invoice))) return {};
    settings::DocumentoNumerado d;
    d.TIPONUM = storedText(invoices.FIELDGET("TIPONUM"));
    d.CNUMERO = static_cast<long long>(number(invoices.FIELDGET("CNUMERO")));
    const Value date = invoices.FIELDGET("FECHA");
    d.FECHA = date.isDate() ? date.asDate() : runtime::Date();
    d.CNUMALT = storedText(invoices.FIELDGET("CNUMALT"));
    // The field is looked for first because it need not exist in both invoice tables; without it,
    // or without a date in it, FREGISTRO keeps its default.
    if (invoices.FIELDPOS("FREGISTRO") > 0) {
        const Value registered = invoices.FIELDGET("FREGISTRO");
        if (registered.isDate()) d.FREGISTRO = registered.asDate();
    }
    const settings::RPARAMETROS& company = settings::companySettings();
    return table == data::kEmitidas ? settings::PLANTEMI(company, d)
                                    : settings::PLANTREC(company, d);
}

// Loads the invoices of the note the table stands on, so the caller must have placed it there.
void DocumentInvoices::FACTURASLEE(CLALBARANES& invoicing) {
    const double note = number(invoicing.SALB().FIELDGET("NUMERO"));
    invoices_.clear();
    data::JSERVER& notes = invoicing.SALB();
    const bool whole = blankKey(storedText(notes.FIELDGET("ESTADOREP")));
    // A note with neither an invoice nor a split state gets an empty list, even if split rows of
    // it are left in the table.
    if (number(notes.FIELDGET("FACTURA")) > 0 || !whole) invoices_ = invoicing.LEEFACTURAS(note);
    // A note invoiced whole has its one invoice, its own row; split rows
    // left over from when it was split are not its invoices (its save
    // deletes them).
    if (whole && invoices_.size() > 1) invoices_.resize(1);
    // The list as loaded is kept beside the edited one, so that addInvoice can find the place an
    // invoice had.
    read_ = invoices_;
}

// Does for the lines in the editor what MIRAAPUREPARTOS does for the stored ones, so keys typed
// but not yet saved already count. The grid's current row is put back at the end.
std::vector<std::string> DocumentInvoices::FACTURASCLAVESREPAPU(ui::JTABLA& lines) {
    const long position = lines.RECNO();
    std::vector<std::string> keys;
    for (long r = 1; r <= lines.RECCOUNT(); ++r) {
        lines.GOTO(r);
        const std::string key = storedText(lines.FIELDGET(Value("REPARTO")));
        if (key.empty() || key == "X") continue;
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    lines.GOTO(position);
    return keys;
}

namespace {

// Takes the keys by value and removes those that have an invoice. The rest keep their order, so
// the front one is the first key still waiting.
std::vector<std::string> freeKeys(std::vector<std::string> keys,
                                  const std::vector<runtime::Array>& invoices) {
    for (const runtime::Array& row : invoices)
        std::erase(keys, storedText(at(row, split_row::kReparto)));
    return keys;
}

}  // namespace

// Pending without invoices, done with one invoice for the whole note, and otherwise done once no
// key is left: keys A and B with an invoice for A alone are still pending.
std::string DocumentInvoices::FACTURASESTADO(ui::JTABLA& lines) const {
    const std::string pending = core::TRADUCE_("Pendiente");
    const std::string done = core::TRADUCE_("Facturado");
    if (invoices_.empty()) return pending;
    if (invoices_.size() == 1 && blankKey(storedText(at(invoices_[0], split_row::kReparto))))
        return done;
    return freeKeys(FACTURASCLAVESREPAPU(lines), invoices_).empty() ? done : pending;
}

// A first invoice without a key takes the whole note: a second one needs the
// first to take a key, and gets the first key not yet invoiced.
std::optional<std::string> DocumentInvoices::keyForNewInvoice(ui::JTABLA& lines) const {
    // A blank key means the invoice takes the whole note. An empty optional is different: no
    // invoice can be added, and the user has been told why.
    if (invoices_.empty()) return " ";
    if (blankKey(storedText(at(invoices_[0], split_row::kReparto)))) {
        core::MUESTRAERROR(core::TRADUCE_("Falta asignar el reparto a la factura primera"));
        return std::nullopt;
    }
    const std::vector<std::string> left = freeKeys(FACTURASCLAVESREPAPU(lines), invoices_);
    if (left.empty()) {
        core::MUESTRAERROR(
            core::TRADUCE_("No se ha establecido ningún reparto para asignar a una nueva factura"));
        return std::nullopt;
    }
    // With keys A, B and C in the lines and A invoiced, the new invoice gets B.
    return left.front();
}

// Answers the position of the new row, counted from 1, or 0 when the number is not positive or the
// invoice is already in the list.
int DocumentInvoices::addInvoice(double invoice, const std::string& key) {
    if (invoice <= 0) return 0;
    for (const runtime::Array& row : invoices_) {
        if (number(at(row, split_row::kFactura)) == invoice) return 0;
    }
    // An invoice taken off and put back keeps the place it had.
    double place = 0;
    for (const runtime::Array& row : read_) {
        if (number(at(row, split_row::kFactura)) == invoice) {
            place = number(at(row, split_row::kOrden));
            break;
        }
    }
    // The row has the shape of a split row. Record, note and totals stay empty because
    // GRABAFACTURAREP writes them from the note and the engine. Place 0 sorts the note last on
    // that invoice.
    invoices_.push_back({Value(0.0), Value(kind_), Value(0.0), Value(invoice), Value(0.0),
                         Value(0.0), Value(""), Value(place), Value(storedKey(key))});
    return static_cast<int>(invoices_.size());
}

// The row goes from the edited list alone; a position outside it changes nothing.
void DocumentInvoices::FACTURAMENOS(int n) {
    if (n >= 1 && n <= static_cast<int>(invoices_.size()))
        invoices_.erase(invoices_.begin() + (n - 1));
}

// Gives invoice n the first key that no invoice holds, its own included, so calling again moves
// on. With keys A and B, a single invoice goes from none to A, then B, then A. With key A alone,
// it goes from A back to blank, the whole note.
bool DocumentInvoices::FACTURAREPARTO(int n, ui::JTABLA& lines) {
    if (invoices_.empty()) return false;
    // A position outside the list means the first invoice.
    if (n < 1 || n > static_cast<int>(invoices_.size())) n = 1;
    std::vector<std::string> keys = FACTURASCLAVESREPAPU(lines);
    for (const runtime::Array& row : invoices_) {
        const std::string key = storedText(at(row, split_row::kReparto));
        if (!key.empty()) std::erase(keys, key);
    }
    runtime::Array& row = invoices_[static_cast<std::size_t>(n - 1)];
    if (!keys.empty()) {
        set(row, split_row::kReparto, Value(keys.front()));
    } else if (invoices_.size() == 1) {
        set(row, split_row::kReparto, Value(" "));
    } else {
        core::MUESTRAERROR(core::TRADUCE_("No se han establecido repartos en los apuntes"));
        return false;
    }
    return true;
}

// Every invoice of a split note takes one key its lines use, each key once;
// a note without keys has one invoice at most, without a key. Quotes are not
// invoiced.
std::optional<std::string> DocumentInvoices::FACTURASERRORES(ui::JTABLA& lines) const {
    // Answers the first fault found, or nothing when the invoices can be saved.
    if (kind_ == "P") return std::nullopt;
    const std::vector<std::string> keys = FACTURASCLAVESREPAPU(lines);
    if (keys.empty()) {
        if (invoices_.size() > 1)
            return core::TRADUCE_(
                "No hay reparto establecido en apuntes, por lo que no puede haber más de una "
                "factura");
        if (invoices_.size() == 1 && !blankKey(storedText(at(invoices_[0], split_row::kReparto))))
            return core::TRADUCE_(
                "No hay reparto establecido en apuntes, por lo que no puede tener la factura "
                "clave de reparto");
        return std::nullopt;
    }
    std::vector<std::string> used;
    // A key without an invoice is no fault: keys A and B with one invoice for A pass, and the note
    // is saved as partly invoiced. Positions in the messages count from 1.
    for (std::size_t i = 0; i < invoices_.size(); ++i) {
        const std::string key = storedText(at(invoices_[i], split_row::kReparto));
        const std::string position = std::to_string(i + 1);
        if (key.empty())
            return core::TRADUCE_(
                       "Falta de indicar la clave de reparto de la factura en la "
                       "posición") +
                   " " + position;
        if (std::find(used.begin(), used.end(), key) != used.end())
            return core::_1(core::TRADUCE_("La clave de reparto de la factura en la posición %1 "
                                           "está repetida"),
                            position);
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            return core::_1(core::TRADUCE_("La clave de reparto de la factura en la posición %1 "
                                           "no está en apuntes"),
                            position);
        used.push_back(key);
    }
    return std::nullopt;
}

bool DocumentInvoices::FACTURASGRABA(CLALBARANES& invoicing) {
    // The note's number is read from the record the table stands on, so the note must already have
    // its record when this runs.
    const double note = number(invoicing.SALB().FIELDGET("NUMERO"));
    // The rows the note holds now are those to reuse: a save taken back after
    // an earlier try has put the table back as it was.
    if (!invoicing.GRABAFACTURAREP(invoicing.LEEFACTURAS(note), invoices_)) return false;
    // Reading again works because GRABAFACTURAREP has gone back to the note's record. It brings in
    // the record numbers and totals just stored; after a failure both lists stay as they were.
    read_ = invoicing.LEEFACTURAS(note);
    invoices_ = read_;
    return true;
}

}  // namespace vyr::commerce
