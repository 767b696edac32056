#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::ui {
class JTABLA;
}

namespace vyr::commerce {

// An advance invoice of a party that a delivery note may offset: an issued
// (customers) or received (suppliers) invoice charged to the party's advance
// account.
struct AdvanceOffer {
    runtime::Date date;
    double invoice = 0;
    std::string number;  // as the invoice's numbering writes it
    double total = 0;
};

// Shows the offers (date, number, total) in the multiple-choice list "Elige
// los anticipos a compensar": the chosen positions from 1, none when the user
// chose nothing or cancelled. Installed by the windows library.
using AdvanceChooser = std::function<std::vector<long>(platform::WindowHandle owner,
                                                       const std::vector<AdvanceOffer>& offers)>;
AdvanceChooser& advanceChooser();

// The advance invoices of `party` (a customer when `issued`, else a
// supplier) on its advance account `account` (expanded), newest first, less
// those a delivery-note line already offsets: a "G" line on that account whose
// reference (TEXTO2) is the invoice's number, stored or among `lines`.
std::vector<AdvanceOffer> advanceOffers(bool issued, double party, const std::string& account,
                                        ui::JTABLA& lines);

// ANTICIPO: fills the current row of `lines` (a delivery note's lines, kind
// "E" issued or any other received) after it took line type "F" (create an
// advance: the party's VAT type and advance account, amount typed by the
// user) or "G" (offset advance invoices: one row per chosen invoice, the first
// in the current row and the others inserted after it, each with the amount
// its entry posted to the advance account and the invoice's number as its
// reference). A row that cannot be an advance (no party, no advance account,
// no invoice to offset, or none chosen) becomes a free line ("1").
void ANTICIPO(platform::WindowHandle owner, ui::JTABLA& lines, const std::string& documentKind,
              double party, char lineType);

}  // namespace vyr::commerce
