#pragma once

#include <optional>
#include <string>

#include "platform/directory.h"
#include "runtime/date.h"

namespace vyr::common {

// Checks that business code runs before it changes company data. Each one
// tells the user why it refuses and answers false; the caller then stops
// without a further message. The company's values come from the installed
// company settings (company_settings.h).

// Before a mass change (deleting every listed record, renumbering, a global
// account change, an import...): requires the administrator permission of
// the network connection (refused without a connection), then, when a company
// is open, warns that `process` (already translated) is dangerous, shows the
// newest backup of the company and asks twice: the user must refuse to cancel
// and then confirm. True when the process may go on.
bool MOVIMIENTOPELIGROSO(const std::string& process);

// The newest backup of the open company: its quick copies ("_vyr*.zip" in the
// company folder) and its latest internal copy ("cseg/" + data version +
// "ultcop.zip"), newest date first and, within a date, the latest time. The
// entry's name is the full path. Nothing when there is no backup.
std::optional<platform::DirEntry> ULTIMACOPIASEGURIDAD();

// False, after an error box, when the company is set read-only.
bool NOSOLOLECTURA();

// False, after an error box naming the limits, when `date` lies before the
// company's start date or after its end date (an empty limit is open; a date
// equal to a limit is inside). Every writer of journal entries passes it
// before it writes; any date inside the limits is accepted.
bool CONTROLFECHACONTABLE(runtime::Date date);
// The same test without the error box, for runs that list what they refuse.
bool FECHACONTABLEDENTRO(runtime::Date date);

}  // namespace vyr::common
