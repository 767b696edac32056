#include "core/table_registry.h"

#include <utility>

#include "runtime/service_hook.h"

namespace vyr::core {

namespace {

runtime::ServiceHook<TableRegistry*> installed;

}  // namespace

TableRegistry* SERVIDORES() { return installed.get(); }

TableRegistry* installTableRegistry(TableRegistry* registry) { return installed.install(registry); }

}  // namespace vyr::core
