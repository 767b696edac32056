#pragma once

#include <string>

class QWidget;

namespace vyr::data {
class JSERVER;
}

namespace vyr::parties {

// Installs the windows of recurring receipts (the generation dialog and the
// receipt editor) for the rules that open them. Call once at start-up.
void installPartyWindows();

// The global changes as the customer and supplier list windows run them over
// their own table (`kind` "C" or "P"), with the types offered in a pick list
// and the source party's adjustment lines in a multiple-choice list over
// `owner`.
void changeVatTypes(data::JSERVER& table, const std::string& kind);
void changeInvoiceTypes(data::JSERVER& table, const std::string& kind);
bool copyAdjustmentLinesFromCurrent(QWidget* owner, data::JSERVER& table);

}  // namespace vyr::parties
