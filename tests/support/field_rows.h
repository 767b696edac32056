// A row of a table's structure as the list windows and the document
// variables take it: name, type, length and no decimals.
#pragma once

#include <memory>

#include "runtime/value.h"

namespace vyr::test {

inline runtime::Value fieldRow(const char* name, const char* type, int length) {
    return runtime::Value(std::make_shared<runtime::Array>(runtime::Array{
        runtime::Value(name), runtime::Value(type), runtime::Value(length), runtime::Value(0)}));
}

}  // namespace vyr::test
