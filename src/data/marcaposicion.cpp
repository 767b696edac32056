#include "data/marcaposicion.h"

namespace vyr::data {

using runtime::Value;

MARCAPOSICION::MARCAPOSICION(JSERVER* table) {
    if (table) MARCA(table);
}

void MARCAPOSICION::MARCA(JSERVER* table) {
    if (!table || !table->USED()) return;
    APOSICIONES.push_back({table, table->lifetime(), table->INDEXORD(), table->RECNO(),
                           table->FILTER(), table->ORDERINFO(dbf::OrderInfo::TopScope),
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
        if (t.FILTER() != p.filter) {
            if (p.filter.empty())
                t.CLEARFILTER();
            else
                t.SETFILTER(p.filter);
            changed = true;
        }
        if (t.RECNO() != p.record) {
            t.GOTO(p.record);
            changed = true;
        }
    }
    APOSICIONES.clear();
    return changed;
}

}  // namespace vyr::data
