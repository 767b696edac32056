#include "core/table_registry.h"

#include <utility>

namespace vyr::core {

namespace {

TableRegistry*& installed() {
    static TableRegistry* registry = nullptr;
    return registry;
}

}  // namespace

TableRegistry* SERVIDORES() { return installed(); }

TableRegistry* installTableRegistry(TableRegistry* registry) {
    return std::exchange(installed(), registry);
}

}  // namespace vyr::core
