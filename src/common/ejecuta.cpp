/*
 * Opens a file through the desktop, or starts it as a program when there are parameters; the verb
 * has no effect.
 */
#include "common/ejecuta.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/shell.h"

namespace vyr::common {

bool EJECUTA(std::string_view file, std::string_view parameters, std::string_view) {
    if (parameters.empty()) return platform::shellOpen(file);
    const auto program = platform::findPath(file);
    // A program that is not found answers false before the pointer is used.
    return program && platform::startDetached(*program, {std::string(parameters)});
}

}  // namespace vyr::common
