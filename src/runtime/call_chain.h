#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vyr::runtime {

// The return addresses of the routines active at the point of the call,
// innermost first. Cheap: the addresses only, named when they are shown.
using CallChain = std::shared_ptr<const std::vector<void*>>;
CallChain captureCallChain();

// One text per level of `chain`, innermost first: the routine's name
// (demangled) + "(" + the line of its source the level stands at + ")", read
// from the debug information its file carries; a level whose file has none
// gives "(+0x" + the offset of the return address in the routine, hex + ")".
// Levels of the run-time error type's own construction are left out at the
// start, and the list ends at the first level without a name. Routines of
// the program are named from its symbol table, routines of shared libraries
// from what those export.
std::vector<std::string> callChainRoutines(const CallChain& chain);

}  // namespace vyr::runtime
