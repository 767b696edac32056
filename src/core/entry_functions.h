#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/window_handle.h"

namespace vyr::core {

// The entry functions of the subsystems that the suite's main window reaches
// from its menus, keyed by the name of the main window's command method
// ("CUENTAS", "REFCLIENTES", ...). Each subsystem's windows library installs
// the entries it serves when the program starts; a method with no entry is a
// part that this build does not have. The main window passes itself as the
// owner of whatever the entry opens, and the entry's argument: the bank
// number for "TESORERIADEBANCO", the sample's position for
// "EJEMPLOSACTIVAR", 0 for every other entry.
using EntryFunction = std::function<void(platform::WindowHandle owner, double argument)>;

// Who resets the main window after an entry (every table closed, a fresh
// table registry, the next background picture): the main window once the
// entry returns, as it does for the entries that only open a window or run
// one process; or the entry itself, which resets where its own steps say and
// may end without a reset.
enum class EntryReset { Afterwards, ByTheEntry };

class EntryFunctions {
public:
    // Installs (or replaces) the entry of `method`.
    void install(const std::string& method, EntryFunction entry,
                 EntryReset reset = EntryReset::Afterwards);
    // The entry of `method`, or null when none is installed.
    const EntryFunction* find(const std::string& method) const;
    // Who resets after the entry of `method` (Afterwards when none).
    EntryReset resetOf(const std::string& method) const;
    // Removes every entry (tests start from an empty registry).
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        EntryFunction run;
        EntryReset reset = EntryReset::Afterwards;
    };
    std::map<std::string, Entry> entries_;
};

// The program's one registry.
EntryFunctions& entryFunctions();

}  // namespace vyr::core
