#pragma once

#include <functional>
#include <string>

#include "data/jserver.h"

class QWidget;

namespace vyr::parties {

struct PartySide;

// The windows the party lists open that belong to subsystems above this one
// or not built yet. Each is installed by its owner when it is built; while
// one is empty the list tells the user that it is not available in this
// build (the account chooser falls back on the chart of accounts).
struct PartyWindowServices {
    // The issued (customers) or received (suppliers) invoices list over
    // `invoices`, already filtered on party `number` and positioned; modal.
    std::function<void(QWidget* owner, const PartySide& side, data::JSERVER& invoices,
                       double number)>
        openInvoices;
    // Prints the list through the document formats of `formatKey`.
    std::function<void(QWidget* owner, const std::string& formatKey)> printFormats;
    // The chart of accounts as a chooser: the chosen account's code, or "".
    std::function<std::string(QWidget* owner)> chooseAccount;
};

PartyWindowServices& partyWindowServices();

}  // namespace vyr::parties
