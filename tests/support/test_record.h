#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/expression.h"

namespace vyr::test {

// A record for expression tests: named fields with a declared type letter
// and width, which is both the names an expression may use and their current
// values. Names match in any case.
class TestRecord : public runtime::NameScope, public runtime::SlotValues {
public:
    struct Field {
        std::string name;
        char type;  // C N D L M, or U when it may hold anything
        int width;  // -1 when not fixed
        runtime::Value value;
    };

    TestRecord() = default;
    explicit TestRecord(std::vector<Field> fields) : fields_(std::move(fields)) {}

    void add(Field f) { fields_.push_back(std::move(f)); }
    // Replaces the value of a field; the name must exist.
    void set(std::string_view name, runtime::Value v);
    // How many times slot() was called (the typed reads of a subclass may
    // avoid it).
    int slotCalls() const { return slotCalls_; }

    int slotOf(std::string_view name) const override;
    char slotType(int slot) const override { return fields_[std::size_t(slot)].type; }
    int slotWidth(int slot) const override { return fields_[std::size_t(slot)].width; }
    runtime::Value slot(int slot) const override;

protected:
    std::vector<Field> fields_;

private:
    mutable int slotCalls_ = 0;
};

}  // namespace vyr::test
