/*
 * Reads, shows and writes the references that records of six kinds carry. An ACTREF reads a
 * record's type numbers into two lists, lets the user change one of them, and GRABA writes the
 * difference between the two. Free functions give a record's label text, find the carriers of
 * chosen types and assign one type to a whole table. Windows are reached through an installed
 * ReferenceWindows; while there is none, editing and mass assignment tell the user and stop.
 */
#include "accounting/references.h"

#include <algorithm>
#include <utility>

#include "common/bulk_write_guard.h"
#include "common/table_view.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fadjuntos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

struct Kind {
    char letter;
    int table;
    const char* name;
};
// The names stay untranslated here; referenceKindName translates them on each call.
constexpr Kind kKinds[] = {
    {'C', data::kClientes, "CLIENTES"},
    {'P', data::kProveedores, "PROVEEDORES"},
    {'E', data::kEmitidas, "FACTURAS EMITIDAS"},
    {'R', data::kRecibidas, "FACTURAS RECIBIDAS"},
    {'X', data::kExtras, "MOVIMIENTOS EXTRA"},
    {'B', data::kMovBancos, "MOVIMIENTOS DE TESORERIA"},
};

const Kind* findKind(std::string_view kind) {
    // Only a single character can be a kind: "" and "CX" are both refused, not padded or cut.
    if (kind.size() != 1) return nullptr;
    for (const Kind& k : kKinds) {
        if (k.letter == kind[0]) return &k;
    }
    return nullptr;
}

runtime::ServiceHook<ReferenceWindows*> installed;

data::FREFERENCIAS& types() {
    return data::companyTable<data::FREFERENCIAS>(data::kTiposReferencia);
}
data::FREFAPUNTES& assignments() {
    return data::companyTable<data::FREFAPUNTES>(data::kReferenciasAsignadas);
}

// Serves the number orders of both tables, types and assignments, since each is sought by kind and
// type number.
std::string typeKey(std::string_view kind, int number) {
    return runtime::padr(kind, 1) + runtime::str(number, 3, 0);
}
// The record takes eight places after the kind, so record 125 of kind "E" gives "E     125".
std::string carrierKey(std::string_view kind, double record) {
    return runtime::padr(kind, 1) + runtime::str(record, 8, 0);
}

}  // namespace

bool isReferenceKind(std::string_view kind) { return findKind(kind) != nullptr; }

int referenceTable(std::string_view kind) {
    const Kind* k = findKind(kind);
    return k ? k->table : 0;
}

std::string referenceKindName(std::string_view kind) {
    const Kind* k = findKind(kind);
    return k ? core::TRADUCE_(k->name) : std::string();
}

ReferenceWindows* referenceWindows() { return installed.get(); }

ReferenceWindows* installReferenceWindows(ReferenceWindows* windows) {
    return installed.install(windows);
}

std::optional<std::string> referenceText(std::string_view kind, int number) {
    data::FREFERENCIAS& t = types();
    common::TableView view(t);
    view.select(data::orders::tipos_referencia::kNumero);
    view.clearFilter();
    // A missing type gives nullopt, while a type with a blank text gives ""; LEEROTULOREF relies
    // on the difference.
    if (!t.SEEK(runtime::Value(typeKey(kind, number)))) return std::nullopt;
    return std::string(runtime::rtrim(t.TEXTO()));
}

ACTREF::ACTREF(platform::WindowHandle owner, std::string_view kind, double record,
               ButtonCaption button)
    : owner_(owner), kind_(runtime::padr(kind, 1)), button_(std::move(button)) {
    // LEE must come first, because the caption depends on whether current_ holds anything.
    LEE(record);
    CAPTION();
}

void ACTREF::LEE(double record) {
    read_.clear();
    // Zero or a negative number means no stored record, so both lists end up empty.
    if (record > 0) {
        data::FREFAPUNTES& t = assignments();
        common::TableView view(t);
        view.select(data::orders::referencias_asignadas::kTpnumero);
        view.clearFilter();
        for (t.SEEK(runtime::Value(carrierKey(kind_, record)));
             !t.EOF_() && t.TIPO() == kind_ && t.TPNUMERO() == record; t.SKIP(1)) {
            read_.push_back(static_cast<int>(t.NUMERO()));
        }
    }
    // read_ keeps what is stored and current_ takes the user's changes; GRABA needs both.
    current_ = read_;
}

// Goes through the whole assignment table once, whatever the number of types. The kind is compared
// as given, without padding, so it must be the bare letter. The set holds a record once even when
// it carries several of the types, and an empty type list gives an empty set.
std::set<double> carriersOf(std::string_view kind, const std::vector<int>& types) {
    std::set<double> carriers;
    data::FREFAPUNTES& t = assignments();
    common::TableView view(t);
    view.select(data::orders::kRecordOrder);
    view.clearFilter();
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
        if (t.TIPO() != kind) continue;
        if (std::find(types.begin(), types.end(), static_cast<int>(t.NUMERO())) != types.end())
            carriers.insert(t.TPNUMERO());
    }
    return carriers;
}

std::string ACTREF::captionText() const { return current_.empty() ? "Ref" : "Ref+"; }

void ACTREF::CAPTION() {
    if (button_) button_(captionText());
}

// Leaves read_ alone, so GRABA still sees which stored references were dropped.
void ACTREF::PONNUEVAS(const std::vector<int>& numbers) {
    current_ = numbers;
    CAPTION();
}

std::string ACTREF::ETIQUETA() const {
    std::string text;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        if (i > 0) text += ",";
        // A number without a type adds empty text but keeps its comma: with the second of three
        // missing, the result looks like "A,,C".
        text += referenceText(kind_, current_[i]).value_or(std::string());
    }
    return text;
}

void ACTREF::EDITA() {
    ReferenceWindows* windows = referenceWindows();
    if (!windows) {
        core::NODISPONIBLE(core::TRADUCE_("Referencias"));
        return;
    }
    // The list is rebuilt and shown again after each change, until the answer lies outside its
    // items. Item 1 adds a reference and item n removes current_[n - 2], so choosing 3 removes the
    // second reference.
    for (;;) {
        std::vector<std::string> items{core::TRADUCE_("<Añadir referencia>")};
        for (int number : current_) items.push_back(referenceText(kind_, number).value_or(""));
        const long chosen = windows->popupList(owner_, items);
        if (chosen < 1 || chosen > static_cast<long>(items.size())) break;
        if (chosen == 1) {
            const std::optional<int> number = windows->chooseReference(owner_, kind_);
            // A reference already in the list is not added twice; the list simply opens again.
            if (number && std::find(current_.begin(), current_.end(), *number) == current_.end())
                current_.push_back(*number);
        } else {
            current_.erase(current_.begin() + (chosen - 2));
        }
    }
    CAPTION();
}

// With 3 and 7 read and 7 and 9 current, 7 is set to 0 in both lists, 9 is appended and 3 is
// deleted. Both lists keep these zeros afterwards, so LEE must run before the object is used
// again.
bool ACTREF::GRABA(double record) {
    // Pair off the references present in both lists: they stay as they are.
    for (int& now : current_) {
        auto same = std::find(read_.begin(), read_.end(), now);
        // 0 marks an entry already paired, so it is neither matched again nor written.
        if (same != read_.end() && now != 0) {
            *same = 0;
            now = 0;
        }
    }
    data::FREFAPUNTES& t = assignments();
    common::TableView view(t);
    view.clearFilter();
    for (int number : current_) {
        if (number == 0) continue;
        if (!core::appendOrTell(t)) return false;
        t.NUMERO(number);
        t.TIPO(kind_);
        t.TPNUMERO(record);
    }
    view.select(data::orders::referencias_asignadas::kNumero);
    // Seeks the type and walks its assignments until the one of this record. It stops after one
    // deletion, so each entry of read_ removes at most one row.
    for (int number : read_) {
        if (number == 0) continue;
        for (t.SEEK(runtime::Value(typeKey(kind_, number)));
             !t.EOF_() && t.TIPO() == kind_ && t.NUMERO() == number; t.SKIP(1)) {
            if (t.TPNUMERO() == record) {
                if (!core::deleteOrTell(t)) return false;
                break;
            }
        }
    }
    return true;
}

std::string LEEROTULOREF(std::string_view kind, double record) {
    if (record <= 0) return {};
    const std::string letter = runtime::padr(kind, 1);
    data::FREFAPUNTES& t = assignments();
    common::TableView view(t);
    view.select(data::orders::referencias_asignadas::kTpnumero);
    view.clearFilter();
    std::string text;
    for (t.SEEK(runtime::Value(carrierKey(letter, record)));
         !t.EOF_() && t.TIPO() == letter && t.TPNUMERO() == record; t.SKIP(1)) {
        // referenceText moves the types table, not the assignments, so this walk keeps its place.
        const std::optional<std::string> label =
            referenceText(letter, static_cast<int>(t.NUMERO()));
        // A number without a type ends the text here, unlike in ETIQUETA: the labels before it are
        // kept and later ones are not read.
        if (!label) break;
        if (!text.empty()) text += ",";
        text += *label;
    }
    return text;
}

bool REFASIGNARTODOS(platform::WindowHandle owner, int table, std::string_view kind) {
    ReferenceWindows* windows = referenceWindows();
    if (!windows) {
        core::NODISPONIBLE(core::TRADUCE_("Referencias"));
        return false;
    }
    data::SERVIDORES* registry = data::OSERVIDORES();
    data::JSERVER* records = registry ? registry->N(table) : nullptr;
    // Only the tables of the six kinds carry references by their NUMERO.
    if (!records || !isReferenceKind(kind) || records->FIELDPOS("NUMERO") == 0) return false;
    const std::optional<int> number = windows->chooseReference(owner, kind);
    if (!number) return false;
    // Asked for only after the user has chosen, so it is not held while the window is open; it
    // then covers the whole walk.
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    const std::string letter = runtime::padr(kind, 1);
    data::FREFAPUNTES& refs = assignments();
    common::TableView refsView(refs);
    // The loop seeks by kind and record, which needs this order.
    refsView.select(data::orders::referencias_asignadas::kTpnumero);
    refsView.clearFilter();

    core::MENSESPERA(core::TRADUCE_("Asignando la referencia"), false,
                     static_cast<std::int64_t>(records->ORDERKEYCOUNT()));
    // At the end of the table there is no record to return to, so the first one is selected
    // afterwards instead.
    const bool onRecord = !records->EOF_();
    const std::uint32_t saved = records->RECNO();
    std::int64_t position = 0;
    bool written = true;
    // No filter is cleared on this table, unlike on the assignments, so the walk keeps to the
    // records its current order and filter show.
    for (records->GOTOP(); !records->EOF_(); records->SKIP(1)) {
        core::MENSESPERAPOSICION(++position);
        const double carrier = records->FIELDGET("NUMERO").asNumber();
        // The key holds no type number, so a record with any reference of this kind is passed
        // over: one that carries type 4 does not also get type 7.
        if (refs.SEEK(runtime::Value(carrierKey(letter, carrier)))) continue;
        written = core::appendOrTell(refs);
        // Leaves the loop without returning, so the progress display is closed and the position
        // restored; assignments already written stay.
        if (!written) break;
        refs.TIPO(letter);
        refs.NUMERO(*number);
        refs.TPNUMERO(carrier);
    }
    core::FINMENSESPERA();
    if (onRecord) {
        records->GOTO(saved);
    } else {
        records->GOTOP();
    }
    return written;
}

std::string REFCONCONTENIDO(std::string_view kind, int number) {
    data::FREFAPUNTES& t = assignments();
    common::TableView view(t);
    view.select(data::orders::referencias_asignadas::kNumero);
    view.clearFilter();
    // Callers test only for an empty result, as BORRAREFERENCIA does; the word itself is
    // translated and meant for display.
    return t.SEEK(runtime::Value(typeKey(kind, number))) ? core::TRADUCE_("SI") : std::string();
}

std::string REFCONCONTENIDO() {
    data::FREFERENCIAS& t = types();
    // At the end of the table there is no type to ask about, so the answer is the same as for an
    // unused one.
    if (t.EOF_()) return {};
    return REFCONCONTENIDO(t.TIPO(), static_cast<int>(t.NUMERO()));
}

}  // namespace vyr::accounting
