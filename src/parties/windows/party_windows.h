#pragma once

#include <string>

class QWidget;

namespace vyr::data {
class JSERVER;
}

namespace vyr::parties {

// Installs the windows of this folder where the rules and the party lists
// open them: the customer and supplier list windows that EDICIONCLIENTES and
// EDICIONPROVEEDORES open, the receipt generation dialog, the receipt
// editor, the receipt
// values dialog, the pop-ups of the party search (a pick list and the
// configuration menu at the field's centre), the party editors, the
// occasional-party dialog and the global changes with choosers of their own.
// Call once at start-up; calling again changes nothing.
void installPartyWindows();

// The global changes as the customer and supplier list windows run them over
// their own table (`kind` "C" or "P"): the VAT types and the invoice types in
// their chooser lists (the VAT types' second one with new, edit and delete)
// and the source party's adjustment lines in a multiple-choice list over
// `owner`.
void changeVatTypes(QWidget* owner, data::JSERVER& table, const std::string& kind);
void changeInvoiceTypes(QWidget* owner, data::JSERVER& table, const std::string& kind);
bool copyAdjustmentLinesFromCurrent(QWidget* owner, data::JSERVER& table);

}  // namespace vyr::parties
