// The middle dot that separates the parts of a stored list, in
// Windows-1252.
#pragma once

#include <string>

namespace vyr::test {

inline const std::string kDot = "\xB7";

}  // namespace vyr::test
