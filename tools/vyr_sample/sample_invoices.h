#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::sample {

// One dated document of the sample books and how it is written and posted.
// The books are written in date order: a new entry takes the number after
// the highest of its period, so documents written in date order are
// numbered in date order too.
struct SampleDocument {
    runtime::Date date;
    std::function<void()> write;
};

// The VAT types and operation types of a sample company, which the
// invoices and the import of parties need; a company that has VAT types
// keeps them.
void writeSampleTypes();

// The accounts those types name: their VAT accounts and the sales and
// purchase accounts of the invoice operation types (the party types name
// prefixes only).
std::vector<std::string> sampleTypeAccounts();

// The payment terms, customers and suppliers of the sample company, each
// party's account paying by a term. Runs under the
// caller's company write lock, after the chart (which holds every account
// they name) and the types are written.
void writeSampleParties();

// A quarter of issued and received invoices, each written with its VAT
// lines and its due date and posted to the journal; written after
// writeSampleParties.
std::vector<SampleDocument> sampleInvoices();

}  // namespace vyr::sample
