#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dbf/dbserver.h"
#include "runtime/value.h"

namespace vyr::common {

// Keeps a table's position for the length of a routine that moves it: the
// active order, the scopes of every order the routine selects through it,
// the filter, and the current record (or end of file). The destructor puts
// all of it back, so a routine may look at a shared table and leave it
// exactly as the caller had it, even when it ends by an exception.
class TableView {
public:
    explicit TableView(dbf::DBSERVER& table);
    ~TableView();
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    // Selects order `order` (0 record order) and clears its scopes; false,
    // changing nothing, when the table has no such order.
    bool select(int order);
    bool select(std::string_view tag);
    // Removes the filter until the view ends.
    void clearFilter();

private:
    struct Scopes {
        int order;
        runtime::Value top;
        runtime::Value bottom;
    };
    void rememberScopes(int order);
    void clearScopes();

    dbf::DBSERVER& t_;
    int order_;
    std::uint32_t recno_;
    bool eof_;
    dbf::DBSERVER::FilterState filter_;
    std::vector<Scopes> scopes_;
};

}  // namespace vyr::common
