#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace vyr::dbf {
class DBSERVER;
}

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
    // Opens a table that no company holds (the access log of the shared
    // folder) as every table of the program is opened: the registry's tables
    // ask whether to retry while another program holds the file, give any
    // other failure three attempts, and raise the last failure
    // (runtime::Error). This default is the driver's open, one attempt.
    virtual std::unique_ptr<dbf::DBSERVER> openTable(const std::filesystem::path& file,
                                                     bool shared);
};

// The installed registry, or null when none exists.
TableRegistry* SERVIDORES();
// Installs `registry` (not owned; null removes it) and returns the previous.
TableRegistry* installTableRegistry(TableRegistry* registry);
// The installed registry's openTable; without a registry (the earliest start)
// the driver's open. Raises what the open raises.
std::unique_ptr<dbf::DBSERVER> openSharedTable(const std::filesystem::path& file, bool shared);

}  // namespace vyr::core
