#pragma once

#include <string>
#include <vector>

#include "accounting/ledger.h"
#include "runtime/date.h"

namespace vyr::accounting {

class EDICIONASIENTOS;

// MAYORCAMBIOCUENTA of the entry object: the document's current lines of an
// account as ledger lines, to be merged into that account's ledger in place
// of the document's stored rows. Nothing unless some line's account equals
// `account` as given; with a `to` date, nothing unless the document's ledger
// date lies in the range. Every line whose normalised account equals the
// normalised `account` gives one, in line order: the document's kind,
// number, ledger date, entry type and origin key; its concept the line's
// text, else the page's text, else its caption; its reference the line's,
// else the page's; reversed when the account's text row is marked negative.
std::vector<DocumentLedgerLine> MAYORCAMBIOCUENTA(const EDICIONASIENTOS& entry,
                                                  const std::string& account, runtime::Date from,
                                                  runtime::Date to);

}  // namespace vyr::accounting
