/*
 * Keeps a list of table positions and puts them back on request. MARCA appends an entry; RECUPERA
 * replays the list once and then empties it. Nothing is restored on destruction, so code that
 * moves a table must call RECUPERA itself on each way out.
 */
#include "data/marcaposicion.h"

namespace vyr::data {

using runtime::Value;

namespace {

// Whether two filter states look alike: same text, and either both
// expressions or predicates of the same callable type.
bool sameFilter(const dbf::DBSERVER::FilterState& a, const dbf::DBSERVER::FilterState& b) {
    if (a.text != b.text) return false;
    if (!a.predicate || !b.predicate) return !a.predicate && !b.predicate;
    return a.predicate.target_type() == b.predicate.target_type();
}

}  // namespace

MARCAPOSICION::MARCAPOSICION(JSERVER* table) {
    if (table) MARCA(table);
}

void MARCAPOSICION::MARCA(JSERVER* table) {
    if (!table || !table->USED()) return;
    // The lifetime token is held weakly: it does not keep the table alive, yet tells RECUPERA
    // whether the raw pointer may still be used.
    APOSICIONES.push_back({table, table->lifetime(), table->INDEXORD(), table->RECNO(),
                           table->filterState(), table->ORDERINFO(dbf::OrderInfo::TopScope),
                           table->ORDERINFO(dbf::OrderInfo::BottomScope)});
}

bool MARCAPOSICION::RECUPERA() {
    bool changed = false;
    for (const Position& p : APOSICIONES) {
        if (p.alive.expired() || !p.table->USED()) {
            changed = false;
            continue;
        }
        JSERVER& t = *p.table;
        // The order goes first, so that the scopes below are read and set with the saved order in
        // force. The record goes last, so it is compared after any move the earlier steps made.
        if (t.INDEXORD() != p.order) {
            t.SETORDER(p.order);
            changed = true;
        }
        if (!(t.ORDERINFO(dbf::OrderInfo::TopScope) == p.top)) {
            t.ORDERSCOPE(0, p.top);
            changed = true;
        }
        if (!(t.ORDERINFO(dbf::OrderInfo::BottomScope) == p.bottom)) {
            t.ORDERSCOPE(1, p.bottom);
            changed = true;
        }
        const bool sameAsSaved = sameFilter(t.filterState(), p.filter);
        // A predicate goes back even when it looks alike: its captures may differ.
        if (!sameAsSaved || p.filter.predicate) t.restoreFilter(p.filter);
        if (!sameAsSaved) changed = true;
        if (t.RECNO() != p.record) {
            t.GOTO(p.record);
            changed = true;
        }
    }
    APOSICIONES.clear();
    return changed;
}

}  // namespace vyr::data
