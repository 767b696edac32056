/*
 * Maintains the reference types of a kind and the rows that assign them to records.
 * ReferenceTypeEdit loads a type with its carriers, collects changes in memory, and on save writes
 * only the differences between the carriers read and those left. Numbering, carrier lists and the
 * print walk the same two shared company tables, so each call can move their current record.
 */
#include "accounting/reference_types.h"

#include <algorithm>

#include "accounting/references.h"
#include "common/bulk_write_guard.h"
#include "common/table_view.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fadjuntos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

data::FREFERENCIAS& types() {
    return data::companyTable<data::FREFERENCIAS>(data::kTiposReferencia);
}
data::FREFAPUNTES& assignments() {
    return data::companyTable<data::FREFAPUNTES>(data::kReferenciasAsignadas);
}

// Builds the search key: the kind in one character, then the number right-aligned in three, so
// type 7 of kind "C" gives "C  7". The widths must match those of the table order it is sought in.
std::string typeKey(std::string_view kind, int number) {
    return runtime::padr(kind, 1) + runtime::str(number, 3, 0);
}

}  // namespace

int NUEVONUMEROREFERENCIA(std::string_view kind) {
    data::FREFERENCIAS& t = types();
    common::TableView view(t);
    view.select(data::orders::tipos_referencia::kNumero);
    // A filter could hide the highest type, and its number would then be given out a second time.
    view.clearFilter();
    const std::string letter = runtime::padr(kind, 1);
    int highest = 0;
    // Seeks the kind letter alone to reach its first type and stops at the first row of another
    // kind. Numbers 1, 2 and 7 give 8; gaps are not filled.
    for (t.SEEK(runtime::Value(letter)); !t.EOF_() && t.TIPO() == letter; t.SKIP(1))
        highest = std::max(highest, static_cast<int>(t.NUMERO()));
    if (highest >= kMaxReferenceType) {
        core::MUESTRAERROR(core::TRADUCE_(
            "No quedan números para una nueva referencia.%nEl número máximo es el 999."));
        return 0;
    }
    return highest + 1;
}

bool BORRAREFERENCIA() {
    data::FREFERENCIAS& t = types();
    if (t.EOF_()) return false;
    // Checked before the question, so the user is not asked to confirm a deletion that would be
    // refused.
    if (!REFCONCONTENIDO(t.TIPO(), static_cast<int>(t.NUMERO())).empty()) {
        core::MUESTRAERROR(core::TRADUCE_(
            "Esta referencia tiene asignaciones, que habrán de borrarse previamente"));
        return false;
    }
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos esta referencia ?"))) return false;
    // Taken only after the answer, so the lock is not held while the question waits on screen.
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    return t.BORRAREGISTRO();
}

std::vector<ReferenceCarrier> referenceCarriers(std::string_view kind, int number) {
    data::FREFAPUNTES& t = assignments();
    common::TableView view(t);
    view.select(data::orders::referencias_asignadas::kNumero);
    view.clearFilter();
    const std::string letter = runtime::padr(kind, 1);
    std::vector<ReferenceCarrier> carriers;
    // The kind and number are compared on each row because the rows of the next type follow
    // directly in this order; a type without assignments gives an empty list.
    for (t.SEEK(runtime::Value(typeKey(letter, number)));
         !t.EOF_() && t.TIPO() == letter && t.NUMERO() == number; t.SKIP(1)) {
        carriers.push_back({t.RECNO(), t.TPNUMERO()});
    }
    return carriers;
}

ReferenceTypeEdit::ReferenceTypeEdit(std::string_view kind) : kind_(runtime::padr(kind, 1)) {}

void ReferenceTypeEdit::load(std::uint32_t record) {
    record_ = record;
    number_ = 0;
    text_.clear();
    read_.clear();
    if (record != 0) {
        data::FREFERENCIAS& t = types();
        t.GOTO(record);
        if (!t.EOF_()) {
            number_ = static_cast<int>(t.NUMERO());
            text_ = std::string(runtime::rtrim(t.TEXTO()));
            read_ = referenceCarriers(kind_, number_);
        }
    }
    // Both lists start equal; add and remove change only carriers_, and read_ stays as the base
    // save compares with.
    carriers_ = read_;
}

bool ReferenceTypeEdit::add(double number) {
    if (std::any_of(carriers_.begin(), carriers_.end(),
                    [number](const ReferenceCarrier& c) { return c.number == number; }))
        return false;
    // A carrier removed and added back keeps its stored row.
    auto stored = std::find_if(read_.begin(), read_.end(),
                               [number](const ReferenceCarrier& c) { return c.number == number; });
    carriers_.push_back({stored != read_.end() ? stored->row : 0u, number});
    return true;
}

void ReferenceTypeEdit::remove(std::size_t index) {
    if (index < carriers_.size()) carriers_.erase(carriers_.begin() + index);
}

bool ReferenceTypeEdit::save(std::string_view text) {
    data::FREFERENCIAS& t = types();
    if (record_ == 0) {
        // The number is taken before the row is appended, so the new row is not there yet while
        // the highest number is sought.
        const int number = NUEVONUMEROREFERENCIA(kind_);
        if (number == 0) return false;
        if (!core::appendOrTell(t)) return false;
        t.NUMERO(number);
        number_ = number;
        // With the record remembered, a second save updates this row instead of appending another
        // type.
        record_ = t.RECNO();
    } else {
        t.GOTO(record_);
    }
    t.TIPO(kind_);
    t.TEXTO(text);
    text_ = std::string(runtime::rtrim(text));

    // Starts as everything read; carriers still present are struck off and the rest is deleted.
    // With 5 and 8 read and 8 and 9 now listed, 8 is left alone, 9 is appended and 5 is deleted.
    // Matching goes by number, not by row.
    std::vector<ReferenceCarrier> removed = read_;
    data::FREFAPUNTES& refs = assignments();
    common::TableView view(refs);
    view.clearFilter();
    for (const ReferenceCarrier& carrier : carriers_) {
        auto kept = std::find_if(removed.begin(), removed.end(), [&](const ReferenceCarrier& c) {
            return c.number == carrier.number;
        });
        if (kept != removed.end()) {
            removed.erase(kept);
            continue;
        }
        if (!core::appendOrTell(refs)) return false;
        refs.TIPO(kind_);
        refs.NUMERO(number_);
        refs.TPNUMERO(carrier.number);
    }
    for (const ReferenceCarrier& gone : removed) {
        refs.GOTO(gone.row);
        // The row may have been reused meanwhile by another writer: delete it
        // only while it still says what it said when read.
        if (!refs.EOF_() && refs.TIPO() == kind_ && refs.NUMERO() == number_ &&
            refs.TPNUMERO() == gone.number && !core::deleteOrTell(refs))
            return false;
    }
    // Read again so that appended carriers get their real row, which a later save needs to delete
    // them.
    read_ = referenceCarriers(kind_, number_);
    carriers_ = read_;
    t.GOTO(record_);
    return true;
}

CarrierDescriber& carrierDescriber() {
    static CarrierDescriber installed;
    return installed;
}

CarrierDescription describeCarrier(std::string_view kind, double number) {
    // An installed describer answers alone; the words below serve only without one. A letter not
    // among them leaves kindWord empty.
    if (const CarrierDescriber& describe = carrierDescriber()) return describe(kind, number);
    static const std::pair<char, const char*> kWords[] = {
        {'C', "Cliente"},  {'P', "Proveedor"}, {'E', "Emitida"},
        {'R', "Recibida"}, {'X', "Extra"},     {'B', "Mov.Banco"},
    };
    CarrierDescription d;
    const char letter = kind.empty() ? ' ' : kind[0];
    for (const auto& [k, word] : kWords) {
        if (k == letter) d.kindWord = core::TRADUCE_(word);
    }
    d.number = std::string(runtime::ltrim(runtime::str(number, 10, 0)));
    return d;
}

std::vector<printing::FormLine> referencePrintLines(std::string_view kind) {
    std::vector<printing::FormLine> lines;
    data::FREFERENCIAS& t = types();
    // The walk moves the shared table, so its position is kept here and restored at the end.
    const std::uint32_t record = t.RECNO();
    const std::size_t digits = static_cast<std::size_t>(core::NDIGITOSCUENTA);
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
        lines.push_back({1, 0, std::string(runtime::rtrim(t.TEXTO()))});
        // Carriers are sought by the caller's kind, not the row's TIPO, so the table must already
        // be limited to that kind; otherwise a type of another kind would be listed with this
        // kind's carriers of the same number.
        for (const ReferenceCarrier& c : referenceCarriers(kind, static_cast<int>(t.NUMERO()))) {
            const CarrierDescription d = describeCarrier(kind, c.number);
            // The fields start at columns 11, 41 and 56; with 8 account digits the date starts at
            // column 64. An empty date is passed as blanks and not formatted.
            lines.push_back(
                {2, 0,
                 std::string(10, ' ') + runtime::padr(d.description, 30) +
                     runtime::padr(d.number, 15) + runtime::padr(d.account, digits) +
                     runtime::padr(d.date.empty() ? std::string() : ui::dateText(d.date), 10)});
        }
    }
    t.GOTO(record);
    return lines;
}

}  // namespace vyr::accounting
