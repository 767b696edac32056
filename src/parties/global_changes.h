#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parties/party_types.h"
#include "platform/window_handle.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::parties {

// Changes of many customers or suppliers at once, run from their list
// windows over the list's own table object, so the list's filter and scope
// limit the records that change. Each asks its questions first, then writes
// as a bulk writer (read-only company, the user's edit right and the company
// write lock checked, CLRED::lockForBulkWrite) and puts the table back where
// it stood. A party kind is "C" for customers, anything else for suppliers.

// Asks for a type: `second` false for the type the parties have now, true
// for the one they are to get; nothing when the user chose none.
using TypeChooser = std::function<std::optional<ChosenType>(bool second)>;

// CAMBIOGENERALIVA: every party whose VAT type is the first chosen type gets
// the second; a party on 0 stands for the kind's default type and receives
// the new code explicitly when the default is the old type. The count of
// changed parties, or nothing when the user stopped (equal types are told).
std::optional<int> CAMBIOGENERALIVA(data::JSERVER& table, std::string_view kind,
                                    const TypeChooser& choose);
// CAMBIOGENERALOPERACION: the same for the invoice type; 0 stands for no
// type here, so a party on 0 never changes.
std::optional<int> CAMBIOGENERALOPERACION(data::JSERVER& table, std::string_view kind,
                                          const TypeChooser& choose);

// Chooses, among the descriptions of the source party's adjustment lines,
// the positions (from 1) to copy; empty when none was chosen.
using LinePicker = std::function<std::vector<long>(const std::vector<std::string>& descriptions)>;

// CAMBIOGLOBALCNF: copies adjustment lines of the party at the table's
// current record to every other party: after the dangerous-operation warning
// the user picks lines and chooses to replace every party's adjustment lines
// by them or to refresh only the lines of the same accounts (no picks:
// confirming clears every other party's adjustment lines). Other contact
// lines are kept. False when the user stopped or the write was refused.
bool CAMBIOGLOBALCNF(data::JSERVER& table, const LinePicker& pick);

// CAMBIOGLOBALEP: gives the account of every party of `table` (registry
// number 2 or 13 for the wording) the bank or cash entity the user picks as
// its collection or payment entity. False when the user stopped.
bool CAMBIOGLOBALEP(platform::WindowHandle owner, data::JSERVER& table, int tableNumber);

// The adjustment-line memo work of CAMBIOGLOBALCNF on one party's CONTACTOS:
// other lines kept in order, then with `replace` the chosen lines instead of
// every adjustment line, or without it each adjustment line whose account is
// a chosen account replaced by the first chosen line of that account. The
// lines are joined with CR LF, none after the last; with `replace` the
// chosen lines, joined likewise, follow a CR LF after the others.
struct ChosenLine {
    std::string account;
    std::string text;  // the whole line, "I" first
};
std::string copyAdjustmentLines(std::string_view memo, const std::vector<ChosenLine>& chosen,
                                bool replace);

}  // namespace vyr::parties
