/*
 * Binds two entry names to the same export class, built anew on each call and told apart by its
 * constructor flag; the entry's numeric argument is ignored.
 */
#include "exchange/windows/exchange_commands.h"

#include "core/entry_functions.h"
#include "exchange/database_export.h"

namespace vyr::exchange {

void installExchangeCommands(core::EntryFunctions& entries) {
    entries.install("XACCESS",
                    [](platform::WindowHandle owner, double) { CLACCESS(true).TRABAJA(owner); });
    entries.install("XSQLITE",
                    [](platform::WindowHandle owner, double) { CLACCESS(false).TRABAJA(owner); });
}

}  // namespace vyr::exchange
