#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/jserver.h"
#include "runtime/value.h"

class QWidget;

namespace vyr::parties {

struct PartySide;

// A registered occasional party as its dialog leaves it.
struct OccasionalParty {
    std::string name;
    std::string nif;
    std::string account;
};

// The windows the party lists open that belong to the party editors'
// windows (installPartyWindows installs them) or to subsystems above this
// one or not built yet. While one is empty the list tells the user that it
// is not available in this build (the account chooser falls back on the
// chart of accounts).
struct PartyWindowServices {
    // The party editor (customers or suppliers) over record `record`, or a
    // new party (record 0) from the new-record entry `entry` (an operation
    // type record, or {-4} for a copy of the record the table stands on),
    // with the caption given. Answers the record number it created (0 none).
    std::function<std::uint32_t(QWidget* owner, const PartySide& side, data::JSERVER& table,
                                std::uint32_t record, const runtime::Array& entry,
                                const std::string& caption)>
        editParty;
    // The occasional-party dialog with its caption and proposed account.
    std::function<std::optional<OccasionalParty>(QWidget* owner, const PartySide& side,
                                                 const std::string& caption,
                                                 const std::string& account)>
        occasionalParty;
    // The global changes of the parties the list shows that need choosers
    // of their own: option 9 VAT type, 10 operation type, 12 adjustment
    // accounts of the current party (the numbering of the customers' "Otros"
    // menu).
    std::function<void(QWidget* owner, const PartySide& side, data::JSERVER& table, int option)>
        globalChange;
    // The issued (customers) or received (suppliers) invoices list over
    // `invoices`, already filtered on party `number` and positioned; modal.
    std::function<void(QWidget* owner, const PartySide& side, data::JSERVER& invoices,
                       double number)>
        openInvoices;
    // The enquiry of the pending due dates owed on a party's account.
    std::function<void(QWidget* owner, const std::string& account)> pendingDueDates;
    // The chart of accounts as a chooser: the chosen account's code, or "".
    std::function<std::string(QWidget* owner)> chooseAccount;
    // The VAT types list of `kind` ("R" output, "S" input) as a chooser,
    // kept by the invoices' windows; `editing` offers new, edit and delete
    // in it. The chosen type's record array {record number, TIPO, NUMERO,
    // TEXTO, ...}, nothing when none was chosen.
    std::function<std::optional<runtime::Array>(QWidget* owner, const std::string& kind,
                                                bool editing)>
        chooseVatType;
    // The picture of the party an editor shows (party kind "C" or "P", its
    // number, 0 for a new party), kept by the items subsystem: the "Imagen"
    // button's action over the editor, and the picture's save for the saved
    // party's number inside the editor's save (false: nothing more saved).
    struct Picture {
        std::function<void()> button;
        std::function<bool(double number)> save;
    };
    std::function<Picture(QWidget* editor, const std::string& kind, double number)> picture;
};

PartyWindowServices& partyWindowServices();

}  // namespace vyr::parties
