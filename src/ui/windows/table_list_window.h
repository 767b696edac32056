#pragma once

#include "data/jserver.h"
#include "runtime/value.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::ui {

// A list window over one table with all it owns: the table's source, the
// list's logic (built from the source and the table) and its window, built
// in that order once the table stands in the list's `order`. When the list
// goes, the scopes scopeTo set are dropped and the table's order on arrival
// comes back; a list that filters the table clears its filter in its own
// destructor, which runs first.
template <class Table, class Logic>
class TableListWindow {
public:
    TableListWindow(QWidget* owner, Table& table, int order)
        : table_(table),
          rows_(table),
          order_(rows_.INDEXORD()),
          source_((rows_.SETORDER(order), rows_)),
          logic_(source_, table),
          window_(owner, logic_) {}
    ~TableListWindow() {
        if (scoped_) {
            rows_.ORDERSCOPE(0, runtime::Value());
            rows_.ORDERSCOPE(1, runtime::Value());
        }
        rows_.SETORDER(order_);
    }
    TableListWindow(const TableListWindow&) = delete;
    TableListWindow& operator=(const TableListWindow&) = delete;

    Logic& logic() { return logic_; }
    JDLV& window() { return window_; }
    void SHOW() { window_.SHOW(); }

protected:
    // Shows only the records whose key in the list's order is `key` (top and
    // bottom scope alike), from the first of them.
    void scopeTo(const runtime::Value& key) {
        rows_.ORDERSCOPE(0, key);
        rows_.ORDERSCOPE(1, key);
        rows_.GOTOP();
        scoped_ = true;
    }

    Table& table_;

private:
    data::JSERVER& rows_;
    int order_;
    bool scoped_ = false;
    TableListSource source_;
    Logic logic_;
    JDLV window_;
};

}  // namespace vyr::ui
