#include "runtime/error.h"

namespace vyr::runtime {

Error::Error(Fields f) : std::runtime_error(summary(f)), f_(std::move(f)) {}

std::string Error::summary(const Fields& f) {
    std::string s = f.subsystem.empty() ? "BASE" : f.subsystem;
    s += "/" + std::to_string(static_cast<int>(f.genCode));
    if (!f.operation.empty()) s += " " + f.operation;
    if (!f.description.empty()) s += ": " + f.description;
    if (!f.fileName.empty()) s += " (" + f.fileName + ")";
    if (f.osCode != 0) s += " [os " + std::to_string(f.osCode) + "]";
    return s;
}

}  // namespace vyr::runtime
