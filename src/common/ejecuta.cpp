#include "common/ejecuta.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/shell.h"

namespace vyr::common {

bool EJECUTA(std::string_view file, std::string_view parameters, std::string_view) {
    if (parameters.empty()) {
        platform::shellOpen(file);
    } else if (const auto program = platform::findPath(file)) {
        platform::startDetached(*program, {std::string(parameters)});
    }
    return true;
}

}  // namespace vyr::common
