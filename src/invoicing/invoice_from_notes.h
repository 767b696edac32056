#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::invoicing {

class BASEAPUNTESER;

// What a new invoice made from delivery notes takes from them. The notes'
// totals engine belongs to the commercial documents, a layer above; they
// fill this in and hand it to the invoice editor's opening.
struct InvoiceFromNotes {
    // The notes as the editor's invoicing page lists them (note rows headed
    // by their record number, a split's key in ESTADOREP).
    std::vector<runtime::Array> links;
    double amount = 0;   // the notes' total
    runtime::Date date;  // the last note's date
    double party = 0;    // the last note's customer or supplier
    // The notes' VAT lines in the layout of the VAT-line table.
    std::vector<runtime::Array> vatLines;
    // The account of an advance the notes create; empty for none.
    std::string advanceAccount;
    // Adds the notes' adjustment postings to `lines` with the invoice's
    // counterpart `account` and the party's advances account; answers what
    // the amount to declare grows by.
    std::function<double(BASEAPUNTESER& lines, const std::string& account,
                         const std::string& advances)>
        addAdjustments;
};

// The totals of the delivery notes an invoice links, as its invoicing page
// computes them: the VAT base, the VAT and the final total.
struct LinkedNotesTotals {
    double vatBase = 0;
    double vat = 0;
    double total = 0;
};

}  // namespace vyr::invoicing
