#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "printing/clcolreport.h"
#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::accounting {

// The columns about the customer, supplier, issued or received invoice of a
// list's rows (keys "ZC_", "ZE_", "ZP_", "ZR_"), for the prints of lists
// below the invoices: due dates, payments, ledgers. The invoicing layer
// installs the maker; without it a list offers none of these columns.
class RelatedEntityColumns {
public:
    virtual ~RelatedEntityColumns() = default;
    // True when the key is one of these columns; its value for the row's
    // document (kind "E", "R", "X", ... and internal number) is then kept
    // for VALOR.
    virtual bool SICLAVE(runtime::Symbol key, std::string_view kind, double number) = 0;
    virtual const runtime::Value& VALOR() const = 0;
};

// Appends to `columns` the column sets of the enabled entities (customer,
// issued invoice, supplier, received invoice, in that order) and answers
// the object that computes them; null when none is installed.
using RelatedEntityColumnsMaker = std::function<std::unique_ptr<RelatedEntityColumns>(
    std::vector<printing::CLCOLREPORT>& columns, bool customer, bool issued, bool supplier,
    bool received)>;
RelatedEntityColumnsMaker& relatedEntityColumnsMaker();

// Through the installed maker: null, and no columns added, without one.
std::unique_ptr<RelatedEntityColumns> ZI_(std::vector<printing::CLCOLREPORT>& columns,
                                          bool customer = true, bool issued = true,
                                          bool supplier = true, bool received = true);

}  // namespace vyr::accounting
