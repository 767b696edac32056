#pragma once

#include <functional>
#include <string>

#include "platform/window_handle.h"

namespace vyr::accounting {

// The data exchange between companies, as the chart of accounts and the
// journal use it. The exchange subsystem installs its operations; until it
// does (or for an entry it leaves empty) each one tells the user that it is
// not available in this build and answers as a cancelled run.
struct InterCompanyTransfer {
    // TRASVASE over `table` (a registry number) titled `title`, EXPORTA:
    // writes the table's rows to the transfer folder; true when exported.
    std::function<bool(platform::WindowHandle owner, int table, const std::string& title)> EXPORTA;
    // TRASVASE ... IMPORTA: brings another company's rows in (journal rows
    // come in as extra movements); true when rows were imported.
    std::function<bool(platform::WindowHandle owner, int table, const std::string& title)> IMPORTA;
    // IMPORTATIPOS: imports master data of a kind (the chart of accounts
    // among them) from another company, the base company or the models;
    // `typeKind` is the one-letter kind of the types taken (operation types
    // of table 10, reference types of table 15), empty for other tables.
    std::function<void(platform::WindowHandle owner, const std::string& kind, int table,
                       const std::string& typeKind)>
        IMPORTATIPOS;
};

// The installed operations (empty entries until the exchange installs them).
InterCompanyTransfer& interCompanyTransfer();

// The calls through the installed operations, or the "not available"
// answer.
bool TRASVASEEXPORTA(platform::WindowHandle owner, int table, const std::string& title);
bool TRASVASEIMPORTA(platform::WindowHandle owner, int table, const std::string& title);
void IMPORTATIPOS(platform::WindowHandle owner, const std::string& kind, int table,
                  const std::string& typeKind = {});

}  // namespace vyr::accounting
