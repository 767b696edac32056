#pragma once

#include <string>

namespace vyr::core {

// What the start, the error report and the company write lock ask of the
// table registry. The registry implements it and installs its one object when
// the start creates it; until then (and in the earliest start) there is none
// and its callers skip it.
class TableRegistry {
public:
    virtual ~TableRegistry() = default;
    // Closes every table the registry holds open.
    virtual void CERRAR() = 0;
    // Prepares every open company table for locked writing.
    virtual void LOCK() = 0;
    // Commits the written tables, clears their written flags, releases locks.
    virtual void UNLOCK() = 0;
    // True when any open table was written since the last UNLOCK.
    virtual bool SISEHAGRABADO() = 0;
    // The 9-character flag-set text of the registry numbers of the written
    // tables (9 blanks when none).
    virtual std::string L64() = 0;
};

// The installed registry, or null when none exists.
TableRegistry* SERVIDORES();
// Installs `registry` (not owned; null removes it) and returns the previous.
TableRegistry* installTableRegistry(TableRegistry* registry);

}  // namespace vyr::core
