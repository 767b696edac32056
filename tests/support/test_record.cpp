/*
 * Finds fields by a linear scan whose index serves as the slot number; with duplicate names the
 * first one wins.
 */
#include "support/test_record.h"

#include <stdexcept>

#include "runtime/text.h"

namespace vyr::test {

void TestRecord::set(std::string_view name, runtime::Value v) {
    int i = slotOf(name);
    if (i < 0) throw std::invalid_argument("no field " + std::string(name));
    fields_[std::size_t(i)].value = std::move(v);
}

int TestRecord::slotOf(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (runtime::equalsIgnoreCase(fields_[i].name, name)) return int(i);
    return -1;
}

// Counts the read, then copies the value out; slot must be an index slotOf() found, not its -1.
runtime::Value TestRecord::slot(int slot) const {
    ++slotCalls_;
    return fields_[std::size_t(slot)].value;
}

}  // namespace vyr::test
