#include "common/table_view.h"

#include <algorithm>

namespace vyr::common {

TableView::TableView(dbf::DBSERVER& table)
    : t_(table),
      order_(table.INDEXORD()),
      recno_(table.RECNO()),
      eof_(table.EOF_()),
      filter_(table.filterState()) {}

TableView::~TableView() {
    if (!t_.USED()) return;
    // Scopes belong to their order: each is put back with its order active,
    // the caller's order last.
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
        t_.SETORDER(it->order);
        t_.ORDERSCOPE(0, it->top);
        t_.ORDERSCOPE(1, it->bottom);
    }
    t_.SETORDER(order_);
    t_.restoreFilter(std::move(filter_));
    t_.GOTO(eof_ ? t_.RECCOUNT() + 1 : recno_);
}

void TableView::rememberScopes(int order) {
    if (order == 0) return;
    const bool known = std::any_of(scopes_.begin(), scopes_.end(),
                                   [order](const Scopes& s) { return s.order == order; });
    if (known) return;
    scopes_.push_back({order, t_.ORDERINFO(dbf::OrderInfo::TopScope, order),
                       t_.ORDERINFO(dbf::OrderInfo::BottomScope, order)});
}

void TableView::clearScopes() {
    const int order = t_.INDEXORD();
    if (order == 0) return;
    rememberScopes(order);
    t_.ORDERSCOPE(0, runtime::Value());
    t_.ORDERSCOPE(1, runtime::Value());
}

bool TableView::select(int order) {
    if (!t_.SETORDER(order)) return false;
    clearScopes();
    return true;
}

bool TableView::select(std::string_view tag) {
    if (!t_.SETORDER(tag)) return false;
    clearScopes();
    return true;
}

void TableView::clearFilter() { t_.CLEARFILTER(); }

}  // namespace vyr::common
