/*
 * Keeps one slot for the table registry so that code opening tables can reach it without knowing
 * its concrete class; the slot holds a plain pointer and owns nothing.
 */
#include "core/table_registry.h"

#include <utility>

#include "dbf/dbserver.h"
#include "runtime/service_hook.h"

namespace vyr::core {

namespace {

runtime::ServiceHook<TableRegistry*> installed;

}  // namespace

std::unique_ptr<dbf::DBSERVER> TableRegistry::openTable(const std::filesystem::path& file,
                                                        bool shared) {
    return std::make_unique<dbf::DBSERVER>(file, shared);
}

TableRegistry* SERVIDORES() { return installed.get(); }

TableRegistry* installTableRegistry(TableRegistry* registry) { return installed.install(registry); }

std::unique_ptr<dbf::DBSERVER> openSharedTable(const std::filesystem::path& file, bool shared) {
    // Looked up on every call, so a registry installed later serves the next open.
    if (TableRegistry* registry = SERVIDORES()) return registry->openTable(file, shared);
    return std::make_unique<dbf::DBSERVER>(file, shared);
}

}  // namespace vyr::core
