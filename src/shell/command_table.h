#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vyr::shell {

// The main window's command table: every menu entry, toolbar button and hot
// key arrives as a command number; the table turns a number into the name of
// the main window's method that serves it, and numbers outside the table
// into the action of their range (banks, external applications, band
// operations, sample companies, hot keys).

// One row: the command number, its method and the caption of its menu entry
// (untranslated; "" for the one command without an entry).
struct CommandRow {
    int number;
    const char* method;
    const char* caption;
};

// ACOMANDOS: the 124 rows, in the order of the menus.
const std::vector<CommandRow>& ACOMANDOS();

// DAMERUTINA: the method of the first row of `number`; "" when none.
std::string DAMERUTINA(int number);
// The row of `number`, or null.
const CommandRow* commandRow(int number);

// What must come first before a company-menu method calls its entry: the
// read-only check of the open company, a question, the exclusive access of
// the user, or the exclusive use of the whole program, in that order.
struct CommandGuard {
    bool notReadOnly = false;
    const char* question = nullptr;
    bool exclusive = false;
    bool exclusiveTotal = false;
};
CommandGuard guardOf(const std::string& method);

// Commands outside the table.
enum class RangeAction {
    None,
    Application,    // 19901..: external application n
    Calculator,     // 7300, Alt+1
    Reminders,      // 7301, Alt+2
    NetworkStatus,  // 7302, Alt+3
    Relaunch,       // 7303, Alt+9
    Band,           // 19400..19499: band operation n (1..100)
    Bank,           // 19501..: the bank at position n
    Sample,         // 19600..19650: sample company n (1..51)
};
struct RangeCommand {
    RangeAction action = RangeAction::None;
    int index = 0;
};
// The action of a number that is not in the table, tested in the order the
// main window tests them; an application or bank number beyond the current
// lists (`applications`, `banks` entries) is no action.
RangeCommand rangeCommand(int number, std::size_t banks, std::size_t applications);

// Hot-key command numbers of the accelerator table "LanzaUnaAyuda".
inline constexpr int kAltCalculadora = 7300;
inline constexpr int kAltAvisos = 7301;
inline constexpr int kAltRed = 7302;
inline constexpr int kAltRelanzar = 7303;
inline constexpr int kAltAyuda = 7200;

}  // namespace vyr::shell
