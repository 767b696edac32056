#pragma once

#include "data/ftesoreria.h"
#include "runtime/value.h"

namespace vyr::treasury {

// A list over the movement table that scopes it: the table's order is
// remembered when the list is built and put back, without scopes, when it
// goes.
class MovementTableScope {
public:
    explicit MovementTableScope(data::FMOVBANCOS& movements)
        : movements_(movements), order_(movements.INDEXORD()) {}
    ~MovementTableScope() {
        movements_.ORDERSCOPE(0, runtime::Value());
        movements_.ORDERSCOPE(1, runtime::Value());
        movements_.SETORDER(order_);
    }
    MovementTableScope(const MovementTableScope&) = delete;
    MovementTableScope& operator=(const MovementTableScope&) = delete;

    data::FMOVBANCOS& table() { return movements_; }

private:
    data::FMOVBANCOS& movements_;
    int order_;
};

}  // namespace vyr::treasury
